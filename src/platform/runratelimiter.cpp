// The sliding-window rate limit of process starts.
#include "runratelimiter.h"

// Keeps the times of the last allowed runs in a ring, so that a new run is judged against the
// oldest of them alone.
RunRateLimiter::RunRateLimiter(uint32_t maxRuns, uint64_t windowMilliseconds)
    : mMaxRuns(maxRuns), mWindow(windowMilliseconds)
{
    mRuns.reserve(maxRuns);
}

bool RunRateLimiter::Allow(uint64_t nowMilliseconds)
{
    if (mMaxRuns == 0) return false;
    if (mRuns.size() < mMaxRuns) {
        mRuns.push_back(nowMilliseconds);
        return true;
    }
    const uint64_t oldest = mRuns[mOldest];
    // The first test keeps the unsigned subtraction from wrapping; with a window of 60000, a run
    // allowed at 0 gives up its slot at exactly 60000.
    if (nowMilliseconds < oldest || nowMilliseconds - oldest < mWindow) return false;
    mRuns[mOldest] = nowMilliseconds;
    mOldest = (mOldest + 1) % mRuns.size();
    return true;
}
