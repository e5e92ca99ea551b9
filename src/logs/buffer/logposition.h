// LogBuffer::LogPosition: the next record number of every recorder, by LogKey, persisted in the
// log directory's "log_position.dat" (layout in logpositionfile.h). It is loaded once, at the
// log buffer's creation; entries are never removed. Failures of the file are traced on the
// "LOGPOS" channel and reported to the system log once per kind; the table in memory is never
// affected by them.
#pragma once

#include "critsect.h"
#include "logbuffer.h"
#include "logkey.h"
#include "trace.h"
#include "zmstring.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace XLTEQ {

class LogBuffer::LogPosition {
public:
    static constexpr const char* kFileName = "log_position.dat";
    using Table = std::unordered_map<LogKey, uint32_t, LogKeyHash>;

    // The table of the directory (which ends with "/"), loaded from its file.
    explicit LogPosition(const ZMString& directory);

    // Stores the next record number of a key (under the position lock).
    void SetPosition(LogKey key, uint32_t nextRecordNumber);
    // The stored number of a key; 0 when the table has none.
    uint32_t GetPosition(LogKey key) const;
    // Whether any position changed since the last successful write.
    bool Changed() const;
    size_t Entries() const;

    // Writes the whole table to the file, atomically replacing the old one, when the table is
    // not empty; false when the file could not be written (traced and reported once). The
    // image is built under the position lock; the write holds only the file lock, so appends
    // that store positions do not wait for the disk.
    bool WritePositionFile();
    // The file's path.
    std::string FilePath() const;

    Diagnostic::Trace& TraceChannel() { return mTrace; }

private:
    // Reads the file into the table; a missing or bad file leaves the table empty (a file
    // whose contents are wrong is kept aside as "<name>.bad").
    void Load();
    void Report(uint32_t kind, const ZMString& text);

    const ZMString mDirectory;
    mutable CriticalSectionDR mLock;  // the position lock
    Table mTable;
    bool mChanged = false;
    Diagnostic::Trace mTrace;
    std::mutex mFileLock;
    uint32_t mReported = 0;
};

} // namespace XLTEQ
