// KAPSchedule, the schedule payload of a KAP value (start date, calendar, profiles, profile
// labels and activities), with its tree text, and the conversions between a Gregorian date and
// the Julian day number its start date is kept as.
#pragma once

#include "zmstring.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

// The Julian day number of a Gregorian date (1 January 2000 is 2451545). A year below 100 is
// taken as 1900 plus the year. A month outside 1 to 12, a day of 0 or past the end of its month
// (29 February only in Gregorian leap years), or a date whose day number does not lie in 1 to
// 2^32 - 1 gives 0.
uint32_t GregorianDayNumber(int32_t year, int32_t month, int32_t day);

struct GregorianDate {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
};
// The inverse of GregorianDayNumber; day number 0 (no date) gives year, month and day 0, which
// reads back as day number 0.
GregorianDate DateOfDayNumber(uint32_t dayNumber);

class KAPSchedule {
public:
    static constexpr size_t kCalendarEntries = 730;
    static constexpr size_t kProfileEntries = 60;
    static constexpr size_t kProfileLabels = 120;  // 8 groups of 15
    static constexpr size_t kMaxActivities = 2400;
    static constexpr uint32_t kUnsetEntry = 0xFFFFFFFFu;

    // Today's local date as start date, every calendar and profile entry kUnsetEntry, empty
    // labels and no activities.
    KAPSchedule();
    // Start date from year, month and day (GregorianDayNumber); each label from its text, a
    // null text giving an empty label; the calendar and profile entries and the activities
    // copied. More than kMaxActivities activities throw ZMXmsg.
    KAPSchedule(int32_t year, int32_t month, int32_t day, std::span<const ZMString* const, kProfileLabels> labels,
                std::span<const uint32_t, kCalendarEntries> calendar,
                std::span<const uint32_t, kProfileEntries> profiles, std::span<const uint32_t> activities);

    // The local date of the current time as a day number (the UTC date when local time cannot
    // be had).
    static uint32_t TodayDayNumber();

    uint32_t StartDate() const { return mStartDate; }
    void SetStartDate(uint32_t dayNumber) { mStartDate = dayNumber; }

    std::array<uint32_t, kCalendarEntries>& Calendar() { return mCalendar; }
    const std::array<uint32_t, kCalendarEntries>& Calendar() const { return mCalendar; }
    std::array<uint32_t, kProfileEntries>& Profiles() { return mProfiles; }
    const std::array<uint32_t, kProfileEntries>& Profiles() const { return mProfiles; }
    std::array<ZMString, kProfileLabels>& ProfileLabels() { return mProfileLabels; }
    const std::array<ZMString, kProfileLabels>& ProfileLabels() const { return mProfileLabels; }

    std::span<const uint32_t> Activities() const { return mActivities; }
    uint32_t ActivityCount() const { return static_cast<uint32_t>(mActivities.size()); }
    // More than kMaxActivities activities throw ZMXmsg and leave the schedule unchanged.
    void SetActivities(std::span<const uint32_t> activities);

    // "Schedule", "{", then StartDate, Calendar, Profiles, Activities and ProfileLabels one
    // level deeper, "}".
    void PrintDat(uint32_t tabs, std::ostream& out) const;

private:
    uint32_t mStartDate = 0;
    std::array<uint32_t, kCalendarEntries> mCalendar;
    std::array<uint32_t, kProfileEntries> mProfiles;
    std::array<ZMString, kProfileLabels> mProfileLabels;
    // Holds exactly the activity count's entries, never more than kMaxActivities.
    std::vector<uint32_t> mActivities;
};
