// The in-place update of an existing data-log file: pieces of it (the header, changed slots,
// the auxiliary block) written at their offsets, then flushed to the disk before the caller
// counts them as saved. The file is opened for update only, never created or emptied: a
// missing file is the caller's to write whole.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

struct DataLogPiece {
    uint64_t offset = 0;
    std::string bytes;
};

struct DataLogUpdateResult {
    enum Step { kDone, kOpen, kWrite, kFlush } failed = kDone;
    int error = 0;  // errno of the failed step
};

// Writes every piece, in order, and flushes the file.
DataLogUpdateResult UpdateDataLogFile(const std::string& path, std::span<const DataLogPiece> pieces);

// The system calls the update goes through; tests replace them to make a step fail. Returns
// the previous set.
struct DataLogFileCalls {
    int (*open)(const char* path, int flags);
    ssize_t (*pwrite)(int fd, const void* data, size_t size, off_t offset);
    int (*fsync)(int fd);
};
DataLogFileCalls SetDataLogFileCalls(const DataLogFileCalls& calls);
DataLogFileCalls DefaultDataLogFileCalls();
