// The module's shutdown hooks: each registered once, run in the order of registration.
#include "shutdownhooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ShutdownHooks, RunOnceEachInTheirOrder)
{
    static std::vector<int> calls;
    calls.clear();
    RegisterShutdownHook([]() noexcept { calls.push_back(1); });
    ShutdownHook second = []() noexcept { calls.push_back(2); };
    RegisterShutdownHook(second);
    RegisterShutdownHook(second);
    RunShutdownHooks();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

} // namespace
