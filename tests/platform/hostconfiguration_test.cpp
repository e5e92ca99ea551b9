// The host configuration file: the sample file, the process settings it gives, and how refused
// or absent values fall back to the defaults.
#include "hostconfiguration.h"

#include "intlsettings.h"
#include "numformat.h"
#include "timezonesource.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Host configuration text is followed on its way to the settings of the process.
// ReadHostConfiguration finds the file through an environment variable, and ApplyHostConfiguration
// installs the regional settings, number format and time zone, returning notes on what it could
// not use. IntlSettingsFrom, NumberFormatFrom and TimeZoneFrom are also called directly on parsed
// text, which checks their defaults and refusals without a file. A separate table covers the two
// integer readers, which treat prefixes differently.
struct IntegerCase {
    const char* text;
    int32_t profile;
    int32_t locale;
};

class IntegerParseTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerParseTest, ReadsTheLeadingNumber)
{
    EXPECT_EQ(ProfileInteger(GetParam().text), GetParam().profile);
    EXPECT_EQ(LocaleInteger(GetParam().text), GetParam().locale);
}

// ProfileInteger reads decimal only, while LocaleInteger follows the C prefixes. So "010" is 10 or
// octal 8, "0x1A" is 0 (it stops at the x) or 26, and "09" is 9 or 0, as 9 is no octal digit.
// Numbers too large for 32 bits are held at the nearest limit instead of wrapping.
INSTANTIATE_TEST_SUITE_P(Texts, IntegerParseTest,
                         ::testing::Values(IntegerCase{"2", 2, 2}, IntegerCase{"", 0, 0}, IntegerCase{"abc", 0, 0},
                                           IntegerCase{"12abc", 12, 12}, IntegerCase{"-3", -3, -3},
                                           IntegerCase{"+4", 4, 4}, IntegerCase{"010", 10, 8},
                                           IntegerCase{"0x1A", 0, 26}, IntegerCase{"0x", 0, 0},
                                           IntegerCase{"09", 9, 0}, IntegerCase{"3;0", 3, 3},
                                           IntegerCase{"99999999999999999999", INT32_MAX, INT32_MAX},
                                           IntegerCase{"-99999999999999999999", INT32_MIN, INT32_MIN},
                                           IntegerCase{"-2147483648", INT32_MIN, INT32_MIN}));

class HostConfigurationTest : public ::testing::Test {
protected:
    // The settings and the environment variable belong to the whole process, so they are put back
    // here, also when an ASSERT ended the test early.
    ~HostConfigurationTest() override
    {
        InitIntlSettings(IntlSettings());
        SetNumberFormat(NumberFormat());
        SetTimeZoneSource({});
        unsetenv(kHostConfigVariable);
    }
    const std::string samplePath = std::string(ZMT_FIXTURES) + "/host_config.ini";
};

TEST_F(HostConfigurationTest, SampleFileGivesItsSettings)
{
    setenv(kHostConfigVariable, samplePath.c_str(), 1);
    const HostConfiguration configuration = ReadHostConfiguration();
    // Has to be fatal, because the next line dereferences file.
    ASSERT_TRUE(configuration.file) << configuration.problem.str();
    EXPECT_EQ(configuration.file->SkippedLines(), 0u);
    const auto notes = ApplyHostConfiguration(configuration);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(notes.empty()) << notes.front().str();

    const IntlSettings intl = CurrentIntlSettings();
    EXPECT_EQ(intl.sDate, ".");
    EXPECT_EQ(intl.iTime, 1);
    EXPECT_EQ(intl.iDate, 1);
    const NumberFormat numbers = CurrentNumberFormat();
    EXPECT_EQ(numbers.decimalSeparator, ",");
    EXPECT_EQ(numbers.thousandsSeparator, ".");
    EXPECT_EQ(numbers.grouping, 3);

    const auto zone = ReadTimeZoneInformation();
    ASSERT_TRUE(zone);
    // The bias is the number of minutes to add to local time to get UTC, so -60 means one hour
    // ahead of UTC.
    EXPECT_EQ(zone->information.bias, -60);
    EXPECT_EQ(zone->information.standardDate.month, 10);
}

TEST_F(HostConfigurationTest, AbsentKeysKeepTheDefaults)
{
    const IniFile empty = IniFile::Parse("[intl]\n");
    const IntlSettings intl = IntlSettingsFrom(empty);
    EXPECT_EQ(intl.s1159, "AM");
    EXPECT_EQ(intl.s2359, "PM");
    EXPECT_EQ(intl.sTime, ":");
    EXPECT_EQ(intl.sDate, "/");
    EXPECT_EQ(intl.iTime, 0);
    EXPECT_EQ(intl.iDate, 0);
    const NumberFormat numbers = NumberFormatFrom(empty);
    EXPECT_EQ(numbers.decimalSeparator, ".");
    EXPECT_EQ(numbers.fractionDigits, 2);
    // A missing zone gives no value at all rather than a default zone.
    EXPECT_FALSE(TimeZoneFrom(empty));
}

