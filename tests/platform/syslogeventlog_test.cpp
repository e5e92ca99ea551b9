// The event log as syslog messages: the message text, the priorities, the local-only rule.
#include "syslogeventlog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <syslog.h>

namespace {

// Sends events through SyslogEventLog into a recording function instead of the real syslog, and
// checks text, priority and the choice of server. Opening a source either yields an object to
// report through or leaves it empty with an error number. The recorded messages are shared by the
// tests, so the fixture clears them at the start. Tables of cases cover the priorities and the
// server names.
struct SentMessage {
    int priority;
    std::string text;
};
// Global because the sink is a plain function without room for a context.
std::vector<SentMessage> gSent;

void RecordingSink(int priority, const char* message) { gSent.push_back({priority, message}); }

class SyslogEventLogTest : public ::testing::Test {
protected:
    SyslogEventLogTest() { gSent.clear(); }
    SyslogEventLog log{&RecordingSink};
};

TEST_F(SyslogEventLogTest, ReportsTheEventIdInTheMessage)
{
    std::unique_ptr<EventSource> source;
    // Starts at 99 so that the 0 checked below must have been written by Open.
    uint32_t error = 99;
    log.Open("", "ZMTTranslator", "host1", source, error);
    ASSERT_TRUE(source);
    EXPECT_EQ(error, 0u);
    // Type 1 becomes LOG_ERR, and 1000 is the event id that appears in the text.
    EXPECT_TRUE(source->Report(1, 0, 1000, {"METER7: Class not registered"}, error));
    EXPECT_TRUE(source->Close());
    ASSERT_EQ(gSent.size(), 1u);
    EXPECT_EQ(gSent[0].priority, LOG_USER | LOG_ERR);
    EXPECT_EQ(gSent[0].text, "ZMTTranslator: event 1000: METER7: Class not registered");
}

struct PriorityCase {
    uint16_t type;
    int priority;
};

class EventPriorityTest : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(EventPriorityTest, TypeGivesThePriority) { EXPECT_EQ(EventPriority(GetParam().type), GetParam().priority); }

// Type 0 has no severity of its own here and is sent as information, like type 4.
INSTANTIATE_TEST_SUITE_P(Types, EventPriorityTest,
                         ::testing::Values(PriorityCase{1, LOG_USER | LOG_ERR}, PriorityCase{2, LOG_USER | LOG_WARNING},
                                           PriorityCase{4, LOG_USER | LOG_INFO}, PriorityCase{0, LOG_USER | LOG_INFO}));

TEST(FormatEventMessage, JoinsStringsCutsLongTextsAndHidesNulBytes)
{
    // An empty source name drops its colon as well.
    EXPECT_EQ(FormatEventMessage("", 1000, {"a", "b"}), "event 1000: a b");
    // Without strings the text ends at the colon, with no blank after it.
    EXPECT_EQ(FormatEventMessage("s", 7, {}), "s: event 7:");
    const std::string message = FormatEventMessage("s", 1000, {ZMString(std::string(10000, 'x'))});
    // The limit covers the whole message, prefix included.
    EXPECT_EQ(message.size(), kMaxEventMessageLength);
    // The length 3 keeps the zero byte in the string. It turns into a blank, since a C string
    // given to the sink would end there.
    EXPECT_EQ(FormatEventMessage("s", 1, {ZMString(std::string("a\0b", 3))}), "s: event 1: a b");
}

struct ServerCase {
    const char* server;
    bool local;
};

class EventServerTest : public ::testing::TestWithParam<ServerCase> {};

TEST_P(EventServerTest, OnlyTheLocalComputerHasTheEventLog)
{
    SyslogEventLog log(&RecordingSink);
    std::unique_ptr<EventSource> source;
    uint32_t error = 0;
    // The local name is "Host1" while a case asks for "host1", so letter case must not matter.
    log.Open(GetParam().server, "s", "Host1", source, error);
    EXPECT_EQ(static_cast<bool>(source), GetParam().local);
    // A foreign server is reported as not supported, and the source stays empty.
    EXPECT_EQ(error, GetParam().local ? 0u : static_cast<uint32_t>(ENOTSUP));
}

INSTANTIATE_TEST_SUITE_P(Servers, EventServerTest,
                         ::testing::Values(ServerCase{"", true}, ServerCase{"localhost", true},
                                           ServerCase{"LOCALHOST", true}, ServerCase{"host1", true},
                                           ServerCase{"elsewhere", false}));

} // namespace
