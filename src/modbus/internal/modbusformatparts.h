// The parts of XLTEQ::ModbusFormatter: decoders and encoders by family of formats, and the
// conversions they share.
#pragma once

#include "modbusdecoderecord.h"
#include "zmstring.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace XLTEQ::formats {

// x truncated toward zero into Int, saturating at Int's limits; NaN gives 0. A plain cast of
// NaN, an infinity or an out-of-range value is undefined behaviour.
template <class Int>
Int TruncateSaturating(double x)
{
    using Limits = std::numeric_limits<Int>;
    if (std::isnan(x)) return 0;
    const double limit = std::ldexp(1.0, Limits::digits); // max + 1, exact in a double
    if (x >= limit) return Limits::max();
    if (x <= static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<Int>(x);
}

inline uint16_t SwapBytes(uint16_t word) { return static_cast<uint16_t>(word << 8 | word >> 8); }

// The not-available value as an integer, by the low 32 or 16 bits that a decoder compares.
inline uint32_t NotAvailable32(const ModbusDecodeRecord& record)
{
    return static_cast<uint32_t>(TruncateSaturating<int64_t>(record.notAvailableValue));
}
inline uint16_t NotAvailable16(const ModbusDecodeRecord& record)
{
    return static_cast<uint16_t>(NotAvailable32(record));
}
inline bool IsNotAvailable32(const ModbusDecodeRecord& record, uint32_t value)
{
    return record.checkNotAvailable && value == NotAvailable32(record);
}
inline bool IsNotAvailable16(const ModbusDecodeRecord& record, uint16_t value)
{
    return record.checkNotAvailable && value == NotAvailable16(record);
}
// True when each of n registers equals the low 16 bits of the not-available value.
bool AllNotAvailable(const ModbusDecodeRecord& record, const uint16_t* registers, int n);

// Number formats of fixed length (0 to 25, 32, 33, 43, 44, 49) and the BCD forms (26, 27), which
// read count registers. False for a code without a decoder among them.
bool DecodeNumber(int32_t format, const uint16_t* registers, uint16_t count, ModbusDecodeRecord& record);
// Writes the number formats (0 to 23, 32, 33, 43, 44); 0 for others.
int32_t EncodeNumber(int32_t format, double x, uint16_t* words);

// Texts and word arrays (28 to 31).
void DecodeText(int32_t format, const uint16_t* registers, uint16_t count, ModbusDecodeRecord& record);
int32_t EncodeText(int32_t format, const ZMString& data, uint16_t* words);

// Date and time formats (34 to 36, 38, 40, 41, 45 to 48); encoders exist for 34 to 36, 38, 40 and
// 41. False / 0 for a code without one.
bool DecodeDateTime(int32_t format, const uint16_t* registers, ModbusDecodeRecord& record);
int32_t EncodeDateTime(int32_t format, double x, uint16_t* words);

} // namespace XLTEQ::formats
