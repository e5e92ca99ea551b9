// ReaderWriterLock: recursion, upgrade, downgrade, writer preference, the guards, and a stress
// run of readers, writers, upgraders and downgraders that checks mutual exclusion.
#include "readerwriterlock.h"
#include "threadtesting.h"
#include "win32error.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

namespace {

using threadtesting::EventuallyTrue;

// Exercises one lock per test, first through scripted sequences and then under load. The lock's
// state is read through Snapshot, which covers the whole lock, and HoldsOfCurrentThread, which
// covers only the caller. Tests with several threads wait until the snapshot shows a thread queued
// before taking the next step, so their order does not rest on timing. Most scripted tests end by
// checking that the lock is empty again, which exposes a hold or count left behind.
class ReaderWriterLockTest : public ::testing::Test {
protected:
    void ExpectEmpty()
    {
        const ReaderWriterLock::State state = lock.Snapshot();
        EXPECT_EQ(state.readerThreads, 0);
        EXPECT_EQ(state.writerThreads, 0);
        EXPECT_EQ(state.threadsInLock, 0u);
        EXPECT_EQ(state.writerOwner, 0u);
    }
    // Looks at the calling thread's holds, so it must run on the thread that took them.
    void ExpectHolds(int32_t shared, int32_t exclusive)
    {
        const ReaderWriterLock::Holds holds = lock.HoldsOfCurrentThread();
        EXPECT_EQ(holds.shared, shared);
        EXPECT_EQ(holds.exclusive, exclusive);
    }

