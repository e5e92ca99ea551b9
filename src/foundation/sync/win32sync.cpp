// Waits on one or several objects. Each object guards its state with its own lock; a waiting
// thread registers a wait block with every object it waits for, and any state change pokes the
// registered blocks so that the waiter checks all its objects again under their locks.
#include "win32sync.h"

#include "threadid.h"
#include "win32error.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>

namespace Win32 {
namespace detail {

struct WaitBlock {
    std::mutex lock;
    std::condition_variable wake;
    bool poked = false;
};

class Waiter {
public:
    static bool WaitForAll(Sync* const* objects, size_t count, uint32_t milliseconds);

private:
    using Clock = std::chrono::steady_clock;

    // The state locks of the waited objects, always taken in address order so that two
    // combined waits never take them in opposite orders.
    class StateLocks {
    public:
        StateLocks(Sync* const* sorted, size_t count) : mSorted(sorted), mCount(count) { Lock(); }
        StateLocks(const StateLocks&) = delete;
        StateLocks& operator=(const StateLocks&) = delete;
        ~StateLocks() { if (mHeld) Unlock(); }

        void Lock()
        {
            for (size_t i = 0; i < mCount; ++i) mSorted[i]->mStateLock.lock();
            mHeld = true;
        }
        void Unlock()
        {
            for (size_t i = mCount; i-- > 0;) mSorted[i]->mStateLock.unlock();
            mHeld = false;
        }

    private:
        Sync* const* mSorted;
        size_t mCount;
        bool mHeld = false;
    };

    static void Validate(Sync* const* sorted, size_t count);
    static bool TryTakeAll(Sync* const* sorted, size_t count, uint32_t self);
    static void Register(Sync* const* sorted, size_t count, WaitBlock& block);
    static void Unregister(Sync* const* sorted, size_t count, WaitBlock& block);
    static void Sleep(WaitBlock& block, bool limited, Clock::time_point deadline);
};

void Waiter::Validate(Sync* const* sorted, size_t count)
{
    if (count == 0 || count > SyncVector::kMaxObjects || sorted[0] == nullptr) throw Exception(EINVAL);
    if (std::adjacent_find(sorted, sorted + count) != sorted + count) throw Exception(EINVAL);
}

bool Waiter::TryTakeAll(Sync* const* sorted, size_t count, uint32_t self)
{
    for (size_t i = 0; i < count; ++i)
        if (!sorted[i]->IsSignalledFor(self)) return false;
    // Every check comes before the first take, so a failing take leaves all objects as they were.
    for (size_t i = 0; i < count; ++i) sorted[i]->CheckTake(self);
    for (size_t i = 0; i < count; ++i) sorted[i]->Take(self);
    return true;
}

void Waiter::Register(Sync* const* sorted, size_t count, WaitBlock& block)
{
    {
        std::lock_guard<std::mutex> hold(block.lock);
        block.poked = false;
    }
    for (size_t i = 0; i < count; ++i) sorted[i]->mWaiters.push_back(&block);
}

void Waiter::Unregister(Sync* const* sorted, size_t count, WaitBlock& block)
{
    for (size_t i = 0; i < count; ++i) {
        auto& waiters = sorted[i]->mWaiters;
        waiters.erase(std::find(waiters.begin(), waiters.end(), &block));
    }
}

void Waiter::Sleep(WaitBlock& block, bool limited, Clock::time_point deadline)
{
    std::unique_lock<std::mutex> hold(block.lock);
    const auto poked = [&block] { return block.poked; };
    if (limited) block.wake.wait_until(hold, deadline, poked);
    else block.wake.wait(hold, poked);
}

bool Waiter::WaitForAll(Sync* const* objects, size_t count, uint32_t milliseconds)
{
    if (count > SyncVector::kMaxObjects) throw Exception(EINVAL);
    std::array<Sync*, SyncVector::kMaxObjects> sorted{};
    std::copy(objects, objects + count, sorted.begin());
    std::sort(sorted.begin(), sorted.begin() + count, std::less<Sync*>());
    Validate(sorted.data(), count);

    const uint32_t self = CurrentThreadId();
    const bool limited = milliseconds != kInfinite;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    WaitBlock block;
    StateLocks locks(sorted.data(), count);
    for (;;) {
        if (TryTakeAll(sorted.data(), count, self)) return true;
        if (limited && Clock::now() >= deadline) return false;
        // Registered before the locks go, so no change after this check can be missed.
        Register(sorted.data(), count, block);
        locks.Unlock();
        Sleep(block, limited, deadline);
        locks.Lock();
        Unregister(sorted.data(), count, block);
    }
}

} // namespace detail

Sync::~Sync() = default;

bool Sync::Wait(uint32_t milliseconds)
{
    Sync* self = this;
    return detail::Waiter::WaitForAll(&self, 1, milliseconds);
}

void Sync::WakeWaiters()
{
    for (detail::WaitBlock* block : mWaiters) {
        std::lock_guard<std::mutex> hold(block->lock);
        block->poked = true;
        block->wake.notify_one();
    }
}

void Sync::CheckTake(uint32_t) const {}

Event::Event(bool manualReset, bool initiallySignalled)
    : mManualReset(manualReset), mSignalled(initiallySignalled) {}

void Event::Set()
{
    std::lock_guard<std::mutex> hold(StateLock());
    mSignalled = true;
    WakeWaiters();
}

void Event::Reset()
{
    std::lock_guard<std::mutex> hold(StateLock());
    mSignalled = false;
}

bool Event::IsSignalledFor(uint32_t) const { return mSignalled; }

void Event::Take(uint32_t)
{
    if (!mManualReset) mSignalled = false;
}

namespace {
// Past this many nested holds a further acquisition fails rather than wrap the count.
constexpr uint32_t kMaxMutexHolds = 0x7FFFFFFFu;
} // namespace

void Mutex::ReleaseMutex()
{
    std::lock_guard<std::mutex> hold(StateLock());
    if (mOwner == 0 || mOwner != CurrentThreadId()) throw Exception(EPERM);
    if (--mHolds == 0) {
        mOwner = 0;
        WakeWaiters();
    }
}

void Mutex::ReleaseMutexNoThrow() noexcept
{
    try {
        ReleaseMutex();
    } catch (...) {
        // A release that cannot be made is already the caller's error; unwinding goes on.
    }
}

uint32_t Mutex::OwnerThreadId() const
{
    std::lock_guard<std::mutex> hold(StateLock());
    return mOwner;
}

bool Mutex::IsSignalledFor(uint32_t threadId) const { return mOwner == 0 || mOwner == threadId; }

void Mutex::CheckTake(uint32_t) const
{
    if (mHolds >= kMaxMutexHolds) throw Exception(EAGAIN);
}

void Mutex::Take(uint32_t threadId)
{
    mOwner = threadId;
    ++mHolds;
}

void SyncVector::Append(Sync* object) { mObjects.push_back(object); }

bool SyncVector::WaitAll(uint32_t milliseconds)
{
    return detail::Waiter::WaitForAll(mObjects.data(), mObjects.size(), milliseconds);
}

} // namespace Win32
