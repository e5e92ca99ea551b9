// Wait results of events, mutexes and combined waits.
#include "threadid.h"
#include "threadtesting.h"
#include "win32error.h"
#include "win32sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>
#include <vector>

namespace {

using threadtesting::EventuallyTrue;

// Runs `action` on a thread of its own and returns its result.
template <class Action>
bool OnOtherThread(Action action)
{
    // A plain bool is enough: the other thread writes it, and join() orders that write before the
    // read. An exception that escapes the action would end the process, so actions catch what they
    // expect.
    bool result = false;
    std::thread other([&] { result = action(); });
    other.join();
    return result;
}

// Returns the code of the Win32::Exception that the action raises, or 0 if it raises none. The
// parameter is a plain function pointer, so only lambdas without captures can be passed.
uint32_t ErrorCodeOf(void (*action)(Win32::SyncVector&), Win32::SyncVector& objects)
{
    try {
        action(objects);
    } catch (const Win32::Exception& error) {
        return error.Code();
    }
    return 0;
}

TEST(Event, ZeroWaitReportsStateAndAutoResetConsumesIt)
{
    struct Case {
        bool manualReset;
        bool initiallySignalled;
        bool firstWait;
        bool secondWait;
    };
    const Case cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, false, false},
        {false, false, false, false},
    };
    // The two waits tell the kinds apart: a set manual-reset event answers true twice, a set
    // auto-reset event true and then false, because the first wait takes the signal.
    for (const Case& c : cases) {
        Win32::Event event(c.manualReset, c.initiallySignalled);
        EXPECT_EQ(event.Wait(0), c.firstWait) << c.manualReset << c.initiallySignalled;
        EXPECT_EQ(event.Wait(0), c.secondWait) << c.manualReset << c.initiallySignalled;
        event.Set();
        EXPECT_TRUE(event.Wait(0));
        // For a manual-reset event this call clears the signal; for an auto-reset event the wait
        // before it already has.
        event.Reset();
        EXPECT_FALSE(event.Wait(0));
    }
}

TEST(Event, WaitOnUnsignalledEventTimesOut)
{
    Win32::Event event(true, false);
    EXPECT_FALSE(event.Wait(20));
}

TEST(Event, SetOnAnotherThreadEndsAnUnlimitedWait)
{
    Win32::Event event(false, false);
    // Either order works: if Set() runs before the wait begins, the event stays signalled until
    // the wait takes it.
    std::thread setter([&] { event.Set(); });
    EXPECT_TRUE(event.Wait(Win32::kInfinite));
    setter.join();
}

TEST(Event, AutoResetEventReleasesOneWaiterPerSet)
{
    Win32::Event event(false, false);
    std::atomic<int> released{0};
    std::thread first([&] { event.Wait(Win32::kInfinite); ++released; });
    std::thread second([&] { event.Wait(Win32::kInfinite); ++released; });
    event.Set();
    // The second Set() has to come after one waiter is through. An event holds one signal at most,
    // so two sets in a row could merge into one and leave a thread waiting forever in join().
    ASSERT_TRUE(EventuallyTrue([&] { return released.load() >= 1; }));
    event.Set();
    first.join();
    second.join();
    EXPECT_EQ(released.load(), 2);
    // Two sets, two waiters released: no signal is left over.
    EXPECT_FALSE(event.Wait(0));
}

TEST(Mutex, OwnerMayAcquireAgainAndOthersWaitUntilTheLastRelease)
{
    Win32::Mutex mutex;
    ASSERT_TRUE(mutex.Wait(0));
    // The owner's second wait succeeds at once and adds a level, so two releases are needed. Tries
    // by others have to run on another thread, since here they would simply succeed.
    ASSERT_TRUE(mutex.Wait(0));
    EXPECT_EQ(mutex.OwnerThreadId(), Win32::CurrentThreadId());
    EXPECT_FALSE(OnOtherThread([&] { return mutex.Wait(10); }));
    mutex.ReleaseMutex();
    EXPECT_FALSE(OnOtherThread([&] { return mutex.Wait(0); }));
    mutex.ReleaseMutex();
    EXPECT_EQ(mutex.OwnerThreadId(), 0u);
    EXPECT_TRUE(OnOtherThread([&] {
        const bool acquired = mutex.Wait(0);
        // Released on the thread that acquired it, so that the mutex is not left owned by a thread
        // that has ended.
        if (acquired) mutex.ReleaseMutex();
        return acquired;
    }));
}

TEST(Mutex, ReleaseByAThreadThatDoesNotOwnItRaisesNotPermitted)
{
    // Two ways of not being the owner are tried: the mutex is free, then it is held by this thread
    // while another one releases it. Neither may change who owns it.
    Win32::Mutex mutex;
    try {
        mutex.ReleaseMutex();
        FAIL() << "release of a free mutex succeeded";
    } catch (const Win32::Exception& error) {
        EXPECT_EQ(error.Code(), static_cast<uint32_t>(EPERM));
    }
    ASSERT_TRUE(mutex.Wait(0));
    EXPECT_TRUE(OnOtherThread([&] {
        try {
            mutex.ReleaseMutex();
        } catch (const Win32::Exception&) {
            return true;
        }
        return false;
    }));
    EXPECT_EQ(mutex.OwnerThreadId(), Win32::CurrentThreadId());
    // The variant that does not throw also leaves the ownership as it was. The returned true only
    // satisfies OnOtherThread, and its result is not used.
    OnOtherThread([&] {
        mutex.ReleaseMutexNoThrow();
        return true;
    });
    EXPECT_EQ(mutex.OwnerThreadId(), Win32::CurrentThreadId());
    mutex.ReleaseMutex();
}

