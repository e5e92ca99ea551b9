// VSIN_Address: a 32-bit node address as the VSIN header and the DL_Info header carry it.
#pragma once

#include <cstdint>
#include <ostream>

class ByteReader;
class ByteWriter;

class VSIN_Address {
public:
    VSIN_Address(uint32_t value = 0) : mValue(value) {}
    virtual ~VSIN_Address() = default;

    uint32_t Value() const { return mValue; }
    void SetValue(uint32_t value) { mValue = value; }

    // Reads the variable-length form: 2 bytes most significant first, or 4 when bit 15 of the
    // first two is set (value ((first & 0x7FFF) << 16) | second). UnderflowStream when short.
    void Read(ByteReader& in);
    // Always the 4-byte form: value | 0x80000000, most significant first.
    void Write(ByteWriter& out) const;
    // A blank, then the low 16 bits, ".", bits 16 to 29, ".", bit 30, all in decimal.
    void Dump(std::ostream& out) const;

    bool operator==(const VSIN_Address&) const = default;

private:
    uint32_t mValue;
};
