// Encoders of the number formats. Every conversion of the value to an integer truncates toward
// zero into a 64-bit integer and saturates there (NaN gives 0); the 16- and 32-bit formats write
// its low bits, so each register value, signed or unsigned, is written exactly.
#include "modbusformatcode.h"
#include "modbusformatparts.h"

#include <bit>

namespace XLTEQ::formats {

namespace {

static_assert(std::numeric_limits<float>::is_iec559, "a double beyond a float's range becomes an infinity");

uint16_t Bits(uint64_t value, int shift) { return static_cast<uint16_t>(value >> shift); }

int32_t WriteHighLow(uint32_t value, bool highFirst, uint16_t* w)
{
    w[0] = Bits(value, highFirst ? 16 : 0);
    w[1] = Bits(value, highFirst ? 0 : 16);
    return 2;
}

int32_t Write64(uint64_t value, bool highFirst, uint16_t* w)
{
    for (int i = 0; i < 4; ++i) w[i] = Bits(value, highFirst ? 48 - 16 * i : 16 * i);
    return 4;
}

// Quotient and remainder by 10000 of the low 32 bits of v, unsigned or signed (remainder with
// the sign of v).
int32_t WriteM10k(int64_t v, bool isSigned, bool quotientFirst, uint16_t* w)
{
    uint16_t q = 0, r = 0;
    if (isSigned) {
        const auto s = static_cast<int32_t>(static_cast<uint32_t>(v));
        q = static_cast<uint16_t>(s / 10000);
        r = static_cast<uint16_t>(s % 10000);
    } else {
        const auto u = static_cast<uint32_t>(v);
        q = static_cast<uint16_t>(u / 10000);
        r = static_cast<uint16_t>(u % 10000);
    }
    w[0] = quotientFirst ? q : r;
    w[1] = quotientFirst ? r : q;
    return 2;
}

// Four base-10000 digits, least significant first: x split at 10^8 into two 32-bit halves.
template <class Half>
int32_t WriteM10k64(double x, uint16_t* w)
{
    const Half hi = TruncateSaturating<Half>(x / 1e8);
    const Half lo = TruncateSaturating<Half>(x - static_cast<double>(hi) * 1e8);
    w[0] = static_cast<uint16_t>(lo % 10000);
    w[1] = static_cast<uint16_t>(lo / 10000);
    w[2] = static_cast<uint16_t>(hi % 10000);
    w[3] = static_cast<uint16_t>(hi / 10000);
    return 4;
}

// Three base-10000 digits: the part above 10^8 in 16 bits, the rest of v below it.
template <class High, class Low>
int32_t WriteM10k48(double x, int64_t v, uint16_t* w)
{
    const High hi = TruncateSaturating<High>(x / 1e8);
    // hi has the sign of v and at most its magnitude / 10^8, so the difference cannot overflow.
    const auto lo = static_cast<Low>(v - int64_t{hi} * 100000000);
    w[0] = static_cast<uint16_t>(lo % 10000);
    w[1] = static_cast<uint16_t>(lo / 10000);
    w[2] = static_cast<uint16_t>(hi);
    return 3;
}

} // namespace

int32_t EncodeNumber(int32_t format, double x, uint16_t* w)
{
    const int64_t v = TruncateSaturating<int64_t>(x);
    const auto low32 = static_cast<uint32_t>(v);
    switch (format) {
    case MBF_U16_21:
    case MBF_S16_21:
    case MBF_MaskedBool:
    case MBF_InvertedMaskedBool: w[0] = static_cast<uint16_t>(v); return 1;
    case MBF_U16_12:
    case MBF_S16_12: w[0] = SwapBytes(static_cast<uint16_t>(v)); return 1;
    case MBF_U32_4321:
    case MBF_S32_4321: return WriteHighLow(low32, true, w);
    case MBF_U32_2143:
    case MBF_S32_2143: return WriteHighLow(low32, false, w);
    case MBF_U32_1234:
    case MBF_S32_1234:
        WriteHighLow(low32, false, w);
        w[0] = SwapBytes(w[0]);
        w[1] = SwapBytes(w[1]);
        return 2;
    case MBF_U32_M10k_4321: return WriteM10k(v, false, true, w);
    case MBF_S32_M10k_4321: return WriteM10k(v, true, true, w);
    case MBF_U32_M10k_2143: return WriteM10k(v, false, false, w);
    case MBF_S32_M10k_2143: return WriteM10k(v, true, false, w);
    case MBF_F32_4321: return WriteHighLow(std::bit_cast<uint32_t>(static_cast<float>(x)), true, w);
    case MBF_F32_2143: return WriteHighLow(std::bit_cast<uint32_t>(static_cast<float>(x)), false, w);
    case MBF_F64_87_21: return Write64(std::bit_cast<uint64_t>(x), true, w);
    case MBF_F64_12_78: return Write64(std::bit_cast<uint64_t>(x), false, w);
    case MBF_U64_M10k_21_87: return WriteM10k64<uint32_t>(x, w);
    case MBF_S64_M10k_21_87: return WriteM10k64<int32_t>(x, w);
    case MBF_U48_M10k_21_65: return WriteM10k48<uint16_t, uint64_t>(x, v, w);
    case MBF_S48_M10k_21_65: return WriteM10k48<int16_t, int64_t>(x, v, w);
    case MBF_U64_87_21:
    case MBF_S64_87_21: return Write64(static_cast<uint64_t>(v), true, w);
    case MBF_U64_21_87:
    case MBF_S64_21_87: return Write64(static_cast<uint64_t>(v), false, w);
    default: return 0;
    }
}

} // namespace XLTEQ::formats
