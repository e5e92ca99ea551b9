// The local-time rule engine: transition days and order, and local breakdown from the zone record
// or the host's time-zone component.
#include "breakdown.h"
#include "posixtz.h"
#include "scopedtimezone.h"
#include "timeconvert.h"
#include "timerecords.h"
#include "timezonerules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Win32::SystemTime;

struct DayCase {
    SystemTime rule;
    int32_t day;
};

TEST(TransitionDayOfMonth, OccurrenceTable)
{
    const DayCase cases[] = {
        {RuleDate(3, 0, 5, 2, 2026), 29},  // last Sunday of March 2026
        {RuleDate(10, 0, 5, 3, 2026), 25}, // last Sunday of October 2026
        {RuleDate(3, 0, 1, 2, 2026), 1},
        {RuleDate(3, 0, 2, 2, 2026), 8},
        {RuleDate(3, 1, 5, 2, 2026), 30},
        {RuleDate(3, 1, 4, 2, 2026), 23},
        {RuleDate(11, 0, 1, 2, 2026), 1},
        {RuleDate(2, 4, 5, 2, 2024), 29}, // the fifth Thursday exists in a leap February
        {RuleDate(2, 4, 5, 2, 2026), 26},
        {RuleDate(3, 0, 0, 2, 2026), 0},
        {RuleDate(3, 0, 6, 2, 2026), 0},
        {RuleDate(3, 7, 1, 2, 2026), 0},
        {RuleDate(0, 0, 1, 2, 2026), 0},
        {RuleDate(13, 0, 1, 2, 2026), 0},
        {RuleDate(3, 0, 1, 2, 0), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransitionDayOfMonth(c.rule), c.day) << ::testing::PrintToString(c.rule);
}

TEST(CompareSystemTimes, OrdersByFieldsIgnoringWeekday)
{
    SystemTime a = RuleDate(3, 0, 29, 1, 2026);
    SystemTime b = a;
    b.dayOfWeek = 4;
    EXPECT_EQ(CompareSystemTimes(&a, &b), 0);
    b.milliseconds = 1;
    EXPECT_EQ(CompareSystemTimes(&a, &b), 2);
    EXPECT_EQ(CompareSystemTimes(&b, &a), 1);
    b = a;
    b.year = 2025;
    b.month = 12;
    EXPECT_EQ(CompareSystemTimes(&a, &b), 1);
    EXPECT_EQ(CompareSystemTimes(nullptr, &b), -1);
    EXPECT_EQ(CompareSystemTimes(&a, nullptr), -1);
}

TEST(TransitionOrder, NorthernSouthernCoincidingAndUnresolvable)
{
    TransitionInstants instants;
    const LocalTimeZone europe = CentralEuropeanZone();
    ASSERT_EQ(TransitionOrder(europe.information, 2026, &instants), 1);
    EXPECT_EQ(SystemTimeToSeconds(&instants.daylightStart), 1774746000); // 2026-03-29 01:00 UTC
    EXPECT_EQ(SystemTimeToSeconds(&instants.standardStart), 1792890000); // 2026-10-25 01:00 UTC

    const auto sydney = ParsePosixTimeZone("AEST-10AEDT,M10.1.0,M4.1.0/3");
    ASSERT_TRUE(sydney);
    ASSERT_EQ(TransitionOrder(sydney->information, 2026, &instants), 2);
    EXPECT_EQ(SystemTimeToSeconds(&instants.standardStart), 1775318400); // 2026-04-04 16:00 UTC
    EXPECT_EQ(SystemTimeToSeconds(&instants.daylightStart), 1791043200); // 2026-10-03 16:00 UTC

    Win32::TimeZoneInformation same = europe.information;
    same.daylightBias = 0;
    same.standardDate = same.daylightDate;
    EXPECT_EQ(TransitionOrder(same, 2026), 0);

    Win32::TimeZoneInformation broken = europe.information;
    broken.standardDate.day = 0;
    EXPECT_EQ(TransitionOrder(broken, 2026), -1);
    broken = europe.information;
    broken.daylightDate.month = 0;
    EXPECT_EQ(TransitionOrder(broken, 2026), -1);
}

TEST(TransitionOrder, AbsoluteDatesAreUsedAsGiven)
{
    Win32::TimeZoneInformation info = CentralEuropeanZone().information;
    info.daylightDate = RuleDate(4, 0, 10, 2, 2026); // 10 April 2026, 02:00
    TransitionInstants instants;
    ASSERT_EQ(TransitionOrder(info, 2026, &instants), 1);
    EXPECT_EQ(instants.daylightStart, WithWeekday(RuleDate(4, 0, 10, 1, 2026), 5)); // 01:00 UTC, a Friday
}

struct LocalCase {
    const char* what;
    LocalTimeZone zone;
    int64_t utc;
    int32_t hours, dayOfMonth, daylight;
};

TEST(BreakDownTime, LocalTimeFromTheZoneRecordTable)
{
    LocalTimeZone unknownWithBiases = FixedZone(300);
    unknownWithBiases.information.standardBias = 30; // not applied without a time-zone state
    LocalTimeZone standardNoRule = CentralEuropeanZone();
    standardNoRule.information.standardDate.month = 0;
    const auto sydney = ParsePosixTimeZone("AEST-10AEDT,M10.1.0,M4.1.0/3");
    ASSERT_TRUE(sydney);

    const LocalCase cases[] = {
        {"summer", CentralEuropeanZone(), 1782907200, 14, 1, 1},          // 2026-07-01 12:00 UTC
        {"winter", CentralEuropeanZone(), 1768478400, 13, 15, 0},         // 2026-01-15 12:00 UTC
        {"second before spring", CentralEuropeanZone(), 1774745999, 1, 29, 0},
        {"spring", CentralEuropeanZone(), 1774746000, 3, 29, 1},
        {"second before autumn", CentralEuropeanZone(), 1792889999, 2, 25, 1},
        {"autumn", CentralEuropeanZone(), 1792890000, 2, 25, 0},
        {"2040 summer", CentralEuropeanZone(), 2224670400, 14, 30, 1},    // 2040-06-30 12:00 UTC
        {"unknown state: bias only", unknownWithBiases, 1782907200, 7, 1, 0},
        {"standard without rule: bias only", standardNoRule, 1782907200, 13, 1, 0},
        {"southern new year", *sydney, 1767225600, 11, 1, 1},             // 2026-01-01 00:00 UTC
        {"southern winter", *sydney, 1782907200, 22, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedTimeZoneSource scoped(c.zone);
        const TimeFields* f = BreakDownTime(c.utc, kBreakDownLocal);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->hours, c.hours);
        EXPECT_EQ(f->dayOfMonth, c.dayOfMonth);
        EXPECT_EQ(f->daylight, c.daylight);
    }
}

TEST(BreakDownTime, LocalFailsWhenTheZoneCannotBeApplied)
{
    LocalTimeZone daylightNoRule = CentralEuropeanZone();
    daylightNoRule.id = Win32::TimeZoneId::Daylight;
    daylightNoRule.information.standardDate.month = 0;
    LocalTimeZone overflowing = CentralEuropeanZone();
    overflowing.information.bias = INT32_MIN;
    overflowing.information.daylightBias = INT32_MIN;
    const std::optional<LocalTimeZone> cases[] = {std::nullopt, daylightNoRule, overflowing};
    for (const auto& zone : cases) {
        ScopedTimeZoneSource scoped(zone);
        EXPECT_EQ(BreakDownTime(1782907200, kBreakDownLocal), nullptr);
    }
}

class FakeHostTimeZone : public HostTimeZone {
public:
    FakeHostTimeZone(double shift, uint32_t status, int& created) : mShift(shift), mStatus(status) { ++created; }
    ComStatus UtcToLocal(double utc, int32_t reserved, double& local) override
    {
        EXPECT_EQ(reserved, 0);
        if (!(mStatus & 0x80000000u)) local = utc + mShift;
        return ComStatus{mStatus, false, {}};
    }

private:
    double mShift;
    uint32_t mStatus;
};

class HostTimeZoneTest : public ::testing::Test {
protected:
    void Install(double shift, uint32_t status)
    {
        SetHostTimeZoneFactory([this, shift, status] {
            return std::make_unique<FakeHostTimeZone>(shift, status, created);
        });
    }
    ScopedTimeZoneSource rules{CentralEuropeanZone()};
    int created = 0;
};

TEST_F(HostTimeZoneTest, ComponentConvertsEachCallWithFlagZeroAndTruncatedSeconds)
{
    Install(-5 * 3600 + 0.75, 0);
    const TimeFields* f = BreakDownTime(1782907200, kBreakDownLocal); // 2026-07-01 12:00 UTC
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->hours, 7);
    EXPECT_EQ(f->seconds, 0);
    EXPECT_EQ(f->daylight, 0);
    ASSERT_NE(BreakDownTime(1782907200, kBreakDownLocal), nullptr);
    EXPECT_EQ(created, 2);
}

TEST_F(HostTimeZoneTest, FailedConversionRaisesTheComponentsError)
{
    Install(0, 0x80004005u);
    try {
        BreakDownTime(1782907200, kBreakDownLocal);
        FAIL() << "no error raised";
    } catch (const ComError& error) {
        EXPECT_EQ(error.code, 0x80004005u);
        EXPECT_EQ(error.Message(), "Unspecified error");
    }
}

TEST_F(HostTimeZoneTest, UncreatableComponentFallsBackToTheRules)
{
    SetHostTimeZoneFactory([] { return std::unique_ptr<HostTimeZone>(); });
    const TimeFields* f = BreakDownTime(1782907200, kBreakDownLocal);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->hours, 14);
    EXPECT_EQ(f->daylight, 1);
}

TEST_F(HostTimeZoneTest, UnrepresentableLocalTimeGivesNone)
{
    Install(std::nan(""), 0);
    EXPECT_EQ(BreakDownTime(1782907200, kBreakDownLocal), nullptr);
}

} // namespace
