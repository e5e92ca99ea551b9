// Calendar fields: their normalisation, day of year and conversion to seconds since 1970.
#include "timefields.h"

#include <limits>

namespace {

// Out-of-range calendar fields are brought into range by carrying seconds up through minutes and
// hours into days, and months into years, before the days are spread over real month lengths. All
// of this runs on 64-bit copies under the four-year leap rule. The system calendar is asked only
// at the end, to confirm that the date exists and to supply the weekday. TimeFieldsToSeconds is a
// closed formula that does no carrying, so its input has to be normalised first.
constexpr int32_t kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Four years of the fields' calendar, from any month to the same month four years on.
constexpr int64_t kDaysPerFourYears = 1461;

int64_t FloorDiv(int64_t value, int64_t divisor)
{
    // Division in C++ truncates toward zero, so a negative remainder means the quotient is one too
    // high: -1 / 60 gives 0 with remainder -1, and the floor is -1. The divisor must be positive.
    const int64_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

// value becomes value mod divisor (0 .. divisor-1); the quotient is carried into next.
void Carry(int64_t& value, int64_t& next, int64_t divisor)
{
    const int64_t quotient = FloorDiv(value, divisor);
    // With value -1 and divisor 60 the quotient is -1, so value becomes 59 and next loses 1.
    value -= quotient * divisor;
    next += quotient;
}

bool FieldsLeapYear(int64_t yearsSince1900) { return yearsSince1900 % 4 == 0; }

int32_t DayOfYear(int64_t day, int32_t month0, int64_t yearsSince1900)
{
    // The table index is unchecked, so callers pass a month of 0 to 11. The result counts from 0:
    // 1 March of a leap year is 1 + 59 + 1 - 1 = 60.
    const int32_t leap = month0 > 1 && FieldsLeapYear(yearsSince1900) ? 1 : 0;
    return static_cast<int32_t>(day) + kDaysBefore[month0] + leap - 1;
}

bool FitsInt32(int64_t value)
{
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// Brings day into 1..length of its month, moving month and year.
void NormaliseDay(int64_t& day, int64_t& month0, int64_t& year)
{
    // Whole four-year spans first, so that a far-off day takes a bounded number of steps.
    if (day <= 0 || day > kDaysPerFourYears) {
        // Subtracting 1 first maps days 1 to 1461 to span 0. Day 0 of March 2024 gives span -1,
        // hence day 1461 counted from March 2020, which the month steps below bring to 29 February
        // 2024.
        const int64_t spans = FloorDiv(day - 1, kDaysPerFourYears);
        day -= spans * kDaysPerFourYears;
        year += spans * 4;
    }
    while (day <= 0) {
        if (--month0 < 0) { month0 = 11; --year; }
        day += FieldsDaysInMonth(static_cast<int32_t>(month0), year);
    }
    while (day > FieldsDaysInMonth(static_cast<int32_t>(month0), year)) {
        // The length belongs to the current month, so it must come off before the month moves on.
        day -= FieldsDaysInMonth(static_cast<int32_t>(month0), year);
        if (++month0 > 11) { month0 = 0; ++year; }
    }
}

} // namespace

int32_t DaysBeforeMonth(int32_t month0) { return month0 >= 0 && month0 < 12 ? kDaysBefore[month0] : 0; }

int32_t FieldsDaysInMonth(int32_t month0, int64_t yearsSince1900)
{
    if (month0 < 0 || month0 > 11) return 0;
    return month0 == 1 && FieldsLeapYear(yearsSince1900) ? 29 : kMonthDays[month0];
}

TimeFields SystemTimeToTimeFields(const Win32::SystemTime& time, int32_t daylight)
{
    TimeFields fields;
    fields.seconds = time.second;
    fields.minutes = time.minute;
    fields.hours = time.hour;
    fields.dayOfMonth = time.day;
    fields.month = time.month - 1;
    fields.year = time.year - 1900;
    fields.dayOfWeek = time.dayOfWeek;
    // A SYSTEMTIME month of 0 becomes -1 here, and the check keeps it from indexing the day table.
    fields.dayOfYear = fields.month >= 0 && fields.month < 12 ? DayOfYear(time.day, fields.month, fields.year) : 0;
    fields.daylight = daylight;
    return fields;
}

bool NormaliseTimeFields(TimeFields& fields)
{
    int64_t seconds = fields.seconds, minutes = fields.minutes, hours = fields.hours;
    int64_t day = fields.dayOfMonth, month0 = fields.month, year = fields.year;
    Carry(seconds, minutes, 60);
    Carry(minutes, hours, 60);
    Carry(hours, day, 24);
    // Months must be in range before NormaliseDay, which looks up month lengths by them.
    Carry(month0, year, 12);
    NormaliseDay(day, month0, year);
    if (!FitsInt32(year)) return false;

    Win32::SystemTime calendar;
    // A year that does not fit 16 bits becomes 0, which lies before the FILETIME calendar begins;
    // a plain cast could wrap it to a valid year.
    calendar.year = static_cast<uint16_t>(year + 1900 >= 0 && year + 1900 <= 0xFFFF ? year + 1900 : 0);
    calendar.month = static_cast<uint16_t>(month0 + 1);
    calendar.day = static_cast<uint16_t>(day);
    Win32::FileTime fileTime;
    // The round trip computes the weekday. It also refuses 29 February 2100, which the four-year
    // rule allows but the real calendar lacks.
    if (!Win32::SystemTimeToFileTime(calendar, fileTime) || !Win32::FileTimeToSystemTime(fileTime, calendar))
        return false;

    fields.seconds = static_cast<int32_t>(seconds);
    fields.minutes = static_cast<int32_t>(minutes);
    fields.hours = static_cast<int32_t>(hours);
    fields.dayOfMonth = static_cast<int32_t>(day);
    fields.month = static_cast<int32_t>(month0);
    fields.year = static_cast<int32_t>(year);
    fields.dayOfYear = DayOfYear(day, fields.month, year);
    fields.dayOfWeek = calendar.dayOfWeek;
    return true;
}

int64_t TimeFieldsToSeconds(const TimeFields& fields)
{
    const int64_t y = fields.year;
    if (y < kFirstFieldsYear || y > kLastFieldsYear) return -1;
    const int64_t m = int64_t{fields.month} + 1;
    const int64_t d = fields.dayOfMonth;
    const int64_t c = m < 3 || y % 4 != 0 ? 1 : 0;
    // The month terms count as in a leap year, and c takes the extra day back in common years and
    // before March. For 1 March 1972 this is 730 + 91 - 2 + 1 - 0 - 30 = 790 days; for 1 January
    // 1970 it is 0.
    const int64_t days = (y * 36525 - 2556710) / 100 + m * 275 / 9 - 2 * ((m + 9) / 12) + d - c - 30;
    return ((days * 24 + fields.hours) * 60 + fields.minutes) * 60 + fields.seconds;
}
