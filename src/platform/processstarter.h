// ProcessStarter: starts a command line as a program of its own (posix_spawn, no shell), does
// not wait for it, and reaps it when it ends so that no zombie remains. Starts are limited to
// kMaxRunsPerWindow in any kWindowMilliseconds; starts beyond that are skipped.
//
// The child gets the process's environment and working directory, the standard input, output
// and error, no other file descriptor, no blocked signal and default signal actions.
#pragma once

#include "runratelimiter.h"
#include "zmstring.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <sys/types.h>

class ProcessStarter {
public:
    using Clock = uint64_t (*)();
    static constexpr uint32_t kMaxRunsPerWindow = 5;
    static constexpr uint64_t kWindowMilliseconds = 60000;

    // The clock gives milliseconds that never go back (default: CLOCK_MONOTONIC).
    explicit ProcessStarter(Clock clock = nullptr, uint32_t maxRuns = kMaxRunsPerWindow,
                            uint64_t windowMilliseconds = kWindowMilliseconds);
    ~ProcessStarter();
    ProcessStarter(const ProcessStarter&) = delete;
    ProcessStarter& operator=(const ProcessStarter&) = delete;

    // 0 when the program was started (its id in `started`) or the start was skipped by the rate
    // limit; otherwise the errno value of the failure (EINVAL for a command line without a
    // program, E2BIG for one longer than kMaxCommandLineLength).
    uint32_t Start(const ZMString& commandLine, pid_t* started = nullptr);

    // Blocks until every program started here has ended and been reaped.
    void WaitUntilReaped();
    uint32_t SkippedStarts() const;

private:
    struct Children;

    Clock mClock;
    mutable std::mutex mLock;
    RunRateLimiter mLimiter;
    uint32_t mSkipped = 0;
    std::shared_ptr<Children> mChildren;
};
