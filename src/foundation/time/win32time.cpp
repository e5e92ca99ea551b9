// Calendar conversions between FILETIME, SYSTEMTIME and the VARIANT date.
#include "win32time.h"

#include <cmath>

namespace Win32 {
namespace {

// Converts between calendar fields, 100-ns counts and variant dates by way of one common number,
// the days since 1970-01-01. DaysFromCivil and CivilFromDays are inverse integer formulas over
// 400-year eras, and each time form adds only its own epoch shift and time of day. Field checks
// come before the arithmetic, because the formulas accept an impossible date without complaint.
// The two linear-day functions work on the number alone and need no calendar.
constexpr int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to the given proleptic Gregorian date.
constexpr int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // Years are counted from March so that the leap day comes last. 2000-02-29 becomes year 1999,
    // shifted month 11, day of year 365 and day of era 146096, which gives 11016 days.
    year -= month <= 2 ? 1 : 0;
    // Integer division truncates toward zero; subtracting 399 first makes it round down for
    // negative years, which keeps yearOfEra within 0-399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int64_t& year, int& month, int& day)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // The corrections take out the leap days before dividing. On the last day of an era, 146096,
    // they give (146096 - 100 + 4 - 1) / 365 = 399; without the final term the result would be
    // year 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shifted = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

constexpr int64_t kDays1601 = DaysFromCivil(1601, 1, 1);     // negative: before 1970
constexpr int64_t kDaysVariantEpoch = DaysFromCivil(1899, 12, 30);
constexpr int64_t kVariantMinDay = DaysFromCivil(100, 1, 1) - kDaysVariantEpoch;
constexpr int64_t kVariantMaxDay = DaysFromCivil(9999, 12, 31) - kDaysVariantEpoch;

bool ValidCalendarFields(const SystemTime& t)
{
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysInGregorianMonth(t.year, t.month) &&
           t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

// Needs secondOfDay in 0-86399 and a year that fits 16 bits. The milliseconds are left as they
// were, so callers pass a fresh record.
void FillFromDays(int64_t days, int64_t secondOfDay, SystemTime& out)
{
    int64_t year = 0;
    int month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    out.year = static_cast<uint16_t>(year);
    out.month = static_cast<uint16_t>(month);
    out.day = static_cast<uint16_t>(day);
    // 1970-01-01 was a Thursday.
    out.dayOfWeek = static_cast<uint16_t>(((days % 7) + 7 + 4) % 7);
    out.hour = static_cast<uint16_t>(secondOfDay / 3600);
    out.minute = static_cast<uint16_t>(secondOfDay / 60 % 60);
    out.second = static_cast<uint16_t>(secondOfDay % 60);
}

} // namespace

bool IsGregorianLeapYear(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInGregorianMonth(int64_t year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsGregorianLeapYear(year) ? 29 : kDays[month - 1];
}

bool SystemTimeToFileTime(const SystemTime& time, FileTime& out)
{
    // The upper year keeps each accepted time below 2^63 units, so FileTimeToSystemTime can read
    // the result back. The lower one keeps seconds non-negative for the unsigned cast.
    if (time.year < 1601 || time.year > 30827 || !ValidCalendarFields(time) || time.milliseconds > 999)
        return false;
    const int64_t days = DaysFromCivil(time.year, time.month, time.day) - kDays1601;
    const int64_t seconds = days * kSecondsPerDay + time.hour * 3600 + time.minute * 60 + time.second;
    out.value = static_cast<uint64_t>(seconds) * kFileTimeUnitsPerSecond + time.milliseconds * 10000u;
    return true;
}

bool FileTimeToSystemTime(const FileTime& time, SystemTime& out)
{
    if (time.value >= (uint64_t{1} << 63)) return false;
    const uint64_t totalSeconds = time.value / kFileTimeUnitsPerSecond;
    const auto days = static_cast<int64_t>(totalSeconds / kSecondsPerDay);
    SystemTime result;
    FillFromDays(days + kDays1601, static_cast<int64_t>(totalSeconds % kSecondsPerDay), result);
    // Units below a millisecond are cut off, not rounded, so a round trip can lose up to 9999 of
    // them.
    result.milliseconds = static_cast<uint16_t>(time.value % kFileTimeUnitsPerSecond / 10000u);
    out = result;
    return true;
}

bool SystemTimeToVariantTime(const SystemTime& time, VariantDate& out)
{
    if (time.year < 100 || time.year > 9999 || !ValidCalendarFields(time)) return false;
    const int64_t day = DaysFromCivil(time.year, time.month, time.day) - kDaysVariantEpoch;
    const double fraction = (time.hour * 3600 + time.minute * 60 + time.second) / 86400.0;
    // Before the epoch the fraction is subtracted: 1899-12-28 18:00 has day -2 and fraction 0.75
    // and becomes -2.75.
    out = day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
    return true;
}

bool VariantTimeToSystemTime(VariantDate date, SystemTime& out)
{
    // A guard for the cast only: the day is checked again once the seconds are rounded.
    if (!(date > static_cast<double>(kVariantMinDay) - 2.0 && date < static_cast<double>(kVariantMaxDay) + 2.0))
        return false;
    // Truncation, not floor, undoes that form: -2.75 splits into day -2 and 0.75 x 86400 = 64800
    // seconds, which is 18:00.
    const double whole = std::trunc(date);
    int64_t day = static_cast<int64_t>(whole);
    auto secondOfDay = static_cast<int64_t>(std::llround(std::fabs(date - whole) * 86400.0));
    // Rounding can reach a full day: 1.999999 gives 86400 seconds and turns into day 2 at 00:00.
    // Adding one is right for negative days too, since the time of day runs forward there as well.
    if (secondOfDay >= kSecondsPerDay) {
        ++day;
        secondOfDay -= kSecondsPerDay;
    }
    if (day < kVariantMinDay || day > kVariantMaxDay) return false;
    SystemTime result;
    FillFromDays(day + kDaysVariantEpoch, secondOfDay, result);
    out = result;
    return true;
}

double VariantDateToLinearDays(VariantDate date)
{
    if (!(date < 0.0)) return date;
    const double whole = std::trunc(date);
    // -2.75 becomes -2 + 0.75 = -1.25. Values between -1 and 0 land on the positive side, so -0.5
    // and 0.5 are the same instant.
    return whole + (whole - date);
}

VariantDate LinearDaysToVariantDate(double days)
{
    if (!(days < 0.0)) return days;
    // Floor finds the day that contains the instant: -1.25 gives -2 with 0.75 left over, hence
    // -2.75.
    const double whole = std::floor(days);
    return whole - (days - whole);
}

} // namespace Win32
