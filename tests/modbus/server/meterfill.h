// What a test server holds for a map entry and what a read of it must give: a sample value per
// format family, written into register words by the format's definition (byte and word
// orders, base-10000 parts, BCD digits, text bytes, calendar fields, libmodbus's float
// setter), never by the formatter under test.
#pragma once

#include "modbusformatcode.h"
#include "serverwords.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

struct MeterFill {
    std::vector<uint16_t> words;
    enum class Kind { Number, Text, Words, LocalTime } kind = Kind::Number;
    double number = 0.0;        // Number; LocalTime: the UTC reading
    std::string text;           // Text: what GetString gives
    std::vector<uint16_t> read; // Words: what GetValue gives word by word
};

inline uint16_t Swap(uint16_t word) { return static_cast<uint16_t>(word << 8 | word >> 8); }

// Seconds since 1970 of a UTC calendar time (timegm, not the system's own conversion).
inline double UtcSeconds(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<double>(timegm(&t));
}

// The fill of an entry at a zero-based offset; none for a format these tests do not fill.
// Coils and discrete inputs hold one bit: set, read as 1 through the mask's lowest bit.
inline std::optional<MeterFill> FillFor(int32_t format, uint16_t registers, uint32_t mask, uint16_t offset,
                                        uint16_t registerClass = 4)
{
    MeterFill fill;
    if (registerClass == 0 || registerClass == 1) {
        fill.words = {1};
        fill.number = mask & 1;
        return fill;
    }
    const double k = offset % 50;
    switch (format) {
    case MBF_U32_1234: case MBF_S32_1234: {
        fill.number = format == MBF_U32_1234 ? 2864434397.0 + k : -1234567.0 - k;
        const auto v = static_cast<uint32_t>(static_cast<int64_t>(fill.number));
        fill.words = {Swap(static_cast<uint16_t>(v)), Swap(static_cast<uint16_t>(v >> 16))};
        return fill;
    }
    case MBF_S16_1_15:
        fill.number = -(300.0 + k);
        fill.words = {static_cast<uint16_t>(0x8000 | (300 + static_cast<int>(k)))};
        return fill;
    case MBF_PF_Nexus: fill.words = {1500}; fill.number = 0.5; return fill;           // (2000 - b) / 1000
    case MBF_PF32: fill.words = *ServerWords(MBF_F32_4321, -1.25); fill.number = -75.0; return fill; // -2 - x
    case MBF_BCD: case MBF_PackedBCD:
        // Two digits a register (low nibble of each byte) or four (every nibble): 1, 2, 3 ...
        for (uint16_t i = 0, digit = 1; i < registers; ++i) {
            uint16_t word = 0;
            for (int n = 0; n < (format == MBF_BCD ? 2 : 4); ++n, digit = digit % 9 + 1) {
                word = format == MBF_BCD ? static_cast<uint16_t>(word << 8 | digit) : static_cast<uint16_t>(word << 4 | digit);
                fill.number = fill.number * 10 + digit;
            }
            fill.words.push_back(word);
        }
        return fill;
    case MBF_ASCII: case MBF_ASCII_Reverse: {
        fill.kind = MeterFill::Kind::Text;
        std::string bytes = " KV6240 Power Meter";
        bytes.resize(2u * registers, ' ');
        for (uint16_t i = 0; i < registers; ++i) {
            const auto first = static_cast<uint8_t>(bytes[2 * i]), second = static_cast<uint8_t>(bytes[2 * i + 1]);
            fill.words.push_back(format == MBF_ASCII ? static_cast<uint16_t>(first << 8 | second)
                                                     : static_cast<uint16_t>(second << 8 | first));
        }
        size_t from = bytes.find_first_not_of(' '), to = bytes.find_last_not_of(' ');
        if (mask == 0x00FF) from = std::max<size_t>(from, 1);
        fill.text = bytes.substr(from, to - from + 1);
        return fill;
    }
    case MBF_U16_21_ARRAY: case MBF_U16_12_ARRAY:
        fill.kind = MeterFill::Kind::Words;
        for (uint16_t i = 0; i < registers; ++i) {
            const auto word = static_cast<uint16_t>(0x1100 * (i + 1) + 0x22);
            fill.words.push_back(word);
            // GetValue joins text byte 2i (low) and 2i + 1 (high); format 31 keeps the
            // register's high byte first in the text, format 30 its low byte.
            fill.read.push_back(format == MBF_U16_21_ARRAY ? word : Swap(word));
        }
        return fill;
    case MBF_DateTime3_UTC: case MBF_DateTime3_LOCAL: case MBF_DateTime4_UTC: case MBF_DateTime4_LOCAL:
        fill.words = {0x0305, (2024 - 1900) << 8 | 6, 7 << 8 | 8};
        fill.number = UtcSeconds(2024, 3, 5, 6, 7, 8);
        if (format == MBF_DateTime4_UTC || format == MBF_DateTime4_LOCAL) {
            fill.words.push_back(250);
            fill.number += 0.25;
        }
        if (format == MBF_DateTime3_LOCAL || format == MBF_DateTime4_LOCAL) fill.kind = MeterFill::Kind::LocalTime;
        return fill;
    case MBF_DateTime_YMDhms_UTC: case MBF_DateTime_YMDhms_LOCAL:
        fill.words = {2025, 12, 31, 23, 59, 58};
        fill.number = UtcSeconds(2025, 12, 31, 23, 59, 58);
        if (format == MBF_DateTime_YMDhms_LOCAL) fill.kind = MeterFill::Kind::LocalTime;
        return fill;
    case MBF_DateTime_IEC870_UTC: case MBF_DateTime_IEC870_LOCAL:
        fill.words = {26, 11 << 8 | 9, 13 << 8 | 45, 30 * 1000 + 125};
        fill.number = UtcSeconds(2026, 11, 9, 13, 45, 30) + 0.125;
        if (format == MBF_DateTime_IEC870_LOCAL) fill.kind = MeterFill::Kind::LocalTime;
        return fill;
    default: break;
    }
    const std::optional<std::vector<uint16_t>> words = ServerWords(format, SampleValue(format, offset));
    if (!words) return std::nullopt;
    fill.words = *words;
    fill.number = SampleValue(format, offset);
    if (format == MBF_MaskedBool || format == MBF_InvertedMaskedBool || format == MBF_U16_21 ||
        format == MBF_U16_12 || format == MBF_S16_21 || format == MBF_S16_12) {
        // 16-bit formats keep the masked bits (the translator turns masked booleans into truths).
        uint16_t raw = static_cast<uint16_t>(static_cast<int64_t>(fill.number));
        raw = static_cast<uint16_t>(raw & mask);
        fill.number = format == MBF_S16_21 || format == MBF_S16_12 ? static_cast<int16_t>(raw) : raw;
    }
    return fill;
}
