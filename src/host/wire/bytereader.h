// ByteReader: reads the host's packets straight from the bytes the host handed over. Every
// read checks what remains first and throws UnderflowStream when the input ends, so no layout
// can read past its buffer; views into the input are handed out instead of copies.
#pragma once

#include "vsinexceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> bytes) : mBytes(bytes) {}

    size_t Position() const { return mPosition; }
    size_t Remaining() const { return mBytes.size() - mPosition; }
    bool AtEnd() const { return mPosition == mBytes.size(); }

    // Throws UnderflowStream unless count more bytes remain; used before allocating for a
    // count that came from the input.
    void Require(size_t count) const
    {
        if (count > Remaining()) throw UnderflowStream();
    }

    uint8_t ReadU8()
    {
        Require(1);
        return mBytes[mPosition++];
    }
    uint16_t ReadU16BE()
    {
        Require(2);
        const uint8_t* p = mBytes.data() + mPosition;
        mPosition += 2;
        return static_cast<uint16_t>((p[0] << 8) | p[1]);
    }
    uint16_t ReadU16LE()
    {
        Require(2);
        const uint8_t* p = mBytes.data() + mPosition;
        mPosition += 2;
        return static_cast<uint16_t>(p[0] | (p[1] << 8));
    }
    uint32_t ReadU32BE()
    {
        Require(4);
        const uint8_t* p = mBytes.data() + mPosition;
        mPosition += 4;
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    }
    uint32_t ReadU32LE()
    {
        Require(4);
        const uint8_t* p = mBytes.data() + mPosition;
        mPosition += 4;
        return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
    }

    // The variable-length form of node addresses and lengths: two bytes, most significant
    // first; when bit 15 is set two more follow and the value is ((first & 0x7FFF) << 16) |
    // second.
    uint32_t ReadVarLength()
    {
        const uint16_t first = ReadU16BE();
        if ((first & 0x8000) == 0) return first;
        const uint16_t second = ReadU16BE();
        return (uint32_t{first & 0x7FFFu} << 16) | second;
    }

    // A view of the next count bytes, which stay owned by the input.
    std::span<const uint8_t> ReadBytes(size_t count)
    {
        Require(count);
        std::span<const uint8_t> view = mBytes.subspan(mPosition, count);
        mPosition += count;
        return view;
    }

    // Copies up to count bytes into out and returns how many there were (for fields that a
    // short input leaves partly filled).
    size_t ReadAvailable(uint8_t* out, size_t count)
    {
        const size_t n = count < Remaining() ? count : Remaining();
        if (n != 0) std::memcpy(out, mBytes.data() + mPosition, n);
        mPosition += n;
        return n;
    }

    // Everything not read yet, without consuming it.
    std::span<const uint8_t> Rest() const { return mBytes.subspan(mPosition); }
    void Skip(size_t count)
    {
        Require(count);
        mPosition += count;
    }

private:
    std::span<const uint8_t> mBytes;
    size_t mPosition = 0;
};
