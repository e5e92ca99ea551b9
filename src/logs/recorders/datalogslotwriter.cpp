// The in-place update of data-log files.
#include "datalogslotwriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

int OpenForUpdate(const char* path, int flags) { return ::open(path, flags); }

std::atomic<int (*)(const char*, int)> gOpen{&OpenForUpdate};
std::atomic<ssize_t (*)(int, const void*, size_t, off_t)> gPwrite{&::pwrite};
std::atomic<int (*)(int)> gFsync{&::fsync};

int WritePiece(int fd, const DataLogPiece& piece)
{
    const char* data = piece.bytes.data();
    size_t left = piece.bytes.size();
    off_t offset = static_cast<off_t>(piece.offset);
    while (left > 0) {
        const ssize_t n = gPwrite.load()(fd, data, left, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        data += n;
        left -= static_cast<size_t>(n);
        offset += n;
    }
    return 0;
}

}  // namespace

DataLogFileCalls DefaultDataLogFileCalls() { return {&OpenForUpdate, &::pwrite, &::fsync}; }

DataLogFileCalls SetDataLogFileCalls(const DataLogFileCalls& calls)
{
    return {gOpen.exchange(calls.open), gPwrite.exchange(calls.pwrite), gFsync.exchange(calls.fsync)};
}

DataLogUpdateResult UpdateDataLogFile(const std::string& path, std::span<const DataLogPiece> pieces)
{
    const int fd = gOpen.load()(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return {DataLogUpdateResult::kOpen, errno};
    DataLogUpdateResult result;
    for (const DataLogPiece& piece : pieces) {
        if (const int error = WritePiece(fd, piece)) {
            result = {DataLogUpdateResult::kWrite, error};
            break;
        }
    }
    if (result.failed == DataLogUpdateResult::kDone && gFsync.load()(fd) != 0)
        result = {DataLogUpdateResult::kFlush, errno};
    ::close(fd);
    return result;
}
