// Whole-file writes of every recorder that fail at one step of the atomic replacement (open,
// write, flush, rename): the save throws, the file on disk is the old one byte for byte, the
// recorder keeps its changes, and the next save writes them.
#include "arraytype.h"
#include "datalogrecorder.h"
#include "eventlogrecorder.h"
#include "eventtype.h"
#include "fileio.h"
#include "numerictypes.h"
#include "recordertestfixture.h"
#include "waveformlogrecorder.h"
#include "waveformtype.h"

#include <cerrno>
#include <functional>

namespace {

using namespace recordertest;

// Runs each kind of recorder against each failing step, using a table of file calls that forwards
// to the system's except at the chosen step. The one test body saves with the normal table,
// appends more, saves twice into the failure, then puts the normal table back, saves and restarts
// from disk. The chosen step and the installed table outlive a single test, so the fixture resets
// the table after each one. A Kind tells the body what to append and which file to compare.
enum class Step { Open, Write, Fsync, Rename };

struct FailingReplace {
    static inline Step failAt = Step::Open;
    static int Open(const char* path, int flags, mode_t mode)
    {
        // errno is set first and the comma then yields -1, the way the system call reports
        // failure; every open fails here, whatever its path or flags.
        if (failAt == Step::Open) return errno = ENOSPC, -1;
        return SystemFileReplaceIo().open(path, flags, mode);
    }
    static ssize_t Write(int fd, const void* bytes, size_t count)
    {
        if (failAt == Step::Write) return errno = ENOSPC, -1;
        return SystemFileReplaceIo().write(fd, bytes, count);
    }
    static int Fsync(int fd)
    {
        if (failAt == Step::Fsync) return errno = EIO, -1;
        return SystemFileReplaceIo().fsync(fd);
    }
    static int Rename(const char* from, const char* to)
    {
        if (failAt == Step::Rename) return errno = EXDEV, -1;
        return SystemFileReplaceIo().rename(from, to);
    }
    static int Close(int fd) { return SystemFileReplaceIo().close(fd); }
    // The order must match the members of FileReplaceIo. Close has no failing step, so a
    // descriptor can still be closed after a failed write or flush.
    static inline const FileReplaceIo kIo{&Open, &Write, &Fsync, &Rename, &Close};
};

// One kind of recorder: how to start it, append one record, and which file its whole write
// replaces.
struct Kind {
    const char* name;
    TreeSpec spec;
    // The number passed sets the time stamp and contents, not the record number, which the
    // recorder counts itself. A failed ASSERT inside leaves only this function; the test goes on.
    std::function<void(XLTEQ::BufRecorder&, MemoryBlob*, uint32_t)> append;
    std::string file;  // below the device folder
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

class FailingReplaceTest : public RecorderFixture, public ::testing::WithParamInterface<std::tuple<Kind, Step>> {
protected:
    // Runs after a failed ASSERT as well, so the failing table can't reach the next test.
    void TearDown() override { SetFileReplaceIo(nullptr); }
    IRefPtr<XLTEQ::BufRecorder> StartKind() { return StartAny(std::get<0>(GetParam()).spec); }
};

NUVType* EventValue(MemoryBlob* b, uint32_t code)
{
    return new (b) EventType(b, new (b) UnsignedType(b, 1), new (b) UnsignedType(b, code), new (b) UnsignedType(b, 1),
                             new (b) UnsignedType(b, 2), new (b) UnsignedType(b, 3), new (b) UnsignedType(b, 4));
}

NUVType* WaveformValue(MemoryBlob* b, uint32_t n)
{
    return new (b) WaveformType(b, new (b) Float64Type(b, n), new (b) Float64Type(b, 2), new (b) Float64Type(b, 3),
                                new (b) Float64Type(b, 4), new (b) Sint16Array(b, n));
}

const Kind kKinds[] = {
    {"DataLog", TreeSpec{},
     [](XLTEQ::BufRecorder& r, MemoryBlob* b, uint32_t n) {
         // A new channel each time, so that every save writes the whole file.
         ASSERT_TRUE(r.AppendValues(n, {new (b) Float64Type(b, n), new (b) Float64Type(b, n)}, 100 + n, n + 1));
     },
     "KV6240.7.0x00002010.teq"},
    {"EventLog", TreeSpec{.moduleClass = 511, .registerClass = XLTEQ::BufRecorder::kEventLogRegisterClass},
     [](XLTEQ::BufRecorder& r, MemoryBlob* b, uint32_t n) { ASSERT_TRUE(r.AppendValue(n, EventValue(b, n), 0, 0)); },
     "KV6240.7.0x00002010.teq"},
    {"WaveformRecord", TreeSpec{.moduleClass = XLTEQ::BufRecorder::kWaveformRecorderModuleClass, .depth = 2},
     // Depth 2: the fourth record goes to slot 1 again.
     [](XLTEQ::BufRecorder& r, MemoryBlob* b, uint32_t n) { ASSERT_TRUE(r.AppendValue(n, WaveformValue(b, n), 0, 0)); },
     "KV6240.7.0x00002010/KV6240.7.0x00002010.0001.dat"},
    {"WaveformMetaData", TreeSpec{.moduleClass = XLTEQ::BufRecorder::kWaveformRecorderModuleClass},
     [](XLTEQ::BufRecorder& r, MemoryBlob* b, uint32_t n) {
         ASSERT_TRUE(r.AppendValue(n, WaveformValue(b, n), 0, 0));
         // Called with 0 and then 2, so the position differs between the two saves and the
         // recorder's own file has a change to write beside the record's.
         r.SetLastKnownPosition(n);
     },
     "KV6240.7.0x00002010/KV6240.7.0x00002010.teq"},
};

TEST_P(FailingReplaceTest, KeepsTheOldFileAndTheChangesUntilTheNextSave)
{
    const Kind& kind = std::get<0>(GetParam());
    RegisteredMemoryBlob blob(4096);
    const std::string path = DeviceFolder() + kind.file;
    {
        IRefPtr<XLTEQ::BufRecorder> recorder = StartKind();
        kind.append(*recorder, &blob, 0);
        // With depth 2, record 1 is the first to land in slot 1; until it is saved the .0001. file
        // doesn't exist and the check below would stop the test.
        if (kind.file.find(".0001.") != std::string::npos) kind.append(*recorder, &blob, 1);
        recorder->Save();
        ASSERT_TRUE(Exists(path));
        const std::string before = ScratchDir::Read(path);

        kind.append(*recorder, &blob, 2);
        if (kind.file.find(".0001.") != std::string::npos) kind.append(*recorder, &blob, 3);  // slot 1 again
        FailingReplace::failAt = std::get<1>(GetParam());
        SetFileReplaceIo(&FailingReplace::kIo);
        EXPECT_THROW(recorder->Save(), ZMXmsg);
        // The second save must fail too: a recorder that had dropped its changes after the first
        // failure would have nothing left to write.
        EXPECT_THROW(recorder->Save(), ZMXmsg);
        EXPECT_EQ(ScratchDir::Read(path), before);
        EXPECT_TRUE(recorder->HasUnsavedChanges());
        // Nothing but the recorder's own files is left in its folders.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(LogDirectory()))
            EXPECT_EQ(entry.path().string().find(".tmp."), std::string::npos) << entry.path();

        SetFileReplaceIo(nullptr);
        recorder->Save();
        EXPECT_FALSE(recorder->HasUnsavedChanges());
        EXPECT_NE(ScratchDir::Read(path), before);
    }
    IRefPtr<XLTEQ::BufRecorder> restarted = StartKind();
    // The slot file's kind appends records 0 to 3, so the next number is 4. The others append
    // twice, with 0 and 2 as arguments but 0 and 1 as record numbers, so theirs is 2.
    const uint32_t records = kind.file.find(".0001.") != std::string::npos ? 4 : 2;
    EXPECT_EQ(restarted->NextRecordNumber(), records);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Kind, Step>>& info)
{
    // Indexed by the value of Step, so the order must follow the enum: Fsync is 2, which gives
    // names such as DataLogFsync.
    static const char* const steps[] = {"Open", "Write", "Fsync", "Rename"};
    return std::string(std::get<0>(info.param).name) + steps[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Steps, FailingReplaceTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::Values(Step::Open, Step::Write, Step::Fsync, Step::Rename)),
                         CaseName);

}  // namespace
