// The event-log writer over the fake platform's event log, and the symbolic texts of errors.
#include "fakehostfixture.h"

#include "eventlogwriter.h"
#include "modulestreams.h"
#include "w32xmsg.h"

#include <cerrno>

namespace {

struct ErrorTextCase {
    uint32_t code;
    const char* text;
};

class W32XmsgTest : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(W32XmsgTest, NamesTheErrorSymbolically)
{
    // The static function and an error object built from the same code must agree, so callers may
    // use either for the same text.
    EXPECT_EQ(W32Xmsg::ErrorText(GetParam().code), GetParam().text);
    const W32Xmsg error(GetParam().code);
    EXPECT_EQ(error.Message(), GetParam().text);
    EXPECT_EQ(error.Code(), GetParam().code);
}

// A known code gives its symbol, two dashes and the system's description, and 0 has a text of its
// own. An unlisted code falls back to its decimal value, printed unsigned: 0xFFFFFFFF must read
// 4294967295, not -1.
INSTANTIATE_TEST_SUITE_P(Codes, W32XmsgTest,
                         ::testing::Values(ErrorTextCase{0, "0--Success"},
                                           ErrorTextCase{ENOENT, "ENOENT--No such file or directory"},
                                           ErrorTextCase{EACCES, "EACCES--Permission denied"},
                                           ErrorTextCase{ECONNRESET, "ECONNRESET--Connection reset by peer"},
                                           ErrorTextCase{99999, "WIN32 error code not found: 99999"},
                                           ErrorTextCase{0xFFFFFFFFu, "WIN32 error code not found: 4294967295"}));

using EventLogWriterTest = FakeHostTest;

TEST_F(EventLogWriterTest, ReportsOneEventUnderTheDefaultSourceOnTheLocalComputer)
{
    DefaultLogSourceName();
    {
        // The inner block ends the writer's life before the checks, because the close counted at
        // the end comes from its destructor.
        ZMEventLogWriter writer{ZMString()};
        writer.Report(kEventTypeWarning, {"first", "second"});
    }
    const auto events = platform->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].server, "");
    EXPECT_EQ(events[0].source, "ZMTTranslator");
    EXPECT_EQ(events[0].type, kEventTypeWarning);
    EXPECT_EQ(events[0].eventId, 1000u);
    EXPECT_EQ(events[0].category, 0u);
    EXPECT_EQ(events[0].strings, (std::vector<ZMString>{"first", "second"}));
    EXPECT_EQ(platform->Closes(), 1);
}

TEST_F(EventLogWriterTest, FailedRegistrationWithACodeRaisesW32Xmsg)
{
    platform->openFails = true;
    platform->openError = EACCES;
    try {
        ZMEventLogWriter writer{ZMString()};
        // FAIL records the failure and returns from the test, so the handler below cannot swallow
        // a constructor that wrongly succeeds.
        FAIL() << "constructed";
    } catch (const W32Xmsg& error) {
        EXPECT_EQ(error.Code(), static_cast<uint32_t>(EACCES));
        EXPECT_EQ(error.Message(), "EACCES--Permission denied");
    }
}

TEST_F(EventLogWriterTest, FailedRegistrationWithoutACodeRaisesOnlyAtTheReport)
{
    platform->openFails = true;
    platform->openError = 0;
    // With error 0 there is no code to raise, so construction must succeed here; a throw on this
    // line would fail the test, as only the report is expected to throw.
    ZMEventLogWriter writer{ZMString()};
    EXPECT_THROW(writer.Report(kEventTypeError, {"x"}), W32Xmsg);
}

TEST_F(EventLogWriterTest, FailedReportRaisesW32Xmsg)
{
    platform->reportError = ENOSPC;
    ZMEventLogWriter writer{ZMString()};
    try {
        writer.Report(kEventTypeError, {"x"});
        FAIL() << "reported";
    } catch (const W32Xmsg& error) {
        EXPECT_EQ(error.Message(), "ENOSPC--No space left on device");
    }
}

TEST_F(EventLogWriterTest, FailedDeregistrationWritesALineToTheModulesStandardError)
{
    AttachModuleLogStream();
    platform->closeFails = true;
    {
        // The message is written by the destructor, so the writer has to die between attaching and
        // detaching the stream. Without the block it would outlive the detachment and the log text
        // would stay empty.
        ZMEventLogWriter writer{ZMString()};
    }
    DetachModuleLogStream();
    EXPECT_EQ(host.AllLogText(), "ZMEventLogWriter::~ZMEventLogWriter -- Error Deregistering event source.\n");
}

} // namespace
