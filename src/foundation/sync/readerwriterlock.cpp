// ReaderWriterLock on one atomic state word, a table of holds per thread, and a guard mutex with
// two condition variables for writers.
//
// A thread's first shared hold adds itself to the reader count of the state word and, finding
// no writer bit there, is in; its last release takes itself off again. Nested holds only change
// the thread's own table. Everything a writer does (its count and the writer bit, the owner,
// waiters) happens under the guard, and a wait for a condition gives the guard up and takes it
// back together with the condition, so writers examine conditions and counts as one. A reader
// that meets the writer bit takes its count back under the guard and waits there; the last
// reader to leave while the bit is set wakes the waiting writers under the guard, so the wake-up
// cannot fall between a writer's look at the count and its wait.
#include "readerwriterlock.h"

#include "threadid.h"
#include "win32error.h"
#include "zmxmsg.h"

#include <cerrno>
#include <limits>

namespace {
constexpr int32_t kMaxHolds = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinHolds = std::numeric_limits<int32_t>::min();

void AddHold(int32_t& count)
{
    if (count == kMaxHolds) throw Win32::Exception(EAGAIN);
    ++count;
}

struct HoldEntry {
    const void* lock = nullptr;
    int32_t shared = 0;
    int32_t exclusive = 0;
};

// The locks the calling thread holds, each with the thread's counts; an entry lives exactly as
// long as the thread holds its lock. A thread holds few locks at once, the one it took last
// usually first to go: the table is searched from its newest entry, and a handful of entries
// live in the thread's own storage. Beyond them the table moves to the heap until the thread
// holds no lock again. Constant-initialised and trivially destroyed, so it serves locks taken in
// any destructor at the thread's end.
class ThreadHoldTable {
public:
    HoldEntry* Find(const void* lock)
    {
        HoldEntry* entries = Entries();
        for (uint32_t i = mCount; i-- > 0;)
            if (entries[i].lock == lock) return &entries[i];
        return nullptr;
    }
    // Throws std::bad_alloc, adding nothing, when a larger table cannot be had.
    HoldEntry& Add(const void* lock, int32_t shared, int32_t exclusive)
    {
        if (mCount == Capacity()) Grow();
        HoldEntry& entry = Entries()[mCount++];
        entry = HoldEntry{lock, shared, exclusive};
        return entry;
    }
    // The entry must be one of this table's; it is invalid afterwards.
    void Remove(HoldEntry& entry)
    {
        entry = Entries()[--mCount];
        if (mCount == 0 && mHeap) {
            delete[] mHeap;
            mHeap = nullptr;
            mHeapCapacity = 0;
        }
    }

private:
    static constexpr uint32_t kInline = 8;

    HoldEntry* Entries() { return mHeap ? mHeap : mInline; }
    uint32_t Capacity() const { return mHeap ? mHeapCapacity : kInline; }
    void Grow()
    {
        const uint32_t capacity = Capacity() * 2;
        auto* bigger = new HoldEntry[capacity];
        const HoldEntry* entries = Entries();
        for (uint32_t i = 0; i < mCount; ++i) bigger[i] = entries[i];
        delete[] mHeap;
        mHeap = bigger;
        mHeapCapacity = capacity;
    }

    HoldEntry mInline[kInline] = {};
    HoldEntry* mHeap = nullptr;
    uint32_t mHeapCapacity = 0;
    uint32_t mCount = 0;
};

constinit thread_local ThreadHoldTable tHolds;
} // namespace

void ReaderWriterLock::LeaveAsReader()
{
    const uint32_t before = mState.fetch_sub(1, std::memory_order_release);
    if ((before & kWriters) == 0 || (before & kReaderMask) != 1) return;
    std::lock_guard<std::mutex> hold(mGuard);
    if (mWaitingWriters != 0) mWriterMayEnter.notify_all();
}

// Waiters are counted under the guard before they wait, so a wake-up is skipped only when
// nobody can miss it.
void ReaderWriterLock::UncountReaderGuarded()
{
    const uint32_t before = mState.fetch_sub(1, std::memory_order_release);
    if ((before & kReaderMask) == 1 && mWaitingWriters != 0) mWriterMayEnter.notify_all();
}

void ReaderWriterLock::CountWriter()
{
    if (mWriterThreads++ == 0) mState.fetch_or(kWriters, std::memory_order_acq_rel);
}

void ReaderWriterLock::UncountWriter()
{
    if (--mWriterThreads != 0) return;
    mState.fetch_and(kReaderMask, std::memory_order_release);
    if (mWaitingReaders != 0) mNoWriters.notify_all();
}

bool ReaderWriterLock::AcquireShared()
{
    ThreadHoldTable& holds = tHolds;
    if (HoldEntry* entry = holds.Find(this)) {
        AddHold(entry->shared);
        return true;
    }
    // Entered before anything is counted, so a failed insertion leaves the lock as it was.
    HoldEntry& entry = holds.Add(this, 1, 0);
    if (mState.fetch_add(1, std::memory_order_acquire) & kWriters) {
        try {
            AcquireSharedPastWriters();
        } catch (...) {
            holds.Remove(entry);
            throw;
        }
    }
    return true;
}

