// Calendar fields: conversion to seconds, normalisation, MakeUtcTime and the UTC breakdown.
#include "breakdown.h"
#include "timeconvert.h"
#include "timerecords.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>

namespace {

TimeFields Fields(int32_t year, int32_t month0, int32_t day, int32_t h = 0, int32_t mi = 0, int32_t s = 0)
{
    TimeFields f;
    f.year = year - 1900, f.month = month0, f.dayOfMonth = day, f.hours = h, f.minutes = mi, f.seconds = s;
    return f;
}

// The fields with the two counts that normalisation fills.
TimeFields WithDays(TimeFields f, int32_t dayOfWeek, int32_t dayOfYear)
{
    f.dayOfWeek = dayOfWeek, f.dayOfYear = dayOfYear;
    return f;
}

struct ToSecondsCase {
    TimeFields fields;
    int64_t seconds;
};

TEST(TimeFieldsToSeconds, TableWithYearBounds)
{
    const ToSecondsCase cases[] = {
        {Fields(1970, 0, 1), 0},
        {Fields(1972, 2, 1), 68256000}, // 790 days
        {Fields(2024, 1, 29), 1709164800},
        {Fields(2038, 0, 19, 3, 14, 7), 2147483647},
        // Past the 32-bit limit the seconds keep counting instead of wrapping.
        {Fields(2038, 0, 19, 3, 14, 8), 2147483648},
        {Fields(2039, 0, 1), 2177452800},
        {Fields(2099, 11, 31, 23, 59, 59), 4102444799},
        {Fields(1969, 11, 31, 23, 59, 59), -1},
        {Fields(2100, 0, 1), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeFieldsToSeconds(c.fields), c.seconds) << ::testing::PrintToString(c.fields);
}

TEST(TimeFieldsToSeconds, AgreesWithTheSystemCalendarOnEveryMonthOf1970To2099)
{
    for (uint16_t year = 1970; year <= 2099; ++year) {
        for (uint16_t month = 1; month <= 12; ++month) {
            Win32::SystemTime last;
            last.year = year, last.month = month, last.day = static_cast<uint16_t>(Win32::DaysInGregorianMonth(year, month));
            last.hour = 23, last.minute = 59, last.second = 59;
            const TimeFields fields = SystemTimeToTimeFields(last, 0);
            ASSERT_EQ(TimeFieldsToSeconds(fields), SystemTimeToSeconds(&last)) << year << "-" << month;
        }
    }
}

TEST(SystemTimeToTimeFields, CopiesFieldsAndCountsDayOfYear)
{
    Win32::SystemTime t;
    t.year = 2024, t.month = 3, t.day = 1, t.dayOfWeek = 5, t.hour = 7, t.minute = 8, t.second = 9;
    TimeFields expected = WithDays(Fields(2024, 2, 1, 7, 8, 9), 5, 60);
    expected.daylight = 1;
    EXPECT_EQ(SystemTimeToTimeFields(t, 1), expected);
    t.year = 2023;
    EXPECT_EQ(SystemTimeToTimeFields(t, 0).dayOfYear, 59);
}

struct NormaliseCase {
    const char* what;
    TimeFields in;
    TimeFields out;
};

TEST(NormaliseTimeFields, CarriesAndBorrowsTable)
{
    const NormaliseCase cases[] = {
        {"day 0 of March, leap year", Fields(2024, 2, 0), WithDays(Fields(2024, 1, 29), 4, 59)},
        {"second -1 borrows to the year before", Fields(1970, 0, 1, 0, 0, -1),
         WithDays(Fields(1969, 11, 31, 23, 59, 59), 3, 364)},
        {"61 seconds", Fields(2024, 0, 1, 0, 0, 61), WithDays(Fields(2024, 0, 1, 0, 1, 1), 1, 0)},
        {"48 hours", Fields(2024, 0, 1, 48), WithDays(Fields(2024, 0, 3), 3, 2)},
        {"32 December", Fields(2023, 11, 32), WithDays(Fields(2024, 0, 1), 1, 0)},
        {"month 13", Fields(2023, 13, 1), WithDays(Fields(2024, 1, 1), 4, 31)},
        {"month -1", Fields(2024, -1, 15), WithDays(Fields(2023, 11, 15), 5, 348)},
        {"day -365", Fields(2024, 0, -365), WithDays(Fields(2022, 11, 31), 6, 364)},
        {"ten thousand days", Fields(2000, 0, 10001), WithDays(Fields(2027, 4, 19), 3, 138)},
        {"minus ten thousand days", Fields(2000, 0, -9999), WithDays(Fields(1972, 7, 15), 2, 227)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TimeFields f = c.in;
        ASSERT_TRUE(NormaliseTimeFields(f));
        EXPECT_EQ(f, c.out);
    }
}

TEST(NormaliseTimeFields, ExtremeFieldsFailWithoutChangingThem)
{
    TimeFields extremes[] = {Fields(2024, 0, INT_MAX), Fields(2024, INT_MIN, 1), Fields(2024, 0, INT_MIN, INT_MIN),
                             Fields(1600, 11, 31), Fields(2100, 1, 29)};
    extremes[2].minutes = INT_MIN;
    extremes[2].seconds = INT_MIN;
    for (TimeFields& f : extremes) {
        const TimeFields before = f;
        EXPECT_FALSE(NormaliseTimeFields(f));
        EXPECT_EQ(f, before);
    }
    TimeFields huge = Fields(2024, 0, 1);
    huge.seconds = INT_MAX, huge.minutes = INT_MAX, huge.hours = INT_MAX; // some 250 000 years on
    EXPECT_FALSE(NormaliseTimeFields(huge));
    TimeFields far = Fields(2024, 0, 1, 0, 0, INT_MAX);
    ASSERT_TRUE(NormaliseTimeFields(far));
    EXPECT_EQ(far, WithDays(Fields(2092, 0, 19, 3, 14, 7), 6, 18));
}

TEST(MakeUtcTime, NormalisesAndFillsTheCallersFields)
{
    TimeFields f = Fields(2024, 2, 0, 25, 0, 0);
    f.daylight = 1;
    EXPECT_EQ(MakeUtcTime(&f), 1709164800 + 86400 + 3600);
    EXPECT_EQ(f, WithDays(Fields(2024, 2, 1, 1), 5, 60)); // the daylight flag is cleared

    TimeFields leap = Fields(2024, 2, 0);
    EXPECT_EQ(MakeUtcTime(&leap), 1709164800);
    EXPECT_EQ(leap, WithDays(Fields(2024, 1, 29), 4, 59));
}

TEST(MakeUtcTime, AfterJanuary2038ConvertsAndOutOfRangeLeavesFieldsAlone)
{
    TimeFields late = Fields(2040, 5, 30, 12);
    EXPECT_EQ(MakeUtcTime(&late), 2224670400);
    EXPECT_EQ(late, WithDays(Fields(2040, 5, 30, 12), 6, 181));

    TimeFields early = Fields(1969, 11, 31, 23, 59, 59);
    const TimeFields before = early;
    EXPECT_EQ(MakeUtcTime(&early), -1);
    EXPECT_EQ(early, before);
    EXPECT_EQ(MakeUtcTime(nullptr), -1);
}

TEST(BreakDownUtcTime, FieldsPastThe32BitLimit)
{
    const TimeFields* f = BreakDownUtcTime(2147483648);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(*f, WithDays(Fields(2038, 0, 19, 3, 14, 8), 2, 18));
}

TEST(BreakDownTime, OneBufferPerThreadAndUnknownModesFail)
{
    const TimeFields* first = BreakDownUtcTime(0);
    const TimeFields* second = BreakDownUtcTime(86400);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->dayOfMonth, 2);
    const TimeFields* other = nullptr;
    std::thread([&] { other = BreakDownUtcTime(0); }).join();
    EXPECT_NE(other, first);
    EXPECT_EQ(first->dayOfMonth, 2);

    EXPECT_EQ(BreakDownTime(0, 2), nullptr);
    EXPECT_EQ(BreakDownTime(0, -1), nullptr);
    EXPECT_EQ(BreakDownTime(INT64_MAX, kBreakDownUtc), nullptr);
    EXPECT_EQ(BreakDownTime(INT64_MIN, kBreakDownLocal), nullptr);
}

} // namespace
