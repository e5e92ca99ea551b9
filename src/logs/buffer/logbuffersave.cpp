// XLTEQ::LogBuffer: marking recorders dirty, the save passes and the final save at shutdown.
#include "logbuffer.h"

#include "logbuffersavethread.h"
#include "logposition.h"
#include "zmxmsg.h"

#include <chrono>
#include <exception>

namespace XLTEQ {

namespace {

// The failure kind under which a recorder's failed saves are reported once.
constexpr uint32_t kSaveFailureKind = 0x80000000u;

} // namespace

LogBufferSaveThread& LogBuffer::EnsureSaveThreadLocked()
{
    if (!mSaveThread || mSaveThread->Ended()) {
        IRefPtr<LogBufferSaveThread> ended = std::move(mSaveThread);
        mSaveThread = new LogBufferSaveThread(*this);
        // Keys an ended thread still held go on with the new one.
        if (ended) mCarriedKeys.merge(ended->TakeDirtyKeys());
        for (LogKey key : mCarriedKeys) mSaveThread->AddDirtyKey(key);
        mCarriedKeys.clear();
    }
    return *mSaveThread;
}

void LogBuffer::MarkDirty(BufRecorder& recorder)
{
    CriticalSectionDR::Acquire hold(mSaveThreadLock);
    LogBufferSaveThread* thread = &EnsureSaveThreadLocked();
    mPosition->SetPosition(recorder.Key(), recorder.NextRecordNumber());
    // A thread that ended since the check above takes no key: the key goes to a new one.
    if (!thread->AddDirtyKey(recorder.Key())) EnsureSaveThreadLocked().AddDirtyKey(recorder.Key());
}

bool LogBuffer::SaveQueued(LogKey key) noexcept
{
    IRefPtr<BufRecorder> recorder;
    try {
        {
            CriticalSectionDR::Acquire bufferHold(mLock);
            const auto found = mRecorders.find(key);
            if (found == mRecorders.end()) return true;
            recorder = found->second;
            recorder->Lock().Enter();
        }
        // From here the log-buffer lock is free: appends to other recorders go on during the
        // file I/O.
        bool saved = false;
        ZMString failure;
        try {
            recorder->Save();
            saved = true;
        } catch (const std::exception& error) {
            failure = ZMString(error.what());
        } catch (...) {
            failure = ZMString("unknown exception");
        }
        try {
            if (saved) recorder->ClearFailure(kSaveFailureKind);
            else recorder->ReportFailureOnce(kSaveFailureKind, "Could not save the log recorder: " + failure);
        } catch (...) {
            // Reporting must not keep the recorder locked.
        }
        recorder->Lock().Leave();
        return saved;
    } catch (...) {
        // Only memory can fail before the recorder is locked.
        return false;
    }
}

void LogBuffer::RunSavePass(LogBufferSaveThread& thread) noexcept
{
    try {
        LogBufferSaveThread::DirtySet keys = thread.TakeDirtyKeys();
        if (!keys.empty()) {
            LogBufferSaveThread::DirtySet failed;
            for (LogKey key : keys) {
                if (!SaveQueued(key)) failed.insert(key);
            }
            // A recorder whose save failed keeps its changes and is tried again next pass.
            if (!failed.empty()) thread.AddRetryKeys(failed);
        }
        if (!keys.empty() || mPosition->Changed()) mPosition->WritePositionFile();
    } catch (...) {
        // A pass that fails as a whole leaves its keys to the changes that come next.
    }
    {
        std::lock_guard<std::mutex> hold(mPassLock);
        ++mCompletedPasses;
    }
    mPassDone.notify_all();
}

void LogBuffer::RunSavePass() noexcept
{
    IRefPtr<LogBufferSaveThread> thread;
    {
        CriticalSectionDR::Acquire hold(mSaveThreadLock);
        thread = mSaveThread;
    }
    if (thread) {
        RunSavePass(*thread);
        return;
    }
    try {
        if (mPosition->Changed()) mPosition->WritePositionFile();
    } catch (...) {
    }
}

void LogBuffer::Shutdown() noexcept
{
    try {
        IRefPtr<LogBufferSaveThread> thread;
        {
            CriticalSectionDR::Acquire hold(mSaveThreadLock);
            thread = mSaveThread;
        }
        // The thread runs its final pass at once and ends; a disk that hangs costs at most the
        // timeout.
        if (thread && !thread->Ended() && thread->Stop(mSettings.shutdownTimeoutMilliseconds)) {
            // An ended thread is joined here rather than left behind; the next change starts a
            // new one.
            CriticalSectionDR::Acquire hold(mSaveThreadLock);
            if (mSaveThread == thread && thread->Ended()) {
                mCarriedKeys.merge(thread->TakeDirtyKeys());
                mSaveThread = nullptr;
            }
        }
        thread = nullptr;
        // Positions stored without a queued key (CleanupRecorder) are written here.
        if (mPosition->Changed()) mPosition->WritePositionFile();
    } catch (...) {
        // Shutdown must not fail the host's Terminate.
    }
}

uint64_t LogBuffer::CompletedPasses() const
{
    std::lock_guard<std::mutex> hold(mPassLock);
    return mCompletedPasses;
}

bool LogBuffer::WaitForPasses(uint64_t count, uint32_t timeoutMilliseconds) const
{
    std::unique_lock<std::mutex> hold(mPassLock);
    return mPassDone.wait_for(hold, std::chrono::milliseconds(timeoutMilliseconds),
                              [&] { return mCompletedPasses >= count; });
}

} // namespace XLTEQ
