// Helpers of the thread and lock tests: a thread object with a function as its body, and a
// bounded wait for a condition that another thread brings about.
#pragma once

#include "win32thread.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

namespace threadtesting {

// Spins until `condition` holds; false after 10 s, so that a broken lock fails the test
// instead of hanging it.
template <class Condition>
bool EventuallyTrue(Condition condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::yield();
    }
    return true;
}

// Runs `body` once started; waits for it before its fields go, as every subclass must.
class FunctionThread : public Win32::Thread {
public:
    explicit FunctionThread(std::function<uint32_t()> body, bool start = true) : mBody(std::move(body))
    {
        if (start) Start();
    }
    ~FunctionThread() override
    {
        if (Started()) Wait(Win32::kInfinite);
    }

private:
    uint32_t Run() override { return mBody(); }

    std::function<uint32_t()> mBody;
};

} // namespace threadtesting
