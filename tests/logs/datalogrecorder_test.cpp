// The data-log recorder over its cache file: records appended, saved and read back after a
// restart by the value table; saves that update the file in place; restored records that stay
// readable through a whole rewrite; one read of the file for all dropped records of a range
// read; a mismatching file kept aside; failed opens, writes and flushes that lose nothing.
#include "datalogfile.h"
#include "datalogrecorder.h"
#include "datalogslotwriter.h"
#include "exceptiontype.h"
#include "fakehostfixture.h"
#include "numerictypes.h"
#include "recordertestfixture.h"
#include "voidtype.h"

#include <cerrno>

namespace {

using namespace recordertest;
using XLTEQ::BufRecorder;
using XLTEQ::DataLogRecorder;

class DataLogRecorderTest : public RecorderFixture {
protected:
    IRefPtr<DataLogRecorder> StartData(uint32_t depth = 3, std::vector<uint32_t> inputs = {0x3001, 0, 0x3003},
                                       uint32_t saved = 0)
    {
        return Start<DataLogRecorder>(TreeSpec{.depth = depth, .inputs = std::move(inputs)}, saved);
    }

    // Appends a record of two numbers.
    void Append(DataLogRecorder& recorder, double time, double a, double b)
    {
        RegisteredMemoryBlob blob(256);
        const BufRecorder::ValueList values{new (&blob) Float64Type(&blob, a), new (&blob) Float64Type(&blob, b)};
        ASSERT_TRUE(recorder.AppendValues(time, values, 0, 0));
    }

    static double Number(const LogRecordType& record, uint32_t i)
    {
        return dynamic_cast<const NumericType&>(*record.Values()->At(i)).AsDouble();
    }

