// The stand-in's packet encoder and header decoder.
#include "standinpackets.h"

#include <stdexcept>

namespace {

void PutLittle(StandInBytes& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutBig(StandInBytes& out, uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutBytes(StandInBytes& out, const StandInBytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// The length form of lengths and node addresses.
void PutVarLength(StandInBytes& out, uint32_t value)
{
    if (value < 0x8000u)
        PutBig(out, value, 2);
    else
        PutBig(out, value | 0x80000000u, 4);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads fixed fields from a span; every read says whether the bytes were there.
class Cursor {
public:
    Cursor(const uint8_t* bytes, size_t length) : mBytes(bytes), mLength(length) {}

    bool Little(uint64_t& value, int bytes)
    {
        if (mLength - mPos < static_cast<size_t>(bytes)) return false;
        value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(mBytes[mPos + i]) << (8 * i);
        mPos += static_cast<size_t>(bytes);
        return true;
    }
    bool Big(uint64_t& value, int bytes)
    {
        if (mLength - mPos < static_cast<size_t>(bytes)) return false;
        value = 0;
        for (int i = 0; i < bytes; ++i) value = (value << 8) | mBytes[mPos + i];
        mPos += static_cast<size_t>(bytes);
        return true;
    }
    bool Take(StandInBytes& out, size_t count)
    {
        if (mLength - mPos < count) return false;
        out.assign(mBytes + mPos, mBytes + mPos + count);
        mPos += count;
        return true;
    }
    size_t Remaining() const { return mLength - mPos; }

private:
    const uint8_t* mBytes;
    size_t mLength;
    size_t mPos = 0;
};

} // namespace

StandInBytes HexBytes(std::string_view hex)
{
    StandInBytes out;
    int high = -1;
    for (char c : hex) {
        if (c == ' ' || c == '\n' || c == '\t') continue;
        const int digit = HexDigit(c);
        if (digit < 0) throw std::invalid_argument("HexBytes: not a hexadecimal digit");
        if (high < 0) {
            high = digit;
        } else {
            out.push_back(static_cast<uint8_t>(high << 4 | digit));
            high = -1;
        }
    }
    if (high >= 0) throw std::invalid_argument("HexBytes: odd number of digits");
    return out;
}

StandInBytes EncodePacket(const PacketHeader& header, const StandInBytes& payload)
{
    StandInBytes out;
    if (header.twoByteAddress)
        PutBig(out, header.nodeAddress & 0x7FFFu, 2);
    else
        PutBig(out, header.nodeAddress | 0x80000000u, 4);
    PutLittle(out, header.protocolId, 2);
    PutLittle(out, header.translatorId, 2);
    PutLittle(out, header.status, 4);
    out.push_back(header.flags);
    out.push_back(header.flags2);
    PutLittle(out, header.hostWord1, 4);
    PutLittle(out, header.subAddress, 4);
    PutLittle(out, header.hostWord3, 4);
    PutLittle(out, header.hostShort, 2);
    PutLittle(out, header.deviceId, 2);
    PutLittle(out, header.statedPayloadLength.value_or(static_cast<uint16_t>(payload.size())), 2);
    PutBytes(out, payload);
    return out;
}

std::optional<DecodedPacket> DecodePacket(const uint8_t* bytes, size_t length)
{
    Cursor in(bytes, length);
    DecodedPacket packet;
    PacketHeader& h = packet.header;
    uint64_t v = 0;
    if (!in.Big(v, 2)) return std::nullopt;
    h.nodeAddress = static_cast<uint32_t>(v);
    h.twoByteAddress = (v & 0x8000u) == 0;
    if (!h.twoByteAddress) {
        uint64_t low = 0;
        if (!in.Big(low, 2)) return std::nullopt;
        h.nodeAddress = static_cast<uint32_t>((v & 0x7FFFu) << 16 | low);
    }
    // Each field in wire order, with its width.
    struct Field {
        uint64_t* target;
        int width;
    };
    uint64_t protocol = 0, translator = 0, status = 0, flags = 0, flags2 = 0, word1 = 0, sub = 0, word3 = 0,
             hostShort = 0, device = 0, payloadLength = 0;
    const Field fields[] = {{&protocol, 2}, {&translator, 2}, {&status, 4},    {&flags, 1},
                            {&flags2, 1},   {&word1, 4},      {&sub, 4},       {&word3, 4},
                            {&hostShort, 2}, {&device, 2},    {&payloadLength, 2}};
    for (const Field& field : fields)
        if (!in.Little(*field.target, field.width)) return std::nullopt;
    h.protocolId = static_cast<uint16_t>(protocol);
    h.translatorId = static_cast<uint16_t>(translator);
    h.status = static_cast<uint32_t>(status);
    h.flags = static_cast<uint8_t>(flags);
    h.flags2 = static_cast<uint8_t>(flags2);
    h.hostWord1 = static_cast<uint32_t>(word1);
    h.subAddress = static_cast<uint32_t>(sub);
    h.hostWord3 = static_cast<uint32_t>(word3);
    h.hostShort = static_cast<uint16_t>(hostShort);
    h.deviceId = static_cast<uint16_t>(device);
    h.statedPayloadLength = static_cast<uint16_t>(payloadLength);
    if (!in.Take(packet.payload, static_cast<size_t>(payloadLength))) return std::nullopt;
    packet.trailingBytes = in.Remaining();
    return packet;
}

StandInBytes EncodeVsinHeader(const VsinHeader& header)
{
    StandInBytes out;
    PutBig(out, header.messageId, 2);
    out.push_back(header.flags);
    PutBig(out, header.source | 0x80000000u, 4);
    PutBig(out, header.destination | 0x80000000u, 4);
    PutBytes(out, header.password);
    PutLittle(out, header.sessionId, 4);
    return out;
}

StandInBytes FrameVsinMessage(const StandInBytes& headerAndBody)
{
    StandInBytes out;
    const uint64_t n = headerAndBody.size();
    if (n + 2 <= 0x7FFF)
        PutBig(out, n + 2, 2);
    else
        PutBig(out, (n + 4) | 0x80000000u, 4);
    PutBytes(out, headerAndBody);
    return out;
}

StandInBytes EncodeNuvMessage(const NuvMessage& message)
{
    const bool request = (message.actions & kNuvRequest) != 0;
    const bool results = !request && (message.actions & kNuvExecute) != 0;
    StandInBytes out;
    PutBig(out, message.actions, 2);
    if (!request) out.push_back(message.status);
    PutBig(out, message.pid, 2);
    if (message.actions & (kNuvCreate | kNuvReplace)) {
        out.push_back(message.frequency);
        out.push_back(message.priority);
    }
    const bool program = (message.actions & (kNuvRequest | kNuvEcho)) != 0;
    if (program) PutVarLength(out, static_cast<uint32_t>(message.program.size()));
    if (results) PutVarLength(out, static_cast<uint32_t>(message.result.size()));
    if (program) PutBytes(out, message.program);
    if (results) PutBytes(out, message.result);
    return out;
}

StandInBytes EncodeNuvBody(const NuvMessage& message)
{
    StandInBytes out{0x01, 0x00};
    PutBytes(out, EncodeNuvMessage(message));
    return out;
}

StandInBytes BuildNuvRequest(const PacketHeader& header, const VsinHeader& vsin, const NuvMessage& message)
{
    StandInBytes messageBytes = EncodeVsinHeader(vsin);
    PutBytes(messageBytes, EncodeNuvBody(message));
    return EncodePacket(header, FrameVsinMessage(messageBytes));
}
