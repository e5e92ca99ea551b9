// TEQMessage and VSINMessage: a VSIN header and the node-message body it carries, the form in
// which requests reach a device and replies come back; and the framing that puts a length
// prefix in front of them inside a packet's payload. The body is held through a counted
// holder, so copies of a message share one body.
#pragma once

#include "bytereader.h"
#include "bytewriter.h"
#include "nodemessage.h"
#include "refbase.h"
#include "vsinheader.h"

#include <memory>
#include <ostream>

class TEQMessage : public RefBase {
public:
    // A default header and no body.
    TEQMessage() = default;
    // A copy of the header (Assign) and a clone of the body.
    TEQMessage(const VSIN_Header& header, const NodeMessage& body);
    ~TEQMessage() override = default;

    // The header alone; the body is read and written by the framing below.
    virtual void Read(ByteReader& in) = 0;
    virtual void Write(ByteWriter& out) const = 0;

    VSIN_Header& Header() { return mHeader; }
    const VSIN_Header& Header() const { return mHeader; }
    // The body, or null when the message has none.
    NodeMessage* Body() const { return mBody.get(); }
    const RefPtr<NodeMessage>& BodyHolder() const { return mBody; }
    void SetBody(std::unique_ptr<NodeMessage> body) { mBody = RefPtr<NodeMessage>(body.release()); }

protected:
    TEQMessage(const TEQMessage&) = default;
    TEQMessage& operator=(const TEQMessage&) = default;

    VSIN_Header mHeader;
    RefPtr<NodeMessage> mBody{nullptr};
};

// Every message the module reads or builds: the full VSIN header with its session id.
class VSINMessage : public TEQMessage {
public:
    using TEQMessage::TEQMessage;
    VSINMessage() = default;
    VSINMessage(const VSINMessage&) = default;
    VSINMessage& operator=(const VSINMessage&) = default;

    void Read(ByteReader& in) override { mHeader.Read(in); }
    void Write(ByteWriter& out) const override { mHeader.Write(out); }
};

// Reads a length prefix (2 or 4 bytes; its value is not compared with what follows), the
// message's header and its body (NodeMessage::Create: null for a body no class builds).
// UnderflowStream when the input ends early, VSIN_PasswordLenErr for a bad password length.
void ReadFramedMessage(ByteReader& in, TEQMessage& message);
// Writes the prefix, the header and the body. The prefix holds the framed length including
// itself: 2 bytes when that is at most 0x7FFF, else 4 bytes with bit 31 set. The writer's
// failed flag reports a message that does not fit.
void WriteFramedMessage(ByteWriter& out, const TEQMessage& message);
