// WriteSystemLog against the fake host: the stream line, the component call, the default source
// name, and every fallback when the component, the stream or the event log fails.
#include "fakehostfixture.h"

#include "eventlogwriter.h"
#include "hostcomponents.h"

#include <regex>

namespace {

// "[level machine detail mm/dd/yyyy hh:mm:ss.fff AM text]" with the default regional settings.
struct ParsedLine {
    std::string level, machine, detail, text;
};

std::optional<ParsedLine> ParseLine(const std::string& line)
{
    static const std::regex form(R"(^\[(.{10}) (\S*) (\S*) \d\d/\d\d/\d{4} \d\d:\d\d:\d\d\.\d{3} [AP]M (.*)\]$)");
    std::smatch match;
    if (!std::regex_match(line, match, form)) return std::nullopt;
    return ParsedLine{match[1], match[2], match[3], match[4]};
}

uint32_t Write(const SLMessage& message, uint16_t severity, const char* machine = "METER7",
               const char* source = "", const char* detail = "poll")
{
    return WriteSystemLog(message, severity, machine, 102, source, detail);
}

using SystemLogTest = FakeHostTest;

TEST_F(SystemLogTest, WritesOneBracketedLineAndCallsTheComponent)
{
    EXPECT_EQ(Write(SLMessage("value %d out of range", 42), 63), 0u);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    const auto line = ParseLine(lines[0]);
    ASSERT_TRUE(line) << lines[0];
    EXPECT_EQ(line->level, "WARNING:  ");
    EXPECT_EQ(line->machine, "METER7");
    EXPECT_EQ(line->detail, "poll");
    EXPECT_EQ(line->text, "value 42 out of range");

    const auto calls = host.SystemLogCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].severity, 63);
    EXPECT_EQ(calls[0].machine, "METER7");
    EXPECT_EQ(calls[0].code, 102);
    EXPECT_EQ(calls[0].text, "value 42 out of range");
    EXPECT_EQ(calls[0].source, "ZMTTranslator"); // the default source name loses its first "."
    EXPECT_EQ(calls[0].detail, "poll");
    EXPECT_TRUE(platform->Events().empty());
}

TEST_F(SystemLogTest, LineBreaksTabsBackspacesAndBarsBecomeBlanks)
{
    Write(SLMessage("a\nb|c\td\be\rf"), 63);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(ParseLine(lines[0])->text, "a b c d e f");
    EXPECT_EQ(host.SystemLogCalls().at(0).text, "a b c d e f");
}

TEST_F(SystemLogTest, StreamOnlyMessagesNeverCallTheComponent)
{
    EXPECT_EQ(Write(SLMessage(StreamOnly, "note"), 5), 0u);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(host.SystemLogCalls().empty());
}

TEST_F(SystemLogTest, WithoutStreamAStreamOnlyMessageWritesNothing)
{
    SetSystemLogStream(nullptr);
    EXPECT_EQ(Write(SLMessage(StreamOnly, "note"), 5), 0u);
    EXPECT_TRUE(stream.str().empty());
    EXPECT_TRUE(host.SystemLogCalls().empty());
    EXPECT_TRUE(platform->Events().empty());
}

TEST_F(SystemLogTest, AGivenSourceIsPassedInsteadOfTheDefault)
{
    Write(SLMessage("x"), 63, "M", "modbus");
    EXPECT_EQ(host.SystemLogCalls().at(0).source, "modbus");
}

TEST_F(SystemLogTest, DefaultSourceNameIsFetchedOnceAndKept)
{
    Write(SLMessage("one"), 63);
    Write(SLMessage("two"), 63);
    EXPECT_EQ(host.SettingsCalls(), 1);
    EXPECT_EQ(CurrentDefaultLogSourceName(), "ZMTTranslator");
}

struct SourceNameCase {
    const char* fromHost;
    const char* kept;
};

class DefaultSourceNameTest : public FakeHostTest, public ::testing::WithParamInterface<SourceNameCase> {};