    std::string FileBytes(const DataLogRecorder& recorder) { return ScratchDir::Read(recorder.FileName().str()); }
};

TEST_F(DataLogRecorderTest, RecordsReadBackAfterARestartByTheValueTable)
{
    {
        IRefPtr<DataLogRecorder> recorder = StartData();
        EXPECT_EQ(recorder->FileName().str(), DeviceFolder() + "KV6240.7.0x00002010.teq");
        RegisteredMemoryBlob blob(256);
        const BufRecorder::ValueList values{new (&blob) BooleanType(&blob, 2), nullptr};
        ASSERT_TRUE(recorder->AppendValues(100.5, values, 0, 0));
        const BufRecorder::ValueList others{new (&blob) VoidType(&blob), new (&blob) SignedType(&blob, -4)};
        ASSERT_TRUE(recorder->AppendValues(101.5, others, 0, 0));
        recorder->Save();
    }
    IRefPtr<DataLogRecorder> restarted = StartData();
    EXPECT_EQ(restarted->NextRecordNumber(), 2u);
    const ReadRecords read(*restarted, 0, 10);
    ASSERT_EQ(read.Count(), 2);
    // A boolean stays a boolean (true); a missing value adds nothing.
    const LogRecordType& first = read.At(0);
    EXPECT_EQ(dynamic_cast<const NumericType&>(*first.Time()).AsDouble(), 100.5);
    ASSERT_EQ(first.Values()->Count(), 1);
    EXPECT_EQ(first.Values()->At(0)->ClassName(), BooleanType::StaticClassNameRef());
    EXPECT_TRUE(dynamic_cast<const NumericType&>(*first.Values()->At(0)).AsBool());
    // No value reads as exception 5 with a void value; a number as a double.
    const LogRecordType& second = read.At(1);
    ASSERT_EQ(second.Values()->Count(), 2);
    const auto& none = dynamic_cast<const ExceptionType&>(*second.Values()->At(0));
    EXPECT_EQ(dynamic_cast<const NumericType&>(*none.Code()).AsUnsignedLong(), 5u);
    EXPECT_EQ(none.Value()->ClassName(), VoidType::StaticClassNameRef());
    EXPECT_EQ(second.Values()->At(1)->ClassName(), Float64Type::StaticClassNameRef());
    EXPECT_EQ(Number(second, 1), -4);
}

TEST_F(DataLogRecorderTest, EmptyListRecordsNothingAndShortListThrows)
{
    IRefPtr<DataLogRecorder> recorder = StartData();
    EXPECT_TRUE(recorder->AppendValues(1, {}, 0, 0));
    EXPECT_EQ(recorder->NextRecordNumber(), 0u);
    RegisteredMemoryBlob blob(64);
    EXPECT_THROW(recorder->AppendValues(1, {new (&blob) Float64Type(&blob, 1)}, 0, 0), ZMXmsg);
    EXPECT_EQ(recorder->NextRecordNumber(), 0u);
}

TEST_F(DataLogRecorderTest, FirstSaveWritesTheWholeFileLaterSavesOnlyWhatChanged)
{
    IRefPtr<DataLogRecorder> recorder = StartData();
    Append(*recorder, 10, 1, 2);
    recorder->Save();
    const std::string whole = FileBytes(*recorder);
    const DataLogLayout& layout = recorder->Layout();
    ASSERT_EQ(whole.size(), layout.AuxOffset() + 4);  // no channels, then the trailer

    Append(*recorder, 11, 3, 4);
    recorder->Save();
    const std::string updated = FileBytes(*recorder);
    ASSERT_EQ(updated.size(), whole.size());
    std::string slot;
    AppendDataLogSlot(layout, {1, 11, {{DataValue::kNumeric, 3}, {DataValue::kNumeric, 4}}}, slot);
    std::string expected = whole;
    expected.replace(static_cast<size_t>(layout.SlotOffset(1)), slot.size(), slot);
    EXPECT_EQ(updated, expected);

    // A changed position rewrites the header in place, and nothing else.
    recorder->SetLastKnownPosition(0x0000000500000006);
    recorder->Save();
    expected.replace(0, static_cast<size_t>(layout.HeaderSize()), EncodeDataLogHeader(layout, 0x0000000500000006, 0));
    EXPECT_EQ(FileBytes(*recorder), expected);
}

TEST_F(DataLogRecorderTest, RestoredRecordsStayReadableThroughAWholeRewrite)
{
    {
        IRefPtr<DataLogRecorder> recorder = StartData();
        Append(*recorder, 10, 1, 2);
        Append(*recorder, 11, 3, 4);
        recorder->Save();
    }
    {
        // Restored records are dropped from memory at once; a new channel makes the next save
        // write the whole file, which must take them along.
        IRefPtr<DataLogRecorder> recorder = StartData();
        Append(*recorder, 12, 5, 6);
        recorder->AuxAdd(77, 1);
        recorder->Save();
    }
    IRefPtr<DataLogRecorder> restarted = StartData();
    const ReadRecords read(*restarted, 0, 10);
    EXPECT_EQ(read.Numbers(), (std::vector<uint32_t>{0, 1, 2}));
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(Number(read.At(0), 1), 2);
    EXPECT_EQ(Number(read.At(2), 0), 5);
    EXPECT_TRUE(restarted->AuxContains(77, 1));
}

TEST_F(DataLogRecorderTest, RangeReadReloadsAllDroppedRecordsWithOneRead)
{
    {
        IRefPtr<DataLogRecorder> recorder = StartData(50);
        for (int i = 0; i < 40; ++i) Append(*recorder, i, i, -i);
        recorder->Save();
    }
    IRefPtr<DataLogRecorder> restarted = StartData(50);
    const uint32_t readsAtStart = restarted->FileReads();
    const ReadRecords read(*restarted, 0, 100);
    ASSERT_EQ(read.Count(), 30);
    EXPECT_EQ(Number(read.At(29), 1), -29);
    EXPECT_EQ(restarted->FileReads(), readsAtStart + 1);
    // The read dropped them again; the next request reads once more, and only once.
    const ReadRecords again(*restarted, 30, 39);
    EXPECT_EQ(again.Count(), 10);
    EXPECT_EQ(restarted->FileReads(), readsAtStart + 2);
}

TEST_F(DataLogRecorderTest, ReloadLeavesUnsavedRecordsAndChannelsAlone)
{
    IRefPtr<DataLogRecorder> recorder = StartData(2);
    Append(*recorder, 10, 1, 1);
    recorder->Save();  // record 0 saved and dropped
    Append(*recorder, 11, 2, 2);
    Append(*recorder, 12, 3, 3);  // record 2 replaces record 0 in memory, not yet on disk
    recorder->AuxAdd(9, 1);
    const ReadRecords read(*recorder, 0, 10);
    EXPECT_EQ(read.Numbers(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(Number(read.At(1), 0), 3);
    EXPECT_TRUE(recorder->AuxContains(9, 1));
}

TEST_F(DataLogRecorderTest, MismatchingFileIsKeptAsideAndTheNextSaveWritesAnew)
{
    {
        IRefPtr<DataLogRecorder> recorder = StartData();
        Append(*recorder, 10, 1, 2);
        recorder->Save();
    }
    const std::string path = DeviceFolder() + "KV6240.7.0x00002010.teq";
    const std::string old = ScratchDir::Read(path);
    // The first input now linked elsewhere: the file is not this configuration's.
    IRefPtr<DataLogRecorder> relinked = StartData(3, {0x3002, 0, 0x3003}, 1);
    EXPECT_EQ(ReadRecords(*relinked, 0, 10).Count(), 0);
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(ScratchDir::Read(path + ".bad"), old);
    // Numbering goes on from the saved position.
    Append(*relinked, 20, 5, 6);
    relinked->Save();
    IRefPtr<DataLogRecorder> restarted = StartData(3, {0x3002, 0, 0x3003});
    EXPECT_EQ(ReadRecords(*restarted, 0, 10).Numbers(), (std::vector<uint32_t>{1}));
}

// The update's system calls, failing at one step with EIO.
struct FailingCalls {
    static inline DataLogUpdateResult::Step failAt = DataLogUpdateResult::kDone;
    static int Open(const char* path, int flags)
    {
        if (failAt == DataLogUpdateResult::kOpen) return errno = EIO, -1;
        return DefaultDataLogFileCalls().open(path, flags);
    }
    static ssize_t Pwrite(int fd, const void* data, size_t size, off_t offset)
    {
        if (failAt == DataLogUpdateResult::kWrite) return errno = EIO, -1;
        return DefaultDataLogFileCalls().pwrite(fd, data, size, offset);
    }
    static int Fsync(int fd)
    {
        if (failAt == DataLogUpdateResult::kFlush) return errno = EIO, -1;
        return DefaultDataLogFileCalls().fsync(fd);
    }
};

class DataLogFailingUpdate : public DataLogRecorderTest,
                             public ::testing::WithParamInterface<DataLogUpdateResult::Step> {
protected:
    void SetUp() override
    {
        mPrevious = SetDataLogFileCalls({&FailingCalls::Open, &FailingCalls::Pwrite, &FailingCalls::Fsync});
    }
    void TearDown() override
    {
        FailingCalls::failAt = DataLogUpdateResult::kDone;
        SetDataLogFileCalls(mPrevious);
    }
    DataLogFileCalls mPrevious{};
};

TEST_P(DataLogFailingUpdate, LosesNothingAndIsRetriedAtTheNextSave)
{
    IRefPtr<DataLogRecorder> recorder = StartData();
    Append(*recorder, 10, 1, 2);
    recorder->Save();
    const std::string before = FileBytes(*recorder);

    FailingCalls::failAt = GetParam();
    Append(*recorder, 11, 3, 4);
    const char* expected = GetParam() == DataLogUpdateResult::kOpen
                               ? "A file open error occurred in DataLogRecorder::Save"
                               : "File write error 2 occurred in DataLogRecorder::SaveRecordData";
    for (int pass = 0; pass < 2; ++pass) {
        try {
            recorder->Save();
            ADD_FAILURE() << "the save went through";
        } catch (const ZMXmsg& error) {
            EXPECT_STREQ(error.what(), expected);
        }
    }
    // The file was neither emptied nor rewritten; the unsaved record is still in memory.
    if (GetParam() == DataLogUpdateResult::kOpen) {
        EXPECT_EQ(FileBytes(*recorder), before);
    }
    EXPECT_EQ(FileBytes(*recorder).size(), before.size());
    EXPECT_EQ(ReadRecords(*recorder, 0, 10).Numbers(), (std::vector<uint32_t>{0, 1}));
    EXPECT_TRUE(recorder->HasUnsavedChanges());

    FailingCalls::failAt = DataLogUpdateResult::kDone;
    recorder->Save();
    EXPECT_FALSE(recorder->HasUnsavedChanges());
    IRefPtr<DataLogRecorder> restarted = StartData();
    EXPECT_EQ(ReadRecords(*restarted, 0, 10).Numbers(), (std::vector<uint32_t>{0, 1}));

    // Restored records were dropped from memory: with their file gone they are gone, and the
    // ring no longer claims them.
    ASSERT_TRUE(std::filesystem::remove(restarted->FileName().str()));
    Append(*restarted, 12, 5, 6);
    restarted->Save();
    EXPECT_EQ(ReadRecords(*restarted, 0, 10).Numbers(), (std::vector<uint32_t>{2}));
    EXPECT_EQ(ReadRecords(*StartData(), 0, 10).Numbers(), (std::vector<uint32_t>{2}));
}

INSTANTIATE_TEST_SUITE_P(Steps, DataLogFailingUpdate,
                         ::testing::Values(DataLogUpdateResult::kOpen, DataLogUpdateResult::kWrite,
                                           DataLogUpdateResult::kFlush),
                         [](const auto& info) {
                             return std::string(info.param == DataLogUpdateResult::kOpen    ? "Open"
                                                : info.param == DataLogUpdateResult::kWrite ? "Write"
                                                                                            : "Flush");
                         });

// The system log through the fake host's component.
class DataLogFailureReport : public FakeHostTest, public RecorderFiles {
protected:
    void TearDown() override
    {
        FailingCalls::failAt = DataLogUpdateResult::kDone;
        SetDataLogFileCalls(DefaultDataLogFileCalls());
    }
    size_t Reports(const char* text) const
    {
        size_t n = 0;
        for (const auto& call : host.SystemLogCalls()) n += call.text.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(DataLogFailureReport, FailedOpenIsReportedOnceWhileItLasts)
{
    IRefPtr<DataLogRecorder> recorder = Start<DataLogRecorder>(TreeSpec{});
    RegisteredMemoryBlob blob(256);
    const auto append = [&](double time) {
        ASSERT_TRUE(recorder->AppendValues(time, {new (&blob) Float64Type(&blob, 1), nullptr}, 0, 0));
    };
    append(1);
    recorder->Save();
    SetDataLogFileCalls({&FailingCalls::Open, &FailingCalls::Pwrite, &FailingCalls::Fsync});
    FailingCalls::failAt = DataLogUpdateResult::kOpen;
    append(2);
    for (int pass = 0; pass < 3; ++pass) EXPECT_THROW(recorder->Save(), ZMXmsg);
    EXPECT_EQ(Reports("Could not open for update"), 1u);
    EXPECT_NE(host.SystemLogCalls().back().text.find("KV6240.7.0x00002010: "), std::string::npos);

    // Once the file opens again the next outage is reported anew.
    FailingCalls::failAt = DataLogUpdateResult::kDone;
    recorder->Save();
    FailingCalls::failAt = DataLogUpdateResult::kOpen;
    append(3);
    EXPECT_THROW(recorder->Save(), ZMXmsg);
    EXPECT_EQ(Reports("Could not open for update"), 2u);
}

TEST_F(DataLogRecorderTest, FileGoneBetweenSavesIsWrittenWhole)
{
    IRefPtr<DataLogRecorder> recorder = StartData();
    Append(*recorder, 10, 1, 2);
    recorder->Save();
    ASSERT_TRUE(std::filesystem::remove(recorder->FileName().str()));
    Append(*recorder, 11, 3, 4);
    recorder->Save();
    IRefPtr<DataLogRecorder> restarted = StartData();
    // Record 0 was never read, so it was still held and goes into the new file with record 1.
    EXPECT_EQ(ReadRecords(*restarted, 0, 10).Numbers(), (std::vector<uint32_t>{0, 1}));

    // Restored records were dropped from memory: with their file gone they are gone, and the
    // ring no longer claims them.
    ASSERT_TRUE(std::filesystem::remove(restarted->FileName().str()));
    Append(*restarted, 12, 5, 6);
    restarted->Save();
    EXPECT_EQ(ReadRecords(*restarted, 0, 10).Numbers(), (std::vector<uint32_t>{2}));
    EXPECT_EQ(ReadRecords(*StartData(), 0, 10).Numbers(), (std::vector<uint32_t>{2}));
}

}  // namespace
