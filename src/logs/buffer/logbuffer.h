// XLTEQ::LogBuffer: the process-wide store of log recorders, one per log register of every
// device served, created on first use; the table of next record numbers persisted in
// "log_position.dat" (LogBuffer::LogPosition); and the save thread that writes changed
// recorders in the background (XLTEQ::LogBufferSaveThread).
//
// Every operation names its recorder by translator name, device id, register handle and the
// device's tree; the tree is read only when the recorder has to be created. Each takes the
// log-buffer lock, finds or creates the recorder, takes the recorder's lock, releases the
// log-buffer lock and works under the recorder's lock alone. Lock order: log-buffer lock,
// recorder lock, save-thread lock, then the position lock or the thread's own lock.
#pragma once

#include "bufrecorder.h"
#include "critsect.h"
#include "logbuffersettings.h"
#include "logkey.h"
#include "refbase.h"
#include "zmstring.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class MemoryBlob;
class NUVType;
class TreeReader;

namespace XLTEQ {

class LogBufferSaveThread;

class LogBuffer {
public:
    class LogPosition;
    using RecorderTable = std::unordered_map<LogKey, IRefPtr<BufRecorder>, LogKeyHash>;

    // The one instance, created on first call: its log directory is GetLogDirectory() and it
    // registers its Shutdown with the module's shutdown hooks.
    static LogBuffer& GetInstance();
    // The host base directory followed by "translators/logs/", computed once per process and
    // created with its parents at every call.
    static ZMString GetLogDirectory();
    // A directory followed by "/" unless it ends with one.
    static ZMString WithSeparator(const ZMString& directory);

    // A log buffer over its own directory (which ends with "/"), loading the position file
    // there. Tests make their own; the process uses GetInstance.
    explicit LogBuffer(const ZMString& logDirectory, const LogBufferSettings& settings = {});
    // Runs Shutdown and stops the save thread; never throws.
    ~LogBuffer();
    LogBuffer(const LogBuffer&) = delete;
    LogBuffer& operator=(const LogBuffer&) = delete;

    const ZMString& LogDirectory() const { return mLogDirectory; }
    const LogBufferSettings& Settings() const { return mSettings; }
    LogPosition& Positions() { return *mPosition; }

    // True when the tree holds an object with that handle of class 30 or 31.
    static bool IsLogRegister(const TreeReader& tree, uint32_t handle);

    // The recorder of the coordinates, created (and restored from its files) on first use; null
    // when the register gets none. Takes the log-buffer lock.
    IRefPtr<BufRecorder> GetOrCreateRecorder(const ZMString& name, uint32_t deviceId, uint32_t handle,
                                             const TreeReader& tree);
    // The recorder of a key when it exists (no creation).
    IRefPtr<BufRecorder> FindRecorder(LogKey key);

    // The range read of the recorder (BufRecorder::GetLogs); without a recorder an
    // ExceptionType code 5 "Not Available" in the argument's blob.
    NUVType* GetLogs(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree,
                     const NUVType& argument);
    // An UnsignedType of the recorder's next record number in blob; 0 without a recorder.
    NUVType* GetLogPosition(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree,
                            MemoryBlob* blob);
    bool ContainsAuxValue(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree,
                          int64_t value);
    void SetLastKnownPosition(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree,
                              int64_t position);
    int64_t GetLastKnownPosition(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree);
    // Appends one value (BufRecorder::AppendValue) and marks the recorder dirty; the recorder's
    // result. Without a recorder throws ZMXmsg "Unknown log register: " and the recorder name.
    bool Append(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree,
                const NUVType* value, int64_t auxValue, uint32_t auxChannel, double timeStamp);
    // Appends one record of input values (BufRecorder::AppendValues); as above.
    bool Append(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree, double timeStamp,
                const BufRecorder::ValueList& values, int64_t auxValue, uint32_t auxChannel);
    void Clear(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree);
    // Saves the recorder of the key, stores its position and forgets it; nothing when absent.
    void CleanupRecorder(uint32_t deviceId, uint32_t handle);

    // Stores the recorder's next record number and queues it for the save thread, starting
    // (or restarting, when it ended) the thread. Called with the recorder's lock held.
    void MarkDirty(BufRecorder& recorder);

    // One save pass on the calling thread: every key queued so far is saved, then the position
    // file is written. A failure of one recorder is logged once and does not stop the pass.
    void RunSavePass() noexcept;
    // The final save at shutdown: stops the save thread's waiting and runs one last pass of
    // every dirty recorder and the position file, waiting at most the shutdown timeout. Safe to
    // call more than once; later changes start the thread again. Never throws.
    void Shutdown() noexcept;

    // Number of completed save passes, and a wait (at most timeoutMilliseconds) until at least
    // `count` passes have completed; for tests and benchmarks.
    uint64_t CompletedPasses() const;
    bool WaitForPasses(uint64_t count, uint32_t timeoutMilliseconds) const;
    // The constructor of recorders used from now on (BufRecorder::Construct by default), so
    // tests can supply recorders of their own.
    void SetRecorderConstructor(BufRecorder::Constructor construct);
    // Number of recorders held.
    size_t RecorderCount();

private:
    friend class LogBufferSaveThread;
    class HeldRecorder;

    // The recorder of the coordinates (found or created under the log-buffer lock), held under
    // its own lock until the result goes; empty when the register gets none.
    HeldRecorder Hold(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree);

    // With the log-buffer lock held.
    IRefPtr<BufRecorder> GetOrCreateLocked(const ZMString& name, uint32_t deviceId, uint32_t handle,
                                           const TreeReader& tree);
    // Saves one queued recorder under its lock; false when the save failed (reported once per
    // recorder until a save works again), never throws.
    bool SaveQueued(LogKey key) noexcept;
    // The pass of the save thread over the keys it took.
    void RunSavePass(LogBufferSaveThread& thread) noexcept;
    // The save thread, started when there is none or the last one ended; with the save-thread
    // lock held.
    LogBufferSaveThread& EnsureSaveThreadLocked();

    const ZMString mLogDirectory;
    const LogBufferSettings mSettings;
    CriticalSectionDR mLock;  // the log-buffer lock
    RecorderTable mRecorders;
    std::unique_ptr<LogPosition> mPosition;
    CriticalSectionDR mSaveThreadLock;
    IRefPtr<LogBufferSaveThread> mSaveThread;
    // Keys of a thread that ended (failed saves waiting for a retry), for the next thread.
    std::unordered_set<LogKey, LogKeyHash> mCarriedKeys;
    BufRecorder::Constructor mConstruct;
    mutable std::mutex mPassLock;
    mutable std::condition_variable mPassDone;
    uint64_t mCompletedPasses = 0;
};

} // namespace XLTEQ
