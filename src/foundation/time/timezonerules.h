// The rule engine of local time: transition days and instants of a Windows-form zone record, and
// the UTC offset and daylight flag that the record gives for a UTC instant.
#pragma once

#include "win32time.h"

#include <cstdint>
#include <optional>

// A zone record together with the state that the time-zone query reports for it.
struct LocalTimeZone {
    Win32::TimeZoneInformation information;
    Win32::TimeZoneId id = Win32::TimeZoneId::Unknown;

    bool operator==(const LocalTimeZone&) const = default;
};

// The offset in effect: local = UTC - offsetMinutes x 60 s.
struct LocalOffset {
    int32_t offsetMinutes = 0;
    int32_t daylight = 0;

    bool operator==(const LocalOffset&) const = default;
};

// Day of month of a rule date (month, dayOfWeek, occurrence 1-5 in day, year); 0 on failure.
int32_t TransitionDayOfMonth(const Win32::SystemTime& rule);

// The two transitions of a year as UTC instants.
struct TransitionInstants {
    Win32::SystemTime daylightStart;
    Win32::SystemTime standardStart;

    bool operator==(const TransitionInstants&) const = default;
};

// 1 when the daylight period starts and ends within the year, 2 when it spans the new year,
// 0 when both transitions coincide, -1 when a rule date cannot be resolved. The instants are
// stored when requested and the result is not -1.
int32_t TransitionOrder(const Win32::TimeZoneInformation& information, int32_t year,
                        TransitionInstants* instants = nullptr);

// 0 equal, 1 second earlier than first, 2 second later than first, -1 for a missing argument;
// the day of week is ignored.
int32_t CompareSystemTimes(const Win32::SystemTime* first, const Win32::SystemTime* second);

// The offset and flag of the zone at a UTC instant; none when the rules cannot be applied.
std::optional<LocalOffset> LocalTimeOffset(const LocalTimeZone& zone, int64_t utcSeconds);
