// Seconds since 1970 to and from FILETIME, SYSTEMTIME and the VARIANT date.
#include "timeconvert.h"
#include "timerecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Win32::FileTime;
using Win32::SystemTime;

SystemTime Make(uint16_t y, uint16_t mo, uint16_t d, uint16_t h = 0, uint16_t mi = 0, uint16_t s = 0,
                uint16_t ms = 0)
{
    SystemTime t;
    t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s, t.milliseconds = ms;
    return t;
}

TEST(FileTimeSeconds, EpochAndTruncationTowardZero)
{
    EXPECT_EQ(SecondsToFileTime(0).value, 116444736000000000u);
    const struct {
        uint64_t fileTime;
        int64_t seconds;
    } cases[] = {
        {116444736000000000u, 0},
        {116444736000000000u + 15999999u, 1},
        {116444736000000000u - 5000000u, 0},
        {116444736000000000u - 15000000u, -1},
        {0, -11644473600},
        {UINT64_C(0x8000000000000000), -933981677285}, // read as negative, without overflow
        {UINT64_MAX, -11644473600},
    };
    for (const auto& c : cases) {
        const FileTime ft{c.fileTime};
        EXPECT_EQ(FileTimeToSeconds(&ft), c.seconds) << c.fileTime;
    }
    EXPECT_EQ(FileTimeToSeconds(nullptr), -1);
}

TEST(FileTimeSeconds, UnformableSecondsGiveInvalidFileTime)
{
    for (int64_t s : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
                      int64_t{-11644473601}, int64_t{922337203685}}) {
        SystemTime t;
        EXPECT_FALSE(SecondsToSystemTime(s, t)) << s;
    }
}

struct SecondsCase {
    int64_t seconds;
    SystemTime fields;
    uint16_t dayOfWeek;
};

