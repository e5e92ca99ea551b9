// VSIN_Password: the device password a VSIN header may carry, 0, 2 or 8 bytes supplied by the
// host at run time (the module holds none of its own). Dumps never show the bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>

class ByteReader;
class ByteWriter;

class VSIN_Password {
public:
    static constexpr size_t kMaxBytes = 8;

    VSIN_Password() = default;
    // Copies at most 8 bytes; any count is kept (the header refuses one other than 0, 2, 8).
    VSIN_Password(const uint8_t* bytes, size_t count);
    virtual ~VSIN_Password() = default;

    uint8_t Count() const { return mCount; }
    std::span<const uint8_t> Bytes() const { return {mBytes.data(), mCount}; }

    // Reads n bytes: VSIN_PasswordLenErr unless n is 0, 2 or 8 (nothing is read then),
    // UnderflowStream when fewer arrive (the password is left unchanged).
    void Read(ByteReader& in, size_t n);
    // The Count() bytes.
    void Write(ByteWriter& out) const;
    // "password: " and "** " per byte.
    void Dump(std::ostream& out) const;

    bool operator==(const VSIN_Password& other) const;

private:
    std::array<uint8_t, kMaxBytes> mBytes{};
    uint8_t mCount = 0;
};
