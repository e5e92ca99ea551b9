// The Windows time forms (FILETIME, SYSTEMTIME, the VARIANT date, the time-zone information
// record) and the calendar conversions between them, built on the proleptic Gregorian calendar.
#pragma once

#include "zmstring.h"

#include <cstdint>

namespace Win32 {

// 100-ns units since 1601-01-01 00:00 UTC. Values of 2^63 and above are invalid.
struct FileTime {
    uint64_t value = 0;

    bool operator==(const FileTime&) const = default;
};

struct SystemTime {
    uint16_t year = 0;
    uint16_t month = 0;     // 1-12
    uint16_t dayOfWeek = 0; // 0 = Sunday
    uint16_t day = 0;       // 1-31; in a time-zone rule: the occurrence 1-5 (5 = last)
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;

    // Every field, the day of week too (CompareSystemTimes orders times without it).
    bool operator==(const SystemTime&) const = default;
};

// Days since 1899-12-30 with the time of day as the fraction. Before that day the integer part
// counts days back and the fraction still counts forward into the day (-1.25 is 1899-12-29 06:00).
using VariantDate = double;

// How the local time relates to the zone's rules, as the time-zone query reports it.
enum class TimeZoneId : int32_t { Unknown = 0, Standard = 1, Daylight = 2 };

// A zone in the Windows form: UTC = local + bias (minutes), plus the standard or daylight bias.
// A transition date with year 0 is a rule: month, dayOfWeek, day = occurrence (5 = last), and
// the local time of the change; standardDate.month 0 means the zone has no transitions.
struct TimeZoneInformation {
    int32_t bias = 0;
    ZMString standardName;
    SystemTime standardDate;
    int32_t standardBias = 0;
    ZMString daylightName;
    SystemTime daylightDate;
    int32_t daylightBias = 0;

    bool operator==(const TimeZoneInformation&) const = default;
};

constexpr uint64_t kFileTimeUnitsPerSecond = 10000000u;

// Gregorian leap-year rule of the system calendar.
bool IsGregorianLeapYear(int64_t year);
int DaysInGregorianMonth(int64_t year, int month);

// Fails (false) on a field out of range: year 1601-30827, month 1-12, day within the month,
// hour 0-23, minute and second 0-59, milliseconds 0-999. The day of week is ignored.
bool SystemTimeToFileTime(const SystemTime& time, FileTime& out);
// Fails for values of 2^63 and above; fills the day of week.
bool FileTimeToSystemTime(const FileTime& time, SystemTime& out);

// Years 100-9999; the milliseconds are ignored.
bool SystemTimeToVariantTime(const SystemTime& time, VariantDate& out);
// To the nearest whole second (milliseconds 0); fails outside years 100-9999 and for NaN.
bool VariantTimeToSystemTime(VariantDate date, SystemTime& out);

// A variant date as days on one straight line (1899-12-29 06:00 is -0.75) and back; the two
// forms agree from 1899-12-30 on.
double VariantDateToLinearDays(VariantDate date);
VariantDate LinearDaysToVariantDate(double days);

} // namespace Win32
