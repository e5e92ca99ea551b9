// The attribute value syntax of Modbus map files: integers whose base follows their prefix
// ("0x" hexadecimal, a leading "0" octal, else decimal), reals, hexadecimal masks and the
// value-or-reference form of scaling attributes ("r<handle>", a hexadecimal handle, or a real),
// and the texts the map writer puts back so that reading them gives the same values.
#pragma once

#include "zmstring.h"

#include <cstdint>
#include <string_view>

// Leading blanks skipped, an optional sign, then the base by prefix; the leading numeric part
// counts, no digits give 0; out of range clamps to the 32-bit signed limits.
int32_t ParseMapInteger(std::string_view text);
// A decimal floating-point number after leading blanks; its leading numeric part; 0 when none.
double ParseMapReal(std::string_view text);
// The leading number of text as "%lf" scans it (leading white space, a sign, decimal digits
// with fraction and exponent, or inf and nan); false when the text does not start with one.
bool ScanLeadingReal(std::string_view text, double& value);
// Hexadecimal, with or without "0x"; the leading hexadecimal digits count, 0 when none.
uint32_t ParseMapMask(std::string_view text);
// Absent (null) or empty text leaves value and handle unchanged and answers false. Otherwise,
// lower-cased: "r" followed by an integer, or any text holding "x" read whole as an integer,
// sets the reference handle; anything else is a real that sets the value. True.
bool ParseMapValueOrRegister(const char* text, uint32_t& handle, double& value);

// Texts that read back to the same value: a 32-bit field as its signed decimal text, a real in
// its shortest exact form, a mask as "0x" and upper-case hex digits, and a value or reference
// ("r" and the decimal handle when the handle is not 0).
ZMString MapIntegerText(uint32_t value);
ZMString MapRealText(double value);
ZMString MapMaskText(uint32_t value);
ZMString MapValueOrRegisterText(uint32_t handle, double value);