TEST_P(DefaultSourceNameTest, LosesOnlyTheFirstDotOfALongerName)
{
    host.logSourceName = GetParam().fromHost;
    DefaultLogSourceName();
    EXPECT_EQ(CurrentDefaultLogSourceName(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Names, DefaultSourceNameTest,
                         ::testing::Values(SourceNameCase{"ZMT.Translator", "ZMTTranslator"},
                                           SourceNameCase{"a.b.c", "ab.c"}, SourceNameCase{".", "."},
                                           SourceNameCase{".x", "x"}, SourceNameCase{"plain", "plain"}));

TEST_F(SystemLogTest, FailingOrAbsentSettingsGiveUnknown)
{
    host.settings.status = static_cast<int32_t>(kStatusFail);
    DefaultLogSourceName();
    EXPECT_EQ(CurrentDefaultLogSourceName(), "Unknown");

    host.settings.present = false;
    host.Register();
    DefaultLogSourceName();
    EXPECT_EQ(CurrentDefaultLogSourceName(), "Unknown");
}

TEST_F(SystemLogTest, AnEmptySourceNameIsFetchedAgainAtTheNextMessage)
{
    host.logSourceName = "";
    Write(SLMessage("one"), 63);
    host.logSourceName = "Later";
    Write(SLMessage("two"), 63);
    EXPECT_EQ(host.SettingsCalls(), 2);
    EXPECT_EQ(host.SystemLogCalls().at(1).source, "Later");
}

TEST_F(SystemLogTest, MissingComponentIsReportedToTheEventLogAtTheFirstMessageOnly)
{
    host.systemLog.present = false;
    host.Register();
    EXPECT_EQ(Write(SLMessage("first"), 63), kStatusClassNotRegistered);
    EXPECT_EQ(Write(SLMessage("second"), 63), kStatusClassNotRegistered);

    const auto events = platform->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, kEventTypeWarning);
    EXPECT_EQ(events[0].eventId, 1000u);
    EXPECT_EQ(events[0].category, 0u);
    EXPECT_EQ(events[0].source, "ZMTTranslator");
    EXPECT_EQ(events[0].server, "");
    ASSERT_EQ(events[0].strings.size(), 1u);
    EXPECT_EQ(events[0].strings[0], "METER7: Class not registered");

    // Each message: its own line, then the hook's line.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(ParseLine(lines[0])->text, "first");
    const auto hookLine = ParseLine(lines[1]);
    ASSERT_TRUE(hookLine) << lines[1];
    EXPECT_EQ(hookLine->level, "ERROR:    ");
    EXPECT_EQ(hookLine->machine, "METER7");
    EXPECT_EQ(hookLine->detail, "");
    EXPECT_EQ(hookLine->text, "Unable to write to the System Log. Reason: Class not registered");
    EXPECT_EQ(ParseLine(lines[3])->text, "Unable to write to the System Log. Reason: Class not registered");
}

TEST_F(SystemLogTest, CriticalFailureIsAnErrorEventWithThePrefix)
{
    host.systemLog.status = static_cast<int32_t>(kStatusFail);
    host.systemLog.errorText = "disk full";
    EXPECT_EQ(Write(SLMessage("boom"), 255), kStatusFail);
    const auto events = platform->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, kEventTypeError);
    EXPECT_EQ(events[0].strings.at(0), "CRITICAL ERROR: METER7: disk full");
}

struct EventTypeCase {
    uint16_t severity;
    uint16_t type;
    const char* prefix;
};

class EventTypeTest : public FakeHostTest, public ::testing::WithParamInterface<EventTypeCase> {};

TEST_P(EventTypeTest, SeverityChoosesTheEventTypeAndPrefix)
{
    host.systemLog.present = false;
    host.Register();
    Write(SLMessage("x"), GetParam().severity);
    const auto events = platform->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, GetParam().type);
    EXPECT_EQ(events[0].strings.at(0).str(), std::string(GetParam().prefix) + "METER7: Class not registered");
}