    ReaderWriterLock lock;
};

TEST_F(ReaderWriterLockTest, LoneReaderUpgradesDowngradesAndLeavesTheLockEmpty)
{
    ASSERT_TRUE(lock.AcquireShared());
    ASSERT_TRUE(lock.AcquireShared());
    // The count is of threads, not holds: two shared holds of one thread make one reader.
    EXPECT_EQ(lock.Snapshot().readerThreads, 1);
    ASSERT_TRUE(lock.AcquireExclusive());
    // The upgrade keeps both shared holds but moves the thread from the readers to the writers.
    // That is why two shared releases are still due after the exclusive one.
    ExpectHolds(2, 1);
    EXPECT_EQ(lock.Snapshot().readerThreads, 0);
    EXPECT_EQ(lock.Snapshot().writerThreads, 1);
    ASSERT_TRUE(lock.ReleaseExclusive());
    EXPECT_EQ(lock.Snapshot().readerThreads, 1) << "the thread is a reader again";
    EXPECT_EQ(lock.Snapshot().writerThreads, 0);
    EXPECT_TRUE(lock.ReleaseShared());
    EXPECT_TRUE(lock.ReleaseShared());
    ExpectEmpty();
}

TEST_F(ReaderWriterLockTest, WriterTakesSharedHoldsAtOnceAndKeepsThemAfterItsExclusiveHold)
{
    ASSERT_TRUE(lock.AcquireExclusive());
    ASSERT_TRUE(lock.AcquireExclusive());
    ASSERT_TRUE(lock.AcquireShared());
    ASSERT_TRUE(lock.ReleaseExclusive());
    ExpectHolds(1, 1);
    ASSERT_TRUE(lock.ReleaseExclusive());
    ExpectHolds(1, 0);
    EXPECT_EQ(lock.Snapshot().readerThreads, 1);
    EXPECT_EQ(lock.Snapshot().writerOwner, 0u);
    // Another thread may now read beside this one.
    std::thread other([this] {
        lock.AcquireShared();
        lock.ReleaseShared();
    });
    // The join returns only if the other thread was let in; a lock still held exclusively would
    // make the test hang here.
    other.join();
    lock.ReleaseShared();
    ExpectEmpty();
}

TEST_F(ReaderWriterLockTest, ReleasesByAThreadWithoutHoldsChangeNothing)
{
    ASSERT_TRUE(lock.AcquireShared());
    std::thread stranger([this] {
        // A thread with no holds gets true from both releases, and the reader count must not drop
        // on its account. A thread that does hold the lock shared is treated differently: its
        // exclusive release raises EPERM.
        EXPECT_TRUE(lock.ReleaseShared());
        EXPECT_TRUE(lock.ReleaseExclusive());
    });
    stranger.join();
    EXPECT_EQ(lock.Snapshot().readerThreads, 1);
    ExpectHolds(1, 0);
    lock.ReleaseShared();
    ExpectEmpty();
}

TEST_F(ReaderWriterLockTest, ReleaseExclusiveByAReaderRaisesAndChangesNothing)
{
    ASSERT_TRUE(lock.AcquireShared());
    try {
        lock.ReleaseExclusive();
        FAIL() << "a reader released an exclusive hold";
    } catch (const Win32::Exception& error) {
        EXPECT_EQ(error.Code(), static_cast<uint32_t>(EPERM));
    }
    ExpectHolds(1, 0);
    EXPECT_EQ(lock.Snapshot().readerThreads, 1);
    lock.ReleaseShared();
    ExpectEmpty();
}

TEST_F(ReaderWriterLockTest, ExtraSharedReleaseOfAWriterGoesBelowZeroAndTheRecordGoesWithTheWrite)
{
    ASSERT_TRUE(lock.AcquireExclusive());
    ASSERT_TRUE(lock.ReleaseShared());
    // The surplus release is recorded as -1 and the writer stays inside. The last exclusive
    // release must discard that count, or it would offset this thread's next shared hold.
    ExpectHolds(-1, 1);
    EXPECT_EQ(lock.Snapshot().writerThreads, 1);
    ASSERT_TRUE(lock.ReleaseExclusive());
    ExpectEmpty();
}

TEST_F(ReaderWriterLockTest, OfTwoUpgradingReadersOneIsRefusedAtOnceAndTheOtherEntersOnceItLeaves)
{
    std::atomic<int> readersIn{0};
    std::atomic<int> refused{0};
    std::atomic<int> upgraded{0};
    const auto reader = [&] {
        lock.AcquireShared();
        ++readersIn;
        // Both threads must be readers before either upgrades; otherwise one could finish its
        // upgrade alone and neither would be refused.
        ASSERT_TRUE(EventuallyTrue([&] { return readersIn.load() == 2; }));
        // Each upgrade waits for the other reader to leave, so two waiting upgrades would never
        // end. The second request therefore returns false at once.
        if (lock.AcquireExclusive()) {
            ++upgraded;
            lock.ReleaseExclusive();
        } else {
            ++refused;
        }
        // For the refused thread, this release is what lets the waiting upgrade in.
        lock.ReleaseShared();
    };
    std::thread first(reader);
    std::thread second(reader);
    first.join();
    second.join();
    EXPECT_EQ(refused.load(), 1);
    EXPECT_EQ(upgraded.load(), 1);
    ExpectEmpty();
}

TEST_F(ReaderWriterLockTest, WaitingWriterHoldsBackNewReadersButNotNestedOnes)
{
    std::atomic<int> order{0};
    std::atomic<int> writerDone{0};
    std::atomic<int> newReaderIn{0};
    ASSERT_TRUE(lock.AcquireShared());

    std::thread writer([&] {
        lock.AcquireExclusive();
        // The number is drawn while the hold is in place, so it records the order of entry: 1 for
        // the writer, 2 for the new reader.
        writerDone = ++order;
        lock.ReleaseExclusive();
    });
    // The writer must be queued before the new reader starts, or that reader would simply join the
    // current one.
    ASSERT_TRUE(EventuallyTrue([&] { return lock.Snapshot().waitingWriters == 1; }));

    std::thread newReader([&] {
        lock.AcquireShared();
        newReaderIn = ++order;
        lock.ReleaseShared();
    });
    ASSERT_TRUE(EventuallyTrue([&] { return lock.Snapshot().waitingReaders == 1; }));

    // The queued writer waits for this thread's first hold, so a nested request that waited behind
    // the writer would block both for good.
    EXPECT_TRUE(lock.AcquireShared()) << "a nested shared hold must not wait";
    EXPECT_EQ(order.load(), 0);
    lock.ReleaseShared();
    lock.ReleaseShared();
    writer.join();
    newReader.join();
    EXPECT_EQ(writerDone.load(), 1);
    EXPECT_EQ(newReaderIn.load(), 2) << "the new reader entered before the waiting writer";
    ExpectEmpty();
}

TEST_F(ReaderWriterLockTest, RefusedUpgradeThroughTheGuardRaisesAtAcquireAndReleasesNothing)
{
    std::atomic<bool> otherReading{false};
    std::atomic<bool> otherUpgraded{false};
    ASSERT_TRUE(lock.AcquireShared());
    std::thread upgrader([&] {
        ReaderWriterLock::SharedGuard reading(&lock);
        otherReading = true;
        ReaderWriterLock::ExclusiveGuard writing(&lock); // waits for this test's reader to leave
        otherUpgraded = true;
    });
    // Once the upgrader is queued it already has its shared hold, so the flag checked next must be
    // set.
    ASSERT_TRUE(EventuallyTrue([&] { return lock.Snapshot().waitingWriters == 1; }));
    ASSERT_TRUE(otherReading.load());
    try {
        // Where AcquireExclusive returns false, the guard raises EDEADLK from its constructor. Its
        // destructor then never runs, so nothing is released, and the holds checked below are
        // still one shared and no exclusive.
        ReaderWriterLock::ExclusiveGuard refused(&lock);
        FAIL() << "the second upgrade was granted";
    } catch (const Win32::Exception& error) {
        EXPECT_EQ(error.Code(), static_cast<uint32_t>(EDEADLK));
    }
    ExpectHolds(1, 0);
    EXPECT_FALSE(otherUpgraded.load());
    lock.ReleaseShared();
    upgrader.join();
    EXPECT_TRUE(otherUpgraded.load());
    ExpectEmpty();
}

// Eight threads take the lock in every way it allows, touching data that is only consistent
// under exclusion; the counters of who is inside check that no writer ever overlaps another
// holder, and the thread sanitizer checks the data itself.
class ReaderWriterLockStress : public ReaderWriterLockTest {
protected:
    static constexpr int kThreads = 8;
    static constexpr int kRounds = 400;

