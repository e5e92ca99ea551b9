// Appends from eight threads to a hundred data-log recorders while the save thread writes their
// files: every record is numbered once, the positions saved are the recorders' own, and a new
// log buffer over the same directory reads every recorder back.
#include "logtesting.h"

#include "logbuffer.h"
#include "logposition.h"
#include "nuvstrucarray.h"
#include "pairtypes.h"
#include "scratchdir.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using XLTEQ::LogBuffer;

// Writer threads share one buffer and one tree, and each visits every recorder once per round, so
// appends to the same recorder compete with each other and with saving. After the threads are
// joined and the buffer is shut down, the checks go from the live recorders to the saved positions
// and then to records read through a second buffer.
TEST(LogBufferConcurrency, AppendsFromEightThreadsWhileTheSaveThreadRuns)
{
    constexpr uint32_t kRecorders = 100;
    constexpr uint32_t kThreads = 8;
    constexpr uint32_t kRounds = 12;
    std::vector<logtesting::LogSpec> logs;
    for (uint32_t i = 0; i < kRecorders; ++i) logs.push_back({0x2000 + 4 * i, 30, 537, "50u", 1});
    IRefPtr<TranslationTree> tree = logtesting::MakeTree(logs);
    ScratchDir dir;
    LogBuffer buffer(ZMString(dir.Path().c_str()), LogBufferSettings{1, 0, 60000});

    std::vector<std::thread> threads;
    for (uint32_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (uint32_t round = 0; round < kRounds; ++round) {
                RegisteredMemoryBlob blob(1 << 14);
                for (uint32_t i = 0; i < kRecorders; ++i) {
                    // The stride gives each thread its own starting point: thread 0 begins at
                    // index 0, thread 7 at 91, and the modulo wraps it round to the rest.
                    const uint32_t handle = logs[(i + t * 13) % kRecorders].registerHandle;
                    const XLTEQ::BufRecorder::ValueList values{new (&blob) UnsignedType(&blob, round),
                                                               new (&blob) UnsignedType(&blob, t)};
                    buffer.Append("KV6240", 7, handle, *tree, round, values, t + 1, 1);
                    // True in rounds 0 and 8 only, so position updates mix with the appends.
                    if (round % 8 == 0) buffer.SetLastKnownPosition("KV6240", 7, handle, *tree, round);
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    // Comes after the joins, so no append can follow the final save and leave changes behind.
    buffer.Shutdown();

    ASSERT_EQ(buffer.RecorderCount(), kRecorders);
    EXPECT_GE(buffer.CompletedPasses(), 1u);
    LogBuffer::LogPosition reloaded(buffer.LogDirectory());
    for (const auto& spec : logs) {
        IRefPtr<XLTEQ::BufRecorder> recorder = buffer.FindRecorder(MakeLogKey(7, spec.registerHandle));
        ASSERT_TRUE(recorder);
        CriticalSectionDR::Acquire hold(recorder->Lock());
        // 8 threads times 12 rounds gives 96; a lost or doubly numbered append would show here.
        EXPECT_EQ(recorder->NextRecordNumber(), kThreads * kRounds);
        EXPECT_FALSE(recorder->HasUnsavedChanges());
        EXPECT_EQ(reloaded.GetPosition(recorder->Key()), kThreads * kRounds);
    }
    LogBuffer restored(buffer.LogDirectory(), LogBufferSettings{60000, 10000, 1000});
    for (const auto& spec : logs) {
        RegisteredMemoryBlob blob(1 << 16);
        auto* records = dynamic_cast<NUVStrucArray<LogRecordType>*>(restored.GetLogs(
            "KV6240", 7, spec.registerHandle, *tree, *new (&blob) RangeType(&blob, 0, kThreads * kRounds)));
        ASSERT_NE(records, nullptr);
        // The ring holds the last 50 records; a read returns at most 30.
        ASSERT_EQ(records->Count(), 30);
        // Numbers run from 0 to 95, so the oldest one still held is 96 - 50 = 46, although the
        // range asked for starts at 0.
        EXPECT_EQ(static_cast<LogRecordType*>(records->At(0))->RecordNumber(), kThreads * kRounds - 50);
    }
}

} // namespace
