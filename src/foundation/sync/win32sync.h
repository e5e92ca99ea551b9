// The waitable objects of the Win32 layer, built on the standard library: the handle base, the
// waitable base with its single and combined waits, events, mutexes and the vector of waitable
// objects that is waited on as a whole.
#pragma once

#include "refbase.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Win32 {

// A wait with this time-out has no time limit.
constexpr uint32_t kInfinite = 0xFFFFFFFFu;

namespace detail {
struct WaitBlock;
class Waiter;
} // namespace detail

// The owner of one system object. The objects here exist from construction on (a construction
// that fails throws), so none is invalid.
class Handle : public RefBase {
public:
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    virtual bool IsInvalid() const { return false; }

protected:
    Handle() = default;
};

// An object that can be waited on. A wait is satisfied when the object is signalled for the
// waiting thread, and then takes what the object gives (a mutex's ownership, an auto-reset
// event's signal) at the same instant.
class Sync : public Handle {
public:
    ~Sync() override;

    // True when the object was signalled (a mutex: acquired) within `milliseconds` (kInfinite:
    // without limit), false on time-out.
    bool Wait(uint32_t milliseconds);

protected:
    Sync() = default;

    // Derived state is guarded by StateLock(); a change that may satisfy a waiter calls
    // WakeWaiters with the lock held. The three hooks below run with the lock held.
    std::mutex& StateLock() const { return mStateLock; }
    void WakeWaiters();

    virtual bool IsSignalledFor(uint32_t threadId) const = 0;
    // Raises Win32::Exception when a satisfied wait could not take the object.
    virtual void CheckTake(uint32_t threadId) const;
    virtual void Take(uint32_t threadId) = 0;

private:
    friend class detail::Waiter;

    mutable std::mutex mStateLock;
    std::vector<detail::WaitBlock*> mWaiters;
};

class Event : public Sync {
public:
    Event(bool manualReset, bool initiallySignalled);

    void Set();
    void Reset();

private:
    bool IsSignalledFor(uint32_t threadId) const override;
    void Take(uint32_t threadId) override;

    const bool mManualReset;
    bool mSignalled;
};

// A recursive mutex owned by the thread that acquired it (through Wait); only that thread may
// release it.
class Mutex : public Sync {
public:
    Mutex() = default;

    // Gives up one hold; raises Win32::Exception (EPERM) when the calling thread does not own
    // the mutex.
    void ReleaseMutex();
    // ReleaseMutex with every exception swallowed, for destructors and unwinding paths.
    void ReleaseMutexNoThrow() noexcept;

    // The id of the owning thread, 0 when the mutex is free.
    uint32_t OwnerThreadId() const;

private:
    bool IsSignalledFor(uint32_t threadId) const override;
    void CheckTake(uint32_t threadId) const override;
    void Take(uint32_t threadId) override;

    uint32_t mOwner = 0;
    uint32_t mHolds = 0;
};

// Non-owning pointers to waitable objects, waited on together.
class SyncVector {
public:
    // The most objects one combined wait accepts.
    static constexpr size_t kMaxObjects = 64;

    void Append(Sync* object);
    size_t entries() const { return mObjects.size(); }

    // Waits until every object is signalled at the same instant and takes them all (mutexes
    // become the caller's); false on time-out. An empty vector, a null entry, an object entered
    // twice or more than kMaxObjects objects raise Win32::Exception (EINVAL).
    bool WaitAll(uint32_t milliseconds = kInfinite);

private:
    std::vector<Sync*> mObjects;
};

} // namespace Win32
