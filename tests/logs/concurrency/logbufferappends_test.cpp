// Appends from eight threads to a hundred recorders while the save thread saves them: every
// record is numbered once, and the positions saved are the recorders' own.
#include "logtesting.h"

#include "logbuffer.h"
#include "logposition.h"
#include "scratchdir.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using logtesting::MemoryRecorder;
using XLTEQ::LogBuffer;

TEST(LogBufferConcurrency, AppendsFromEightThreadsWhileTheSaveThreadRuns)
{
    constexpr uint32_t kRecorders = 100;
    constexpr uint32_t kThreads = 8;
    constexpr uint32_t kRounds = 40;
    std::vector<logtesting::LogSpec> logs;
    for (uint32_t i = 0; i < kRecorders; ++i) logs.push_back({0x2000 + 4 * i, 30, 537, "50u", 1});
    IRefPtr<TranslationTree> tree = logtesting::MakeTree(logs);
    ScratchDir dir;
    LogBuffer buffer(ZMString(dir.Path().c_str()), LogBufferSettings{1, 0, 20000});
    buffer.SetRecorderConstructor(&logtesting::ConstructMemoryRecorder);

    std::vector<std::thread> threads;
    for (uint32_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            RegisteredMemoryBlob blob(1 << 16);
            for (uint32_t round = 0; round < kRounds; ++round) {
                for (uint32_t i = 0; i < kRecorders; ++i) {
                    const uint32_t handle = logs[(i + t * 13) % kRecorders].registerHandle;
                    buffer.Append("KV6240", 7, handle, *tree, new (&blob) UnsignedType(&blob, round), t, 1, round);
                    if (round % 8 == 0) buffer.SetLastKnownPosition("KV6240", 7, handle, *tree, round);
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    buffer.Shutdown();

    ASSERT_EQ(buffer.RecorderCount(), kRecorders);
    EXPECT_GE(buffer.CompletedPasses(), 1u);
    LogBuffer::LogPosition reloaded(buffer.LogDirectory());
    for (const auto& spec : logs) {
        IRefPtr<XLTEQ::BufRecorder> recorder = buffer.FindRecorder(MakeLogKey(7, spec.registerHandle));
        ASSERT_TRUE(recorder);
        CriticalSectionDR::Acquire hold(recorder->Lock());
        EXPECT_EQ(recorder->NextRecordNumber(), kThreads * kRounds);
        EXPECT_FALSE(recorder->HasUnsavedChanges());
        EXPECT_EQ(reloaded.GetPosition(recorder->Key()), kThreads * kRounds);
    }
}

} // namespace
