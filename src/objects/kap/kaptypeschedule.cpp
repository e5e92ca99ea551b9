// The KAP schedule: its construction, the Gregorian and Julian day conversions of its start
// date, and its tree text.
#include "kaptypeschedule.h"

#include "breakdown.h"
#include "comerror.h"
#include "kaptypeprint.h"
#include "zmxmsg.h"

#include <algorithm>
#include <ctime>
#include <ostream>

namespace {

constexpr int64_t kDayNumberOffset = 1721119;

int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool IsLeap(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int64_t DaysInMonth(int64_t year, int32_t month)
{
    static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

void ThrowTooManyActivities()
{
    throw ZMXmsg("Schedule holds more than 2400 activities");
}

// A calendar or profile list: "{" then every entry in hexadecimal followed by two blanks, five
// to a line.
void PrintHexList(uint32_t tabs, std::ostream& out, const char* name, std::span<const uint32_t> entries)
{
    PrintDatWordLine(tabs, out, name);
    PrintDatIndent(tabs, out);
    out << '{';
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i % 5 == 0) {
            out << '\n';
            PrintDatIndent(tabs + 1, out);
        }
        out << std::hex << entries[i] << "  ";
    }
    out << '\n';
    PrintDatWordLine(tabs, out, "}");
}

} // namespace

uint32_t GregorianDayNumber(int32_t year, int32_t month, int32_t day)
{
    int64_t y = year < 100 ? int64_t{year} + 1900 : int64_t{year};
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(y, month)) return 0;
    // Months counted from March, so that a leap day ends its year.
    int64_t m = month;
    if (m > 2) {
        m -= 3;
    } else {
        m += 9;
        --y;
    }
    const int64_t century = FloorDiv(y, 100);
    const int64_t yearOfCentury = y - 100 * century;
    const int64_t number = FloorDiv(146097 * century, 4) + (1461 * yearOfCentury) / 4 + (153 * m + 2) / 5 + day +
                           kDayNumberOffset;
    if (number < 1 || number > int64_t{UINT32_MAX}) return 0;
    return static_cast<uint32_t>(number);
}

GregorianDate DateOfDayNumber(uint32_t dayNumber)
{
    if (dayNumber == 0) return GregorianDate{};
    int64_t j = int64_t{dayNumber} - kDayNumberOffset;
    int64_t y = FloorDiv(4 * j - 1, 146097);
    j = 4 * j - 1 - 146097 * y;
    int64_t d = j / 4;
    const int64_t yearOfCentury = (4 * d + 3) / 1461;
    d = 4 * d + 3 - 1461 * yearOfCentury;
    d = (d + 4) / 4;
    int64_t m = (5 * d - 3) / 153;
    d = 5 * d - 3 - 153 * m;
    d = (d + 5) / 5;
    y = 100 * y + yearOfCentury;
    if (m < 10) {
        m += 3;
    } else {
        m -= 9;
        ++y;
    }
    // Day numbers below 2^32 keep every year well inside 32 bits.
    return GregorianDate{static_cast<int32_t>(y), static_cast<int32_t>(m), static_cast<int32_t>(d)};
}

uint32_t KAPSchedule::TodayDayNumber()
{
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    const TimeFields* fields = nullptr;
    try {
        fields = BreakDownTime(now, kBreakDownLocal);
    } catch (const ComError&) {
        // A failing host time-zone component must not stop a schedule from being made.
        fields = nullptr;
    }
    if (!fields) fields = BreakDownUtcTime(now);
    if (!fields) return 0;
    return GregorianDayNumber(fields->year + 1900, fields->month + 1, fields->dayOfMonth);
}

KAPSchedule::KAPSchedule() : mStartDate(TodayDayNumber())
{
    mCalendar.fill(kUnsetEntry);
    mProfiles.fill(kUnsetEntry);
}

KAPSchedule::KAPSchedule(int32_t year, int32_t month, int32_t day,
                         std::span<const ZMString* const, kProfileLabels> labels,
                         std::span<const uint32_t, kCalendarEntries> calendar,
                         std::span<const uint32_t, kProfileEntries> profiles, std::span<const uint32_t> activities)
    : mStartDate(GregorianDayNumber(year, month, day))
{
    if (activities.size() > kMaxActivities) ThrowTooManyActivities();
    for (size_t i = 0; i < kProfileLabels; ++i) {
        if (labels[i]) mProfileLabels[i] = *labels[i];
    }
    std::copy(calendar.begin(), calendar.end(), mCalendar.begin());
    std::copy(profiles.begin(), profiles.end(), mProfiles.begin());
    mActivities.assign(activities.begin(), activities.end());
}

void KAPSchedule::SetActivities(std::span<const uint32_t> activities)
{
    if (activities.size() > kMaxActivities) ThrowTooManyActivities();
    mActivities.assign(activities.begin(), activities.end());
}

void KAPSchedule::PrintDat(uint32_t tabs, std::ostream& out) const
{
    PrintDatWordLine(tabs, out, "Schedule");
    PrintDatWordLine(tabs, out, "{");
    PrintDatWordLine(tabs + 1, out, "StartDate");
    PrintDatWordLine(tabs + 1, out, "{");
    const GregorianDate date = DateOfDayNumber(mStartDate);
    out << std::dec;
    PrintDatNumberLine(tabs + 2, out, date.year);
    PrintDatNumberLine(tabs + 2, out, date.month);
    PrintDatNumberLine(tabs + 2, out, date.day);
    PrintDatWordLine(tabs + 1, out, "}");
    PrintHexList(tabs + 1, out, "Calendar", mCalendar);
    PrintHexList(tabs + 1, out, "Profiles", mProfiles);
    PrintHexList(tabs + 1, out, "Activities", mActivities);
    PrintDatWordLine(tabs + 1, out, "ProfileLabels");
    PrintDatWordLine(tabs + 1, out, "{");
    for (const ZMString& label : mProfileLabels) {
        PrintDatIndent(tabs + 2, out);
        WriteKAPCountedString(out, label);
        out << '\n';
    }
    PrintDatWordLine(tabs + 1, out, "}");
    PrintDatWordLine(tabs, out, "}");
}
