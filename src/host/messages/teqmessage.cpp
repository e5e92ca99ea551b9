// The VSIN message and its length-prefixed framing.
#include "teqmessage.h"

TEQMessage::TEQMessage(const VSIN_Header& header, const NodeMessage& body) : mBody(body.Clone().release())
{
    mHeader.Assign(header);
}

void ReadFramedMessage(ByteReader& in, TEQMessage& message)
{
    in.ReadVarLength();
    message.Read(in);
    message.SetBody(NodeMessage::Create(in));
}

void WriteFramedMessage(ByteWriter& out, const TEQMessage& message)
{
    // The prefix's width depends on what follows: reserve the short form, write the message
    // once, then fill the prefix in, widening it in place for a long message. A message that
    // exactly fits the writer's capacity still fits.
    const size_t start = out.Size();
    out.WriteU16BE(0);
    message.Write(out);
    if (NodeMessage* body = message.Body()) body->Write(out);
    if (out.Failed()) return;
    const size_t n = out.Size() - start - 2;
    if (n + 2 <= 0x7FFF) {
        const uint16_t length = static_cast<uint16_t>(n + 2);
        std::span<uint8_t> prefix = out.WrittenBytes().subspan(start, 2);
        prefix[0] = static_cast<uint8_t>(length >> 8);
        prefix[1] = static_cast<uint8_t>(length);
        return;
    }
    if (n + 4 > 0x7FFFFFFF) throw VSIN_Exception("Framed message too long");
    out.Insert(start, 2);
    if (out.Failed()) return;
    const uint32_t length = static_cast<uint32_t>(n + 4) | 0x80000000u;
    std::span<uint8_t> prefix = out.WrittenBytes().subspan(start, 4);
    prefix[0] = static_cast<uint8_t>(length >> 24);
    prefix[1] = static_cast<uint8_t>(length >> 16);
    prefix[2] = static_cast<uint8_t>(length >> 8);
    prefix[3] = static_cast<uint8_t>(length);
}
