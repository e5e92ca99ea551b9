// The VSIN header's flag and password bookkeeping, its wire form and its dump.
#include "vsinheader.h"

#include "bytereader.h"
#include "bytewriter.h"

#include <array>
#include <utility>

VSIN_Header::VSIN_Header(uint16_t id, uint8_t flags, const VSIN_Address& source, const VSIN_Address& destination,
                         const VSIN_Password& password)
    : mMessageId(id), mFlags(flags), mSource(source), mDestination(destination), mPassword(password)
{
    SyncPasswordFlags();
}

size_t VSIN_Header::LengthFor(uint8_t flags)
{
    size_t length = 11 + 4;
    if (flags & VSIN_Flags::TwoBytePassword) length += 2;
    if (flags & VSIN_Flags::EightBytePassword) length += 8;
    return length;
}

void VSIN_Header::Assign(const VSIN_Header& other)
{
    if ((other.mFlags & VSIN_Flags::PasswordMask) == VSIN_Flags::PasswordMask) throw VSIN_PasswordLenErr();
    mMessageId = other.mMessageId;
    mFlags = other.mFlags;
    mSource = other.mSource;
    mDestination = other.mDestination;
    mPassword = (other.mFlags & VSIN_Flags::PasswordMask) ? other.mPassword : VSIN_Password();
    mSessionId = other.mSessionId;
    mLength = LengthFor(mFlags);
}

void VSIN_Header::SetFlags(uint8_t flags)
{
    if ((flags & VSIN_Flags::PasswordMask) == VSIN_Flags::PasswordMask) throw VSIN_PasswordLenErr();
    mFlags = flags;
    mLength = LengthFor(mFlags);
}

void VSIN_Header::SyncPasswordFlags()
{
    uint8_t bits = 0;
    switch (mPassword.Count()) {
    case 0: break;
    case 2: bits = VSIN_Flags::TwoBytePassword; break;
    case 8: bits = VSIN_Flags::EightBytePassword; break;
    default: throw VSIN_PasswordLenErr();
    }
    mFlags = static_cast<uint8_t>((mFlags & ~VSIN_Flags::PasswordMask) | bits);
    mLength = LengthFor(mFlags);
}

void VSIN_Header::SetPassword(const VSIN_Password& password)
{
    mPassword = password;
    SyncPasswordFlags();
}

void VSIN_Header::SwapAddresses() { std::swap(mSource, mDestination); }

void VSIN_Header::Read(ByteReader& in)
{
    mMessageId = in.ReadU16BE();
    SetFlags(in.ReadU8());
    mSource.Read(in);
    mDestination.Read(in);
    if (mFlags & VSIN_Flags::PasswordMask) {
        mPassword.Read(in, (mFlags & VSIN_Flags::TwoBytePassword) ? 2 : 8);
        SyncPasswordFlags();
    } else {
        mPassword = VSIN_Password();
    }
    // Hosts send headers whose session id is cut short; it takes what arrived.
    std::array<uint8_t, 4> id{};
    in.ReadAvailable(id.data(), id.size());
    mSessionId = id[0] | (uint32_t{id[1]} << 8) | (uint32_t{id[2]} << 16) | (uint32_t{id[3]} << 24);
    mLength = LengthFor(mFlags);
}

void VSIN_Header::Write(ByteWriter& out) const
{
    out.WriteU16BE(mMessageId);
    out.WriteU8(mFlags);
    mSource.Write(out);
    mDestination.Write(out);
    if (mFlags & VSIN_Flags::PasswordMask) mPassword.Write(out);
    out.WriteU32LE(mSessionId);
}

void VSIN_Header::Dump(std::ostream& out) const
{
    out << "SOURCE: ";
    mSource.Dump(out);
    out << "  DESTINATION: ";
    mDestination.Dump(out);
    out << "\nMESSAGE ID: " << unsigned{mMessageId} << " DESCRIPTION:";
    out << ((mFlags & VSIN_Flags::Request) ? " request" : " reply");
    if (mFlags & VSIN_Flags::TwoBytePassword) out << " 2BytePasswd";
    if (mFlags & VSIN_Flags::EightBytePassword) out << " 8BytePasswd";
    if ((mFlags & VSIN_Flags::PasswordMask) == 0) out << " NoPasswd";
    if (mFlags & VSIN_Flags::Broadcast) out << " Broadcast";
    if (mFlags & VSIN_Flags::NoReply) out << " NoReply";
    if (mFlags & VSIN_Flags::Nakable) out << " Nakable";
    if (mFlags & VSIN_Flags::Nakd) out << " Nak'd";
    if (mFlags & VSIN_Flags::FatalNak) out << " FatalNak";
    out << "Session ID: " << mSessionId << ' ';
}
