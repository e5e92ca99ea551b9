// LogBuffer::LogPosition over real files: what it loads from a missing, good or corrupt file
// (a corrupt one is kept aside as ".bad" and reported), the atomic replacement of the file, and
// every failing step of that replacement leaving the old file whole and being reported once.
#include "fakehostfixture.h"
#include "fileio.h"
#include "logposition.h"
#include "logpositionfile.h"
#include "scratchdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using XLTEQ::LogBuffer;

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class LogPositionTest : public FakeHostTest {
protected:
    std::string Dir() const { return dir.Path() + "/"; }
    std::string FilePath() const { return Dir() + "log_position.dat"; }
    size_t ReportsContaining(const std::string& text) const
    {
        size_t n = 0;
        for (const auto& call : host.SystemLogCalls()) n += call.text.find(text) != std::string::npos;
        return n;
    }
    ScratchDir dir;
};

TEST_F(LogPositionTest, MissingFileGivesAnEmptyTableWithoutReport)
{
    LogBuffer::LogPosition positions(ZMString(Dir().c_str()));
    EXPECT_EQ(positions.Entries(), 0u);
    EXPECT_TRUE(host.SystemLogCalls().empty());
    // An empty table is never written.
    EXPECT_TRUE(positions.WritePositionFile());
    EXPECT_FALSE(IsRegularFile(FilePath()));
}

TEST_F(LogPositionTest, WritesTheFileAndLoadsItBack)
{
    {
        LogBuffer::LogPosition positions(ZMString(Dir().c_str()));
        positions.SetPosition(MakeLogKey(7, 0x1000), 25);
        EXPECT_TRUE(positions.Changed());
        ASSERT_TRUE(positions.WritePositionFile());
        EXPECT_FALSE(positions.Changed());
        // One entry: the file is the layout exactly.
        EXPECT_EQ(ScratchDir::Read(FilePath()), EncodeLogPositionFile({{MakeLogKey(7, 0x1000), 25}}));
        positions.SetPosition(MakeLogKey(8, 0x1000), 3);
        ASSERT_TRUE(positions.WritePositionFile());
    }
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"log_position.dat"});
    LogBuffer::LogPosition reloaded(ZMString(Dir().c_str()));
    EXPECT_EQ(reloaded.Entries(), 2u);
    EXPECT_EQ(reloaded.GetPosition(MakeLogKey(7, 0x1000)), 25u);
    EXPECT_EQ(reloaded.GetPosition(MakeLogKey(8, 0x1000)), 3u);
    EXPECT_EQ(reloaded.GetPosition(MakeLogKey(9, 0x1000)), 0u);
    EXPECT_FALSE(reloaded.Changed());
}

TEST_F(LogPositionTest, ATableOfMoreThan99999EntriesSurvivesARestart)
{
    {
        LogBuffer::LogPosition positions(ZMString(Dir().c_str()));
        for (uint32_t i = 0; i < 100000; ++i) positions.SetPosition(MakeLogKey(i, 0x1000), i + 1);
        ASSERT_TRUE(positions.WritePositionFile());
    }
    EXPECT_EQ(RegularFileSize(FilePath()), 18u + 16u * 100000u);
    LogBuffer::LogPosition reloaded(ZMString(Dir().c_str()));
    EXPECT_EQ(reloaded.Entries(), 100000u);
    EXPECT_EQ(reloaded.GetPosition(MakeLogKey(99999, 0x1000)), 100000u);
}

// A pipe where the file belongs is refused at once and reported: a read of it would wait for a
// writer that never comes, while the log buffer's instance lock is held.
TEST_F(LogPositionTest, APipeInPlaceOfTheFileIsRefusedWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(FilePath().c_str(), 0600), 0);
    LogBuffer::LogPosition positions(ZMString(Dir().c_str()));
    EXPECT_EQ(positions.Entries(), 0u);
    EXPECT_EQ(ReportsContaining("File seek error occurred in LogBuffer::LogPosition::ReadPositionFile"), 1u);
}

TEST_F(LogPositionTest, CorruptFilesAreIgnoredKeptAsideAndReported)
{
    const std::string golden = EncodeLogPositionFile({{MakeLogKey(7, 0x1000), 25}});
    std::string badCrc = golden;
    badCrc.back() ^= 1;
    std::string badVersion = golden;
    badVersion[7] = 2;
    const struct {
        const char* name;
        std::string bytes;
        uint64_t sparseSize;  // a file this long without data, for sizes no test should write
        const char* report;
    } cases[] = {
        {"31 bytes", golden.substr(0, 31), 0, "Bad file size 1"},
        {"above the largest file", std::string(), kLogPositionMaxFileSize + 1, "Bad file size 1"},
        {"version 2", badVersion, 0, "Previous version of file"},
        {"a byte appended", golden + "x", 0, "Invalid contents of file 1"},
        {"bad CRC", badCrc, 0, "Invalid contents of file 2"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(FilePath() + ".bad");
        const std::string path = dir.Write("log_position.dat", c.bytes);
        if (c.sparseSize) {
            ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.sparseSize)), 0);
        }
        const size_t before = ReportsContaining(c.report);
        LogBuffer::LogPosition positions(ZMString(Dir().c_str()));
        EXPECT_EQ(positions.Entries(), 0u) << c.name;
        EXPECT_EQ(ReportsContaining(c.report), before + 1) << c.name;
        // The file is kept for the operator; the next write does not replace it.
        EXPECT_FALSE(IsRegularFile(FilePath())) << c.name;
        EXPECT_TRUE(IsRegularFile(FilePath() + ".bad")) << c.name;
        if (!c.sparseSize) {
            EXPECT_EQ(ScratchDir::Read(FilePath() + ".bad"), c.bytes) << c.name;
        }
    }
}