// The combined wait over {mutex, event}, tried without waiting from a thread of its own.
class SyncVectorTest : public ::testing::Test {
protected:
    SyncVectorTest()
    {
        objects.Append(&mutex);
        objects.Append(&event);
    }
    // Runs on another thread because a test may own the mutex on this one, where a further wait
    // would succeed. After a success the mutex is released again, but the event's signal stays
    // consumed.
    bool TryWaitAllOnOtherThread()
    {
        return OnOtherThread([this] {
            const bool acquired = objects.WaitAll(0);
            if (acquired) mutex.ReleaseMutex();
            return acquired;
        });
    }

    // The vector is given the addresses of the mutex and the event. It is declared last, so it is
    // destroyed before the objects it refers to.
    Win32::Mutex mutex;
    Win32::Event event{false, false};
    Win32::SyncVector objects;
};

TEST_F(SyncVectorTest, SucceedsOnlyWhenEveryObjectIsSignalledAndTakesNothingOtherwise)
{
    EXPECT_FALSE(TryWaitAllOnOtherThread()); // mutex free, event clear
    EXPECT_EQ(mutex.OwnerThreadId(), 0u);

    event.Set();
    ASSERT_TRUE(mutex.Wait(0));
    EXPECT_FALSE(TryWaitAllOnOtherThread()); // event set, mutex owned here
    // This wait shows that the signal survived and also consumes it, which is why the event is set
    // again below.
    EXPECT_TRUE(event.Wait(0)) << "a failed combined wait consumed the event";
    mutex.ReleaseMutex();

    event.Set();
    EXPECT_TRUE(TryWaitAllOnOtherThread());
    EXPECT_FALSE(event.Wait(0)) << "the combined wait left the auto-reset event signalled";
}

TEST_F(SyncVectorTest, UnlimitedWaitEndsWhenTheLastObjectIsFreedAndLeavesTheMutexOwned)
{
    ASSERT_TRUE(mutex.Wait(0));
    // A nonzero id tells the test thread that the other one has started and is about to wait.
    std::atomic<uint32_t> waiter{0};
    std::atomic<bool> acquired{false};
    std::thread other([&] {
        waiter = Win32::CurrentThreadId();
        acquired = objects.WaitAll();
        if (acquired) {
            EXPECT_EQ(mutex.OwnerThreadId(), waiter.load());
            mutex.ReleaseMutex();
        }
    });
    ASSERT_TRUE(EventuallyTrue([&] { return waiter.load() != 0; }));
    // From here only the mutex is missing. The check below holds however the threads are
    // scheduled, since the combined wait cannot succeed while this thread owns the mutex.
    event.Set();
    std::this_thread::yield();
    EXPECT_FALSE(acquired.load()) << "the combined wait ended while this thread owned the mutex";
    mutex.ReleaseMutex();
    other.join();
    EXPECT_TRUE(acquired.load());
    EXPECT_FALSE(event.Wait(0));
}

TEST_F(SyncVectorTest, TimesOutWhileOneObjectStaysClear)
{
    // The free mutex could be had at once, but the event is never set. After the timeout the mutex
    // must not be left owned by this thread.
    EXPECT_FALSE(objects.WaitAll(10));
    EXPECT_EQ(mutex.OwnerThreadId(), 0u);
}

TEST(SyncVector, EmptyNullOrRepeatedEntriesRaiseInvalidArgument)
{
    // Signalled and manual-reset, so a valid vector would succeed at once and an error can come
    // only from the entries themselves.
    Win32::Event event(true, true);
    Win32::SyncVector empty;
    Win32::SyncVector withNull;
    withNull.Append(&event);
    withNull.Append(nullptr);
    Win32::SyncVector repeated;
    repeated.Append(&event);
    repeated.Append(&event);
    // Owns the events whose raw pointers go into tooMany. Each is allocated separately, so its
    // address stays the same when this vector grows.
    std::vector<std::unique_ptr<Win32::Event>> events;
    Win32::SyncVector tooMany;
    // Runs kMaxObjects + 1 times. In the last pass the vector first holds exactly kMaxObjects
    // entries and is accepted, then gets the one that is too many.
    for (size_t i = 0; i <= Win32::SyncVector::kMaxObjects; ++i) {
        if (i == Win32::SyncVector::kMaxObjects) {
            EXPECT_TRUE(tooMany.WaitAll(0)) << "the most objects a combined wait accepts";
        }
        events.push_back(std::make_unique<Win32::Event>(true, true));
        tooMany.Append(events.back().get());
    }

    const auto waitAll = [](Win32::SyncVector& objects) { objects.WaitAll(0); };
    for (Win32::SyncVector* objects : {&empty, &withNull, &repeated, &tooMany})
        EXPECT_EQ(ErrorCodeOf(waitAll, *objects), static_cast<uint32_t>(EINVAL)) << objects->entries();
}

} // namespace