INSTANTIATE_TEST_SUITE_P(Severities, EventTypeTest,
                         ::testing::Values(EventTypeCase{0, 2, ""}, EventTypeCase{127, 2, ""},
                                           EventTypeCase{128, 1, ""}, EventTypeCase{254, 1, ""},
                                           EventTypeCase{255, 1, "CRITICAL ERROR: "},
                                           EventTypeCase{65535, 1, "CRITICAL ERROR: "}));

TEST_F(SystemLogTest, OnceTheComponentWorkedEveryLaterFailureReachesTheEventLog)
{
    Write(SLMessage("works"), 63);
    host.systemLog.status = static_cast<int32_t>(kStatusFail);
    host.systemLog.withText = false;
    Write(SLMessage("fails"), 63);
    Write(SLMessage("fails again"), 63);
    const auto events = platform->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].strings.at(0), "METER7: Unspecified error");
}

TEST_F(SystemLogTest, FailingStreamSkipsTheComponentAndIsReported)
{
    stream.setstate(std::ios_base::badbit);
    EXPECT_EQ(Write(SLMessage("lost"), 63), kStatusFail);
    EXPECT_TRUE(host.SystemLogCalls().empty());
    const auto events = platform->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].strings.at(0), "METER7: Failed to write to the systemlog");
    // The stream is usable again for the next line: the hook's line already got through.
    EXPECT_EQ(ParseLine(Lines().at(0))->text, "Unable to write to the System Log. Reason: Failed to write to the systemlog");
}

TEST_F(SystemLogTest, FailureHookIsNotReenteredWhenItsOwnLineFails)
{
    // Every local-time conversion fails, so every line fails, the hook's line too.
    host.timeZone.status = static_cast<int32_t>(kStatusFail);
    host.timeZone.errorText = "no zone";
    EXPECT_EQ(Write(SLMessage("x"), 63), kStatusFail);
    EXPECT_TRUE(stream.str().empty());
    EXPECT_TRUE(host.SystemLogCalls().empty());
    // The message's failure and the hook's failure, both at the first write; nothing more.
    const auto events = platform->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].strings.at(0), "METER7: no zone");
    // The hook's line comes back to the hook on a later message again.
    EXPECT_EQ(Write(SLMessage("y"), 63), kStatusFail);
    EXPECT_EQ(host.TimeZoneCalls(), 4);
}

TEST_F(SystemLogTest, EventLogFailuresAreSwallowed)
{
    host.systemLog.present = false;
    host.Register();
    platform->openFails = true;
    platform->openError = EACCES;
    EXPECT_EQ(Write(SLMessage("x"), 63), kStatusClassNotRegistered);
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_FALSE(WriteEventLog(kEventTypeError, "text"));
}

TEST_F(SystemLogTest, CriticalMessageStartsTheNotifyCommandUnchanged)
{
    setenv(kSyslogNotifyVariable, "/opt/page \"on call\" --now", 1);
    Write(SLMessage("x"), 254);
    EXPECT_TRUE(platform->Starts().empty());
    Write(SLMessage("x"), 255);
    const auto starts = platform->Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], "/opt/page \"on call\" --now");
    EXPECT_TRUE(platform->Events().empty());
}

TEST_F(SystemLogTest, NotifyCommandThatCannotStartIsAnErrorEvent)
{
    setenv(kSyslogNotifyVariable, "/no/such/program", 1);
    platform->startError = ENOENT;
    Write(SLMessage("x"), 255);
    const auto events = platform->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, kEventTypeError);
    EXPECT_EQ(events[0].strings.at(0), "Unable to spawn '/no/such/program'. Reason: No such file or directory");
}

TEST_F(SystemLogTest, ComputerNameComesFromThePlatform)
{
    EXPECT_EQ(GetComputerNameString(), "FAKEPC");
    platform->computerName = ZMString(std::string(600, 'n'));
    EXPECT_EQ(GetComputerNameString().length(), 511u);
}

TEST(SystemLogWithoutPlatform, ComputerNameIsEmptyAndEventsFail)
{
    SetPlatformServices(nullptr);
    EXPECT_EQ(GetComputerNameString(), "");
    EXPECT_FALSE(WriteEventLog(kEventTypeError, "text"));
}

} // namespace
