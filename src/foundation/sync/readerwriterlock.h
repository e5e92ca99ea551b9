// ReaderWriterLock: many threads share it, one holds it exclusively. Recursive per thread in
// both modes; a reader may upgrade to writer, a writer may take and keep shared holds, and
// waiting writers hold back new readers.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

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

    // The whole lock's counts, for diagnostics and tests.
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
    struct Record {
        uint32_t threadId;
        Holds holds;
    };

    Record* Find(uint32_t threadId);
    void Remove(Record* record);
    void CountReader();
    void UncountReader();
    void CountWriter();
    void UncountWriter();
    void GiveUpWriterOwnership();
    void AcquireAsNewReader(std::unique_lock<std::mutex>& hold, uint32_t self);
    bool Upgrade(std::unique_lock<std::mutex>& hold, Record* record, uint32_t self);
    void AcquireAsNewWriter(std::unique_lock<std::mutex>& hold, uint32_t self);

    // Every field below is guarded by mGuard.
    mutable std::mutex mGuard;
    std::condition_variable mNoWriters;     // writerThreads has dropped to 0
    std::condition_variable mWriterMayEnter; // readerThreads has dropped to 0 or the owner left
    // Few threads hold one lock at once, so a short array searched in order is the table.
    std::vector<Record> mThreads;
    int32_t mReaderThreads = 0;
    int32_t mWriterThreads = 0;
    uint32_t mWriterOwner = 0;
    int32_t mWaitingReaders = 0;
    int32_t mWaitingWriters = 0;
};
