// Decoders of the number formats: 16-, 32-, 48- and 64-bit integers in their byte and word
// orders, the base-10000 forms, IEEE singles and doubles, sign and magnitude, power factors
// and BCD.
#include "modbusformatcode.h"
#include "modbusformatparts.h"

#include <bit>

namespace XLTEQ::formats {

namespace {

uint32_t Join(uint16_t high, uint16_t low) { return uint32_t{high} << 16 | low; }

void SetNumber(ModbusDecodeRecord& record, double value)
{
    record.valid = true;
    record.number = value;
}

// A 16-bit word, masked, as unsigned or signed; not available on the masked word.
void Decode16(uint16_t word, bool isSigned, ModbusDecodeRecord& record)
{
    const auto masked = static_cast<uint16_t>(word & record.mask);
    if (IsNotAvailable16(record, masked)) return;
    SetNumber(record, isSigned ? static_cast<double>(static_cast<int16_t>(masked)) : masked);
}

// A 32-bit value, masked, as unsigned or signed; not available on the masked value.
void Decode32(uint32_t bits, bool isSigned, ModbusDecodeRecord& record)
{
    const uint32_t masked = bits & record.mask;
    if (IsNotAvailable32(record, masked)) return;
    SetNumber(record, isSigned ? static_cast<double>(static_cast<int32_t>(masked)) : masked);
}

// high x 10000 + low, computed in 32 bits (the unsigned form wraps as the device's does).
void DecodeM10k(uint16_t high, uint16_t low, bool isSigned, ModbusDecodeRecord& record)
{
    if (isSigned) {
        const int32_t value = int32_t{static_cast<int16_t>(high)} * 10000 + static_cast<int16_t>(low);
        if (IsNotAvailable32(record, static_cast<uint32_t>(value))) return;
        SetNumber(record, value);
    } else {
        const uint32_t value = uint32_t{high} * 10000u + low;
        if (IsNotAvailable32(record, value)) return;
        SetNumber(record, value);
    }
}

// The IEEE single of the bits. The not-available check compares R1 << 16 | R0 for both word
// orders (the registers as they lie in memory); maps rely on it, so it stays. NaN is no value.
bool DecodeSingle(uint32_t bits, const uint16_t* r, ModbusDecodeRecord& record, double& value)
{
    if (IsNotAvailable32(record, Join(r[1], r[0]))) return false;
    const float single = std::bit_cast<float>(bits);
    if (std::isnan(single)) return false;
    value = single;
    return true;
}

// R0 + R1 x 10^4 + R2 x 10^8 (+ R3 x 10^12), exact in 64 bits; valid within +-limit.
void DecodeM10kSum(const uint16_t* r, int n, bool isSigned, int64_t limit, ModbusDecodeRecord& record)
{
    int64_t sum = 0;
    int64_t scale = 1;
    for (int i = 0; i < n; ++i, scale *= 10000)
        sum += scale * (isSigned ? int64_t{static_cast<int16_t>(r[i])} : int64_t{r[i]});
    if (sum > limit || sum < -limit) return;
    SetNumber(record, static_cast<double>(sum));
}

void Decode64(uint32_t high, uint32_t low, bool isSigned, ModbusDecodeRecord& record)
{
    const uint64_t bits = uint64_t{high} << 32 | low;
    SetNumber(record, isSigned ? static_cast<double>(static_cast<int64_t>(bits)) : static_cast<double>(bits));
}

void DecodePowerFactor(uint16_t word, ModbusDecodeRecord& record)
{
    const int32_t b = static_cast<uint16_t>(word & record.mask);
    if (b < 1000) SetNumber(record, -b / 1000.0);
    else if (b < 3000) SetNumber(record, (2000 - b) / 1000.0);
    else if (b < 4000) SetNumber(record, (4000 - b) / 1000.0);
}

void DecodeBcd(const uint16_t* r, uint16_t count, bool packed, ModbusDecodeRecord& record)
{
    // Digits above 9 are taken as they are.
    double value = 0.0;
    for (uint16_t i = 0; i < count; ++i) {
        if (packed) {
            for (int shift = 12; shift >= 0; shift -= 4) value = value * 10 + ((r[i] >> shift) & 0xF);
        } else {
            value = value * 10 + ((r[i] >> 8) & 0xF);
            value = value * 10 + (r[i] & 0xF);
        }
    }
    SetNumber(record, value);
}

void DecodePowerFactor32(const uint16_t* r, ModbusDecodeRecord& record)
{
    double x = 0.0;
    if (!DecodeSingle(Join(r[0], r[1]), r, record, x)) return;
    // Lagging values beyond unity are folded back: -1.5 means -0.5, 1.5 means 0.5.
    if (x >= -2.0 && x < -1.0) x = -2.0 - x;
    else if (x > 1.0 && x <= 2.0) x = 2.0 - x;
    SetNumber(record, x * 100.0);
}

} // namespace

bool AllNotAvailable(const ModbusDecodeRecord& record, const uint16_t* registers, int n)
{
    if (!record.checkNotAvailable) return false;
    const uint16_t na = NotAvailable16(record);
    for (int i = 0; i < n; ++i)
        if (registers[i] != na) return false;
    return true;
}

bool DecodeNumber(int32_t format, const uint16_t* r, uint16_t count, ModbusDecodeRecord& record)
{
    record.kind = kModbusNumber;
    record.valid = false;
    double x = 0.0;
    switch (format) {
    case MBF_U16_21:
    case MBF_MaskedBool:
    case MBF_InvertedMaskedBool: Decode16(r[0], false, record); break;
    case MBF_S16_21: Decode16(r[0], true, record); break;
    case MBF_U16_12: Decode16(SwapBytes(r[0]), false, record); break;
    case MBF_S16_12: Decode16(SwapBytes(r[0]), true, record); break;
    case MBF_U32_4321: Decode32(Join(r[0], r[1]), false, record); break;
    case MBF_S32_4321: Decode32(Join(r[0], r[1]), true, record); break;
    case MBF_U32_2143: Decode32(Join(r[1], r[0]), false, record); break;
    case MBF_S32_2143: Decode32(Join(r[1], r[0]), true, record); break;
    // The exact inverse of the 1234 encoding: least significant byte first.
    case MBF_U32_1234: Decode32(Join(SwapBytes(r[1]), SwapBytes(r[0])), false, record); break;
    case MBF_S32_1234: Decode32(Join(SwapBytes(r[1]), SwapBytes(r[0])), true, record); break;
    case MBF_U32_M10k_4321: DecodeM10k(r[0], r[1], false, record); break;
    case MBF_S32_M10k_4321: DecodeM10k(r[0], r[1], true, record); break;
    case MBF_U32_M10k_2143: DecodeM10k(r[1], r[0], false, record); break;
    case MBF_S32_M10k_2143: DecodeM10k(r[1], r[0], true, record); break;
    case MBF_F32_4321:
        if (DecodeSingle(Join(r[0], r[1]), r, record, x)) SetNumber(record, x);
        break;
    case MBF_F32_2143:
        if (DecodeSingle(Join(r[1], r[0]), r, record, x)) SetNumber(record, x);
        break;
    case MBF_U64_M10k_21_87: DecodeM10kSum(r, 4, false, 9999999999999998, record); break;
    case MBF_S64_M10k_21_87: DecodeM10kSum(r, 4, true, 9999999999999998, record); break;
    case MBF_U48_M10k_21_65: DecodeM10kSum(r, 3, false, 9999999999999, record); break;
    case MBF_S48_M10k_21_65: DecodeM10kSum(r, 3, true, 9999999999999, record); break;
    case MBF_U64_87_21: Decode64(Join(r[0], r[1]), Join(r[2], r[3]), false, record); break;
    case MBF_S64_87_21: Decode64(Join(r[0], r[1]), Join(r[2], r[3]), true, record); break;
    case MBF_U64_21_87: Decode64(Join(r[3], r[2]), Join(r[1], r[0]), false, record); break;
    case MBF_S64_21_87: Decode64(Join(r[3], r[2]), Join(r[1], r[0]), true, record); break;
    case MBF_S16_1_15: {
        const auto c = static_cast<uint16_t>(r[0] & record.mask);
        if (IsNotAvailable16(record, c)) break;
        const int32_t magnitude = c & 0x7FFF;
        SetNumber(record, (c & 0x8000) ? -magnitude : magnitude);
        break;
    }
    case MBF_PF_Nexus: DecodePowerFactor(r[0], record); break;
    case MBF_BCD: DecodeBcd(r, count, false, record); break;
    case MBF_PackedBCD: DecodeBcd(r, count, true, record); break;
    case MBF_F64_87_21:
        SetNumber(record, std::bit_cast<double>(uint64_t{Join(r[0], r[1])} << 32 | Join(r[2], r[3])));
        break;
    case MBF_F64_12_78:
        SetNumber(record, std::bit_cast<double>(uint64_t{Join(r[3], r[2])} << 32 | Join(r[1], r[0])));
        break;
    case MBF_PF32: DecodePowerFactor32(r, record); break;
    default: return false;
    }
    return true;
}

} // namespace XLTEQ::formats
