// XLTEQ::LogBufferSaveThread: the background thread that writes changed recorders. Changes
// queue their recorder's key (AddDirtyKey), which ends the thread's wait at once; after the
// pass delay the thread takes the whole dirty set and runs one save pass (each recorder at most
// once, then the position file). Nothing of a pass escapes it. Stop ends the waiting and lets
// one final pass run before the thread ends.
#pragma once

#include "logkey.h"
#include "win32sync.h"
#include "win32thread.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

namespace XLTEQ {

class LogBuffer;

class LogBufferSaveThread : public Win32::MTAThread {
public:
    using DirtySet = std::unordered_set<LogKey, LogKeyHash>;

    // Starts the thread; throws Win32::Exception when it cannot be created.
    explicit LogBufferSaveThread(LogBuffer& owner);
    // Stops the thread (without a final pass when Stop was not called) and waits for it.
    ~LogBufferSaveThread() override;

    // Inserts the key into the dirty set and wakes the thread; false once the thread has ended
    // (the key is then not taken).
    bool AddDirtyKey(LogKey key);
    // Keys whose save failed, for the next pass; they do not wake the thread.
    void AddRetryKeys(const DirtySet& keys);
    // Moves the dirty and retry sets out and empties them.
    DirtySet TakeDirtyKeys();
    // Ends the waits; the thread runs one final pass and ends. False when it did not end
    // within the timeout.
    bool Stop(uint32_t timeoutMilliseconds);
    // True once the thread takes no more keys (its body returns right after).
    bool Ended() const { return mEnded.load(); }

private:
    uint32_t Run() override;
    void Loop();

    LogBuffer& mOwner;
    std::mutex mLock;  // the thread lock
    DirtySet mDirty;
    DirtySet mRetry;
    Win32::Event mWake{false, false};
    Win32::Event mStopEvent{true, false};
    std::atomic<bool> mStopping{false};
    std::atomic<bool> mEnded{false};
};

} // namespace XLTEQ
