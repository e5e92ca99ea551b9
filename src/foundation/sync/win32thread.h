// Win32::Thread, the base of every thread the system starts, and Win32::MTAThread. A thread is
// created held back and runs its body only once its subclass starts it; an exception that
// reaches the top of the body is logged and ends only that thread: a ZMXmsg with its message, a
// std::exception with its what(), a host component's ComError and anything else as "unknown
// exception".
#pragma once

#include "win32sync.h"
#include "zmstring.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Win32 {

// The exit code of a thread whose body ended by an exception.
constexpr uint32_t kUncaughtExceptionExitCode = 0xFFFFFFFFu;

// Signalled (for Wait) once the thread's body has returned.
//
// A subclass starts the thread from its constructor, after its own fields are set up, by
// calling Start. Its destructor must end the thread's work and Wait for it before its fields go:
// the base destructor only joins the thread, and cannot stop it. A thread object that was
// never started lets its thread end at once. A thread object may be destroyed by its own thread
// (its last reference dropped inside Run); the thread then ends by itself.
class Thread : public Sync {
public:
    ~Thread() override;

    uint32_t ThreadId() const { return mThreadId; }
    uint32_t CreatorThreadId() const { return mCreatorThreadId; }
    bool Started() const;
    // The value Run returned (kUncaughtExceptionExitCode after an exception), once Wait has
    // reported the end of the thread; 0 before.
    uint32_t ExitCode() const;

protected:
    // Raises Win32::Exception when no thread could be created.
    Thread();

    // Lets the thread run its body; a second call changes nothing. Once it is called the body
    // may run to its end (and destroy the object), so it is the last step of a constructor.
    void Start();

    // The thread's body; returns the thread's exit code.
    virtual uint32_t Run() = 0;
    // Calls Run; a subclass may wrap per-thread setup and teardown around it.
    virtual uint32_t ThreadMain();

private:
    // The routine every thread of the wrapper starts in.
    static void ThreadEntry(Thread* thread);
    void Finish(uint32_t exitCode);

    bool IsSignalledFor(uint32_t threadId) const override;
    void Take(uint32_t threadId) override;

    const uint32_t mThreadId;
    const uint32_t mCreatorThreadId;
    mutable std::mutex mGateLock;
    std::condition_variable mGate;
    bool mResumed = false;
    bool mRunFlag = false;
    // Set by the destructor when it runs on the thread itself; the flag lives on that thread's
    // stack so that it outlives the object.
    bool* mDestroyedByOwnThread = nullptr;
    bool mFinished = false;
    uint32_t mExitCode = 0;
    std::thread mThread;
};

// A thread for work that would need the multithreaded apartment of the component model. No
// apartment exists here, so its body runs as a plain thread's does.
class MTAThread : public Thread {
protected:
    MTAThread() = default;
    uint32_t ThreadMain() override;
};

// Writes the text of an exception that reached the top of a thread's body to the system log
// (severity 191, code 100), or to standard error when the system log cannot take it.
void ReportUncaughtThreadException(uint32_t threadId, const char* text) noexcept;

} // namespace Win32
