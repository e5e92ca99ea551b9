// The conversions of the NUV binary decoder: the value bytes of a scalar or an array, as the
// lexer found them in the input (big-endian), into a value built in the decode's arena.
#pragma once

#include <cstdint>

class NuvDecodeArena;
class NUVType;

// The scalar of key (CHAR_KEY, UNSIGNED_KEY, SIGNED_KEY, FLOAT_KEY, FIXED_POINT_KEY or
// COMPLEX_KEY) over length bytes. Throws NuvIntegerTooLong, NuvBadFloatLength or
// NuvBadFixedPointLength for a length the key does not allow.
NUVType* NuvDecodeScalar(NuvDecodeArena& arena, int32_t key, const uint8_t* bytes, uint32_t length);

// The array of key (an array key token) holding count elements over length bytes: the element
// size is length / count and picks the class. Throws NuvBadArraySize for a size the kind does
// not allow (including a count of 0 with bytes, or bytes too few for one byte an element) and
// NuvUnsupportedArray for the complex and fixed-point kinds. Bytes past count elements are
// ignored. An empty array (count 0, length 0) is the 8-bit class of its kind, and a
// Float32Array for the floating kind.
NUVType* NuvDecodeArray(NuvDecodeArena& arena, int32_t key, uint32_t count, const uint8_t* bytes,
                        uint32_t length);

// An 80-bit extended value (sign, 15-bit exponent, 64-bit significand with its integer bit),
// given big-endian in 10 bytes, as the nearest double (infinities and NaNs kept, a magnitude
// beyond the double range becoming an infinity).
double NuvExtendedToDouble(const uint8_t* bytes);
