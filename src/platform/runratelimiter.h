// RunRateLimiter: at most a number of runs in any window of time, on a caller's clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class RunRateLimiter {
public:
    // maxRuns 0 allows nothing.
    RunRateLimiter(uint32_t maxRuns, uint64_t windowMilliseconds);

    // True (and the run counted) when fewer than maxRuns runs were allowed in the window before
    // `nowMilliseconds`. The clock must not go back; a time before the last run counts as the
    // same instant.
    bool Allow(uint64_t nowMilliseconds);

private:
    std::vector<uint64_t> mRuns; // the last allowed runs, oldest at mOldest once full
    size_t mOldest = 0;
    uint32_t mMaxRuns;
    uint64_t mWindow;
};
