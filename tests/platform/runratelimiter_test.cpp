// The sliding window of the process-start limit, on a timeline.
#include "runratelimiter.h"

#include <gtest/gtest.h>

namespace {

// Passes times to RunRateLimiter by hand, so no test waits for a clock. Allow both asks and
// records: a granted run holds a place until its age reaches the window's length, and a refused
// run holds none. At 1005, for example, the runs at 10, 20 and 1000 fill all three places.
TEST(RunRateLimiter, AllowsAtMostTheRunsOfOneWindow)
{
    RunRateLimiter limiter(3, 1000);
    EXPECT_TRUE(limiter.Allow(0));
    EXPECT_TRUE(limiter.Allow(10));
    EXPECT_TRUE(limiter.Allow(20));
    EXPECT_FALSE(limiter.Allow(30));
    EXPECT_FALSE(limiter.Allow(999));
    EXPECT_TRUE(limiter.Allow(1000)); // the run at 0 left the window
    EXPECT_FALSE(limiter.Allow(1005));
    EXPECT_TRUE(limiter.Allow(1010));
    EXPECT_TRUE(limiter.Allow(1020));
    EXPECT_FALSE(limiter.Allow(1021));
}

TEST(RunRateLimiter, RefusedRunsDoNotCount)
{
    RunRateLimiter limiter(1, 100);
    EXPECT_TRUE(limiter.Allow(0));
    for (uint64_t t = 1; t < 100; ++t) EXPECT_FALSE(limiter.Allow(t));
    EXPECT_TRUE(limiter.Allow(100));
}

TEST(RunRateLimiter, ClockGoingBackAllowsNothingNew)
{
    RunRateLimiter limiter(1, 100);
    EXPECT_TRUE(limiter.Allow(500));
    // The run at 500 still holds the only place.
    EXPECT_FALSE(limiter.Allow(10));
}

TEST(RunRateLimiter, ZeroRunsAllowsNothing)
{
    RunRateLimiter limiter(0, 100);
    EXPECT_FALSE(limiter.Allow(0));
    EXPECT_FALSE(limiter.Allow(1000000));
}

} // namespace
