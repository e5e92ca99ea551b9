// Allocation-free big-endian reads and writes over a bounded byte buffer, the CRC-16 of the
// Modbus standard, and the close-and-forget of a C file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct BoundedBuffer {
    uint32_t size = 0;     // valid bytes (reading) or capacity (writing)
    uint32_t position = 0; // next byte to read, or bytes written so far
    uint8_t* data = nullptr;

    uint32_t Remaining() const { return position <= size ? size - position : 0; }
};

// Each returns false and leaves the buffer unchanged when the bytes do not fit.
bool ReadUInt16BE(uint16_t& value, BoundedBuffer& buffer);
bool ReadUInt32BE(uint32_t& value, BoundedBuffer& buffer);
bool WriteUInt16BE(uint16_t value, BoundedBuffer& buffer);
bool WriteUInt32BE(uint32_t value, BoundedBuffer& buffer);

// CRC-16/MODBUS: reflected polynomial 0xA001, initial 0xFFFF, no final XOR.
uint16_t Crc16Modbus(size_t count, const uint8_t* bytes);

// Closes the file when open, nulls the pointer and returns fclose's result; 0 for null.
int CloseFile(FILE*& file);
