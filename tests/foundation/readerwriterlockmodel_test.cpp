// ReaderWriterLock rule by rule: scripted scenarios in which each actor thread takes one step at
// a time, and every step states whether it enters at once, is refused at once or waits, which
// waiting actors it lets in, and the lock's counts afterwards; the actors' own holds are checked
// against counts kept by the script. Then one thread holding many locks at once.
#include "readerwriterlock.h"
#include "threadtesting.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using threadtesting::EventuallyTrue;

enum class Op { Shared, Exclusive, ReleaseShared, ReleaseExclusive, Holds };

// A thread that runs the operations it is given one at a time, so that a test can see which of
// them wait.
class Actor {
public:
    explicit Actor(ReaderWriterLock& lock) : mLock(lock), mThread([this] { Loop(); }) {}
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;
    ~Actor()
    {
        if (mAbandoned) return;
        {
            std::lock_guard<std::mutex> hold(mMutex);
            mStop = true;
        }
        mWake.notify_one();
        mThread.join();
    }

    void Start(Op op)
    {
        {
            std::lock_guard<std::mutex> hold(mMutex);
            mOp = op;
            mPending = true;
            mFinished = false;
        }
        mWake.notify_one();
    }
    // For a script that failed with this actor inside the lock: the thread is left to wait
    // there, and the actor must then never be destroyed.
    void Abandon()
    {
        mAbandoned = true;
        mThread.detach();
    }
    bool Finished()
    {
        std::lock_guard<std::mutex> hold(mMutex);
        return mFinished;
    }
    bool Result()
    {
        std::lock_guard<std::mutex> hold(mMutex);
        return mResult;
    }
    ReaderWriterLock::Holds Holds()
    {
        Start(Op::Holds);
        EXPECT_TRUE(EventuallyTrue([this] { return Finished(); }));
        std::lock_guard<std::mutex> hold(mMutex);
        return mHolds;
    }

private:
    void Loop()
    {
        std::unique_lock<std::mutex> hold(mMutex);
        for (;;) {
            mWake.wait(hold, [this] { return mPending || mStop; });
            if (!mPending) return;
            const Op op = mOp;
            mPending = false;
            hold.unlock();
            bool result = true;
            ReaderWriterLock::Holds holds;
            switch (op) {
            case Op::Shared: result = mLock.AcquireShared(); break;
            case Op::Exclusive: result = mLock.AcquireExclusive(); break;
            case Op::ReleaseShared: result = mLock.ReleaseShared(); break;
            case Op::ReleaseExclusive: result = mLock.ReleaseExclusive(); break;
            case Op::Holds: holds = mLock.HoldsOfCurrentThread(); break;
            }
            hold.lock();
            mResult = result;
            mHolds = holds;
            mFinished = true;
        }
    }

    ReaderWriterLock& mLock;
    std::mutex mMutex;
    std::condition_variable mWake;
    Op mOp = Op::Holds;
    bool mPending = false;
    bool mStop = false;
    bool mFinished = false;
    bool mResult = false;
    bool mAbandoned = false;
    ReaderWriterLock::Holds mHolds;
    std::thread mThread; // last, so that it starts with every field above built
};

enum class Outcome { Enters, Refused, Waits };

struct Counts {
    int32_t readers;
    int32_t writers;
    int32_t waitingReaders;
    int32_t waitingWriters;
};

struct Step {
    int actor;
    Op op;
    Outcome outcome;
    std::vector<int> letsIn; // waiting actors whose step completes because of this one
    Counts after;
};

constexpr int kA = 0, kB = 1, kC = 2, kD = 3;

// The script's own count of an actor's holds after one of its steps completed.
void Count(ReaderWriterLock::Holds& holds, Op op)
{
    switch (op) {
    case Op::Shared: ++holds.shared; break;
    case Op::Exclusive: ++holds.exclusive; break;
    case Op::ReleaseShared: --holds.shared; break;
    case Op::ReleaseExclusive: --holds.exclusive; break;
    case Op::Holds: break;
    }
}

