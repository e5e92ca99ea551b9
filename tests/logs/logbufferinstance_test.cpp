// The process's log buffer: its directory under the host's base directory, and its final save
// through the module's shutdown hooks (what Terminate and the unload run). The instance lives
// for the process, so this is the only test that makes it.
#include "logtesting.h"

#include "fakehostfixture.h"
#include "logbuffer.h"
#include "logposition.h"
#include "scratchdir.h"
#include "shutdownhooks.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using LogBufferInstanceTest = FakeHostTest;

TEST_F(LogBufferInstanceTest, LivesUnderTheBaseDirectoryAndSavesAtShutdown)
{
    ScratchDir dir;
    host.baseDirectoryValue = dir.Path() + "/host";  // no separator at the end, and not there yet
    const ZMString expected((dir.Path() + "/host/translators/logs/").c_str());
    EXPECT_STREQ(XLTEQ::LogBuffer::GetLogDirectory().c_str(), expected.c_str());
    EXPECT_TRUE(std::filesystem::is_directory(expected.c_str()));

    XLTEQ::LogBuffer& buffer = XLTEQ::LogBuffer::GetInstance();
    EXPECT_EQ(&buffer, &XLTEQ::LogBuffer::GetInstance());
    EXPECT_STREQ(buffer.LogDirectory().c_str(), expected.c_str());
    // Waits of a minute: only the shutdown hook can save before the checks below.
    IRefPtr<TranslationTree> tree = logtesting::MakeTree({logtesting::kCrashLog});
    RegisteredMemoryBlob blob(1024);
    const XLTEQ::BufRecorder::ValueList values{new (&blob) UnsignedType(&blob, 1), new (&blob) UnsignedType(&blob, 2)};
    buffer.Append("KV6240", 7, logtesting::kCrashLog.registerHandle, *tree, 5.0, values, 0, 0);
    RunShutdownHooks();
    EXPECT_TRUE(std::filesystem::exists(std::string(expected.c_str()) + "KV6240.7/KV6240.7.0x00002000.teq"));
    XLTEQ::LogBuffer::LogPosition saved(expected);
    EXPECT_EQ(saved.GetPosition(MakeLogKey(7, logtesting::kCrashLog.registerHandle)), 1u);
}

} // namespace
