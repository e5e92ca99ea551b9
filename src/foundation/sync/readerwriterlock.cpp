// ReaderWriterLock on one guard mutex and two condition variables. The guard is held for every
// look at the counts; a wait for a condition gives it up and takes it back together with the
// condition, so conditions and counts are always examined as one.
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
} // namespace

ReaderWriterLock::Record* ReaderWriterLock::Find(uint32_t threadId)
{
    for (Record& record : mThreads)
        if (record.threadId == threadId) return &record;
    return nullptr;
}

void ReaderWriterLock::Remove(Record* record)
{
    *record = mThreads.back();
    mThreads.pop_back();
}

void ReaderWriterLock::CountReader() { ++mReaderThreads; }

// Waiters are counted under the guard before they wait, so a wake-up is skipped only when
// nobody can miss it.
void ReaderWriterLock::UncountReader()
{
    if (--mReaderThreads == 0 && mWaitingWriters != 0) mWriterMayEnter.notify_all();
}

void ReaderWriterLock::CountWriter() { ++mWriterThreads; }

void ReaderWriterLock::UncountWriter()
{
    if (--mWriterThreads == 0 && mWaitingReaders != 0) mNoWriters.notify_all();
}

void ReaderWriterLock::GiveUpWriterOwnership()
{
    mWriterOwner = 0;
    if (mWaitingWriters != 0) mWriterMayEnter.notify_all();
}

bool ReaderWriterLock::AcquireShared()
{
    const uint32_t self = Win32::CurrentThreadId();
    std::unique_lock<std::mutex> hold(mGuard);
    if (Record* record = Find(self)) AddHold(record->holds.shared);
    else AcquireAsNewReader(hold, self);
    return true;
}

void ReaderWriterLock::AcquireAsNewReader(std::unique_lock<std::mutex>& hold, uint32_t self)
{
    if (mWriterThreads != 0) {
        ++mWaitingReaders;
        mNoWriters.wait(hold, [this] { return mWriterThreads == 0; });
        --mWaitingReaders;
    }
    // Nothing is counted yet, so a failed insertion leaves the lock as it was.
    mThreads.push_back(Record{self, Holds{1, 0}});
    CountReader();
}

bool ReaderWriterLock::ReleaseShared()
{
    const uint32_t self = Win32::CurrentThreadId();
    std::lock_guard<std::mutex> hold(mGuard);
    Record* record = Find(self);
    if (!record) return true;
    if (record->holds.shared > kMinHolds) --record->holds.shared;
    if (record->holds.shared <= 0 && record->holds.exclusive <= 0) {
        UncountReader();
        Remove(record);
    }
    return true;
}

bool ReaderWriterLock::AcquireExclusive()
{
    const uint32_t self = Win32::CurrentThreadId();
    std::unique_lock<std::mutex> hold(mGuard);
    Record* record = Find(self);
    if (!record) {
        AcquireAsNewWriter(hold, self);
        return true;
    }
    if (record->holds.exclusive > 0) {
        AddHold(record->holds.exclusive);
        return true;
    }
    return Upgrade(hold, record, self);
}

bool ReaderWriterLock::Upgrade(std::unique_lock<std::mutex>& hold, Record* record, uint32_t self)
{
    // This thread holds no exclusive hold, so an owner is another thread in its own upgrade:
    // waiting for it would deadlock, as it waits for this reader to leave.
    if (mWriterOwner != 0) return false;
    mWriterOwner = self;
    UncountReader();
    CountWriter();
    if (mReaderThreads != 0) {
        ++mWaitingWriters;
        mWriterMayEnter.wait(hold, [this] { return mReaderThreads == 0; });
        --mWaitingWriters;
        // Other threads' records moved while the guard was given up.
        record = Find(self);
    }
    ++record->holds.exclusive;
    return true;
}

void ReaderWriterLock::AcquireAsNewWriter(std::unique_lock<std::mutex>& hold, uint32_t self)
{
    // Counted before the wait, so that new readers are held back while this writer waits.
    CountWriter();
    const auto mayEnter = [this] { return mReaderThreads == 0 && mWriterOwner == 0; };
    if (!mayEnter()) {
        ++mWaitingWriters;
        mWriterMayEnter.wait(hold, mayEnter);
        --mWaitingWriters;
    }
    try {
        mThreads.push_back(Record{self, Holds{0, 1}});
    } catch (...) {
        UncountWriter();
        throw;
    }
    mWriterOwner = self;
}

bool ReaderWriterLock::ReleaseExclusive()
{
    const uint32_t self = Win32::CurrentThreadId();
    std::lock_guard<std::mutex> hold(mGuard);
    Record* record = Find(self);
    if (!record) return true;
    if (record->holds.exclusive <= 0) throw Win32::Exception(EPERM);
    if (--record->holds.exclusive > 0) return true;
    GiveUpWriterOwnership();
    UncountWriter();
    if (record->holds.shared > 0) CountReader(); // downgrade: the shared holds remain
    else Remove(record);
    return true;
}

ReaderWriterLock::State ReaderWriterLock::Snapshot() const
{
    std::lock_guard<std::mutex> hold(mGuard);
    return State{mReaderThreads, mWriterThreads, mThreads.size(), mWriterOwner, mWaitingReaders, mWaitingWriters};
}

ReaderWriterLock::Holds ReaderWriterLock::HoldsOfCurrentThread() const
{
    const uint32_t self = Win32::CurrentThreadId();
    std::lock_guard<std::mutex> hold(mGuard);
    for (const Record& record : mThreads)
        if (record.threadId == self) return record.holds;
    return Holds{};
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
