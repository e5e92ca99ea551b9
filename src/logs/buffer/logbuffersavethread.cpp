// XLTEQ::LogBufferSaveThread: the dirty set, its waits and its loop of save passes.
#include "logbuffersavethread.h"

#include "logbuffer.h"

#include <exception>

namespace XLTEQ {

LogBufferSaveThread::LogBufferSaveThread(LogBuffer& owner) : mOwner(owner)
{
    Start();
}

LogBufferSaveThread::~LogBufferSaveThread()
{
    try {
        mStopping.store(true);
        mWake.Set();
        mStopEvent.Set();
        Wait(Win32::kInfinite);
    } catch (...) {
        // A destructor must not throw; the base still joins the thread.
    }
}

bool LogBufferSaveThread::AddDirtyKey(LogKey key)
{
    bool wake = false;
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (mEnded.load()) return false;
        // A set that already holds keys has woken the thread, which has not taken them yet:
        // only the first key after a take needs the signal.
        wake = mDirty.empty();
        mDirty.insert(key);
    }
    if (wake) mWake.Set();
    return true;
}

void LogBufferSaveThread::AddRetryKeys(const DirtySet& keys)
{
    std::lock_guard<std::mutex> hold(mLock);
    mRetry.insert(keys.begin(), keys.end());
}

LogBufferSaveThread::DirtySet LogBufferSaveThread::TakeDirtyKeys()
{
    std::lock_guard<std::mutex> hold(mLock);
    DirtySet keys = std::move(mDirty);
    mDirty.clear();
    keys.merge(mRetry);
    mRetry.clear();
    return keys;
}

bool LogBufferSaveThread::Stop(uint32_t timeoutMilliseconds)
{
    mStopping.store(true);
    mWake.Set();
    mStopEvent.Set();
    return Wait(timeoutMilliseconds);
}

uint32_t LogBufferSaveThread::Run()
{
    try {
        Loop();
    } catch (const std::exception& error) {
        Win32::ReportUncaughtThreadException(ThreadId(), error.what());
    } catch (...) {
        Win32::ReportUncaughtThreadException(ThreadId(), "unknown exception");
    }
    // However the loop ended, later keys go to a new thread.
    std::lock_guard<std::mutex> hold(mLock);
    mEnded.store(true);
    return 0;
}

void LogBufferSaveThread::Loop()
{
    const LogBufferSettings& settings = mOwner.Settings();
    for (;;) {
        if (!mStopping.load()) {
            // A change ends the wait at once; the delay then gathers the rest of a burst.
            mWake.Wait(settings.eventWaitMilliseconds);
            if (!mStopping.load()) mStopEvent.Wait(settings.passDelayMilliseconds);
        }
        mOwner.RunSavePass(*this);
        if (mStopping.load()) {
            // The thread ends only with nothing queued; a key queued from now on goes to a new
            // thread (AddDirtyKey refuses it here).
            std::lock_guard<std::mutex> hold(mLock);
            if (mDirty.empty()) {
                mEnded.store(true);
                return;
            }
        }
    }
}

} // namespace XLTEQ
