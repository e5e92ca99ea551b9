// Win32::Thread on std::thread: a start gate holds a new thread back until its subclass starts
// it, and the destructor joins the thread, since a running thread cannot be stopped safely from
// outside; the subclass ends the thread's work first.
#include "win32thread.h"

#include "systemlog.h"

#include "comerror.h"
#include "threadid.h"
#include "win32error.h"
#include "zmxmsg.h"

#include <cstdio>
#include <cxxabi.h>
#include <exception>
#include <system_error>

namespace Win32 {

void ReportUncaughtThreadException(uint32_t threadId, const char* text) noexcept
{
    const uint32_t failed = WriteSystemLog(SLMessage("Caught: '%s' at the top of thread %u", text,
                                                     static_cast<unsigned>(threadId)),
                                           191, GetComputerNameString(), 100, ZMString(), ZMString());
    if (failed == 0) return;
    // Without a system log the line must still reach the operator.
    std::fprintf(stderr, "Caught: '%s' at the top of thread %u\n", text, static_cast<unsigned>(threadId));
    std::fflush(stderr);
}

Thread::Thread() : mThreadId(detail::AllocateThreadId()), mCreatorThreadId(CurrentThreadId())
{
    try {
        mThread = std::thread(&Thread::ThreadEntry, this);
    } catch (const std::system_error& error) {
        throw Exception(static_cast<uint32_t>(error.code().value()));
    }
}

Thread::~Thread()
{
    if (CurrentThreadId() == mThreadId) {
        // A thread cannot join itself: it ends by itself once its body has returned, and must
        // not touch this object any more.
        if (mDestroyedByOwnThread) *mDestroyedByOwnThread = true;
        mThread.detach();
        return;
    }
    {
        std::lock_guard<std::mutex> hold(mGateLock);
        mResumed = true; // a thread that was never started returns at once
    }
    mGate.notify_all();
    if (mThread.joinable()) mThread.join();
}

void Thread::Start()
{
    // Notified under the lock: once the thread runs, its body may destroy this object.
    std::lock_guard<std::mutex> hold(mGateLock);
    if (mResumed) return;
    mRunFlag = true;
    mResumed = true;
    mGate.notify_all();
}

bool Thread::Started() const
{
    std::lock_guard<std::mutex> hold(mGateLock);
    return mRunFlag;
}

uint32_t Thread::ExitCode() const
{
    std::lock_guard<std::mutex> hold(StateLock());
    return mExitCode;
}

uint32_t Thread::ThreadMain() { return Run(); }

void Thread::ThreadEntry(Thread* thread)
{
    // Copied first: the body may destroy the object.
    const uint32_t id = thread->mThreadId;
    detail::AdoptThreadId(id);
    bool destroyed = false;
    {
        std::unique_lock<std::mutex> hold(thread->mGateLock);
        thread->mGate.wait(hold, [thread] { return thread->mResumed; });
        if (!thread->mRunFlag) return;
        thread->mDestroyedByOwnThread = &destroyed;
    }
    uint32_t exitCode = kUncaughtExceptionExitCode;
    try {
        exitCode = thread->ThreadMain();
    } catch (const abi::__forced_unwind&) {
        throw; // thread cancellation must unwind to the end
    } catch (const ComError&) {
        // A host component's failure that no caller handled is the host's, not one of the
        // system's own messages: it is reported like any foreign exception.
        ReportUncaughtThreadException(id, "unknown exception");
    } catch (const ZMXmsg& error) {
        ReportUncaughtThreadException(id, error.MessageRef().c_str());
    } catch (const std::exception& error) {
        ReportUncaughtThreadException(id, error.what());
    } catch (...) {
        ReportUncaughtThreadException(id, "unknown exception");
    }
    if (!destroyed) thread->Finish(exitCode);
}

void Thread::Finish(uint32_t exitCode)
{
    std::lock_guard<std::mutex> hold(StateLock());
    mExitCode = exitCode;
    mFinished = true;
    WakeWaiters();
}

bool Thread::IsSignalledFor(uint32_t) const { return mFinished; }

void Thread::Take(uint32_t) {}

uint32_t MTAThread::ThreadMain() { return Run(); }

} // namespace Win32
