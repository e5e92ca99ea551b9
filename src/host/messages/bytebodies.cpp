// The raw-byte included messages.
#include "bytebodies.h"

#include <algorithm>

void CountedBytesMessage::Write(ByteWriter& out) const
{
    IncludedMessage::Write(out);
    out.WriteU32BE(static_cast<uint32_t>(mBytes.size()));
    out.WriteBytes(mBytes);
}

void CountedBytesMessage::SetBytes(std::span<const uint8_t> bytes)
{
    mBytes.assign(bytes.begin(), bytes.end());
    mEncodedLength = static_cast<int32_t>(mBytes.size() + 6);
}

void CountedBytesMessage::ReadCounted(ByteReader& in, int32_t number)
{
    ReadServiceAndType(in, number);
    const uint32_t count = in.ReadU32BE();
    // ReadBytes checks the count against what remains before the copy allocates.
    SetBytes(in.ReadBytes(count));
}

void CountedBytesMessage::DumpCounted(std::ostream& out, bool withBytes, const char* header) const
{
    out << header << mBytes.size() << '\n';
    if (!withBytes) return;
    out.write(reinterpret_cast<const char*>(mBytes.data()), static_cast<std::streamsize>(mBytes.size()));
    out << '\n';
}

std::unique_ptr<NodeMessage> VerbatimIncluded::Clone() const { return std::make_unique<VerbatimIncluded>(*this); }
void VerbatimIncluded::Dump(std::ostream& out, bool withBytes) const
{
    DumpCounted(out, withBytes, "\nVERBATIM PACKET\tBUFFERLEN: ");
}
void VerbatimIncluded::Read(ByteReader& in) { ReadCounted(in, 1829); }

std::unique_ptr<NodeMessage> BufferIncluded::Clone() const { return std::make_unique<BufferIncluded>(*this); }
void BufferIncluded::Dump(std::ostream& out, bool withBytes) const
{
    DumpCounted(out, withBytes, "\nUPGRADE PACKET\tBUFFERLEN: ");
}
void BufferIncluded::Read(ByteReader& in) { ReadCounted(in, 617); }

CTTPIncluded::CTTPIncluded() : IncludedMessage(kTypeCttp, 4), mPacket{0x00, 0x02} {}

std::unique_ptr<NodeMessage> CTTPIncluded::Clone() const { return std::make_unique<CTTPIncluded>(*this); }

void CTTPIncluded::Write(ByteWriter& out) const
{
    IncludedMessage::Write(out);
    out.WriteBytes(mPacket);
}

void CTTPIncluded::Dump(std::ostream& out, bool withBytes) const
{
    out << "\nCTTP PACKET\tBUFFERLEN: " << mPacket.size() << '\n';
    if (!withBytes) return;
    out.write(reinterpret_cast<const char*>(mPacket.data()), static_cast<std::streamsize>(mPacket.size()));
    out << '\n';
}

void CTTPIncluded::Read(ByteReader& in)
{
    ReadServiceAndType(in, 787);
    const uint16_t length = in.ReadU16BE();
    if (length < 2) throw VSIN_Exception("Bad CTTP packet length");
    const std::span<const uint8_t> rest = in.ReadBytes(length - 2u);
    mPacket.resize(length);
    mPacket[0] = static_cast<uint8_t>(length >> 8);
    mPacket[1] = static_cast<uint8_t>(length);
    std::copy(rest.begin(), rest.end(), mPacket.begin() + 2);
    mEncodedLength = length + 2;
}

bool CTTPIncluded::SetPayload(std::span<const uint8_t> payload)
{
    if (payload.size() > 0xFFFFu - 2) return false;
    const uint16_t length = static_cast<uint16_t>(payload.size() + 2);
    mPacket.assign({static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
    mPacket.insert(mPacket.end(), payload.begin(), payload.end());
    mEncodedLength = length + 2;
    return true;
}
