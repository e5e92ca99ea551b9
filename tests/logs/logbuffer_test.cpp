// XLTEQ::LogBuffer with recorders kept in memory: the operations without a recorder, one
// recorder per device and handle, the positions that outlive the log buffer, the save thread's
// wake-up, retries and restart, and the final save at shutdown.
#include "logtesting.h"

#include "exceptiontype.h"
#include "fakehostfixture.h"
#include "fileio.h"
#include "logbuffer.h"
#include "logposition.h"
#include "logpositionfile.h"
#include "pairtypes.h"
#include "scratchdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using logtesting::MemoryRecorder;
using XLTEQ::BufRecorder;
using XLTEQ::LogBuffer;

constexpr uint32_t kData = 0x2000;
constexpr uint32_t kDisabled = 0x3000;
constexpr uint32_t kEvent = 0x1000;
// Passes that would take a minute if the waits were not ended: nothing in these tests may wait
// for them.
const LogBufferSettings kSlowWaits{60000, 10000, 20000};
// Generous bounds for what must happen at once; a test that reaches them fails.
constexpr uint32_t kBound = 20000;

class LogBufferTest : public FakeHostTest {
protected:
    LogBufferTest()
    {
        tree = logtesting::MakeTree({{kData, 30, 537, "10u", 1}, {kDisabled, 30, 537, "10u", 0}, {kEvent, 31, 537, "5u", 0}});
        MemoryRecorder::failSaves = false;
    }
    std::unique_ptr<LogBuffer> Make(const LogBufferSettings& settings = kSlowWaits)
    {
        auto buffer = std::make_unique<LogBuffer>(ZMString(dir.Path().c_str()), settings);
        buffer->SetRecorderConstructor(&logtesting::ConstructMemoryRecorder);
        return buffer;
    }
    bool Append(LogBuffer& buffer, uint32_t device, uint32_t handle, uint32_t value)
    {
        return buffer.Append("KV6240", device, handle, *tree, new (&blob) UnsignedType(&blob, value), 0, 0, 1.5);
    }
    MemoryRecorder* Recorder(LogBuffer& buffer, uint32_t device, uint32_t handle)
    {
        return static_cast<MemoryRecorder*>(buffer.FindRecorder(MakeLogKey(device, handle)).get());
    }
    LogPositionEntries FileEntries() const
    {
        LogPositionEntries entries;
        EXPECT_EQ(DecodeLogPositionFile(ScratchDir::Read(dir.Path() + "/log_position.dat"), entries),
                  LogPositionOutcome::Ok);
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    ScratchDir dir;
    IRefPtr<TranslationTree> tree;
    RegisteredMemoryBlob blob{4096};
};

TEST_F(LogBufferTest, RegistersWithoutARecorder)
{
    auto buffer = Make();
    try {
        Append(*buffer, 7, 0x5000, 1);
        ADD_FAILURE() << "append without a recorder";
    } catch (const ZMXmsg& error) {
        EXPECT_STREQ(error.what(), "Unknown log register: KV6240.7.0x00005000");
    }
    auto* position = dynamic_cast<UnsignedType*>(buffer->GetLogPosition("KV6240", 7, kDisabled, *tree, &blob));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->AsUnsignedLong(), 0u);
    EXPECT_EQ(buffer->GetLastKnownPosition("KV6240", 7, kDisabled, *tree), 0);
    EXPECT_FALSE(buffer->ContainsAuxValue("KV6240", 7, kDisabled, *tree, 5));
    auto* logs = dynamic_cast<ExceptionType*>(
        buffer->GetLogs("KV6240", 7, kDisabled, *tree, *new (&blob) RangeType(&blob, 0, 10)));
    ASSERT_NE(logs, nullptr);
    EXPECT_EQ(dynamic_cast<const NumericType*>(logs->Code())->AsUnsignedLong(), 5u);
    EXPECT_STREQ(logs->Message()->ToString(0, 0, false).c_str(), "Not Available");
    buffer->SetLastKnownPosition("KV6240", 7, kDisabled, *tree, 9);
    buffer->Clear("KV6240", 7, kDisabled, *tree);
    // A register whose recorder is not enabled is never kept, and nothing was queued.
    EXPECT_EQ(buffer->RecorderCount(), 0u);
    buffer->Shutdown();
    EXPECT_FALSE(IsRegularFile(dir.Path() + "/log_position.dat"));
}

TEST_F(LogBufferTest, DevicesSharingAHandleGetTwoRecordersAndTwoPositions)
{
    auto buffer = Make();
    EXPECT_TRUE(Append(*buffer, 7, kData, 1));
    EXPECT_TRUE(Append(*buffer, 7, kData, 2));
    EXPECT_TRUE(Append(*buffer, 8, kData, 3));
    EXPECT_TRUE(Append(*buffer, 8, kEvent, 4));
    EXPECT_EQ(buffer->RecorderCount(), 3u);
    EXPECT_NE(Recorder(*buffer, 7, kData), Recorder(*buffer, 8, kData));
    buffer->Shutdown();
    EXPECT_EQ(FileEntries(), (LogPositionEntries{{MakeLogKey(7, kData), 2},
                                                 {MakeLogKey(8, kEvent), 1},
                                                 {MakeLogKey(8, kData), 1}}));
}

