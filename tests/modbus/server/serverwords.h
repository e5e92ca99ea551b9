// The register words a device holds for a value, made by hand from the format's name (byte and
// word order, base-10000 parts) and libmodbus's own float setter — never by the formatter
// under test — so that a test server holds what a real meter would.
#pragma once

#include "modbusformatcode.h"

#include <modbus.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

inline std::vector<uint16_t> Split64(uint64_t bits, bool highFirst)
{
    std::vector<uint16_t> w{static_cast<uint16_t>(bits >> 48), static_cast<uint16_t>(bits >> 32),
                            static_cast<uint16_t>(bits >> 16), static_cast<uint16_t>(bits)};
    if (!highFirst) std::vector<uint16_t>(w.rbegin(), w.rend()).swap(w);
    return w;
}

// The words of value in format, none for a format these tests do not fill. Integers are
// whole values in range.
inline std::optional<std::vector<uint16_t>> ServerWords(int32_t format, double value)
{
    const auto i32 = static_cast<uint32_t>(static_cast<int64_t>(value));
    const uint16_t hi = static_cast<uint16_t>(i32 >> 16), lo = static_cast<uint16_t>(i32);
    std::vector<uint16_t> w(2);
    switch (format) {
    case MBF_U16_21: case MBF_S16_21: case MBF_MaskedBool: case MBF_InvertedMaskedBool:
        return std::vector<uint16_t>{lo};
    case MBF_U16_12: case MBF_S16_12: return std::vector<uint16_t>{static_cast<uint16_t>(lo << 8 | lo >> 8)};
    case MBF_U32_4321: case MBF_S32_4321: return std::vector<uint16_t>{hi, lo};
    case MBF_U32_2143: case MBF_S32_2143: return std::vector<uint16_t>{lo, hi};
    case MBF_U32_M10k_4321: case MBF_S32_M10k_4321: {
        const auto v = static_cast<int64_t>(value);
        return std::vector<uint16_t>{static_cast<uint16_t>(v / 10000), static_cast<uint16_t>(v % 10000)};
    }
    case MBF_U32_M10k_2143: case MBF_S32_M10k_2143: {
        const auto v = static_cast<int64_t>(value);
        return std::vector<uint16_t>{static_cast<uint16_t>(v % 10000), static_cast<uint16_t>(v / 10000)};
    }
    case MBF_U64_M10k_21_87: case MBF_U48_M10k_21_65: case MBF_S64_M10k_21_87: case MBF_S48_M10k_21_65: {
        // Base-10000 digits, lowest first; a negative value has every digit negative.
        const bool negative = value < 0;
        auto v = static_cast<uint64_t>(negative ? -value : value);
        std::vector<uint16_t> parts(format == MBF_U64_M10k_21_87 || format == MBF_S64_M10k_21_87 ? 4 : 3);
        for (auto& part : parts) {
            const auto digit = static_cast<int32_t>(v % 10000);
            part = static_cast<uint16_t>(negative ? -digit : digit);
            v /= 10000;
        }
        return parts;
    }
    // modbus_set_float stores the low word first in every libmodbus release; the named-order
    // setters of 3.1.6 swap the bytes of each word on little-endian hosts, so they are not used.
    case MBF_F32_2143: modbus_set_float(static_cast<float>(value), w.data()); return w;
    case MBF_F32_4321:
        modbus_set_float(static_cast<float>(value), w.data());
        return std::vector<uint16_t>{w[1], w[0]};
    case MBF_U64_87_21: case MBF_S64_87_21:
        return Split64(static_cast<uint64_t>(static_cast<int64_t>(value)), true);
    case MBF_U64_21_87: case MBF_S64_21_87:
        return Split64(static_cast<uint64_t>(static_cast<int64_t>(value)), false);
    case MBF_F64_87_21: case MBF_F64_12_78: {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return Split64(bits, format == MBF_F64_87_21);
    }
    default: return std::nullopt;
    }
}

// A value each fillable format holds exactly, different per address so that misplaced words show.
inline double SampleValue(int32_t format, uint16_t offset)
{
    const double k = offset % 97;
    switch (format) {
    case MBF_S16_21: case MBF_S16_12: return -100.0 - k;
    case MBF_U16_21: case MBF_U16_12: return 1000.0 + k;
    case MBF_MaskedBool: case MBF_InvertedMaskedBool: return 0xFFFF; // every bit set
    case MBF_S32_4321: case MBF_S32_2143: return -70000.0 - k;
    case MBF_U32_4321: case MBF_U32_2143: return 3000000000.0 + k;
    case MBF_U32_M10k_4321: case MBF_U32_M10k_2143: case MBF_S32_M10k_4321: case MBF_S32_M10k_2143:
        return 123456789.0 + k;
    case MBF_U64_M10k_21_87: return 1234567890123.0 + k;
    case MBF_U48_M10k_21_65: return 123456789012.0 + k;
    case MBF_S64_M10k_21_87: return -9876543210987.0 - k;
    case MBF_S48_M10k_21_65: return -98765432109.0 - k;
    case MBF_F32_4321: case MBF_F32_2143: return 230.25 + k;
    case MBF_U64_87_21: case MBF_U64_21_87: return 9007199254740992.0 + 2 * k;
    case MBF_S64_87_21: case MBF_S64_21_87: return -4503599627370496.0 - k;
    case MBF_F64_87_21: case MBF_F64_12_78: return -1.0e100 * (1 + k);
    default: return 0.0;
    }
}
