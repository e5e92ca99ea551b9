// Attaching and detaching the module log stream: the module's standard streams and the system
// log reach the host's log writer only while attached.
#include "fakehostfixture.h"

#include "hostcomponents.h"
#include "modulestreams.h"

namespace {

// Compares what is written to the module's standard streams and to the system log with the text
// the fake host collected. Each test attaches for itself, and the destructor detaches afterwards,
// so the streams, which outlive a test object, do not stay attached for the next test.
class ModuleStreamsTest : public FakeHostTest {
protected:
    ~ModuleStreamsTest() override { DetachModuleLogStream(); }
};

TEST_F(ModuleStreamsTest, AttachedStreamsReachTheHostsLogWriter)
{
    AttachModuleLogStream();
    ModuleStandardError() << "diagnostic\n" << std::flush;
    ModuleStandardOutput() << "output" << std::flush;
    EXPECT_EQ(host.AllLogText(), "diagnostic\noutput");

    WriteSystemLog(SLMessage("to the host"), 63, "M", 102, "", "d");
    const std::string line = host.AllLogText().substr(std::string("diagnostic\noutput").size());
    // Only the two ends of the line are compared, so whatever stands between the prefix and the
    // text may vary; 14 is the length of " to the host]" with its newline.
    EXPECT_EQ(line.rfind("[WARNING:   M d ", 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - 14), " to the host]\n");
    EXPECT_TRUE(stream.str().empty()); // the fixture's stream was replaced by the log stream
}

TEST_F(ModuleStreamsTest, DetachSendsTheRestAndThenDiscards)
{
    AttachModuleLogStream();
    // There is no flush here, so the detach itself has to deliver the text.
    ModuleStandardError() << "pending";
    DetachModuleLogStream();
    EXPECT_EQ(host.AllLogText(), "pending");

    ModuleStandardError() << "dropped" << std::flush;
    EXPECT_EQ(WriteSystemLog(SLMessage(StreamOnly, "dropped"), 5, "M", 100, "", ""), 0u);
    EXPECT_EQ(host.AllLogText(), "pending");
    EXPECT_TRUE(ModuleStandardError().good());
}

TEST_F(ModuleStreamsTest, AttachInstallsTheFailureHook)
{
    // Clearing the hook first means the message expected below can only come from a hook that the
    // attach installed.
    SetSystemLogFailureHook(nullptr);
    AttachModuleLogStream();
    host.systemLog.status = static_cast<int32_t>(kStatusFail);
    host.systemLog.errorText = "busy";
    WriteSystemLog(SLMessage("x"), 63, "M", 102, "", "");
    EXPECT_NE(host.AllLogText().find("Unable to write to the System Log. Reason: busy]"), std::string::npos);
}

TEST_F(ModuleStreamsTest, FailedAttachChangesNothing)
{
    host.logWriter.present = false;
    host.Register();
    EXPECT_THROW(AttachModuleLogStream(), ZMXmsg);
    // The fixture's stream still receives the record, so the throw came before any stream was
    // replaced.
    WriteSystemLog(SLMessage(StreamOnly, "still here"), 5, "M", 100, "", "");
    EXPECT_NE(stream.str().find("still here"), std::string::npos);
}

} // namespace
