// POSIX TZ rules into the Windows-form zone record, and the rule footer of zone files.
#include "posixtz.h"
#include "timezonesource.h"
#include "timerecords.h"
#include "zonefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Win32::SystemTime;

// Checks the way from a TZ setting to a zone record: the variable selects a rule text or a zone
// file, the file's footer yields a rule, the parser turns the rule into a Windows-form record, and
// the record is then set to the state of a given instant. Parsing is compared as whole records,
// and refusals by their exact reason text. The file tests write small zone files into a temporary
// directory, so they do not depend on the machine's own zone data.
struct Transition {
    uint16_t month, weekday, occurrence, hour, minute, second, milliseconds;
};

// One rule and the record it must give. Biases are minutes to add to local time to reach UTC, and
// daylightBias comes on top of bias. The daylight start stands before the standard start, the
// order in which the rule text names them.
struct RuleCase {
    const char* rule;
    int32_t bias, daylightBias;
    Win32::TimeZoneId id;
    const char* standardName;
    const char* daylightName;
    Transition daylightStart, standardStart;
};

// The rule date of the transition: year 0, the occurrence in the day field.
SystemTime RuleTime(const Transition& t)
{
    // The occurrence runs from 1 to 5, where 5 means the last such weekday of the month, as in the
    // rule's own week field.
    SystemTime date;
    date.month = t.month, date.dayOfWeek = t.weekday, date.day = t.occurrence;
    date.hour = t.hour, date.minute = t.minute, date.second = t.second, date.milliseconds = t.milliseconds;
    return date;
}

// Builds the whole record so that one comparison covers it. Fields not set here, the standard bias
// among them, must keep their defaults in the parsed record too.
LocalTimeZone Expected(const RuleCase& c)
{
    LocalTimeZone zone;
    zone.id = c.id;
    zone.information.bias = c.bias;
    zone.information.standardName = c.standardName;
    zone.information.standardDate = RuleTime(c.standardStart);
    zone.information.daylightName = c.daylightName;
    zone.information.daylightDate = RuleTime(c.daylightStart);
    zone.information.daylightBias = c.daylightBias;
    return zone;
}