// This thread has counted itself as a reader and found a writer holding or awaiting the lock.
void ReaderWriterLock::AcquireSharedPastWriters()
{
    std::unique_lock<std::mutex> hold(mGuard);
    // The writers may have left meanwhile; then the count stands and the thread is in.
    if (mWriterThreads == 0) return;
    UncountReaderGuarded();
    ++mWaitingReaders;
    mNoWriters.wait(hold, [this] { return mWriterThreads == 0; });
    --mWaitingReaders;
    // The writer bit is clear and only changes under the guard: the count is good at once.
    mState.fetch_add(1, std::memory_order_acquire);
}

bool ReaderWriterLock::ReleaseShared()
{
    ThreadHoldTable& holds = tHolds;
    HoldEntry* entry = holds.Find(this);
    if (!entry) return true;
    if (entry->shared > kMinHolds) --entry->shared;
    if (entry->shared > 0 || entry->exclusive > 0) return true;
    // Without an exclusive hold the thread was counted as a reader.
    holds.Remove(*entry);
    LeaveAsReader();
    return true;
}

bool ReaderWriterLock::AcquireExclusive()
{
    const uint32_t self = Win32::CurrentThreadId();
    ThreadHoldTable& holds = tHolds;
    HoldEntry* entry = holds.Find(this);
    if (!entry) {
        HoldEntry& added = holds.Add(this, 0, 1);
        try {
            AcquireAsNewWriter(self);
        } catch (...) {
            holds.Remove(added);
            throw;
        }
        return true;
    }
    if (entry->exclusive > 0) {
        AddHold(entry->exclusive);
        return true;
    }
    return Upgrade(entry->exclusive, self);
}

bool ReaderWriterLock::Upgrade(int32_t& exclusiveHolds, uint32_t self)
{
    std::unique_lock<std::mutex> hold(mGuard);
    // This thread holds no exclusive hold, so an owner is another thread in its own upgrade:
    // waiting for it would deadlock, as it waits for this reader to leave.
    if (mWriterOwner != 0) return false;
    mWriterOwner = self;
    // The writer bit first, so that new readers are held back from here on.
    CountWriter();
    UncountReaderGuarded();
    if (Readers() != 0) {
        ++mWaitingWriters;
        mWriterMayEnter.wait(hold, [this] { return Readers() == 0; });
        --mWaitingWriters;
    }
    ++exclusiveHolds;
    return true;
}

void ReaderWriterLock::AcquireAsNewWriter(uint32_t self)
{
    std::unique_lock<std::mutex> hold(mGuard);
    // Counted before the wait, so that new readers are held back while this writer waits.
    CountWriter();
    const auto mayEnter = [this] { return Readers() == 0 && mWriterOwner == 0; };
    if (!mayEnter()) {
        ++mWaitingWriters;
        mWriterMayEnter.wait(hold, mayEnter);
        --mWaitingWriters;
    }
    mWriterOwner = self;
}

bool ReaderWriterLock::ReleaseExclusive()
{
    ThreadHoldTable& holds = tHolds;
    HoldEntry* entry = holds.Find(this);
    if (!entry) return true;
    if (entry->exclusive <= 0) throw Win32::Exception(EPERM);
    if (--entry->exclusive > 0) return true;
    const bool staysReader = entry->shared > 0;
    {
        std::lock_guard<std::mutex> hold(mGuard);
        mWriterOwner = 0;
        if (mWaitingWriters != 0) mWriterMayEnter.notify_all();
        // Downgrade: the shared holds remain, counted before the writer bit can clear.
        if (staysReader) mState.fetch_add(1, std::memory_order_relaxed);
        UncountWriter();
    }
    if (!staysReader) holds.Remove(*entry);
    return true;
}

ReaderWriterLock::State ReaderWriterLock::Snapshot() const
{
    std::lock_guard<std::mutex> hold(mGuard);
    const int32_t readers = Readers();
    // The owner is the one thread in the lock that is not counted as a reader.
    const size_t inLock = static_cast<size_t>(readers) + (mWriterOwner != 0 ? 1 : 0);
    return State{readers, mWriterThreads, inLock, mWriterOwner, mWaitingReaders, mWaitingWriters};
}

ReaderWriterLock::Holds ReaderWriterLock::HoldsOfCurrentThread() const
{
    const HoldEntry* entry = tHolds.Find(this);
    return entry ? Holds{entry->shared, entry->exclusive} : Holds{};
}

ReaderWriterLock::SharedGuard::SharedGuard(ReaderWriterLock* lock) : mLock(NonNull(lock))
{
    mLock->AcquireShared();
}

ReaderWriterLock::SharedGuard::~SharedGuard()
{
    try {
        mLock->ReleaseShared();
    } catch (...) {
        // A guard's release cannot be refused; only a system failure lands here.
    }
}

ReaderWriterLock::ExclusiveGuard::ExclusiveGuard(ReaderWriterLock* lock) : mLock(NonNull(lock))
{
    if (!mLock->AcquireExclusive()) throw Win32::Exception(EDEADLK);
}

ReaderWriterLock::ExclusiveGuard::~ExclusiveGuard()
{
    try {
        mLock->ReleaseExclusive();
    } catch (...) {
        // As for the shared guard: the guard holds what it releases.
    }
}
