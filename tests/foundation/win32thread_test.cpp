// Thread objects: start, ids, exit codes, the end of unstarted and self-destroyed objects, and
// exceptions that reach the top of a thread.
#include "hostcomponents.h"
#include "threadid.h"
#include "threadtesting.h"
#include "win32sync.h"
#include "win32error.h"
#include "win32thread.h"
#include "systemlog.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using threadtesting::FunctionThread;

TEST(Thread, StartedThreadRunsItsBodyUnderItsOwnIdAndReportsTheExitCode)
{
    std::atomic<uint32_t> bodyThread{0};
    FunctionThread thread([&] {
        bodyThread = Win32::CurrentThreadId();
        return 42u;
    });
    // The exit code and the id written by the body are read only after this wait, when the body
    // has ended.
    ASSERT_TRUE(thread.Wait(Win32::kInfinite));
    EXPECT_EQ(thread.ExitCode(), 42u);
    EXPECT_EQ(bodyThread.load(), thread.ThreadId());
    EXPECT_EQ(thread.CreatorThreadId(), Win32::CurrentThreadId());
    EXPECT_NE(thread.ThreadId(), thread.CreatorThreadId());
    EXPECT_TRUE(thread.Wait(0)) << "an ended thread stays signalled";
}

TEST(Thread, UnstartedThreadNeverRunsItsBodyAndItsObjectGoesCleanly)
{
    std::atomic<bool> ran{false};
    {
        FunctionThread thread([&] { ran = true; return 1u; }, false);
        EXPECT_FALSE(thread.Started());
        EXPECT_FALSE(thread.Wait(0));
    }
    EXPECT_FALSE(ran.load());
}

// A thread whose object does not wait for it: the base destructor must join it. The body keeps
// its own copies of what it needs and signals `running` first, so that the object may go while
// the body still runs.
class UnwaitedThread : public Win32::Thread {
public:
    // Shared between the test and the body, so it outlives the thread object. Both events are
    // manual-reset and stay set once signalled.
    struct Signals {
        Win32::Event running{true, false};
        Win32::Event go{true, false};
        std::atomic<bool> done{false};
    };

    // Start() comes last: Run() reads mSignals, which has to be initialised by then.
    explicit UnwaitedThread(std::shared_ptr<Signals> signals) : mSignals(std::move(signals)) { Start(); }

private:
    uint32_t Run() override
    {
        // The copy is needed because mSignals is destroyed with the derived part of the object,
        // before the base destructor joins the thread.
        const std::shared_ptr<Signals> signals = mSignals;
        signals->running.Set();
        signals->go.Wait(Win32::kInfinite);
        // Gives the deleting thread a chance to get into the destructor before `done` is set, so
        // that a missing join would show.
        std::this_thread::yield();
        signals->done = true;
        return 0;
    }

    std::shared_ptr<Signals> mSignals;
};

TEST(Thread, DestructorWaitsForARunningThreadToEnd)
{
    auto signals = std::make_shared<UnwaitedThread::Signals>();
    auto* thread = new UnwaitedThread(signals);
    // Only after this signal has the body made its copy; deleting earlier could destroy mSignals
    // while it is being read.
    ASSERT_TRUE(signals->running.Wait(Win32::kInfinite));
    // Must come before the delete, which waits for a body that itself waits for `go`.
    signals->go.Set();
    delete thread;
    EXPECT_TRUE(signals->done.load());
}

// Drops the last reference to itself inside its body.
class SelfReleasingThread : public Win32::MTAThread {
public:
    explicit SelfReleasingThread(std::shared_ptr<Win32::Event> released) : mReleased(std::move(released))
    {
        // The reference is taken before the thread starts, because the body may drop it at once.
        AddRef();
        Start();
    }

private:
    uint32_t Run() override
    {
        // Release() destroys the object and mReleased with it, so the event is kept alive by this
        // local copy. After that call no member may be touched.
        std::shared_ptr<Win32::Event> released = mReleased;
        Release();
        released->Set();
        return 0;
    }

    std::shared_ptr<Win32::Event> mReleased;
};

TEST(Thread, ObjectDestroyedByItsOwnThreadLetsTheThreadEndByItself)
{
    auto released = std::make_shared<Win32::Event>(true, false);
    // The pointer is not kept, since the object may be gone by the time the constructor returns.
    new SelfReleasingThread(released);
    // The event is set after Release(), so this wait ends only if the body carries on once its
    // object is destroyed.
    EXPECT_TRUE(released->Wait(Win32::kInfinite));
}

TEST(Thread, ExceptionAtTheTopOfABodyIsLoggedAndEndsOnlyThatThread)
{
    struct Case {
        std::function<void()> thrower;
        const char* logged;
    };
    const Case cases[] = {
        {[] { throw ZMXmsg("map file vanished"); }, "'map file vanished'"},
        {[] { throw Win32::Exception(EINVAL); }, "'Invalid argument'"},
        {[] { throw std::runtime_error("register out of range"); }, "'register out of range'"},
        {[] { throw 7; }, "'unknown exception'"},
        // A host component's error is reported as unknown, though it is also a ZMXmsg.
        {[] { throw ComError(HostStatus(0x80004005u, "component said no")); }, "'unknown exception'"},
    };
    for (const Case& c : cases) {
        // Capturing starts before the thread exists and ends after its object is gone, so the
        // whole log entry is included. The id and the exit code are copied out first, while the
        // object still lives.
        testing::internal::CaptureStderr();
        uint32_t id = 0;
        uint32_t exitCode = 0;
        {
            FunctionThread thread([&] {
                c.thrower();
                // Not reached, as each case throws; it gives the lambda its return type.
                return 0u;
            });
            ASSERT_TRUE(thread.Wait(Win32::kInfinite));
            id = thread.ThreadId();
            exitCode = thread.ExitCode();
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, Win32::kUncaughtExceptionExitCode);
        EXPECT_NE(log.find(std::string("Caught: ") + c.logged), std::string::npos) << log;
        EXPECT_NE(log.find("thread " + std::to_string(id)), std::string::npos) << log;
    }
}

TEST(Thread, ExceptionAtTheTopOfABodyGoesToTheSystemLogStream)
{
    std::ostringstream stream;
    // The log now points to a local stream. It is detached below, once the thread has ended and
    // before the stream goes out of scope.
    SetSystemLogStream(&stream);
    uint32_t id = 0;
    {
        FunctionThread thread([]() -> uint32_t { throw ZMXmsg("cache lock lost"); });
        ASSERT_TRUE(thread.Wait(Win32::kInfinite));
        id = thread.ThreadId();
    }
    SetSystemLogStream(nullptr);
    const std::string line = stream.str();
    EXPECT_NE(line.find("Caught: 'cache lock lost' at the top of thread " + std::to_string(id)), std::string::npos)
        << line;
    // rfind with position 0 can match only at the very start, so this checks the prefix of the
    // line.
    EXPECT_EQ(line.rfind("[ERROR:", 0), 0u) << line;
}

} // namespace
