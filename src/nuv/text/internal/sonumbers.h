// The number conversions of the string-object scanner and parser: integer lexemes in automatic
// base, real lexemes, and the narrowing of a real to the integer and float fields it fills.
#pragma once

#include <cstdint>
#include <string_view>

// An optional sign, then "0x"/"0X" and hexadecimal digits, or "0" and octal digits, or decimal
// digits; reading stops at the first character that is no digit of the base (so "019" is 1
// and a suffix is ignored). False when the number exceeds 4294967295 (or, for
// SOReadNegative, lies below -2147483648 or above 2147483647).
bool SOReadUnsigned(std::string_view lexeme, uint32_t& value);
bool SOReadNegative(std::string_view lexeme, int32_t& value);

// A decimal real with an optional sign and an optional suffix letter (f, F, l or L). A
// magnitude too small for a double gives zero of that sign; one too large gives an infinity,
// or false when overflowFails.
bool SOReadReal(std::string_view lexeme, bool overflowFails, double& value);

// The number of a lexeme of the form [+-]?(inf|nan): an infinity or a quiet NaN, with the
// lexeme's sign.
double SOReadNotFinite(std::string_view lexeme);

// The integer part of x as a 64-bit two's-complement integer, of which the low 32 bits are
// kept; a NaN or a magnitude of 2^63 or more gives 0.
uint32_t SOTruncateLow32(double x);
// x rounded to the nearest float; beyond the float range the largest float or an infinity, as
// rounding gives, without the undefined conversion.
float SONarrowToFloat(double x);
