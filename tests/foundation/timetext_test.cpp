// Log-line date and time texts after the regional settings, and the date-time text of records.
#include "intlsettings.h"
#include "numformat.h"
#include "scopedtimezone.h"
#include "timeconvert.h"
#include "timetext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double k20260314T130509 = 1773493509.0; // Saturday 14 March 2026, 13:05:09 UTC

// Keeps the process's regional settings and number format as the test found them.
class TimeTextTest : public ::testing::Test {
protected:
    ~TimeTextTest() override
    {
        InitIntlSettings(savedIntl);
        SetNumberFormat(savedNumbers);
    }
    void Settings(int32_t iTime, int32_t iDate)
    {
        IntlSettings s;
        s.iTime = iTime;
        s.iDate = iDate;
        InitIntlSettings(s);
    }

    IntlSettings savedIntl = CurrentIntlSettings();
    NumberFormat savedNumbers = CurrentNumberFormat();
    ScopedTimeZoneSource utc{FixedZone(0)};
};

struct LogTimeCase {
    double seconds;
    int32_t iTime;
    const char* text;
};

TEST_F(TimeTextTest, LogTimeClockTable)
{
    const double midnight = 1773446400.0; // 2026-03-14 00:00 UTC
    const LogTimeCase cases[] = {
        {k20260314T130509 + 0.25, 0, "01:05:09.250 PM"},
        {k20260314T130509 + 0.25, 1, "13:05:09.250"},
        {k20260314T130509 + 0.25, 5, "13:05:09.250"},
        {midnight, 0, "12:00:00.000 AM"},
        {midnight + 12 * 3600, 0, "12:00:00.000 PM"},
        {midnight + 12 * 3600 - 0.001, 0, "11:59:59.999 AM"},
        {midnight + 9 * 3600 + 0.5, 1, "09:00:00.500"},
        // The milliseconds round up into the next second, and the second shown follows them.
        {midnight - 0.0004, 1, "00:00:00.000"},
    };
    for (const auto& c : cases) {
        Settings(c.iTime, 0);
        EXPECT_EQ(FormatLogTime(c.seconds), c.text) << c.seconds << " iTime " << c.iTime;
    }
}

TEST_F(TimeTextTest, LogTimeFollowsSeparatorsDesignatorsAndDecimalSeparator)
{
    IntlSettings s;
    s.sTime = "..";       // one character kept
    s.s2359 = "nachm.";   // four characters kept
    InitIntlSettings(s);
    NumberFormat numbers;
    numbers.decimalSeparator = ",";
    numbers.thousandsSeparator = ".";
    SetNumberFormat(numbers);
    EXPECT_EQ(FormatLogTime(k20260314T130509 + 0.25), "01.05.09,250 nach");
}

TEST_F(TimeTextTest, LogTimeInLocalTime)
{
    ScopedTimeZoneSource europe(CentralEuropeanZone());
    Settings(1, 0);
    EXPECT_EQ(FormatLogTime(k20260314T130509 + 0.25), "14:05:09.250");
    EXPECT_EQ(FormatLogTime(1782907200.0), "14:00:00.000"); // summer time
}

TEST_F(TimeTextTest, UnconvertibleTimesGiveQuestionMarksAndTheNumber)
{
    ScopedTimeZoneSource none(std::nullopt);
    EXPECT_EQ(FormatLogTime(k20260314T130509 + 0.25), "??1773493509.25");
    EXPECT_EQ(FormatLogDate(k20260314T130509 + 0.25), "??1773493509.25");
    ScopedTimeZoneSource utc(FixedZone(0));
    EXPECT_EQ(FormatLogTime(std::nan("")), "??nan");
    EXPECT_EQ(FormatLogDate(std::nan("")), "??nan");
    EXPECT_EQ(FormatLogDate(1e30), "??1000000000000000019884624838656.00");
}

struct LogDateCase {
    int32_t iDate;
    const char* separator;
    const char* text;
};

TEST_F(TimeTextTest, LogDateOrderTable)
{
    const LogDateCase cases[] = {
        {0, "/", "03/14/2026"}, {1, "/", "14/03/2026"}, {2, "/", "2026/03/14"},
        {7, "/", "14/03/2026"}, {2, "-", "2026-03-14"}, {0, ".x", "03.14.2026"},
    };
    for (const auto& c : cases) {
        IntlSettings s;
        s.iDate = c.iDate;
        s.sDate = c.separator;
        InitIntlSettings(s);
        EXPECT_EQ(FormatLogDate(k20260314T130509), c.text) << c.iDate;
    }
}

TEST_F(TimeTextTest, LogDateIsTheLocalDate)
{
    ScopedTimeZoneSource europe(CentralEuropeanZone());
    Settings(0, 2);
    EXPECT_EQ(FormatLogDate(1773531000.0), "2026/03/15"); // 23:30 UTC is 00:30 local
    EXPECT_EQ(FormatLogDate(2224670400.9), "2040/06/30");
}

struct TimeTextCase {
    double seconds;
    const char* text;
};

TEST(FormatTimeText, Table)
{
    const TimeTextCase cases[] = {
        {-1.0, ""},
        {0.0, "1970/01/01 00:00:00"},
        {k20260314T130509, "2026/03/14 13:05:09"},
        {k20260314T130509 + 0.25, "2026/03/14 13:05:09.250000"},
        {2147483648.5, "2038/01/19 03:14:08.500000"},
        {4102444799.0, "2099/12/31 23:59:59"},
        // Fractions that round to a whole second show that second.
        {59.9999996, "1970/01/01 00:01:00"},
        {59.9999994, "1970/01/01 00:00:59.999999"},
        {-0.25, "1969/12/31 23:59:59.750000"},
        {std::nan(""), ""},
        {1e300, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatTimeText(c.seconds), c.text) << c.seconds;
}

struct VariantTextCase {
    double date;
    std::optional<double> fraction;
    const char* text;
};

TEST(FormatVariantDateText, FractionGivenOrFromMilliseconds)
{
    const double noon1970 = 25569.5;
    const VariantTextCase cases[] = {
        {noon1970, std::nullopt, "1970/01/01 12:00:00"},
        {noon1970 + 250.0 / 86400000, std::nullopt, "1970/01/01 12:00:00.250000"},
        {noon1970 + 250.0 / 86400000, 0.5, "1970/01/01 12:00:00.500000"},
        {noon1970, 0.0, "1970/01/01 12:00:00"},
        {noon1970, 0.9999995, "1970/01/01 12:00:01"},
        {noon1970 + 59.9997 / 86400, std::nullopt, "1970/01/01 12:01:00"},
        {-657434.0, std::nullopt, "100/01/01 00:00:00"},
        {std::nan(""), std::nullopt, ""},
        {3e6, std::nullopt, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatVariantDateText(c.date, c.fraction), c.text) << c.date;
}

} // namespace
