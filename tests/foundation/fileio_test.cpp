// The size of regular files, and atomic file replacement: the bytes land whole, an old file is
// replaced, and a failure leaves the old file as it was and no temporary file behind.
#include "fileio.h"
#include "scratchdir.h"

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The names in the folder, sorted.
std::vector<std::string> Names(const std::string& folder)
{
    // Directory iteration has no fixed order, hence the sort. The list holds everything in the
    // folder, so comparing it whole also shows that no temporary file was left behind.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RegularFileSize, GivesTheSizeOfRegularFilesOnly)
{
    ScratchDir dir;
    ASSERT_FALSE(dir.Path().empty());
    // The length is given because the text contains a NUL: built from the pointer alone, the
    // string would stop after "a" and the size would be 1 instead of 4.
    const std::string bytes = dir.Write("bytes", std::string("a\0b\n", 4));
    const std::string empty = dir.Write("empty", "");
    std::filesystem::create_directory(dir.File("folder"));
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(bytes, dir.File("link"));
    std::filesystem::create_symlink(dir.File("absent"), dir.File("dangling"));
    const struct {
        std::string path;
        std::optional<uint64_t> size;
    } cases[] = {
        {bytes, 4},
        {empty, 0},
        {dir.File("link"), 4}, // links are followed
        {dir.File("absent"), std::nullopt},
        {dir.File("dangling"), std::nullopt},
        {dir.File("folder"), std::nullopt},
        {dir.File("pipe"), std::nullopt}, // refused without being opened, which would block
        {"/dev/null", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegularFileSize(c.path), c.size) << c.path;
        // An empty file has size 0 and is still regular, so the test is whether a size exists, not
        // whether it is nonzero.
        EXPECT_EQ(IsRegularFile(c.path), c.size.has_value()) << c.path;
    }
}

TEST(ReplaceFileAtomically, WritesANewFileWithExactlyTheBytes)
{
    ScratchDir dir;
    std::string bytes(200000, '\0');
    // Since 7 is odd, i * 7 runs through all 256 byte values before it repeats; for example i = 37
    // gives 259, stored as 3. NULs and line ends are thus among the bytes that must land
    // unchanged.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    const std::string path = dir.File("new.bin");
    ASSERT_EQ(ReplaceFileAtomically(path, bytes), 0);
    EXPECT_EQ(ScratchDir::Read(path), bytes);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"new.bin"});
    ASSERT_EQ(ReplaceFileAtomically(dir.File("empty"), ""), 0);
    EXPECT_EQ(RegularFileSize(dir.File("empty")), 0u);
}

TEST(ReplaceFileAtomically, ReplacesAnExistingFileWhole)
{
    ScratchDir dir;
    // The old content is far longer than the new, so writing over it in place without truncation
    // would show up as a tail of 'o' characters.
    const std::string path = dir.Write("state.xml", std::string(5000, 'o'));
    ASSERT_EQ(ReplaceFileAtomically(path, "new"), 0);
    EXPECT_EQ(ScratchDir::Read(path), "new");
    ASSERT_EQ(ReplaceFileAtomically(path, "newer text"), 0);
    EXPECT_EQ(ScratchDir::Read(path), "newer text");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"state.xml"});
}

TEST(ReplaceFileAtomically, RelativeBareNameLandsInTheWorkingFolder)
{
    ScratchDir dir;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const int result = ReplaceFileAtomically("bare.txt", "here");
    // The working folder belongs to the whole process, so it is put back before the first
    // assertion, which could otherwise leave the test early and move every later test into the
    // scratch folder.
    std::filesystem::current_path(previous);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(ScratchDir::Read(dir.File("bare.txt")), "here");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"bare.txt"});
}

TEST(ReplaceFileAtomically, MissingFolderOrNoPathFailsWithItsErrno)
{
    ScratchDir dir;
    EXPECT_EQ(ReplaceFileAtomically(dir.File("missing/out.xml"), "x"), ENOENT);
    EXPECT_EQ(ReplaceFileAtomically("", "x"), ENOENT);
    EXPECT_TRUE(Names(dir.Path()).empty());
}

TEST(ReplaceFileAtomically, FailedRenameRemovesTheTemporaryAndKeepsTheTarget)
{
    // A folder in the target's place: the temporary is written in full, then the rename fails.
    ScratchDir dir;
    const std::string target = dir.File("target");
    std::filesystem::create_directory(target);
    // The file inside makes the folder non-empty and shows afterwards that the failed rename did
    // not touch what stood at the target.
    dir.Write("target/inside", "kept");
    EXPECT_EQ(ReplaceFileAtomically(target, "bytes"), EISDIR);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"target"});
    EXPECT_EQ(ScratchDir::Read(dir.File("target/inside")), "kept");
}

