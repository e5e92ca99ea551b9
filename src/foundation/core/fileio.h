// Whole-file helpers: the size of a regular file, and the atomic replacement of a file's bytes.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The size of the regular file at `path` (symbolic links followed); none when there is no such
// file, when it is a folder, a device or a pipe, or when it cannot be examined. Asking opens
// nothing, so a pipe or device is refused before a read of it could block.
std::optional<uint64_t> RegularFileSize(const std::string& path);

inline bool IsRegularFile(const std::string& path)
{
    return RegularFileSize(path).has_value();
}

// Where a whole-file read stopped (None: it read the file).
enum class FileReadStep { None, Open, NotRegular, Size, Read };

// Reads the whole regular file at `path`, of minSize to maxSize bytes, into `bytes`. The file is
// opened without blocking and examined before anything is read, so a pipe in its place is
// refused (NotRegular) instead of waiting for a writer, and its size is checked before memory is
// taken for it. `error` receives the errno of the failure: of the open or the read, EISDIR for a
// folder, EINVAL for another file that is not a regular one. std::bad_alloc passes.
FileReadStep ReadRegularFile(const std::string& path, uint64_t minSize, uint64_t maxSize, std::string& bytes,
                             int* error = nullptr);

// Replaces the file at `path` by one holding `bytes`, so that a reader sees either the old file
// or the new one whole, never a part: the bytes go to a new temporary file in the same folder,
// are flushed to the disk, the temporary is renamed over `path`, and the folder is flushed so
// that the rename outlasts a crash. Returns 0, or the errno of the step that failed; on a failure
// before the rename the temporary is removed and the old file is untouched; a failure to flush
// the folder is reported with the new file already in place. A folder that cannot be flushed at
// all (EINVAL, ENOTSUP from its file system) counts as flushed. The new file has mode 0666 less
// the process's umask; an empty path fails with ENOENT.
//
// `failedStep`, when given, receives the step that failed (None on success).
enum class FileReplaceStep { None, Open, Write, Sync, Close, Rename, SyncFolder };
[[nodiscard]] int ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                                        FileReplaceStep* failedStep = nullptr);

// Removes the temporaries that ReplaceFileAtomically left beside `path` in processes that died
// before their rename (killed, or the machine stopped): files named "<path>.tmp.<pid>.<n>" whose
// process no longer runs. Returns how many it removed; failures are ignored.
size_t RemoveStaleTemporaries(const std::string& path);

// The system calls ReplaceFileAtomically makes, as one table, so that a test can make any step
// fail. Each entry has the signature and the errno convention of the call it stands for.
struct FileReplaceIo {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* bytes, size_t count);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*close)(int fd);
};

// The table of the real system calls.
const FileReplaceIo& SystemFileReplaceIo();
// Makes ReplaceFileAtomically go through `io` (null: the system calls) and returns the table
// in use before. The table must outlive its use; meant for tests.
const FileReplaceIo* SetFileReplaceIo(const FileReplaceIo* io);