    // The Enter methods are called once the hold is in place and the Leave methods before it is
    // given up. Counted outside the hold, a thread could be reported as overlapping when it was
    // not.
    void EnterShared()
    {
        ++activeReaders;
        if (activeWriters.load() != 0) ++violations;
    }
    void LeaveShared() { --activeReaders; }
    void EnterExclusive()
    {
        // fetch_add returns the count before this thread, so anything but 0 means another writer
        // is inside.
        if (activeWriters.fetch_add(1) != 0 || activeReaders.load() != 0) ++violations;
    }
    void LeaveExclusive() { --activeWriters; }

    void Write()
    {
        // These are plain integers on purpose of the check: two overlapping writers could lose an
        // increment, and a reader overlapping a writer could see the first raised and the second
        // not yet.
        ++first;
        ++second;
        ++writes;
    }
    void Read()
    {
        if (first != second) ++violations;
    }

    void Reader()
    {
        ReaderWriterLock::SharedGuard outer(&lock);
        EnterShared();
        {
            ReaderWriterLock::SharedGuard nested(&lock);
            Read();
        }
        LeaveShared();
    }
    void Writer()
    {
        ReaderWriterLock::ExclusiveGuard outer(&lock);
        EnterExclusive();
        {
            ReaderWriterLock::SharedGuard reading(&lock);
            ReaderWriterLock::ExclusiveGuard nested(&lock);
            Write();
        }
        LeaveExclusive();
    }
    // The thread leaves the reader count only once the upgrade is granted, and does so before
    // EnterExclusive, which would otherwise count this thread itself as an overlapping reader. If
    // the upgrade is refused, the guard throws before LeaveShared, so the thread is still counted
    // as a reader. The LeaveShared at the end thus balances both paths.
    void Upgrader()
    {
        ReaderWriterLock::SharedGuard reading(&lock);
        EnterShared();
        Read();
        try {
            ReaderWriterLock::ExclusiveGuard writing(&lock);
            LeaveShared();
            EnterExclusive();
            Write();
            // The bookkeeping changes while the lock is still exclusive, so nobody sees it late.
            LeaveExclusive();
            EnterShared();
        } catch (const Win32::Exception& error) {
            if (error.Code() != static_cast<uint32_t>(EDEADLK)) ++violations;
            ++refusedUpgrades;
        }
        LeaveShared();
    }
    void Downgrader()
    {
        if (!lock.AcquireExclusive()) ++violations;
        EnterExclusive();
        Write();
        // The shared hold is taken while the exclusive one is still there, so no other writer can
        // get in between. The counters are switched before ReleaseExclusive, writer first, because
        // EnterShared reports any active writer, this thread included.
        lock.AcquireShared();
        LeaveExclusive();
        EnterShared();
        lock.ReleaseExclusive();
        Read();
        LeaveShared();
        lock.ReleaseShared();
    }

    std::atomic<int> activeReaders{0};
    std::atomic<int> activeWriters{0};
    std::atomic<int> violations{0};
    std::atomic<int> refusedUpgrades{0};
    int64_t first = 0;
    int64_t second = 0;
    int64_t writes = 0;
};

TEST_F(ReaderWriterLockStress, NoWriterEverOverlapsAnotherHolder)
{
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this, t, &ready] {
            // The threads start their rounds together, so that they contend from the first one.
            ++ready;
            while (ready.load() < kThreads) std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                // Adding the thread number spreads the work: in a given round each of the four
                // ways falls to two of the eight threads, and over 400 rounds a thread takes each
                // way 100 times.
                switch ((t + round) % 4) {
                case 0: Reader(); break;
                case 1: Writer(); break;
                case 2: Upgrader(); break;
                default: Downgrader(); break;
                }
            }
        });
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(violations.load(), 0);
    // Three of the four ways write once: 8 * 400 * 3 / 4 = 2400. A refused upgrade skips its write
    // and is not retried, so it is subtracted.
    const int64_t expectedWrites = int64_t{kThreads} * kRounds * 3 / 4 - refusedUpgrades.load();
    EXPECT_EQ(writes, expectedWrites);
    EXPECT_EQ(first, writes);
    EXPECT_EQ(second, writes);
    ExpectEmpty();
}

} // namespace
