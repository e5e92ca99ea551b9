// The bounded cursor and the CRC helpers of the recorders' binary files.
#include "recorderfilebytes.h"

#include "bigendian.h"

namespace RecorderFileBytes {

// Reads and writes the fixed-width fields of the recorders' binary files. Each Cursor read checks
// Remaining before it touches mPosition, so after a false return the caller's position still marks
// the field that did not fit.
uint16_t Crc16(const uint8_t* data, size_t count) { return Crc16Modbus(count, data); }

void PutCrc16(std::string& out, size_t begin)
{
    const std::span<const uint8_t> bytes = AsBytes(out);
    // The CRC is computed before the call appends anything, so it covers the bytes up to the old
    // end, and the view is not used after the string may have moved.
    PutUInt16BE(out, Crc16(bytes.subspan(begin)));
}

bool Cursor::Skip(uint64_t count)
{
    // Comparing with what remains, not adding to the position, keeps a huge count from wrapping
    // round.
    if (count > Remaining()) return false;
    mPosition += static_cast<size_t>(count);
    return true;
}

bool Cursor::Byte(uint8_t& value)
{
    if (Remaining() < 1) return false;
    value = mBytes[mPosition++];
    return true;
}

bool Cursor::UInt16BE(uint16_t& value)
{
    if (Remaining() < 2) return false;
    value = static_cast<uint16_t>(mBytes[mPosition] << 8 | mBytes[mPosition + 1]);
    mPosition += 2;
    return true;
}

bool Cursor::UInt32BE(uint32_t& value)
{
    if (Remaining() < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | mBytes[mPosition + i];
    mPosition += 4;
    return true;
}

bool Cursor::UInt64BE(uint64_t& value)
{
    if (Remaining() < 8) return false;
    value = 0;
    for (int i = 0; i < 8; ++i) value = value << 8 | mBytes[mPosition + i];
    mPosition += 8;
    return true;
}

bool Cursor::Int16BE(int16_t& value)
{
    uint16_t bits = 0;
    if (!UInt16BE(bits)) return false;
    value = static_cast<int16_t>(bits);
    return true;
}

bool Cursor::DoubleLE(double& value)
{
    if (Remaining() < 8) return false;
    uint64_t bits = 0;
    // Starts at the last byte, the most significant: 1.0, stored as six 00 bytes, F0, 3F, gives
    // 0x3FF0000000000000.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | mBytes[mPosition + i];
    mPosition += 8;
    value = std::bit_cast<double>(bits);
    return true;
}

bool Cursor::FloatBE(float& value)
{
    uint32_t bits = 0;
    if (!UInt32BE(bits)) return false;
    value = std::bit_cast<float>(bits);
    return true;
}

}  // namespace RecorderFileBytes