TEST(SystemTimeSeconds, CalendarTable)
{
    const SecondsCase cases[] = {
        {0, Make(1970, 1, 1), 4},
        {-1, Make(1969, 12, 31, 23, 59, 59), 3},
        {951782400, Make(2000, 2, 29), 2},
        {2147483647, Make(2038, 1, 19, 3, 14, 7), 2},
        {2147483648, Make(2038, 1, 19, 3, 14, 8), 2},
        {4102444800, Make(2100, 1, 1), 5},
        {-11644473600, Make(1601, 1, 1), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        SystemTime t;
        ASSERT_TRUE(SecondsToSystemTime(c.seconds, t));
        EXPECT_EQ(t, WithWeekday(c.fields, c.dayOfWeek));
        EXPECT_EQ(SystemTimeToSeconds(&c.fields), c.seconds);
    }
}

TEST(SystemTimeSeconds, InvalidFieldsGiveMinusOne)
{
    const SystemTime cases[] = {
        Make(2100, 2, 29), Make(2023, 2, 29), Make(2024, 13, 1), Make(2024, 0, 1), Make(2024, 4, 31),
        Make(2024, 1, 1, 24), Make(2024, 1, 1, 0, 60), Make(2024, 1, 1, 0, 0, 60), Make(2024, 1, 1, 0, 0, 0, 1000),
        Make(1600, 12, 31),
    };
    for (const auto& c : cases) EXPECT_EQ(SystemTimeToSeconds(&c), -1) << ::testing::PrintToString(c);
    EXPECT_EQ(SystemTimeToSeconds(nullptr), -1);
}

TEST(DoubleSecondsToSystemTime, RoundsByFiftyMicrosecondsThenTruncates)
{
    const struct {
        double seconds;
        SystemTime fields;
    } cases[] = {
        {1.99996, WithWeekday(Make(1970, 1, 1, 0, 0, 2, 0), 4)},
        {1.99994, WithWeekday(Make(1970, 1, 1, 0, 0, 1, 999), 4)},
        {1773493509.25, WithWeekday(Make(2026, 3, 14, 13, 5, 9, 250), 6)},
        {-0.5, WithWeekday(Make(1969, 12, 31, 23, 59, 59, 500), 3)},
    };
    for (const auto& c : cases) {
        SystemTime t;
        ASSERT_TRUE(DoubleSecondsToSystemTime(c.seconds, t)) << c.seconds;
        EXPECT_EQ(t, c.fields) << c.seconds;
    }
    for (double bad : {std::nan(""), 1e300, -1e300, std::numeric_limits<double>::infinity(), -2e10}) {
        SystemTime t;
        EXPECT_FALSE(DoubleSecondsToSystemTime(bad, t)) << bad;
    }
}

TEST(VariantDate, SystemTimeConversionsBothSidesOfItsEpoch)
{
    const struct {
        SystemTime fields;
        double date;
    } cases[] = {
        {WithWeekday(Make(1899, 12, 30), 6), 0.0},
        {WithWeekday(Make(1970, 1, 1), 4), 25569.0},
        {WithWeekday(Make(1970, 1, 1, 12), 4), 25569.5},
        {WithWeekday(Make(1899, 12, 29, 6), 5), -1.25},
        {WithWeekday(Make(1899, 12, 30, 6), 6), 0.25},
        {WithWeekday(Make(100, 1, 1), 5), -657434.0},
        {WithWeekday(Make(9999, 12, 31), 5), 2958465.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        double date = 0;
        ASSERT_TRUE(Win32::SystemTimeToVariantTime(c.fields, date));
        EXPECT_DOUBLE_EQ(date, c.date);
        SystemTime back;
        ASSERT_TRUE(Win32::VariantTimeToSystemTime(c.date, back));
        EXPECT_EQ(back, c.fields);
    }
}

TEST(VariantDate, ToSystemTimeRoundsToNearestSecondAndRejectsOutOfRange)
{
    SystemTime t;
    ASSERT_TRUE(Win32::VariantTimeToSystemTime(25569.0 + 1.6 / 86400, t));
    EXPECT_EQ(t.second, 2);
    ASSERT_TRUE(Win32::VariantTimeToSystemTime(25569.0 + 86399.7 / 86400, t));
    EXPECT_EQ(t, WithWeekday(Make(1970, 1, 2), 5));
    for (double bad : {std::nan(""), 2958466.0, 2958465.0 + 86399.9 / 86400, -657435.0, 1e300})
        EXPECT_FALSE(Win32::VariantTimeToSystemTime(bad, t)) << bad;
    double date = 0;
    EXPECT_FALSE(Win32::SystemTimeToVariantTime(Make(99, 12, 31), date));
    EXPECT_FALSE(Win32::SystemTimeToVariantTime(Make(10000, 1, 1), date));
}

TEST(VariantDate, SecondsRoundTripKeepsMilliseconds)
{
    const struct {
        double seconds;
        SystemTime fields;
    } cases[] = {
        {0.0, WithWeekday(Make(1970, 1, 1), 4)},
        {1773493509.25, WithWeekday(Make(2026, 3, 14, 13, 5, 9, 250), 6)},
        {1773493509.999, WithWeekday(Make(2026, 3, 14, 13, 5, 9, 999), 6)},
        {1773493509.0004, WithWeekday(Make(2026, 3, 14, 13, 5, 9, 0), 6)},
        {4102444799.5, WithWeekday(Make(2099, 12, 31, 23, 59, 59, 500), 4)},
        {-2209161600.75, WithWeekday(Make(1899, 12, 29, 23, 59, 59, 250), 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        double date = 0;
        ASSERT_TRUE(SecondsToVariantDate(c.seconds, date));
        SystemTime t;
        ASSERT_TRUE(VariantDateToSystemTime(date, t));
        EXPECT_EQ(t, c.fields);
    }
    double date = 0;
    ASSERT_TRUE(SecondsToVariantDate(1.25, date));
    EXPECT_DOUBLE_EQ(date, 25569.0 + 1.0 / 86400 + 250.0 / 86400000.0);
}

TEST(VariantDate, MillisecondsThatRoundToAWholeSecondCarry)
{
    // 999.7 ms: the milliseconds come to 1000, which is the next second.
    SystemTime t;
    ASSERT_TRUE(VariantDateToSystemTime(25569.0 + 59.9997 / 86400, t));
    EXPECT_EQ(t, WithWeekday(Make(1970, 1, 1, 0, 1, 0, 0), 4));
    ASSERT_TRUE(VariantDateToSystemTime(25569.0 + 59.9990 / 86400, t));
    EXPECT_EQ(t, WithWeekday(Make(1970, 1, 1, 0, 0, 59, 999), 4));
}

TEST(AddSecondsToSystemTime, CarriesAcrossTheCalendarAndRefusesInvalidEnds)
{
    SystemTime t = Make(2023, 12, 31, 23, 59, 59);
    ASSERT_TRUE(AddSecondsToSystemTime(t, 1));
    EXPECT_EQ(t, WithWeekday(Make(2024, 1, 1), 1));
    ASSERT_TRUE(AddSecondsToSystemTime(t, -86400 * 365));
    EXPECT_EQ(t, WithWeekday(Make(2023, 1, 1), 0));
    SystemTime first = Make(1601, 1, 1);
    EXPECT_FALSE(AddSecondsToSystemTime(first, -1));
    EXPECT_FALSE(AddSecondsToSystemTime(first, std::numeric_limits<int64_t>::max()));
    SystemTime invalid = Make(2023, 2, 30);
    EXPECT_FALSE(AddSecondsToSystemTime(invalid, 1));
}

} // namespace
