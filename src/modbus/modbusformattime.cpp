// Date and time formats: calendar fields in registers, seconds since 1970 UTC as the value.
//
// Registers of the local-time formats hold the meter's local time. The correction to UTC reads
// Bias, StandardBias and the daylight state from the time-zone information source:
// - decoding 36, 38, 45 and 47: in daylight state Bias alone, otherwise (standard or unknown
//   state) Bias + StandardBias; nothing when the query fails;
// - decoding 41 and every encoder: Bias + StandardBias whenever the query succeeds.
// DaylightBias is never applied, in either direction: meters that keep standard time all year
// depend on that, so a daylight period must not shift their registers.
#include "modbusformatcode.h"
#include "modbusformatparts.h"

#include "breakdown.h"
#include "timezonesource.h"

#include <optional>

namespace XLTEQ::formats {

namespace {

bool IsLocal(int32_t format)
{
    return format == MBF_DateTime4_LOCAL || format == MBF_DateTime3_LOCAL ||
           format == MBF_DateTime_YMDhms_LOCAL || format == MBF_DateTime_IEC870_LOCAL ||
           format == MBF_DateTime3_IEC870_LOCAL;
}

// (Bias + StandardBias) x 60 seconds; none when the time-zone query fails.
std::optional<int64_t> StandardOffsetSeconds()
{
    const auto zone = ReadTimeZoneInformation();
    if (!zone) return std::nullopt;
    return (int64_t{zone->information.bias} + zone->information.standardBias) * 60;
}

// The correction by the zone's present state: Bias alone in daylight state.
int64_t StateOffsetSeconds()
{
    const auto zone = ReadTimeZoneInformation();
    if (!zone) return 0;
    if (zone->id == Win32::TimeZoneId::Daylight) return int64_t{zone->information.bias} * 60;
    return (int64_t{zone->information.bias} + zone->information.standardBias) * 60;
}

double Seconds(TimeFields fields) { return static_cast<double>(MakeUtcTime(&fields)); }

// R0 = month << 8 | day, R1 = (year - 1900) << 8 | hour, R2 = minute << 8 | second. An
// unformable time gives -1, to which the correction and milliseconds are still added.
bool DecodeDateTime3(int32_t format, const uint16_t* r, bool withMilliseconds, ModbusDecodeRecord& record)
{
    if (AllNotAvailable(record, r, 3)) return false;
    TimeFields fields;
    fields.month = (r[0] >> 8) - 1;
    fields.dayOfMonth = r[0] & 0xFF;
    fields.year = r[1] >> 8;
    fields.hours = r[1] & 0xFF;
    fields.minutes = r[2] >> 8;
    fields.seconds = r[2] & 0xFF;
    double value = Seconds(fields);
    if (IsLocal(format)) value += static_cast<double>(StateOffsetSeconds());
    if (withMilliseconds && !(record.checkNotAvailable && r[3] == NotAvailable16(record)))
        value += (static_cast<int16_t>(r[3]) % 1000) / 1000.0;
    record.number = value;
    return true;
}

// Year, month (1-12), day, hour, minute, second, each a signed 16-bit register.
bool DecodeYmdhms(int32_t format, const uint16_t* r, ModbusDecodeRecord& record)
{
    if (AllNotAvailable(record, r, 6)) return false;
    TimeFields fields;
    fields.year = static_cast<int16_t>(r[0]) - 1900;
    fields.month = static_cast<int16_t>(r[1]) - 1;
    fields.dayOfMonth = static_cast<int16_t>(r[2]);
    fields.hours = static_cast<int16_t>(r[3]);
    fields.minutes = static_cast<int16_t>(r[4]);
    fields.seconds = static_cast<int16_t>(r[5]);
    double value = Seconds(fields);
    if (IsLocal(format))
        if (const auto offset = StandardOffsetSeconds()) value += static_cast<double>(*offset);
    record.number = value;
    return true;
}

// The CP56Time2a layout of IEC 60870-5: R0 year in the century, R1 month << 8 | day, R2 hour
// << 8 | minute, R3 milliseconds of the minute. An unformable time stays -1.
bool DecodeIec870(int32_t format, const uint16_t* r, bool withMilliseconds, ModbusDecodeRecord& record)
{
    if (AllNotAvailable(record, r, 4)) return false;
    TimeFields fields;
    fields.year = 100 + (r[0] & 0x7F);
    fields.dayOfMonth = r[1] & 0x1F;
    fields.month = ((r[1] >> 8) & 0x0F) - 1;
    fields.minutes = r[2] & 0x3F;
    fields.hours = (r[2] >> 8) & 0x1F;
    fields.seconds = r[3] / 1000;
    double value = Seconds(fields);
    if (value != -1.0) {
        if (withMilliseconds) value += (r[3] % 1000) / 1000.0;
        if (IsLocal(format)) value += static_cast<double>(StateOffsetSeconds());
    }
    record.number = value;
    return true;
}

// The UTC calendar fields of x, moved to local standard time for the local formats; null when
// the time has no calendar form.
const TimeFields* EncodeFields(int32_t format, double x)
{
    double t = x;
    if (IsLocal(format))
        if (const auto offset = StandardOffsetSeconds()) t -= static_cast<double>(*offset);
    return BreakDownUtcTime(TruncateSaturating<int64_t>(t));
}

uint16_t Pair(int32_t high, int32_t low) { return static_cast<uint16_t>(high << 8 | low); }

} // namespace

bool DecodeDateTime(int32_t format, const uint16_t* r, ModbusDecodeRecord& record)
{
    record.kind = kModbusNumber;
    record.valid = false;
    bool valid = false;
    switch (format) {
    case MBF_DateTime3_UTC:
    case MBF_DateTime3_LOCAL: valid = DecodeDateTime3(format, r, false, record); break;
    case MBF_DateTime4_UTC:
    case MBF_DateTime4_LOCAL: valid = DecodeDateTime3(format, r, true, record); break;
    case MBF_DateTime_YMDhms_UTC:
    case MBF_DateTime_YMDhms_LOCAL: valid = DecodeYmdhms(format, r, record); break;
    case MBF_DateTime_IEC870_LOCAL:
    case MBF_DateTime_IEC870_UTC: valid = DecodeIec870(format, r, true, record); break;
    case MBF_DateTime3_IEC870_LOCAL:
    case MBF_DateTime3_IEC870_UTC: valid = DecodeIec870(format, r, false, record); break;
    default: return false;
    }
    record.valid = valid;
    return true;
}

int32_t EncodeDateTime(int32_t format, double x, uint16_t* w)
{
    switch (format) {
    case MBF_DateTime3_UTC:
    case MBF_DateTime3_LOCAL:
    case MBF_DateTime4_UTC:
    case MBF_DateTime4_LOCAL: {
        const TimeFields* f = EncodeFields(format, x);
        if (!f) return 0;
        w[0] = Pair(f->month + 1, f->dayOfMonth);
        w[1] = Pair(f->year, f->hours);
        w[2] = Pair(f->minutes, f->seconds);
        if (format == MBF_DateTime3_UTC || format == MBF_DateTime3_LOCAL) return 3;
        w[3] = static_cast<uint16_t>(TruncateSaturating<int64_t>((x - std::trunc(x)) * 1000) % 1000);
        return 4;
    }
    case MBF_DateTime_YMDhms_UTC:
    case MBF_DateTime_YMDhms_LOCAL: {
        const TimeFields* f = EncodeFields(format, x);
        if (!f) return 0;
        w[0] = static_cast<uint16_t>(f->year + 1900);
        w[1] = static_cast<uint16_t>(f->month + 1);
        w[2] = static_cast<uint16_t>(f->dayOfMonth);
        w[3] = static_cast<uint16_t>(f->hours);
        w[4] = static_cast<uint16_t>(f->minutes);
        w[5] = static_cast<uint16_t>(f->seconds);
        return 6;
    }
    default: return 0;
    }
}

} // namespace XLTEQ::formats