TEST_F(LogBufferTest, ShutdownSavesAtOnceAndPositionsOutliveTheBuffer)
{
    {
        auto buffer = Make();
        for (uint32_t v = 0; v < 3; ++v) Append(*buffer, 7, kData, v);
        buffer->SetLastKnownPosition("KV6240", 7, kData, *tree, 0x55);
        MemoryRecorder* recorder = Recorder(*buffer, 7, kData);
        // With waits of a minute, only Shutdown can have saved it by now.
        buffer->Shutdown();
        EXPECT_EQ(recorder->saves, 1);
        EXPECT_EQ(buffer->CompletedPasses(), 1u);
        EXPECT_EQ(recorder->HasUnsavedChanges(), false);
    }
    auto buffer = Make();
    auto* position = dynamic_cast<UnsignedType*>(buffer->GetLogPosition("KV6240", 7, kData, *tree, &blob));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->AsUnsignedLong(), 3u);
    // The numbering goes on from the saved position.
    Append(*buffer, 7, kData, 9);
    EXPECT_EQ(Recorder(*buffer, 7, kData)->NextRecordNumber(), 4u);
}

TEST_F(LogBufferTest, AChangeEndsTheSaveThreadsWaitAtOnce)
{
    // The event wait is a minute; only the change's signal can start this pass in time.
    auto buffer = Make({60000, 0, kBound});
    Append(*buffer, 7, kData, 1);
    ASSERT_TRUE(buffer->WaitForPasses(1, kBound));
    EXPECT_EQ(Recorder(*buffer, 7, kData)->saves, 1);
    EXPECT_EQ(FileEntries(), (LogPositionEntries{{MakeLogKey(7, kData), 1}}));
    // A second change makes a second pass; each recorder is saved once per pass.
    Append(*buffer, 7, kData, 2);
    ASSERT_TRUE(buffer->WaitForPasses(2, kBound));
    EXPECT_EQ(Recorder(*buffer, 7, kData)->saves, 2);
}

TEST_F(LogBufferTest, AFailedSaveIsReportedOnceAndRetriedUntilItWorks)
{
    // Short waits: retries do not signal the thread, they wait for the next round.
    auto buffer = Make({5, 0, kBound});
    MemoryRecorder::failSaves = true;
    Append(*buffer, 7, kData, 1);
    MemoryRecorder* recorder = Recorder(*buffer, 7, kData);
    ASSERT_TRUE(buffer->WaitForPasses(buffer->CompletedPasses() + 3, kBound));
    EXPECT_GE(recorder->saves, 2);
    size_t reports = 0;
    for (const auto& call : host.SystemLogCalls())
        reports += call.text.find("KV6240.7.0x00002000: Could not save the log recorder: disk on fire") != std::string::npos;
    EXPECT_EQ(reports, 1u);
    MemoryRecorder::failSaves = false;
    const int before = recorder->saves;
    ASSERT_TRUE(buffer->WaitForPasses(buffer->CompletedPasses() + 2, kBound));
    EXPECT_GT(recorder->saves, before);
    EXPECT_FALSE(recorder->HasUnsavedChanges());
    // Saved: no more retries.
    const int settled = recorder->saves;
    ASSERT_TRUE(buffer->WaitForPasses(buffer->CompletedPasses() + 2, kBound));
    EXPECT_EQ(recorder->saves, settled);
}

TEST_F(LogBufferTest, ChangesAfterShutdownStartTheThreadAgain)
{
    auto buffer = Make();
    Append(*buffer, 7, kData, 1);
    buffer->Shutdown();
    Append(*buffer, 7, kData, 2);
    buffer->Clear("KV6240", 7, kData, *tree);
    buffer->Shutdown();
    EXPECT_EQ(Recorder(*buffer, 7, kData)->saves, 2);
    EXPECT_EQ(FileEntries(), (LogPositionEntries{{MakeLogKey(7, kData), 2}}));
    // Nothing changed: another shutdown saves nothing and leaves the file alone.
    std::filesystem::remove(dir.Path() + "/log_position.dat");
    buffer->Shutdown();
    EXPECT_FALSE(IsRegularFile(dir.Path() + "/log_position.dat"));
}

TEST_F(LogBufferTest, CleanupSavesForgetsAndKeepsThePosition)
{
    auto buffer = Make();
    for (uint32_t v = 0; v < 4; ++v) Append(*buffer, 7, kData, v);
    IRefPtr<BufRecorder> held = buffer->FindRecorder(MakeLogKey(7, kData));
    buffer->CleanupRecorder(7, kData);
    buffer->CleanupRecorder(7, 0x4444);  // not there: nothing
    EXPECT_EQ(static_cast<MemoryRecorder&>(*held).saves, 1);
    EXPECT_EQ(buffer->RecorderCount(), 0u);
    EXPECT_EQ(buffer->Positions().GetPosition(MakeLogKey(7, kData)), 4u);
    buffer->Shutdown();
    EXPECT_EQ(FileEntries(), (LogPositionEntries{{MakeLogKey(7, kData), 4}}));
    // A save failure reaches the caller of the cleanup, and the recorder stays.
    Append(*buffer, 7, kData, 9);
    MemoryRecorder::failSaves = true;
    EXPECT_THROW(buffer->CleanupRecorder(7, kData), ZMXmsg);
    EXPECT_EQ(buffer->RecorderCount(), 1u);
    MemoryRecorder::failSaves = false;
}

} // namespace
