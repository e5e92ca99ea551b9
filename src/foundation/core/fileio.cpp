// The size of regular files and the atomic replacement of files.
#include "fileio.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <system_error>
#include <cstdio>

namespace {

int SystemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

const FileReplaceIo kSystemIo{&SystemOpen, &::write, &::fsync, &std::rename, &::close};

std::atomic<const FileReplaceIo*> gIo{&kSystemIo};

const FileReplaceIo& Io() { return *gIo.load(std::memory_order_acquire); }

// Writes every byte, resuming after interruptions and short writes; 0 or the errno.
int WriteAll(const FileReplaceIo& io, int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = io.write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that takes nothing would loop for ever; the disk is full.
        if (n == 0) return ENOSPC;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

// The folder that holds `path`: what comes before its last slash, "/" for a file in the root,
// "." for a bare name.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

int FlushFolder(const FileReplaceIo& io, const std::string& folder)
{
    const int fd = io.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return errno;
    int error = io.fsync(fd) == 0 ? 0 : errno;
    if (error == EINVAL || error == ENOTSUP) error = 0;
    io.close(fd);
    return error;
}

// A name in the folder of `path` that no other writer of this process uses at the same time;
// O_EXCL refuses one that a stale file or another process holds.
std::string TemporaryName(const std::string& path)
{
    static std::atomic<uint32_t> counter{0};
    return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
}

} // namespace

std::optional<uint64_t> RegularFileSize(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return std::nullopt;
    return static_cast<uint64_t>(info.st_size);
}

FileReadStep ReadRegularFile(const std::string& path, uint64_t minSize, uint64_t maxSize, std::string& bytes,
                             int* error)
{
    const auto failed = [error](FileReadStep step, int code) {
        if (error) *error = code;
        return step;
    };
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return failed(FileReadStep::Open, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } const closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return failed(FileReadStep::NotRegular, errno);
    if (!S_ISREG(info.st_mode) || info.st_size < 0)
        return failed(FileReadStep::NotRegular, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size < minSize || size > maxSize) return failed(FileReadStep::Size, 0);
    bytes.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A file that shrank while it was read ends early: that is a failed read too.
        if (n <= 0) return failed(FileReadStep::Read, n < 0 ? errno : 0);
        done += static_cast<size_t>(n);
    }
    return failed(FileReadStep::None, 0);
}

const FileReplaceIo& SystemFileReplaceIo()
{
    return kSystemIo;
}

const FileReplaceIo* SetFileReplaceIo(const FileReplaceIo* io)
{
    return gIo.exchange(io ? io : &kSystemIo, std::memory_order_acq_rel);
}

int ReplaceFileAtomically(const std::string& path, std::string_view bytes, FileReplaceStep* failedStep)
{
    FileReplaceStep step = FileReplaceStep::None;
    const int error = [&] {
        if (path.empty()) {
            step = FileReplaceStep::Open;
            return ENOENT;
        }
        const FileReplaceIo& io = Io();
        const std::string temporary = TemporaryName(path);
        const int fd = io.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            step = FileReplaceStep::Open;
            return errno;
        }
        int failure = WriteAll(io, fd, bytes);
        if (failure != 0) step = FileReplaceStep::Write;
        if (failure == 0 && io.fsync(fd) != 0) {
            failure = errno;
            step = FileReplaceStep::Sync;
        }
        if (io.close(fd) != 0 && failure == 0) {
            failure = errno;
            step = FileReplaceStep::Close;
        }
        if (failure == 0 && io.rename(temporary.c_str(), path.c_str()) != 0) {
            failure = errno;
            step = FileReplaceStep::Rename;
        }
        if (failure != 0) {
            ::unlink(temporary.c_str());
            return failure;
        }
        failure = FlushFolder(io, FolderOf(path));
        if (failure != 0) step = FileReplaceStep::SyncFolder;
        return failure;
    }();
    if (failedStep) *failedStep = step;
    return error;
}

size_t RemoveStaleTemporaries(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const size_t slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp.";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    size_t removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        const std::string_view rest = name.substr(prefix.size());
        uint32_t pid = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (error != std::errc() || end == rest.data() || *end != '.') continue;
        // A process that still runs may be between its write and its rename.
        const bool running = static_cast<pid_t>(pid) == ::getpid() ||
                             ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
        if (running) continue;
        if (::unlink((folder + "/" + std::string(name)).c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}