struct RefusedCase {
    const char* line;
};

class RefusedNumberFormatTest : public ::testing::TestWithParam<RefusedCase> {};

// Each case spoils a single key. Comparing all six fields shows that the bad value is not stored
// and disturbs no other field, and the count shows that it is noted exactly once.
TEST_P(RefusedNumberFormatTest, ValueOutOfRangeKeepsTheDefaultWithANote)
{
    std::vector<ZMString> notes;
    const NumberFormat format = NumberFormatFrom(IniFile::Parse(std::string("[intl]\n") + GetParam().line), &notes);
    const NumberFormat defaults;
    EXPECT_EQ(format.decimalSeparator, defaults.decimalSeparator);
    EXPECT_EQ(format.thousandsSeparator, defaults.thousandsSeparator);
    EXPECT_EQ(format.leadingZero, defaults.leadingZero);
    EXPECT_EQ(format.grouping, defaults.grouping);
    EXPECT_EQ(format.negativeOrder, defaults.negativeOrder);
    EXPECT_EQ(format.fractionDigits, defaults.fractionDigits);
    EXPECT_EQ(notes.size(), 1u);
}

// Some ranges are tried from both sides: sDecimal is refused when empty and at four characters,
// sGrouping at 10 and at -1.
INSTANTIATE_TEST_SUITE_P(Values, RefusedNumberFormatTest,
                         ::testing::Values(RefusedCase{"sDecimal="}, RefusedCase{"sDecimal=,,,,"},
                                           RefusedCase{"sThousand=abcd"}, RefusedCase{"iLZero=2"},
                                           RefusedCase{"sGrouping=10"}, RefusedCase{"sGrouping=-1"},
                                           RefusedCase{"iNegNumber=5"}, RefusedCase{"iDigits=1000000"},
                                           RefusedCase{"iDigits=0x10"}));

TEST_F(HostConfigurationTest, LongRegionalTextsAreCutToTheirBuffers)
{
    // Regional texts that are too long are shortened, not refused like the number separators:
    // "morning" keeps four characters and "::" keeps one.
    InitIntlSettings(IntlSettingsFrom(IniFile::Parse("[intl]\ns1159=morning\nsTime=::\n")));
    EXPECT_EQ(CurrentIntlSettings().s1159, "morn");
    EXPECT_EQ(CurrentIntlSettings().sTime, ":");
}

TEST_F(HostConfigurationTest, UnusableZoneIsRefusedWithANote)
{
    std::vector<ZMString> notes;
    // The zone's offset is 3 hours, 30 minutes and 15 seconds, and a bias in whole minutes cannot
    // hold the seconds.
    EXPECT_FALSE(TimeZoneFrom(IniFile::Parse("[time]\nzone=<+0330>-3:30:15\n"), &notes));
    ASSERT_EQ(notes.size(), 1u);
    // The first 38 characters run up to and including the opening quote, so the rest of the
    // wording stays free to change.
    EXPECT_EQ(notes[0].view().substr(0, 38), "The host configuration's [time] zone '");
}

TEST_F(HostConfigurationTest, WithoutTheVariableTheDefaultsApplyAndTheReasonIsNoted)
{
    unsetenv(kHostConfigVariable);
    // Starts from a format that differs from the defaults, so the last check proves that applying
    // an absent configuration resets it and does not merely leave it alone.
    SetNumberFormat(NumberFormat{",", ".", 0, 4, 0, 3});
    const HostConfiguration configuration = ReadHostConfiguration();
    EXPECT_FALSE(configuration.file);
    EXPECT_EQ(configuration.problem, "No host configuration: ZMT_HOST_CONFIG is not set");
    const auto notes = ApplyHostConfiguration(configuration);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], configuration.problem);
    EXPECT_EQ(CurrentNumberFormat().decimalSeparator, ".");
}

TEST_F(HostConfigurationTest, UnreadableFileIsNoted)
{
    setenv(kHostConfigVariable, "/no/such/host.ini", 1);
    const HostConfiguration configuration = ReadHostConfiguration();
    EXPECT_FALSE(configuration.file);
    // The message carries both the path and the system's reason, so a wrong path can be told from
    // other failures to open the file.
    EXPECT_EQ(configuration.problem,
              "Cannot open the host configuration file '/no/such/host.ini': No such file or directory");
}

} // namespace
