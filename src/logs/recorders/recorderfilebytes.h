// The byte forms of the recorders' binary files: big-endian integers, IEEE doubles in
// little-endian order and floats as big-endian bits, appended to a byte string, and a bounded
// cursor that reads them back and reports a read past the end instead of making it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace RecorderFileBytes {

inline void PutUInt16BE(std::string& out, uint16_t value)
{
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

inline void PutUInt32BE(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

inline void PutUInt64BE(std::string& out, uint64_t value)
{
    for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// The double's 8 bytes least significant first: the order in which the files have always held
// them, whatever the byte order of the machine that writes them.
inline void PutDoubleLE(std::string& out, double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<char>(bits >> shift));
}

inline void PutFloatBE(std::string& out, float value) { PutUInt32BE(out, std::bit_cast<uint32_t>(value)); }

// The CRC-16/MODBUS of bytes [begin, end) of out, appended high byte first.
void PutCrc16(std::string& out, size_t begin);

// Reads from a fixed span; every read checks what remains first and returns false, moving
// nothing, when the value does not fit.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes, size_t position = 0) : mBytes(bytes), mPosition(position) {}

    size_t Position() const { return mPosition; }
    size_t Remaining() const { return mPosition <= mBytes.size() ? mBytes.size() - mPosition : 0; }
    bool Skip(uint64_t count);
    bool UInt16BE(uint16_t& value);
    bool UInt32BE(uint32_t& value);
    bool UInt64BE(uint64_t& value);
    bool Int16BE(int16_t& value);
    bool DoubleLE(double& value);
    bool FloatBE(float& value);
    bool Byte(uint8_t& value);

private:
    std::span<const uint8_t> mBytes;
    size_t mPosition;
};

// The CRC-16/MODBUS of count bytes at data.
uint16_t Crc16(const uint8_t* data, size_t count);
inline uint16_t Crc16(std::span<const uint8_t> bytes) { return Crc16(bytes.data(), bytes.size()); }

inline std::span<const uint8_t> AsBytes(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace RecorderFileBytes
