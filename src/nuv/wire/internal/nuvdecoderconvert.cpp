// Value bytes of the NUV wire form (big-endian) into scalars and arrays built in a blob.
#include "nuvdecoderconvert.h"

#include "arraytype.h"
#include "nuvdecoderarena.h"
#include "nuvcodes.h"
#include "nuverror.h"
#include "nuvtypecontainer.h"
#include "nuvtypelist.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The first n (at most 4) bytes as an unsigned big-endian number; 0 for none.
uint32_t BigEndian(const uint8_t* p, uint32_t n)
{
    uint32_t v = 0;
    for (uint32_t i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

uint32_t BigEndian32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint64_t BigEndian64(const uint8_t* p)
{
    return (uint64_t{BigEndian32(p)} << 32) | BigEndian32(p + 4);
}

uint32_t UnsignedPayload(const uint8_t* bytes, uint32_t length)
{
    if (length > 4) ThrowNuvError(NuvIntegerTooLong);
    return BigEndian(bytes, length);
}

int32_t SignedPayload(const uint8_t* bytes, uint32_t length)
{
    if (length > 4) ThrowNuvError(NuvIntegerTooLong);
    if (length == 0) return 0;
    const uint32_t shift = 32 - 8 * length;
    return static_cast<int32_t>(BigEndian(bytes, length) << shift) >> shift;
}

NUVType* FloatValue(NuvDecodeArena& arena, const uint8_t* bytes, uint32_t length)
{
    if (length == 4) return arena.Make<Float32Type>(std::bit_cast<float>(BigEndian32(bytes)));
    if (length == 8) return arena.Make<Float64Type>(std::bit_cast<double>(BigEndian64(bytes)));
    ThrowNuvError(NuvBadFloatLength);
}

NUVType* FixedPointValue(NuvDecodeArena& arena, const uint8_t* bytes, uint32_t length)
{
    FixedPoint raw;
    if (length == 4) {
        raw.lo = BigEndian32(bytes);
        raw.hi = (raw.lo & 0x80000000u) ? -1 : 0;
    } else if (length == 8) {
        raw.hi = static_cast<int32_t>(BigEndian32(bytes));
        raw.lo = BigEndian32(bytes + 4);
    } else {
        ThrowNuvError(NuvBadFixedPointLength);
    }
    return arena.Make<FixedPointType>(raw);
}

// ---- Arrays ---------------------------------------------------------------------------------

template <size_t Width> struct UnsignedOfWidth;
template <> struct UnsignedOfWidth<1> { using Type = uint8_t; };
template <> struct UnsignedOfWidth<2> { using Type = uint16_t; };
template <> struct UnsignedOfWidth<4> { using Type = uint32_t; };
template <> struct UnsignedOfWidth<8> { using Type = uint64_t; };

// A big-endian word of the width of U, from any alignment.
template <class U>
U LoadBigEndian(const uint8_t* p)
{
    U v;
    std::memcpy(&v, p, sizeof(U));
    if constexpr (std::endian::native == std::endian::little) {
        if constexpr (sizeof(U) == 2) v = __builtin_bswap16(v);
        else if constexpr (sizeof(U) == 4) v = __builtin_bswap32(v);
        else if constexpr (sizeof(U) == 8) v = __builtin_bswap64(v);
    }
    return v;
}

// count elements of the array class A from the input, each with its bytes reversed into the
// machine's order, in storage taken from the arena.
template <class A>
NUVType* BuildArray(NuvDecodeArena& arena, uint32_t count, const uint8_t* bytes)
{
    using E = typename A::Element;
    using U = typename UnsignedOfWidth<sizeof(E)>::Type;
    auto* storage = static_cast<E*>(arena.Take(size_t{count} * sizeof(E)));
    if constexpr (sizeof(E) == 1) {
        std::memcpy(storage, bytes, count);
    } else {
        for (uint32_t i = 0; i < count; ++i) {
            const U word = LoadBigEndian<U>(bytes + size_t{i} * sizeof(E));
            std::memcpy(storage + i, &word, sizeof(E));
        }
    }
    return arena.Make<A>(count, storage);
}

NUVType* BuildExtendedArray(NuvDecodeArena& arena, uint32_t count, const uint8_t* bytes)
{
    auto* storage = static_cast<double*>(arena.Take(size_t{count} * sizeof(double)));
    for (uint32_t i = 0; i < count; ++i) storage[i] = NuvExtendedToDouble(bytes + size_t{i} * 10);
    return arena.Make<Float80Array>(count, storage);
}

// The class of the 1-, 2- or 4-byte element size of one kind.
template <class A1, class A2, class A4>
NUVType* ByIntegerSize(NuvDecodeArena& arena, uint32_t size, uint32_t count, const uint8_t* bytes)
{
    switch (size) {
    case 1: return BuildArray<A1>(arena, count, bytes);
    case 2: return BuildArray<A2>(arena, count, bytes);
    case 4: return BuildArray<A4>(arena, count, bytes);
    default: ThrowNuvError(NuvBadArraySize);
    }
}

NUVType* ByFloatSize(NuvDecodeArena& arena, uint32_t size, uint32_t count, const uint8_t* bytes)
{
    switch (size) {
    case 4: return BuildArray<Float32Array>(arena, count, bytes);
    case 8: return BuildArray<Float64Array>(arena, count, bytes);
    case 10: return BuildExtendedArray(arena, count, bytes);
    default: ThrowNuvError(NuvBadArraySize);
    }
}

NUVType* EmptyArray(NuvDecodeArena& arena, int32_t key)
{
    switch (key) {
    case CHAR_ARRAY_KEY: return arena.Make<Char08Array>(0u);
    case BOOLEAN_ARRAY_KEY: return arena.Make<Boolean08Array>(0u);
    case SIGNED_ARRAY_KEY: return arena.Make<Sint08Array>(0u);
    case UNSIGNED_ARRAY_KEY: return arena.Make<Uint08Array>(0u);
    default: return arena.Make<Float32Array>(0u);
    }
}

} // namespace

NUVType* NuvDecodeScalar(NuvDecodeArena& arena, int32_t key, const uint8_t* bytes, uint32_t length)
{
    switch (key) {
    case UNSIGNED_KEY: return arena.Make<UnsignedType>(UnsignedPayload(bytes, length));
    case CHAR_KEY: return arena.Make<CharType>(UnsignedPayload(bytes, length));
    case SIGNED_KEY: return arena.Make<SignedType>(SignedPayload(bytes, length));
    case FLOAT_KEY: return FloatValue(arena, bytes, length);
    case FIXED_POINT_KEY: return FixedPointValue(arena, bytes, length);
    default: {
        // A complex number has no class of its own: its bytes are skipped.
        auto* items = arena.Make<NUVTypeContainer>();
        return arena.Make<NUVTypeList>(items);
    }
    }
}

NUVType* NuvDecodeArray(NuvDecodeArena& arena, int32_t key, uint32_t count, const uint8_t* bytes,
                        uint32_t length)
{
    if (key == COMPLEX_ARRAY_KEY || key == FIXED_POINT_ARRAY_KEY) ThrowNuvError(NuvUnsupportedArray);
    if (count == 0) {
        // Bytes without elements have no element size.
        if (length != 0) ThrowNuvError(NuvBadArraySize);
        return EmptyArray(arena, key);
    }
    // A count beyond the length gives size 0 and fails below, so count elements of the
    // size always lie within the length the lexer checked against the input.
    const uint32_t size = length / count;
    switch (key) {
    case CHAR_ARRAY_KEY:
        return ByIntegerSize<Char08Array, Char16Array, Char32Array>(arena, size, count, bytes);
    case BOOLEAN_ARRAY_KEY:
        return ByIntegerSize<Boolean08Array, Boolean16Array, Boolean32Array>(arena, size, count, bytes);
    case SIGNED_ARRAY_KEY:
        return ByIntegerSize<Sint08Array, Sint16Array, Sint32Array>(arena, size, count, bytes);
    case UNSIGNED_ARRAY_KEY:
        return ByIntegerSize<Uint08Array, Uint16Array, Uint32Array>(arena, size, count, bytes);
    default:
        return ByFloatSize(arena, size, count, bytes);
    }
}

double NuvExtendedToDouble(const uint8_t* bytes)
{
    const uint32_t signExponent = (uint32_t{bytes[0]} << 8) | bytes[1];
    const bool negative = (signExponent & 0x8000u) != 0;
    const int32_t exponent = static_cast<int32_t>(signExponent & 0x7FFFu);
    const uint64_t significand = BigEndian64(bytes + 2);
    double magnitude;
    if (exponent == 0x7FFF) {
        // The integer bit is not part of the test: any fraction bit makes a NaN.
        magnitude = (significand << 1) == 0 ? std::numeric_limits<double>::infinity()
                                            : std::numeric_limits<double>::quiet_NaN();
    } else {
        // significand * 2^(exponent - 16383 - 63); the conversion to double rounds to nearest
        // and ldexp scales exactly until the result leaves the normal range.
        const int32_t unbiased = (exponent == 0 ? 1 : exponent) - 16383 - 63;
        magnitude = std::ldexp(static_cast<double>(significand), unbiased);
    }
    return negative ? -magnitude : magnitude;
}
