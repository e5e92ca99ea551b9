// Big-endian buffer helpers and the Modbus CRC-16.
#include "bigendian.h"

#include <array>

bool ReadUInt16BE(uint16_t& value, BoundedBuffer& buffer)
{
    if (buffer.Remaining() < 2) return false;
    const uint8_t* p = buffer.data + buffer.position;
    value = static_cast<uint16_t>(p[0] << 8 | p[1]);
    buffer.position += 2;
    return true;
}

bool ReadUInt32BE(uint32_t& value, BoundedBuffer& buffer)
{
    if (buffer.Remaining() < 4) return false;
    const uint8_t* p = buffer.data + buffer.position;
    value = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    buffer.position += 4;
    return true;
}

bool WriteUInt16BE(uint16_t value, BoundedBuffer& buffer)
{
    if (buffer.Remaining() < 2) return false;
    uint8_t* p = buffer.data + buffer.position;
    p[0] = static_cast<uint8_t>(value >> 8);
    p[1] = static_cast<uint8_t>(value);
    buffer.position += 2;
    return true;
}

bool WriteUInt32BE(uint32_t value, BoundedBuffer& buffer)
{
    if (buffer.Remaining() < 4) return false;
    uint8_t* p = buffer.data + buffer.position;
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
    buffer.position += 4;
    return true;
}

namespace {

constexpr std::array<uint16_t, 256> MakeCrcTable()
{
    std::array<uint16_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
        table[i] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kCrcTable = MakeCrcTable();

} // namespace

uint16_t Crc16Modbus(size_t count, const uint8_t* bytes)
{
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < count; ++i) crc = static_cast<uint16_t>((crc >> 8) ^ kCrcTable[(crc ^ bytes[i]) & 0xFF]);
    return crc;
}

int CloseFile(FILE*& file)
{
    if (!file) return 0;
    const int result = std::fclose(file);
    file = nullptr;
    return result;
}
