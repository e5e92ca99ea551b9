// Transition days, transition instants and the offset of local time under a zone record.
#include "timezonerules.h"

#include "timeconvert.h"

using Win32::SystemTime;

namespace {

// The offset of local time is found by placing a UTC instant between the year's two transitions.
// LocalTimeOffset takes the year from the instant, TransitionOrder turns both rule dates into UTC
// instants of that year and tells which comes first, and that order decides whether daylight or
// standard time is the stretch in between. Since everything is compared in UTC, the repeated or
// skipped local hour at a transition causes no ambiguity. A rule that gives no valid date ends in
// no offset.
int32_t MonthLength(int32_t month, int32_t year)
{
    static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && year % 4 == 0 ? 29 : kDays[month - 1];
}

// A rule date made concrete for the year, then moved from local time to UTC by the bias.
bool ResolveTransition(SystemTime date, int32_t year, int64_t biasMinutes, SystemTime& out)
{
    // Year 0 marks a rule that recurs each year, whose day field is a week number; a date with a
    // year is taken as it stands. The parameter is a copy, so the zone record keeps its rule.
    if (date.year == 0) {
        if (year < 0 || year > 0xFFFF) return false;
        date.year = static_cast<uint16_t>(year);
        const int32_t day = TransitionDayOfMonth(date);
        if (day == 0) return false;
        date.day = static_cast<uint16_t>(day);
    }
    // UTC is local time plus the bias: 02:00 with a bias of -60 minutes becomes 01:00 UTC.
    if (!AddSecondsToSystemTime(date, biasMinutes * 60)) return false;
    out = date;
    return true;
}

// A bias sum as an offset; none when a hostile record overflows 32 bits.
std::optional<LocalOffset> Offset(int64_t minutes, int32_t daylight)
{
    if (minutes < INT32_MIN || minutes > INT32_MAX) return std::nullopt;
    return LocalOffset{static_cast<int32_t>(minutes), daylight};
}

bool NotBefore(const SystemTime& time, const SystemTime& start)
{
    const int32_t order = CompareSystemTimes(&start, &time);
    // Equality counts, so the transition instant itself already belongs to the new period.
    return order == 0 || order == 2;
}

} // namespace

int32_t TransitionDayOfMonth(const SystemTime& rule)
{
    SystemTime first;
    first.year = rule.year;
    first.month = rule.month;
    first.day = 1;
    Win32::FileTime fileTime;
    // The trip through FILETIME supplies the weekday of the 1st and fails for a month or year that
    // is not valid.
    if (!Win32::SystemTimeToFileTime(first, fileTime) || !Win32::FileTimeToSystemTime(fileTime, first)) return 0;
    const int32_t length = MonthLength(rule.month, rule.year);
    if (length == 0) return 0;

    int32_t week = 1;
    int32_t weekday = first.dayOfWeek;
    for (int32_t day = 1; day <= length; ++day, weekday = (weekday + 1) % 7) {
        // The week goes up on days 8, 15, 22 and 29, so it tells which occurrence of its weekday a
        // day is.
        if (day > 1 && weekday == first.dayOfWeek) ++week;
        if (weekday != rule.dayOfWeek) continue;
        // Week 5 means the last occurrence even when there are only four: the Sundays of March
        // 2023 end with the 26th, which is in week 4 but has 31 - 26 = 5 days after it.
        if (week == rule.day || (rule.day == 5 && length - day < 7)) return day;
    }
    return 0;
}

int32_t TransitionOrder(const Win32::TimeZoneInformation& information, int32_t year, TransitionInstants* instants)
{
    TransitionInstants found;
    // The daylight start is given in standard time, the standard start in daylight time.
    if (!ResolveTransition(information.daylightDate, year, int64_t{information.bias} + information.standardBias,
                           found.daylightStart) ||
        !ResolveTransition(information.standardDate, year, int64_t{information.bias} + information.daylightBias,
                           found.standardStart))
        return -1;
    // The caller's instants are written only once both transitions have resolved.
    if (instants) *instants = found;
    // The result is 1 when daylight time starts before it ends within the year, 2 when it runs
    // across the new year, and 0 when both instants coincide.
    return CompareSystemTimes(&found.standardStart, &found.daylightStart);
}

int32_t CompareSystemTimes(const SystemTime* first, const SystemTime* second)
{
    if (!first || !second) return -1;
    const uint16_t SystemTime::*const kOrder[] = {&SystemTime::year,   &SystemTime::month,  &SystemTime::day,
                                                  &SystemTime::hour,   &SystemTime::minute, &SystemTime::second,
                                                  &SystemTime::milliseconds};
    // Fields run from the most significant down, so the first difference decides: 1 when the first
    // time is later, 2 when the second is.
    for (auto field : kOrder) {
        if (second->*field < first->*field) return 1;
        if (second->*field > first->*field) return 2;
    }
    return 0;
}

std::optional<LocalOffset> LocalTimeOffset(const LocalTimeZone& zone, int64_t utcSeconds)
{
    const Win32::TimeZoneInformation& info = zone.information;
    if (zone.id == Win32::TimeZoneId::Unknown ||
        (zone.id == Win32::TimeZoneId::Standard && info.standardDate.month == 0))
        return LocalOffset{info.bias, 0};

    SystemTime utc;
    if (!SecondsToSystemTime(utcSeconds, utc)) return std::nullopt;
    TransitionInstants instants;
    const int32_t order = TransitionOrder(info, utc.year, &instants);
    const auto standard = Offset(int64_t{info.bias} + info.standardBias, 0);
    const auto daylight = Offset(int64_t{info.bias} + info.daylightBias, 1);
    switch (order) {
    case 0: return standard;
    case 1:
        // Daylight time is the stretch between the two instants. For CET-1CEST,M3.5.0,M10.5.0/3 in
        // 2024 it runs from 31 March 01:00 UTC up to, but not including, 27 October 01:00 UTC.
        return NotBefore(utc, instants.daylightStart) && !NotBefore(utc, instants.standardStart) ? daylight : standard;
    case 2:
        // Here standard time is the middle stretch, and both ends of the year have daylight time.
        return NotBefore(utc, instants.standardStart) && !NotBefore(utc, instants.daylightStart) ? standard : daylight;
    default: return std::nullopt;
    }
}