TEST(ParsePosixTimeZone, RulesIntoWindowsFormTable)
{
    using Win32::TimeZoneId;
    // A POSIX offset counts west of UTC as positive, like the Windows bias, so the sign carries
    // over: EST5 gives 300 and CET-1 gives -60. The daylight bias is the difference of the two
    // offsets: NZDT-13:00 gives -780 - (-720) = -60, and GMT0 after IST-1 gives 0 - (-60) = 60.
    // Without a written daylight offset it is one hour ahead. A change at 24:00 has no hour of its
    // own in the record and becomes 23:59:59.999 of the same day.
    const RuleCase cases[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", -60, -60, TimeZoneId::Standard, "CET", "CEST",
         {3, 0, 5, 2, 0, 0, 0}, {10, 0, 5, 3, 0, 0, 0}},
        {"EST5EDT,M3.2.0,M11.1.0", 300, -60, TimeZoneId::Standard, "EST", "EDT",
         {3, 0, 2, 2, 0, 0, 0}, {11, 0, 1, 2, 0, 0, 0}},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", -600, -60, TimeZoneId::Standard, "AEST", "AEDT",
         {10, 0, 1, 2, 0, 0, 0}, {4, 0, 1, 3, 0, 0, 0}},
        // A daylight name without rules takes the C library's default rules.
        {"EST5EDT", 300, -60, TimeZoneId::Standard, "EST", "EDT", {3, 0, 2, 2, 0, 0, 0}, {11, 0, 1, 2, 0, 0, 0}},
        // Daylight time behind standard time, as one zone keeps it in winter.
        {"IST-1GMT0,M10.5.0,M3.5.0/1", -60, 60, TimeZoneId::Standard, "IST", "GMT",
         {10, 0, 5, 2, 0, 0, 0}, {3, 0, 5, 1, 0, 0, 0}},
        {"<-04>4<-03>,M9.1.6/24,M4.1.6/24", 240, -60, TimeZoneId::Standard, "-04", "-03",
         {9, 6, 1, 23, 59, 59, 999}, {4, 6, 1, 23, 59, 59, 999}},
        {"NZST-12NZDT-13:00,M9.5.0,M4.1.0/3:30:15", -720, -60, TimeZoneId::Standard, "NZST", "NZDT",
         {9, 0, 5, 2, 0, 0, 0}, {4, 0, 1, 3, 30, 15, 0}},
        {"<+0530>-5:30", -330, 0, TimeZoneId::Unknown, "+0530", "", {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {"UTC0", 0, 0, TimeZoneId::Unknown, "UTC", "", {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {"HST+10", 600, 0, TimeZoneId::Unknown, "HST", "", {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        ZMString reason;
        const auto zone = ParsePosixTimeZone(c.rule, &reason);
        ASSERT_TRUE(zone) << reason;
        EXPECT_EQ(*zone, Expected(c)); // the standard bias is always 0
    }
}

struct RejectCase {
    const char* rule;
    const char* reason;
};

TEST(ParsePosixTimeZone, RefusesRulesWithoutWindowsFormTable)
{
    // The reason names the first part that could not be taken. Some of these rules are well formed
    // but cannot be expressed in the record, such as Julian days or a change at hour 26. After the
    // daylight name either an offset or a comma may follow, so the semicolon is reported as a
    // malformed offset; once the offset -2 has been read, a missing comma is a malformed rule
    // instead. Even one trailing space is refused.
    const RejectCase cases[] = {
        {"EST5EDT,J60,J300", "Julian-day transition dates have no rule form"},
        {"EST5EDT,59,299", "Julian-day transition dates have no rule form"},
        {"IST-2IDT,M3.4.4/26,M10.5.0", "transition time outside 00:00-24:00"},
        {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", "transition time outside 00:00-24:00"},
        {"LMT-0:53:28", "offsets with seconds have no rule form"},
        {"", "malformed standard time name"},
        {"ES5", "malformed standard time name"},
        {"<>5", "malformed standard time name"},
        {"<EST5", "malformed standard time name"},
        {"CET", "malformed standard time offset"},
        {"CET-25", "malformed standard time offset"},
        {"CET-1:60", "malformed standard time offset"},
        {"CET-1CE", "malformed daylight time name"},
        {"CET-1CEST,M3.5.0", "missing end of daylight time"},
        {"CET-1CEST,M13.5.0,M10.5.0", "malformed transition date"},
        {"CET-1CEST,M3.6.0,M10.5.0", "malformed transition date"},
        {"CET-1CEST,M3.0.0,M10.5.0", "malformed transition date"},
        {"CET-1CEST,M3.5.7,M10.5.0", "malformed transition date"},
        {"CET-1CEST,M3.5.0,M10.5.0/x", "malformed transition time"},
        {"CET-1CEST;M3.5.0,M10.5.0", "malformed daylight time offset"},
        {"CET-1CEST-2M3.5.0,M10.5.0", "malformed rule"},
        {"CET-1CEST,M3.5.0,M10.5.0/3 ", "characters after the rule"},
    };
    for (const auto& c : cases) {
        ZMString reason;
        EXPECT_FALSE(ParsePosixTimeZone(c.rule, &reason)) << c.rule;
        EXPECT_EQ(reason, c.reason) << c.rule;
    }
}

// Zone files written into a directory of the test's own.
class ZoneFileTest : public ::testing::Test {
protected:
    // The directory carries the test's name, so tests of this fixture do not share files. It is
    // emptied first because an aborted run may have left files behind, and Area is made here
    // because Write creates no parent directories.
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / ("zmt-zonefile-" + std::string(info->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Area");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = dir / name;
        // The temporary stream is closed at the end of this statement, so the bytes are written
        // out before the path is handed to a reader. Binary mode keeps newlines and NUL bytes as
        // given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // Builds a 44-byte header: four bytes of magic, one of version and 39 zeros. The zeros include
    // the data counts, which therefore do not describe the body; a footer behind a body can be
    // found only without relying on them.
    static std::string Tzif(char version, const std::string& body, const std::string& footer)
    {
        std::string header("TZif");
        header.push_back(version);
        return header + std::string(39, '\0') + body + footer;
    }

    std::filesystem::path dir;
};

struct FooterCase {
    const char* what;
    std::string bytes;
    std::optional<std::string> rule;
};

TEST_F(ZoneFileTest, FooterRuleTable)
{
    const std::string rule = "CET-1CEST,M3.5.0,M10.5.0/3";
    // The length is passed because the data contains a NUL, which would otherwise end the string.
    // The newline inside must not be taken for the start of the footer.
    const std::string binary("\x01\n\x02\0\x03", 5);
    // A footer is a rule enclosed by two newlines at the very end of the file, and it counts only
    // from version 2 on. Leaving out the last newline, leaving the line empty or making it 2000
    // characters long each gives no rule rather than part of one.
    const FooterCase cases[] = {
        {"version 2", Tzif('2', binary, "\n" + rule + "\n"), rule},
        {"version 3", Tzif('3', binary, "\n" + rule + "\n"), rule},
        {"far behind a megabyte of data", Tzif('2', std::string(1 << 20, '\x7f'), "\n" + rule + "\n"), rule},
        {"version 1 has no footer", Tzif('\0', binary, "\n" + rule + "\n"), std::nullopt},
        {"not a zone file", "TZjf2" + std::string(60, '\0') + "\n" + rule + "\n", std::nullopt},
        {"no final newline", Tzif('2', binary, "\n" + rule), std::nullopt},
        {"empty rule", Tzif('2', binary, "\n\n"), std::nullopt},
        {"line longer than the tail read", Tzif('2', "", "\n" + std::string(2000, 'A') + "\n"), std::nullopt},
        {"header only", std::string("TZif2"), std::nullopt},
        {"shorter than a header", std::string("TZi"), std::nullopt},
        {"empty file", std::string(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, since opening it for output truncates it.
        EXPECT_EQ(ReadZoneFileRule(Write("zone", c.bytes)), c.rule);
    }
}

TEST_F(ZoneFileTest, OnlyRegularFilesAreRead)
{
    EXPECT_EQ(ReadZoneFileRule((dir / "missing").string()), std::nullopt);
    EXPECT_EQ(ReadZoneFileRule(dir.string()), std::nullopt);
    // This device never reaches an end of file, so it has to be refused by its kind before any
    // attempt to read it through.
    EXPECT_EQ(ReadZoneFileRule("/dev/zero"), std::nullopt);
}

TEST_F(ZoneFileTest, TzVariableSelectsRuleOrZoneFile)
{
    // The two files hold different rules, so the result tells which of them was read.
    Write("localtime", Tzif('2', "", "\nEST5EDT,M3.2.0,M11.1.0\n"));
    Write("Area/City", Tzif('2', "", "\nCET-1CEST,M3.5.0,M10.5.0/3\n"));
    const ZoneFileLocations where{dir.string(), (dir / "localtime").string()};
    const std::string absolute = (dir / "Area/City").string();
    // An unset variable and a lone colon both lead to the localtime file. Without a colon the
    // value may be a zone name, a path or a rule: Area/City yields that file's footer, while the
    // AEST text comes back unchanged. A named file that is missing gives no rule and does not fall
    // back to localtime.
    const struct {
        const char* tz;
        std::optional<std::string> rule;
    } cases[] = {
        {nullptr, "EST5EDT,M3.2.0,M11.1.0"},
        {":", "EST5EDT,M3.2.0,M11.1.0"},
        {"", "UTC0"},
        {":Area/City", "CET-1CEST,M3.5.0,M10.5.0/3"},
        {"Area/City", "CET-1CEST,M3.5.0,M10.5.0/3"},
        {absolute.c_str(), "CET-1CEST,M3.5.0,M10.5.0/3"},
        {":Area/Missing", std::nullopt},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", "AEST-10AEDT,M10.1.0,M4.1.0/3"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeZoneRuleFromVariable(c.tz, where), c.rule) << (c.tz ? c.tz : "(unset)");
}

} // namespace

// The zone query reports the period of the instant, as a Windows zone query does: formats that
// pick their bias by the daylight state depend on it.
TEST(TimeZoneStateTest, ARuleZoneIsDaylightOnlyInsideItsDaylightPeriod)
{
    const auto cet = ParsePosixTimeZone("CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_TRUE(cet);
    struct Case {
        const char* when;
        int64_t utcSeconds;
        Win32::TimeZoneId expected;
    };
    // The change instants follow from the rule. Spring changes at 02:00 standard time, one hour
    // ahead of UTC, hence 01:00 UTC; autumn changes at 03:00 daylight time, two hours ahead, hence
    // also 01:00 UTC. The first second of daylight time belongs to it, and the second of its end
    // is already standard time.
    const Case cases[] = {
        {"mid-January", 1705320000, Win32::TimeZoneId::Standard},            // 2024-01-15 12:00 UTC
        {"mid-July", 1721044800, Win32::TimeZoneId::Daylight},               // 2024-07-15 12:00 UTC
        {"a second before the spring change", 1711846799, Win32::TimeZoneId::Standard}, // 00:59:59 UTC
        {"the spring change", 1711846800, Win32::TimeZoneId::Daylight},      // 2024-03-31 01:00 UTC
        {"the autumn change", 1729990800, Win32::TimeZoneId::Standard},      // 2024-10-27 01:00 UTC
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithCurrentState(*cet, c.utcSeconds).id, c.expected) << c.when;

    const auto fixed = ParsePosixTimeZone("JST-9");
    ASSERT_TRUE(fixed);
    // A zone without daylight time comes back unchanged, its id still Unknown, even for an instant
    // in July.
    EXPECT_EQ(WithCurrentState(*fixed, 1721044800), *fixed);
}
