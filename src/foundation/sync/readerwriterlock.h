// ReaderWriterLock: many threads share it, one holds it exclusively. Recursive per thread in
// both modes; a reader may upgrade to writer, a writer may take and keep shared holds, and
// waiting writers hold back new readers. Readers that meet no writer touch one atomic word and
// their own thread's table of holds; the guard mutex and the conditions serve writers.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

class ReaderWriterLock {
public:
    ReaderWriterLock() = default;
    ReaderWriterLock(const ReaderWriterLock&) = delete;
    ReaderWriterLock& operator=(const ReaderWriterLock&) = delete;
    // The lock must not be held.
    ~ReaderWriterLock() = default;

    // A thread's first shared hold waits while any writer holds or awaits the lock; a nested one
    // (the thread already holds the lock in either mode) never waits. Always true.
    bool AcquireShared();
    // Always true; a thread that holds nothing changes nothing. A thread that holds the lock only
    // exclusively lowers its shared count below 0 and keeps its record until its exclusive
    // hold goes.
    bool ReleaseShared();
    // A new writer waits until no other thread holds the lock. A reader upgrades: false at once
    // (holds unchanged) when another thread owns the lock exclusively (another upgrade under
    // way); otherwise it waits until the other reader threads have left.
    bool AcquireExclusive();
    // Always true; the last exclusive hold of a thread that still has shared holds leaves it a
    // reader. Raises Win32::Exception (EPERM), changing nothing, when the thread is in the lock
    // without an exclusive hold.
    bool ReleaseExclusive();

    // Holds the lock shared for the life of the enclosing block.
    class SharedGuard {
    public:
        explicit SharedGuard(ReaderWriterLock* lock);
        SharedGuard(const SharedGuard&) = delete;
        SharedGuard& operator=(const SharedGuard&) = delete;
        ~SharedGuard();

    private:
        ReaderWriterLock* mLock;
    };

    // Holds the lock exclusively for the life of the enclosing block. An upgrade that
    // AcquireExclusive refuses raises Win32::Exception (EDEADLK) from the constructor: the
    // thread keeps only its shared holds and must give them up before another try.
    class ExclusiveGuard {
    public:
        explicit ExclusiveGuard(ReaderWriterLock* lock);
        ExclusiveGuard(const ExclusiveGuard&) = delete;
        ExclusiveGuard& operator=(const ExclusiveGuard&) = delete;
        ~ExclusiveGuard();

    private:
        ReaderWriterLock* mLock;
    };

    // The whole lock's counts, for diagnostics and tests. Readers come and go without the guard,
    // so readerThreads (and threadsInLock) may include a new reader just turning back to wait for
    // a writer.
    struct State {
        int32_t readerThreads = 0;   // threads holding the lock shared only
        int32_t writerThreads = 0;   // threads holding the lock exclusively or waiting to
        size_t threadsInLock = 0;    // threads with any hold
        uint32_t writerOwner = 0;    // thread id of the exclusive owner, 0 when none
        int32_t waitingReaders = 0;  // first shared holds that wait
        int32_t waitingWriters = 0;  // exclusive holds (new or upgrades) that wait
    };
    State Snapshot() const;

    // The calling thread's counts.
    struct Holds {
        int32_t shared = 0;
        int32_t exclusive = 0;
    };
    Holds HoldsOfCurrentThread() const;

private:
    // The number of reader threads, and whether any writer holds or awaits the lock.
    static constexpr uint32_t kWriters = 0x80000000u;
    static constexpr uint32_t kReaderMask = ~kWriters;

    int32_t Readers() const { return static_cast<int32_t>(mState.load(std::memory_order_acquire) & kReaderMask); }
    void AcquireSharedPastWriters();
    void LeaveAsReader();
    void UncountReaderGuarded();
    void CountWriter();
    void UncountWriter();
    void AcquireAsNewWriter(uint32_t self);
    bool Upgrade(int32_t& exclusiveHolds, uint32_t self);

    // Reader threads (those holding the lock shared only) in kReaderMask, kWriters while
    // mWriterThreads is not 0. A new reader counts itself here without the guard; the writer bit
    // changes only under the guard.
    std::atomic<uint32_t> mState{0};
    // Every field below is guarded by mGuard.
    mutable std::mutex mGuard;
    std::condition_variable mNoWriters;      // writerThreads has dropped to 0
    std::condition_variable mWriterMayEnter; // the reader count has dropped to 0 or the owner left
    int32_t mWriterThreads = 0;
    uint32_t mWriterOwner = 0;
    int32_t mWaitingReaders = 0;
    int32_t mWaitingWriters = 0;
};