void RunSteps(ReaderWriterLock& lock, std::vector<std::unique_ptr<Actor>>& actors, std::vector<bool>& waiting,
              const std::vector<Step>& script)
{
    std::vector<ReaderWriterLock::Holds> holds(actors.size());
    std::vector<Op> waitingOp(actors.size(), Op::Holds);

    for (size_t n = 0; n < script.size(); ++n) {
        const Step& step = script[n];
        SCOPED_TRACE(::testing::Message() << "step " << n + 1);
        Actor& actor = *actors[step.actor];
        actor.Start(step.op);
        if (step.outcome == Outcome::Waits) {
            waiting[step.actor] = true;
            waitingOp[step.actor] = step.op;
        } else {
            ASSERT_TRUE(EventuallyTrue([&] { return actor.Finished(); })) << "the step waited";
            EXPECT_EQ(actor.Result(), step.outcome == Outcome::Enters);
            if (step.outcome == Outcome::Enters) Count(holds[step.actor], step.op);
        }
        for (int in : step.letsIn) {
            ASSERT_TRUE(waiting[in]);
            ASSERT_TRUE(EventuallyTrue([&] { return actors[in]->Finished(); })) << "actor " << in << " still waits";
            EXPECT_TRUE(actors[in]->Result());
            Count(holds[in], waitingOp[in]);
            waiting[in] = false;
        }
        const auto settled = [&] {
            const ReaderWriterLock::State state = lock.Snapshot();
            return state.readerThreads == step.after.readers && state.writerThreads == step.after.writers &&
                   state.waitingReaders == step.after.waitingReaders &&
                   state.waitingWriters == step.after.waitingWriters;
        };
        ASSERT_TRUE(EventuallyTrue(settled)) << "readers " << lock.Snapshot().readerThreads << ", writers "
                                             << lock.Snapshot().writerThreads << ", waiting readers "
                                             << lock.Snapshot().waitingReaders << ", waiting writers "
                                             << lock.Snapshot().waitingWriters;
        for (int i = 0; i < 4; ++i) {
            if (waiting[i]) {
                EXPECT_FALSE(actors[i]->Finished()) << "actor " << i << " was let in early";
                continue;
            }
            const ReaderWriterLock::Holds now = actors[i]->Holds();
            EXPECT_EQ(now.shared, holds[i].shared) << "actor " << i;
            EXPECT_EQ(now.exclusive, holds[i].exclusive) << "actor " << i;
        }
    }
    const ReaderWriterLock::State end = lock.Snapshot();
    EXPECT_EQ(end.threadsInLock, 0u);
    EXPECT_EQ(end.writerOwner, 0u);
}

void RunScript(const std::vector<Step>& script)
{
    auto lock = std::make_unique<ReaderWriterLock>();
    std::vector<std::unique_ptr<Actor>> actors;
    for (int i = 0; i < 4; ++i) actors.push_back(std::make_unique<Actor>(*lock));
    std::vector<bool> waiting(actors.size(), false);
    RunSteps(*lock, actors, waiting, script);
    bool stuck = false;
    for (bool w : waiting) stuck = stuck || w;
    if (!stuck) return;
    // A failed step left actors waiting inside the lock: they and the lock are left alone.
    ADD_FAILURE() << "the script ended with actors waiting";
    for (auto& actor : actors) actor.release()->Abandon();
    lock.release();
}

using O = Outcome;

TEST(ReaderWriterLockRules, WaitingWriterHoldsBackNewReadersNotNestedOnesAndEntersWhenTheLastLeaves)
{
    RunScript({
        {kA, Op::Shared, O::Enters, {}, {1, 0, 0, 0}},
        {kB, Op::Exclusive, O::Waits, {}, {1, 1, 0, 1}},
        {kC, Op::Shared, O::Waits, {}, {1, 1, 1, 1}},
        {kA, Op::Shared, O::Enters, {}, {1, 1, 1, 1}},
        {kA, Op::ReleaseShared, O::Enters, {}, {1, 1, 1, 1}},
        {kA, Op::ReleaseShared, O::Enters, {kB}, {0, 1, 1, 0}},
        {kB, Op::ReleaseExclusive, O::Enters, {kC}, {1, 0, 0, 0}},
        {kC, Op::ReleaseShared, O::Enters, {}, {0, 0, 0, 0}},
    });
}

TEST(ReaderWriterLockRules, WritersThatComeWhileAReaderWaitsStillGoFirst)
{
    RunScript({
        {kA, Op::Exclusive, O::Enters, {}, {0, 1, 0, 0}},
        {kB, Op::Exclusive, O::Waits, {}, {0, 2, 0, 1}},
        {kC, Op::Shared, O::Waits, {}, {0, 2, 1, 1}},
        {kA, Op::ReleaseExclusive, O::Enters, {kB}, {0, 1, 1, 0}},
        {kD, Op::Exclusive, O::Waits, {}, {0, 2, 1, 1}},
        {kB, Op::ReleaseExclusive, O::Enters, {kD}, {0, 1, 1, 0}},
        {kD, Op::ReleaseExclusive, O::Enters, {kC}, {1, 0, 0, 0}},
        {kC, Op::ReleaseShared, O::Enters, {}, {0, 0, 0, 0}},
    });
}

