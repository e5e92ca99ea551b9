// The password's read with its length check, its write and its masked dump.
#include "vsinpassword.h"

#include "bytereader.h"
#include "bytewriter.h"

#include <algorithm>
#include <cstring>

VSIN_Password::VSIN_Password(const uint8_t* bytes, size_t count)
    : mCount(static_cast<uint8_t>(std::min(count, kMaxBytes)))
{
    if (mCount != 0) std::memcpy(mBytes.data(), bytes, mCount);
}

void VSIN_Password::Read(ByteReader& in, size_t n)
{
    if (n != 0 && n != 2 && n != 8) throw VSIN_PasswordLenErr();
    const std::span<const uint8_t> bytes = in.ReadBytes(n);
    mBytes.fill(0);
    std::copy(bytes.begin(), bytes.end(), mBytes.begin());
    mCount = static_cast<uint8_t>(n);
}

void VSIN_Password::Write(ByteWriter& out) const { out.WriteBytes(Bytes()); }

void VSIN_Password::Dump(std::ostream& out) const
{
    // The device password reaches logs through dumps; only its length is shown.
    out << "password: ";
    for (uint8_t i = 0; i < mCount; ++i) out << "** ";
}

bool VSIN_Password::operator==(const VSIN_Password& other) const
{
    return mCount == other.mCount && std::equal(Bytes().begin(), Bytes().end(), other.Bytes().begin());
}
