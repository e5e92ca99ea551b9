// The included messages that answer a fixed type: ChangePasswordMessage (a new device password
// for the node) and SystemResponse (a status and, optionally, the body it answers). Both check
// their type byte on reading and refuse another with VSIN_Exception "Unexpected message type".
#pragma once

#include "nodemessage.h"
#include "vsinpassword.h"

class ChangePasswordMessage : public NodeMessage {
public:
    // Flags bits.
    static constexpr uint8_t kGood = 0x01;
    static constexpr uint8_t kTwoBytePassword = 0x02;
    static constexpr uint8_t kEightBytePassword = 0x04;

    // Flags 0, no password.
    ChangePasswordMessage() : NodeMessage(kServiceIncludedMessage) {}

    std::unique_ptr<NodeMessage> Clone() const override;
    void Write(ByteWriter& out) const override;
    // Names the password's length only, never its bytes.
    void Dump(std::ostream& out, bool withBytes) const override;
    void Read(ByteReader& in) override;
    uint8_t GetType() const override { return kTypeChangePassword; }
    int32_t GetEncodedLength() const override { return static_cast<int32_t>(mPassword.Count()) + 1; }

    uint8_t Flags() const { return mFlags; }
    void SetFlags(uint8_t flags) { mFlags = flags; }
    const VSIN_Password& Password() const { return mPassword; }
    void SetPassword(const VSIN_Password& password) { mPassword = password; }

private:
    uint8_t mFlags = 0;
    VSIN_Password mPassword;
};

class SystemResponse : public NodeMessage {
public:
    // Status 0, no enclosed body.
    SystemResponse() : NodeMessage(kServiceIncludedMessage) {}
    SystemResponse(const SystemResponse& other);

    std::unique_ptr<NodeMessage> Clone() const override;
    void Write(ByteWriter& out) const override;
    void Dump(std::ostream& out, bool withBytes) const override;
    void Read(ByteReader& in) override;
    uint8_t GetType() const override { return kTypeSystemResponse; }
    int32_t GetEncodedLength() const override;

    uint8_t ResponseStatus() const { return mStatus; }
    void SetResponseStatus(uint8_t status) { mStatus = status; }
    const NodeMessage* Enclosed() const { return mEnclosed.get(); }
    void SetEnclosed(std::unique_ptr<NodeMessage> enclosed) { mEnclosed = std::move(enclosed); }

private:
    friend class NodeMessage;
    // Read for a response that is itself enclosed depth - 1 bodies deep; an enclosed body
    // beyond kMaxNesting is refused with VSIN_Exception "SystemResponse nested too deeply".
    void ReadNested(ByteReader& in, int32_t depth);

    uint8_t mStatus = 0;
    std::unique_ptr<NodeMessage> mEnclosed;
};
