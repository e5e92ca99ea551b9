// How GoogleTest prints the time records, so that a whole-record comparison that fails shows
// every field of both sides; and the builders of expected records the time tests share.
#pragma once

#include "timefields.h"
#include "timezonerules.h"
#include "win32time.h"

#include <cstdint>
#include <ostream>

namespace Win32 {

inline void PrintTo(const SystemTime& t, std::ostream* out)
{
    *out << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute << ':' << t.second
         << '.' << t.milliseconds << " weekday " << t.dayOfWeek;
}

inline void PrintTo(const TimeZoneInformation& z, std::ostream* out)
{
    *out << "{bias " << z.bias << ", standard \"" << z.standardName.str() << "\" bias " << z.standardBias
         << " from ";
    PrintTo(z.standardDate, out);
    *out << ", daylight \"" << z.daylightName.str() << "\" bias " << z.daylightBias << " from ";
    PrintTo(z.daylightDate, out);
    *out << '}';
}

inline void PrintTo(TimeZoneId id, std::ostream* out)
{
    *out << "TimeZoneId " << static_cast<int32_t>(id);
}

} // namespace Win32

inline void PrintTo(const TimeFields& f, std::ostream* out)
{
    *out << "{year " << f.year << ", month " << f.month << ", day " << f.dayOfMonth << ", " << f.hours << ':'
         << f.minutes << ':' << f.seconds << ", weekday " << f.dayOfWeek << ", yearday " << f.dayOfYear
         << ", daylight " << f.daylight << '}';
}

inline void PrintTo(const LocalTimeZone& zone, std::ostream* out)
{
    Win32::PrintTo(zone.id, out);
    *out << ' ';
    Win32::PrintTo(zone.information, out);
}

inline void PrintTo(const LocalOffset& offset, std::ostream* out)
{
    *out << "{offset " << offset.offsetMinutes << " min, daylight " << offset.daylight << '}';
}

// The time with its day of week set.
inline Win32::SystemTime WithWeekday(Win32::SystemTime t, uint16_t dayOfWeek)
{
    t.dayOfWeek = dayOfWeek;
    return t;
}
