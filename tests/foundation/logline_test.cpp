// The message text formatting, the level names of severities and the line of the system log.
#include "fakehostfixture.h"

#include "logline.h"
#include "slmessage.h"

#include <ctime>

namespace {

struct LevelCase {
    uint16_t severity;
    const char* name;
};

class SeverityLevelNameTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SeverityLevelNameTest, NamesTheBandOfTheSeverity)
{
    EXPECT_STREQ(SeverityLevelName(GetParam().severity), GetParam().name);
    // Each name is padded to ten characters so that the fields after it line up; "INFO:" carries
    // five blanks, "CRITICAL: " one.
    EXPECT_EQ(std::string(SeverityLevelName(GetParam().severity)).size(), 10u);
}

// The rows take both ends of each band: 0 to 5, 6 to 25, 26 to 127, 128 to 254, and 255 up to the
// largest 16-bit value.
INSTANTIATE_TEST_SUITE_P(Bands, SeverityLevelNameTest,
                         ::testing::Values(LevelCase{0, "DIAG:     "}, LevelCase{5, "DIAG:     "},
                                           LevelCase{6, "INFO:     "}, LevelCase{25, "INFO:     "},
                                           LevelCase{26, "WARNING:  "}, LevelCase{127, "WARNING:  "},
                                           LevelCase{128, "ERROR:    "}, LevelCase{254, "ERROR:    "},
                                           LevelCase{255, "CRITICAL: "}, LevelCase{65535, "CRITICAL: "}));

TEST(FormatMessageText, CutsLongTextsAt1998Characters)
{
    const std::string long5000(5000, 'x');
    const SLMessage message("%s", long5000.c_str());
    EXPECT_EQ(message.Text().length(), kMaxMessageTextLength);
    // The limit is compared with the literal 1998 here, so changing the constant alone breaks the
    // test. The cut keeps the beginning of the text.
    EXPECT_EQ(message.Text().view(), std::string_view(long5000).substr(0, 1998));
}

TEST(FormatMessageText, FormsTheTextAndTheDestination)
{
    const SLMessage both("%s #%d", "meter", 7);
    EXPECT_EQ(both.Text(), "meter #7");
    EXPECT_EQ(both.DestinationCode(), SLMessage::kLogStreamAndComponent);
    // The format pads with zeros to five characters with one decimal. 2.25 is exact in binary, so
    // the tie rounds to the even digit and gives 002.2, not 002.3.
    const SLMessage streamOnly(StreamOnly, "%05.1f", 2.25);
    EXPECT_EQ(streamOnly.Text(), "002.2");
    EXPECT_EQ(streamOnly.DestinationCode(), SLMessage::kLogStreamOnly);
}

using LogLineTest = FakeHostTest;

TEST_F(LogLineTest, LineHoldsLevelMachineDetailDateTimeAndText)
{
    // Saturday 14 March 2026, 13:05:09.250 UTC, shown in UTC on the 12-hour clock.
    const MSecTime time(1773493509.25);
    EXPECT_EQ(FormatLogLine("started", 191, "KV6240", "init", time),
              "[ERROR:     KV6240 init 03/14/2026 01:05:09.250 PM started]\n");
    // Empty fields keep their separators: after "DIAG:" come the five padding blanks of the name
    // and three separators, eight blanks in all, and the blank before the empty text remains.
    EXPECT_EQ(FormatLogLine("", 5, "", "", time), "[DIAG:        03/14/2026 01:05:09.250 PM ]\n");
}

TEST_F(LogLineTest, LineFollowsTheRegionalSettings)
{
    IntlSettings settings;
    settings.iTime = 1;
    settings.iDate = 2;
    settings.sDate = "-";
    InitIntlSettings(settings);
    EXPECT_EQ(FormatLogLine("t", 63, "M", "D", MSecTime(1773493509.25)),
              "[WARNING:   M D 2026-03-14 13:05:09.250 t]\n");
}

TEST_F(LogLineTest, WriteLogLineWritesTheWholeLineAndFlushes)
{
    WriteLogLine("text", 6, "M", "D", MSecTime(1773493509.0));
    EXPECT_EQ(stream.str(), "[INFO:      M D 03/14/2026 01:05:09.000 PM text]\n");
}

TEST_F(LogLineTest, TimeStampIsTheUtcWallClockWhateverTheLocalZone)
{
    // A zone two hours east with daylight time: the stamp still counts UTC seconds.
    SetTimeZoneSource([] {
        LocalTimeZone zone;
        // The bias is in minutes, with local time plus bias giving UTC. If it leaked into the
        // stamp, the value would be 7200 seconds off and miss the bounds below.
        zone.information.bias = -120;
        return std::optional<LocalTimeZone>(zone);
    });
    const double before = static_cast<double>(std::time(nullptr));
    const MSecTime now;
    // std::time drops the fraction of a second, so one second is added: a stamp of 100.7 taken
    // while both calls return 100 must still lie within the upper bound of 101.
    const double after = static_cast<double>(std::time(nullptr)) + 1.0;
    EXPECT_GE(now.seconds, before);
    EXPECT_LE(now.seconds, after);
}

} // namespace