// The I/O seam: the step named fails with the errno given; a write first writes half its bytes,
// so a torn temporary file exists when the failure comes.
struct FailingIo {
    static inline std::atomic<FileReplaceStep> failing{FileReplaceStep::None};
    static inline std::atomic<int> error{EIO};

    static int Open(const char* path, int flags, mode_t mode)
    {
        // The folder's own open (for its fsync) is not the file's open.
        if (failing == FileReplaceStep::Open && !(flags & O_DIRECTORY)) {
            errno = error;
            return -1;
        }
        return ::open(path, flags, mode);
    }
    static ssize_t Write(int fd, const void* bytes, size_t count)
    {
        if (failing != FileReplaceStep::Write) return ::write(fd, bytes, count);
        if (count > 1) return ::write(fd, bytes, count / 2);
        errno = error;
        return -1;
    }
    static int Fsync(int fd)
    {
        if (failing == FileReplaceStep::Sync) {
            errno = error;
            return -1;
        }
        return ::fsync(fd);
    }
    static int Rename(const char* from, const char* to)
    {
        if (failing == FileReplaceStep::Rename) {
            errno = error;
            return -1;
        }
        return std::rename(from, to);
    }
    static constexpr FileReplaceIo kTable{&Open, &Write, &Fsync, &Rename, &::close};
};

class ScopedIo {
public:
    explicit ScopedIo(const FileReplaceIo* io) : mPrevious(SetFileReplaceIo(io)) {}
    ~ScopedIo() { SetFileReplaceIo(mPrevious); }

private:
    const FileReplaceIo* mPrevious;
};

TEST_F(LogPositionTest, EveryFailingStepKeepsTheOldFileAndIsReportedOnce)
{
    const struct {
        FileReplaceStep step;
        int error;
        const char* report;
    } cases[] = {
        {FileReplaceStep::Open, EACCES, "Could not open log position file for writing"},
        {FileReplaceStep::Write, ENOSPC, "Could not write log position file"},
        {FileReplaceStep::Sync, EIO, "Could not write log position file"},
        {FileReplaceStep::Rename, EIO, "Could not write log position file"},
    };
    ScopedIo io(&FailingIo::kTable);
    for (const auto& c : cases) {
        const std::string name = std::to_string(static_cast<int>(c.step));
        LogBuffer::LogPosition positions(ZMString(Dir().c_str()));
        positions.SetPosition(MakeLogKey(1, 0x1000), 10);
        FailingIo::failing = FileReplaceStep::None;
        ASSERT_TRUE(positions.WritePositionFile()) << name;
        const std::string saved = ScratchDir::Read(FilePath());

        FailingIo::failing = c.step;
        FailingIo::error = c.error;
        const size_t before = host.SystemLogCalls().size();
        for (uint32_t attempt = 0; attempt < 3; ++attempt) {
            positions.SetPosition(MakeLogKey(1, 0x1000), 11 + attempt);
            EXPECT_FALSE(positions.WritePositionFile()) << name;
            EXPECT_TRUE(positions.Changed()) << name;
        }
        // Nothing on disk is lost, no temporary is left, and three failures make one report.
        EXPECT_EQ(ScratchDir::Read(FilePath()), saved) << name;
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"log_position.dat"}) << name;
        ASSERT_EQ(host.SystemLogCalls().size(), before + 1) << name;
        EXPECT_NE(host.SystemLogCalls().back().text.find(c.report), std::string::npos) << name;

        // Once the disk works the write goes through, and a new failure is reported again.
        FailingIo::failing = FileReplaceStep::None;
        ASSERT_TRUE(positions.WritePositionFile()) << name;
        EXPECT_EQ(ScratchDir::Read(FilePath()), EncodeLogPositionFile({{MakeLogKey(1, 0x1000), 13}})) << name;
        FailingIo::failing = c.step;
        positions.SetPosition(MakeLogKey(1, 0x1000), 20);
        EXPECT_FALSE(positions.WritePositionFile()) << name;
        EXPECT_EQ(host.SystemLogCalls().size(), before + 2) << name;
        FailingIo::failing = FileReplaceStep::None;
    }
}

} // namespace
