// Test helpers: a zone record installed as the process's time-zone source (and no host
// component) for the life of the object, and rule dates in the Windows form.
#pragma once

#include "timezonesource.h"

#include <optional>

class ScopedTimeZoneSource {
public:
    explicit ScopedTimeZoneSource(std::optional<LocalTimeZone> zone)
    {
        SetHostTimeZoneFactory({});
        SetTimeZoneSource([zone] { return zone; });
    }
    ~ScopedTimeZoneSource()
    {
        SetTimeZoneSource({});
        SetHostTimeZoneFactory({});
    }
    ScopedTimeZoneSource(const ScopedTimeZoneSource&) = delete;
    ScopedTimeZoneSource& operator=(const ScopedTimeZoneSource&) = delete;
};

inline Win32::SystemTime RuleDate(uint16_t month, uint16_t weekday, uint16_t occurrence, uint16_t hour,
                                  uint16_t year = 0)
{
    Win32::SystemTime t;
    t.year = year, t.month = month, t.dayOfWeek = weekday, t.day = occurrence, t.hour = hour;
    return t;
}

// One hour east of UTC with daylight time from the last Sunday of March 02:00 to the last Sunday
// of October 03:00.
inline LocalTimeZone CentralEuropeanZone()
{
    LocalTimeZone zone;
    zone.id = Win32::TimeZoneId::Standard;
    zone.information.bias = -60;
    zone.information.daylightBias = -60;
    zone.information.daylightDate = RuleDate(3, 0, 5, 2);
    zone.information.standardDate = RuleDate(10, 0, 5, 3);
    return zone;
}

inline LocalTimeZone FixedZone(int32_t bias)
{
    LocalTimeZone zone;
    zone.information.bias = bias;
    return zone;
}
