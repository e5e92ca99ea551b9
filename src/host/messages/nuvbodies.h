// The bodies that carry a NUV message (NUV_MessageIncluded and the poll message
// PollNUV_Message) and ClearNUV_Messages, which names the node whose programs are dropped.
// The NUV-carrying bodies answer the program operations of the node-message interface from
// their NUV message; without one they refuse under "nmm_mesg".
#pragma once

#include "nodemessage.h"
#include "nuvmessage.h"
#include "vsinaddress.h"

#include <memory>

// A NUV message that a body may hold (or not), copied deeply with the body.
class HeldNuvMessage {
public:
    HeldNuvMessage() = default;
    explicit HeldNuvMessage(const NUV_Message& message) : mMessage(std::make_unique<NUV_Message>(message)) {}
    explicit HeldNuvMessage(NUV_Message&& message) : mMessage(std::make_unique<NUV_Message>(std::move(message))) {}
    HeldNuvMessage(const HeldNuvMessage& other)
        : mMessage(other.mMessage ? std::make_unique<NUV_Message>(*other.mMessage) : nullptr)
    {
    }
    HeldNuvMessage(HeldNuvMessage&&) = default;
    HeldNuvMessage& operator=(HeldNuvMessage&&) = default;

    NUV_Message* get() const { return mMessage.get(); }
    // Replaces the held message by one read from in.
    void Read(ByteReader& in);
    int32_t Size() const { return mMessage ? mMessage->EncodedSize() : 0; }

private:
    std::unique_ptr<NUV_Message> mMessage;
};

class NUV_MessageIncluded : public IncludedMessage {
public:
    // Type 0 without a NUV message (Read gives it one).
    NUV_MessageIncluded();
    explicit NUV_MessageIncluded(const NUV_Message& message);
    // Takes the message over: a reply's result bytes are not copied again.
    explicit NUV_MessageIncluded(NUV_Message&& message);

    std::unique_ptr<NodeMessage> Clone() const override;
    void Write(ByteWriter& out) const override;
    void Dump(std::ostream& out, bool withBytes) const override;
    void Read(ByteReader& in) override;
    NUV_MessageIncluded* AsNUV_MessageIncluded() override { return this; }

    int32_t ConvertActions(uint16_t to) override;
    void SetActions(uint16_t actions) override;
    void SetStatus(uint8_t status) override;
    void SetPID(uint16_t pid) override;
    void SetPriority(uint8_t priority) override;
    void ClearProgramAndResult() override;
    NUV_Message* GetNUV_Message() override { return mNuv.get(); }
    uint16_t GetPID() const override;
    uint8_t GetStatus() const override;
    uint16_t GetActions() const override;
    uint8_t GetPriority() const override;
    void BumpProgramLength() override;

private:
    NUV_Message& Nuv(int32_t number) const;
    void Resize() { mEncodedLength = mNuv.Size() + 2; }

    HeldNuvMessage mNuv;
};

class PollNUV_Message : public NodeMessage {
public:
    // Poll flag bits.
    static constexpr uint8_t kSleep = 0x02;
    static constexpr uint8_t kAwaken = 0x04;
    static constexpr uint8_t kAlterFrequency = 0x08;

    // Service 2, every field 0, no NUV message.
    PollNUV_Message() : NodeMessage(kServicePollMessage) {}
    // A copy takes a frequency of 0 as 3.
    PollNUV_Message(const PollNUV_Message& other);

    std::unique_ptr<NodeMessage> Clone() const override;
    void Write(ByteWriter& out) const override;
    void Dump(std::ostream& out, bool withBytes) const override;
    void Read(ByteReader& in) override;
    PollNUV_Message* AsPollNUV_Message() override { return this; }

    int32_t ConvertActions(uint16_t to) override;
    void SetActions(uint16_t actions) override;
    void SetStatus(uint8_t status) override;
    void SetPID(uint16_t pid) override;
    void SetPriority(uint8_t priority) override;
    void SetFrequency(uint8_t frequency) override;
    void SetPollPriority(uint8_t priority) override { mPollPriority = priority; }
    void SetPollFlags(uint8_t flags) override { mPollFlags = flags; }
    void SetSleep() override { mPollFlags = static_cast<uint8_t>((mPollFlags | kSleep) & ~kAwaken); }
    void SetAwaken() override { mPollFlags = static_cast<uint8_t>((mPollFlags | kAwaken) & ~kSleep); }
    void ClearProgramAndResult() override;
    uint8_t GetType() const override { return mType; }
    NUV_Message* GetNUV_Message() override { return mNuv.get(); }
    bool IsSleep() const override { return (mPollFlags & (kSleep | kAwaken)) == kSleep; }
    bool IsAwaken() const override { return (mPollFlags & (kSleep | kAwaken)) == kAwaken; }
    uint16_t GetPID() const override;
    uint8_t GetStatus() const override;
    uint16_t GetActions() const override;
    uint8_t GetPriority() const override;
    uint8_t GetPollFrequency() const override { return mFrequency; }
    uint8_t GetPollPriority() const override { return mPollPriority; }
    uint8_t GetPollFlags() const override { return mPollFlags; }
    int32_t GetEncodedLength() const override { return 9 + mNuv.Size(); }
    void BumpProgramLength() override;

    const VSIN_Address& Node() const { return mNode; }
    void SetNode(const VSIN_Address& node) { mNode = node; }
    void SetType(uint8_t type) { mType = type; }
    // Holds a copy of message as the poll's NUV message.
    void SetNUV_Message(const NUV_Message& message);

private:
    NUV_Message& Nuv(int32_t number) const;

    VSIN_Address mNode;
    uint8_t mFrequency = 0;
    uint8_t mPollPriority = 0;
    uint8_t mPollFlags = 0;
    uint8_t mType = 0;
    HeldNuvMessage mNuv;
};

class ClearNUV_Messages : public IncludedMessage {
public:
    // Type 18, node address 0.
    ClearNUV_Messages() : IncludedMessage(kTypeClearNuvMessages, 6) {}

    std::unique_ptr<NodeMessage> Clone() const override;
    void Write(ByteWriter& out) const override;
    void Dump(std::ostream& out, bool withBytes) const override;
    void Read(ByteReader& in) override;
    ClearNUV_Messages* AsClearNUV_Messages() override { return this; }

    const VSIN_Address& Node() const { return mNode; }
    void SetNode(const VSIN_Address& node) { mNode = node; }

private:
    VSIN_Address mNode;
};
