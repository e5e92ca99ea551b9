// Trace lines, the elapsed-seconds clock and the critical-section guard.
#include "critsect.h"
#include "trace.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct CapturingTrace : Diagnostic::Trace {
    using Trace::Trace;
    void Emit(const ZMString& line) override { lines.push_back(line); }
    std::vector<ZMString> lines;
};

TEST(Trace, FormatJoinsPrefixSeparatorAndTextWithLineFeed)
{
    Diagnostic::Trace trace("LOGBUF");
    ZMString line;
    trace.Format(line, "saved", "LOGBUF");
    EXPECT_EQ(line, "LOGBUF: saved\n");
    trace.Format(line, "saved", "");
    EXPECT_EQ(line, "saved\n");
}

TEST(Trace, WriteEmitsOnlyOnceEnabled)
{
    CapturingTrace trace("MAP");
    trace.Write("MAP", "first");
    EXPECT_TRUE(trace.lines.empty());
    trace.enabled = true;
    trace.Write("MAP", "second");
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0], "MAP: second\n");
}

uint64_t gFakeMilliseconds = 0;
uint64_t FakeMilliseconds() { return gFakeMilliseconds; }

TEST(ElapsedClock, StartsAtZeroAndCountsSecondsWithoutWrapping)
{
    gFakeMilliseconds = 0xFFFFFF00u;
    ElapsedClock clock(&FakeMilliseconds);
    EXPECT_EQ(clock.Read(), 0.0);
    gFakeMilliseconds += 1500;
    EXPECT_DOUBLE_EQ(clock.Read(), 1.5);
    // Past 24.8 days (2^31 ms) a signed 32-bit difference would run backwards.
    gFakeMilliseconds += 30ull * 24 * 3600 * 1000;
    EXPECT_DOUBLE_EQ(clock.Read(), 1.5 + 30.0 * 24 * 3600);
}

TEST(ElapsedSeconds, IsMonotonic)
{
    const double first = ElapsedSeconds();
    EXPECT_GE(ElapsedSeconds(), first);
}

TEST(CriticalSectionDR, GuardIsRecursiveAndLeavesOnException)
{
    CriticalSectionDR section;
    try {
        CriticalSectionDR::Acquire outer(section);
        CriticalSectionDR::Acquire inner(section);
        throw 1;
    } catch (int) {
    }
    bool enteredElsewhere = false;
    std::thread other([&] {
        enteredElsewhere = section.TryEnter();
        if (enteredElsewhere) section.Leave();
    });
    other.join();
    EXPECT_TRUE(enteredElsewhere);
}

} // namespace
