// TimeFields, the calendar breakdown of a time, and its normalisation and conversion to seconds.
// These fields follow the rule that February has 29 days in every year divisible by 4, which
// is exact from 1901 to 2099 and so for every year that TimeFieldsToSeconds accepts.
#pragma once

#include "win32time.h"

#include <cstdint>

// Nine signed 32-bit fields, 36 bytes, in this order.
struct TimeFields {
    int32_t seconds = 0;    // 0-59
    int32_t minutes = 0;    // 0-59
    int32_t hours = 0;      // 0-23
    int32_t dayOfMonth = 0; // 1-31
    int32_t month = 0;      // 0-11
    int32_t year = 0;       // years since 1900
    int32_t dayOfWeek = 0;  // 0 = Sunday
    int32_t dayOfYear = 0;  // 0-365
    int32_t daylight = 0;   // 1 daylight-saving time in effect, 0 not

    bool operator==(const TimeFields&) const = default;
};
static_assert(sizeof(TimeFields) == 36);

// Years since 1900 that TimeFieldsToSeconds accepts.
constexpr int32_t kFirstFieldsYear = 70;
constexpr int32_t kLastFieldsYear = 199;

// Days before each month in a common year (0, 31, 59, ...), and the month lengths.
int32_t DaysBeforeMonth(int32_t month0);
int32_t FieldsDaysInMonth(int32_t month0, int64_t yearsSince1900);

// The SYSTEMTIME's fields (month - 1, year - 1900, day of week), its day of year and the flag.
TimeFields SystemTimeToTimeFields(const Win32::SystemTime& time, int32_t daylight);

// Carries every field into range (a negative remainder borrows), then fills the day of year and
// the day of week. False, with the fields unchanged, when the date leaves the system calendar.
bool NormaliseTimeFields(TimeFields& fields);

// Seconds since 1970 of normalised fields in 64-bit arithmetic; -1 when the year lies outside
// kFirstFieldsYear..kLastFieldsYear.
int64_t TimeFieldsToSeconds(const TimeFields& fields);
