// Number-to-text conversions, grouping of numeric texts by the process's number format, and the
// hash of pointer and integer keys. Nothing here depends on the process locale.
#pragma once

#include "zmstring.h"

#include <cstdint>
#include <sstream>

// The number format that grouped numbers follow. The defaults are the en-US ones; the host
// configuration may replace them (SetNumberFormat).
struct NumberFormat {
    ZMString decimalSeparator = ".";
    ZMString thousandsSeparator = ",";
    int32_t leadingZero = 1;   // 1: "0.5", 0: ".5"
    int32_t grouping = 3;      // digits per group; 0 means no grouping
    int32_t negativeOrder = 1; // 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -"
    int32_t fractionDigits = 2; // default decimals of ToZMString(double, -1)
};

// The process's number format (a copy) and its replacement; safe from any thread.
NumberFormat CurrentNumberFormat();
void SetNumberFormat(const NumberFormat& format);

// Rewrites a numeric text ("-1234.5") in the process's number format with 3 fractional digits
// when the text has a "." and none otherwise. Texts that are not numbers stay unchanged.
void FormatNumberGrouped(ZMString& text);
// The same with an explicit format and fractional digit count; false when text is not a number.
bool FormatNumberWith(const NumberFormat& format, int fractionDigits, ZMString& text);

ZMString ToZMString(int32_t value);
ZMString IntToZMString(int32_t value);
ZMString ToZMString(uint32_t value);
// Zero-filled on the left to width characters (the fill precedes a minus sign: -5 in 4 is "00-5").
ZMString ToZMString(int width, int32_t value);
// Fixed-point text with exactly decimals digits after a full stop; a negative decimals takes the
// number format's default fraction digits.
ZMString ToZMString(double value, int decimals);
// The stream's text up to its first NUL byte.
ZMString ToZMString(const std::ostringstream& stream);

// Hash of pointer and 32-bit integer keys: x XOR (x >> 3).
inline uint32_t PointerHash(uint32_t key) { return key ^ (key >> 3); }
inline uint32_t PointerHash(const void* key)
{
    return PointerHash(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key)));
}