TEST(ReplaceFileAtomically, UnwritableFolderKeepsTheOldFile)
{
    ScratchDir dir;
    const std::string path = dir.Write("old.txt", "old bytes");
    // Mode 0555 forbids creating or renaming entries in the folder. That is what stops the
    // replacement, whatever the mode of the old file itself.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    // The superuser writes into any folder; a thread of its own with another file-system user
    // (which also drops the override of permissions) meets the folder's mode as others do.
    int result = 0;
    // On Linux the file-system user is set per thread, so the rest of the test keeps its rights.
    // The error comes back as a return value because errno is per thread too, and the join makes
    // it visible before it is read.
    std::thread([&] {
        if (::geteuid() == 0) ::setfsuid(65534);
        result = ReplaceFileAtomically(path, "new bytes");
    }).join();
    ::chmod(dir.Path().c_str(), 0700);
    EXPECT_EQ(result, EACCES);
    EXPECT_EQ(ScratchDir::Read(path), "old bytes");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"old.txt"});
}

// The seam: the failing step is named, and each failure before the rename leaves the old file
// and no temporary.
TEST(ReplaceFileAtomically, NamesTheStepThatFailedThroughTheSeam)
{
    // Static storage lets the lambdas below read the chosen step without capturing anything, and
    // keeps the table alive while it is installed.
    static FileReplaceStep failing = FileReplaceStep::None;
    static const FileReplaceIo io{
        [](const char* p, int flags, mode_t mode) {
            // The hook serves two kinds of open, told apart by O_DIRECTORY: the temporary file and
            // the folder. The comma expression sets errno and then returns -1, just as a failing
            // system call does.
            if (failing == FileReplaceStep::Open && !(flags & O_DIRECTORY)) return errno = EACCES, -1;
            // The folder step is made to fail at its open, since the sync hook sees only a
            // descriptor and could not tell the folder from the file.
            if (failing == FileReplaceStep::SyncFolder && (flags & O_DIRECTORY)) return errno = EIO, -1;
            return ::open(p, flags, mode);
        },
        [](int fd, const void* b, size_t n) -> ssize_t {
            if (failing == FileReplaceStep::Write) return errno = ENOSPC, -1;
            return ::write(fd, b, n);
        },
        [](int fd) { return failing == FileReplaceStep::Sync ? (errno = EIO, -1) : ::fsync(fd); },
        [](const char* a, const char* b) { return failing == FileReplaceStep::Rename ? (errno = EXDEV, -1) : std::rename(a, b); },
        [](int fd) { return ::close(fd); },
    };
    const FileReplaceIo* previous = SetFileReplaceIo(&io);
    ScratchDir dir;
    const std::string path = dir.Write("state", "old");
    const struct {
        FileReplaceStep step;
        int error;
        const char* content;  // after the failure
    } cases[] = {
        {FileReplaceStep::Open, EACCES, "old"},
        {FileReplaceStep::Write, ENOSPC, "old"},
        {FileReplaceStep::Sync, EIO, "old"},
        {FileReplaceStep::Rename, EXDEV, "old"},
        {FileReplaceStep::SyncFolder, EIO, "new"},  // the new file is in place, not yet durable
        {FileReplaceStep::None, 0, "new"},
    };
    for (const auto& c : cases) {
        // Every row starts from "old" with no failure armed, so the "new" left by one row cannot
        // pass for the result of the next.
        ASSERT_EQ(ReplaceFileAtomically(path, "old"), 0);
        failing = c.step;
        // The starting value differs from None, so the last row proves that a successful call
        // writes None rather than leaving the variable alone.
        FileReplaceStep step = FileReplaceStep::Open;
        EXPECT_EQ(ReplaceFileAtomically(path, "new", &step), c.error);
        EXPECT_EQ(step, c.step);
        failing = FileReplaceStep::None;
        EXPECT_EQ(ScratchDir::Read(path), c.content);
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"state"});
    }
    SetFileReplaceIo(previous);
    // Setting a table returns the one that was in force, so this also confirms that the line above
    // put the system calls back.
    EXPECT_EQ(&SystemFileReplaceIo(), SetFileReplaceIo(nullptr));
}

TEST(RemoveStaleTemporaries, RemovesOnlyTheTemporariesOfEndedProcesses)
{
    ScratchDir dir;
    // The child exists only to supply the id of an ended process. It leaves through _exit, which
    // skips the exit handlers and buffered output it inherited from the test program. Waiting for
    // it matters as well: until it is reaped, its id still belongs to a process entry.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    const std::string alive = std::to_string(::getpid());
    for (const std::string& name : std::vector<std::string>{"log.dat", "log.dat.tmp." + dead + ".0", "log.dat.tmp." + dead + ".7",
                                   "log.dat.tmp." + alive + ".1", "log.dat.tmp.junk", "other.dat.tmp." + dead + ".0"})
        dir.Write(name, "x");
    // The two removed are the dead process's .0 and .7. The others stay for different reasons: one
    // belongs to this running process, one has no process id in its name, and one is a temporary
    // of another file.
    EXPECT_EQ(RemoveStaleTemporaries(dir.File("log.dat")), 2u);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"log.dat", "log.dat.tmp." + alive + ".1", "log.dat.tmp.junk",
                                                           "other.dat.tmp." + dead + ".0"}));
}

} // namespace