TEST(ReaderWriterLockRules, UpgradeWaitsForTheOtherReadersAndASecondUpgradeIsRefusedAtOnce)
{
    RunScript({
        {kA, Op::Shared, O::Enters, {}, {1, 0, 0, 0}},
        {kB, Op::Shared, O::Enters, {}, {2, 0, 0, 0}},
        {kC, Op::Shared, O::Enters, {}, {3, 0, 0, 0}},
        {kA, Op::Exclusive, O::Waits, {}, {2, 1, 0, 1}},
        {kD, Op::Shared, O::Waits, {}, {2, 1, 1, 1}},
        {kB, Op::Exclusive, O::Refused, {}, {2, 1, 1, 1}},
        {kB, Op::Shared, O::Enters, {}, {2, 1, 1, 1}},
        {kB, Op::ReleaseShared, O::Enters, {}, {2, 1, 1, 1}},
        {kB, Op::ReleaseShared, O::Enters, {}, {1, 1, 1, 1}},
        {kC, Op::ReleaseShared, O::Enters, {kA}, {0, 1, 1, 0}},
        {kA, Op::Exclusive, O::Enters, {}, {0, 1, 1, 0}},
        {kA, Op::ReleaseExclusive, O::Enters, {}, {0, 1, 1, 0}},
        {kA, Op::ReleaseExclusive, O::Enters, {kD}, {2, 0, 0, 0}},
        {kA, Op::ReleaseShared, O::Enters, {}, {1, 0, 0, 0}},
        {kD, Op::ReleaseShared, O::Enters, {}, {0, 0, 0, 0}},
    });
}

TEST(ReaderWriterLockRules, WritersSharedHoldsAreGrantedAtOnceAndKeepItAReaderAfterItsExclusiveHold)
{
    RunScript({
        {kA, Op::Exclusive, O::Enters, {}, {0, 1, 0, 0}},
        {kA, Op::Shared, O::Enters, {}, {0, 1, 0, 0}},
        {kB, Op::Exclusive, O::Waits, {}, {0, 2, 0, 1}},
        {kC, Op::Shared, O::Waits, {}, {0, 2, 1, 1}},
        {kA, Op::ReleaseExclusive, O::Enters, {}, {1, 1, 1, 1}},
        {kA, Op::ReleaseShared, O::Enters, {kB}, {0, 1, 1, 0}},
        {kB, Op::ReleaseExclusive, O::Enters, {kC}, {1, 0, 0, 0}},
        {kC, Op::ReleaseShared, O::Enters, {}, {0, 0, 0, 0}},
    });
}

// The holds of one thread are counted per lock; more locks than a thread keeps in its own
// storage, taken in every mode and released out of order, keep their counts apart, twice over.
TEST(ReaderWriterLockTable, AThreadHoldingManyLocksKeepsEachLocksCountsApart)
{
    constexpr int kLocks = 20;
    std::vector<std::unique_ptr<ReaderWriterLock>> locks;
    for (int i = 0; i < kLocks; ++i) locks.push_back(std::make_unique<ReaderWriterLock>());
    const auto expected = [](int i) {
        switch (i % 3) {
        case 0: return ReaderWriterLock::Holds{i % 4 + 1, 0};
        case 1: return ReaderWriterLock::Holds{1, 1};
        default: return ReaderWriterLock::Holds{0, 2};
        }
    };
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kLocks; ++i) {
            const ReaderWriterLock::Holds want = expected(i);
            for (int k = 0; k < want.exclusive; ++k) ASSERT_TRUE(locks[i]->AcquireExclusive());
            for (int k = 0; k < want.shared; ++k) ASSERT_TRUE(locks[i]->AcquireShared());
        }
        std::vector<bool> released(kLocks, false);
        for (int n = 0; n < kLocks; ++n) {
            for (int i = 0; i < kLocks; ++i) {
                const ReaderWriterLock::Holds got = locks[i]->HoldsOfCurrentThread();
                const ReaderWriterLock::Holds want = released[i] ? ReaderWriterLock::Holds{} : expected(i);
                EXPECT_EQ(got.shared, want.shared) << "round " << round << ", lock " << i;
                EXPECT_EQ(got.exclusive, want.exclusive) << "round " << round << ", lock " << i;
                const ReaderWriterLock::State state = locks[i]->Snapshot();
                EXPECT_EQ(state.readerThreads, released[i] || want.exclusive ? 0 : 1) << i;
                EXPECT_EQ(state.writerThreads, released[i] || !want.exclusive ? 0 : 1) << i;
            }
            const int i = (n * 7) % kLocks;
            const ReaderWriterLock::Holds want = expected(i);
            for (int k = 0; k < want.exclusive; ++k) ASSERT_TRUE(locks[i]->ReleaseExclusive());
            for (int k = 0; k < want.shared; ++k) ASSERT_TRUE(locks[i]->ReleaseShared());
            released[i] = true;
        }
        for (const auto& lock : locks) EXPECT_EQ(lock->Snapshot().threadsInLock, 0u);
    }
}

} // namespace
