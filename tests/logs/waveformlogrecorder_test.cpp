// The waveform recorder: a record file per slot named by the slot, byte for byte as the format
// gives; every record it writes reads back after a restart (two samples included); samples
// truncated and saturated; a range read that stops after a waveform; cleared records that do
// not return; mismatching metadata kept aside with its record files.
#include "arraytype.h"
#include "numerictypes.h"
#include "recordertestfixture.h"
#include "waveformlogrecorder.h"
#include "waveformrecordfile.h"
#include "waveformtype.h"

#include <limits>

namespace {

using namespace recordertest;
using XLTEQ::WaveformLogRecorder;

// GoogleTest builds a new fixture object for each test, so recorders started within one test share
// mDir, and that is how a test plays out a restart.
class WaveformRecorderTest : public RecorderFixture {
protected:
    // The register class is left at its default. Depth and input handles are parameters because a
    // restart with either one changed is expected not to take up the old records.
    static TreeSpec WaveformSpec(uint32_t depth = 4, std::vector<uint32_t> inputs = {0x3001})
    {
        return TreeSpec{.moduleClass = XLTEQ::BufRecorder::kWaveformRecorderModuleClass,
                        .depth = depth,
                        .inputs = std::move(inputs)};
    }
    // A second call in the same test acts as a process restart: the new recorder sees only what
    // the earlier one left in the directory.
    IRefPtr<WaveformLogRecorder> StartWaveforms(uint32_t depth = 4, std::vector<uint32_t> inputs = {0x3001})
    {
        return Start<WaveformLogRecorder>(WaveformSpec(depth, std::move(inputs)));
    }
    std::string Folder() const { return DeviceFolder() + "KV6240.7.0x00002010/"; }
    std::string RecordFile(uint32_t slot) const
    {
        // A dot, up to ten digits, ".dat" and the terminating zero make 16 characters, so any
        // 32-bit slot fits. Slot 2 gives ".0002.dat".
        char tail[16];
        std::snprintf(tail, sizeof tail, ".%04u.dat", slot);
        return Folder() + "KV6240.7.0x00002010" + tail;
    }

    // A waveform of the golden record's fields with the samples given.
    NUVType* Waveform(std::vector<double> samples, double f2 = 50.0, double f3 = -1.5, double f4 = 0.1,
                      double f5 = 0.125)
    {
        MemoryBlob* b = &mBlob;
        // The samples go in as doubles although records hold 16-bit ones, so the recorder's own
        // conversion is exercised on each append.
        auto* array = new (b) Float64Array(b, static_cast<uint32_t>(samples.size()));
        for (size_t i = 0; i < samples.size(); ++i) array->Elements()[i] = samples[i];
        // The arguments f2 to f5 come back as Parameter1 to Parameter4: the default 50.0 is read
        // as Parameter1 and 0.125 as Parameter4.
        return new (b) WaveformType(b, new (b) Float64Type(b, f2), new (b) Float64Type(b, f3),
                                    new (b) Float64Type(b, f4), new (b) Float64Type(b, f5), array);
    }
    void Append(WaveformLogRecorder& recorder, double time, std::vector<double> samples)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which runs on with one
        // record fewer.
        ASSERT_TRUE(recorder.AppendValue(time, Waveform(std::move(samples)), 0, 0));
    }

    static const WaveformType& WaveformOf(const LogRecordType& record)
    {
        // Casting to a reference throws std::bad_cast on another type, so a record of the wrong
        // kind fails the test instead of giving a null pointer.
        return dynamic_cast<const WaveformType&>(*record.Values()->At(0));
    }
    static std::vector<int32_t> Samples(const LogRecordType& record)
    {
        // Stored samples must be a Sint16Array whatever array type was appended. They are widened
        // to int32_t so that tests can compare them with plain integer lists.
        const auto& samples = dynamic_cast<const Sint16Array&>(*WaveformOf(record).Samples());
        return {samples.Elements(), samples.Elements() + samples.Count()};
    }
    // Going through NumericType lets the tests read a field without depending on which numeric
    // type the recorder gives it.
    static double Field(const NUVType* value) { return dynamic_cast<const NumericType&>(*value).AsDouble(); }

    RegisteredMemoryBlob mBlob{4096};
};

// The golden file holds record number 6, so six filler records must come first. With depth 4,
// record 6 lands in slot 6 % 4 = 2, which record 2 held before; the comparison therefore also
// shows that the older file is replaced.
TEST_F(WaveformRecorderTest, RecordFilesAreNamedBySlotAndHoldTheFormatsBytes)
{
    IRefPtr<WaveformLogRecorder> recorder = StartWaveforms(4);
    EXPECT_EQ(recorder->MetaDataFileName().str(), Folder() + "KV6240.7.0x00002010.teq");
    // Records 0 to 5 go to slots 0, 1, 2, 3, 0, 1; record 6 to slot 2.
    for (int r = 0; r < 6; ++r) Append(*recorder, r, {0});
    recorder->Save();
    // Time and samples, together with the default fields of Waveform, must stay equal to those in
    // the golden file, or the byte comparison below fails.
    Append(*recorder, 1718100000.5, {1, -1, 32767, -32768});
    recorder->Save();
    EXPECT_EQ(ScratchDir::Read(RecordFile(2)),
              ScratchDir::Read(std::string(ZMT_FIXTURES) + "/logs/waveform_golden.0002.dat"));
    EXPECT_TRUE(Exists(recorder->MetaDataFileName().str()));
}

TEST_F(WaveformRecorderTest, EveryRecordWrittenReadsBackAfterARestart)
{
    {
        // The inner scope releases the first recorder before the second one starts, so nothing can
        // be carried over in memory.
        IRefPtr<WaveformLogRecorder> recorder = StartWaveforms(4);
        Append(*recorder, 10, {});
        Append(*recorder, 11, {7, -7});  // a 54-byte record file
        // One sample for each conversion case: a fraction of either sign, overflow of either sign,
        // a value far beyond any integer type, and NaN.
        Append(*recorder, 12, {1.9, -1.9, 40000, -40000, 1e300, std::numeric_limits<double>::quiet_NaN()});
        recorder->AuxAdd(0x77, 1);
        recorder->SetLastKnownPosition(0x42);
        recorder->Save();
    }
    // Record 1 is in slot 1. A record file takes 50 bytes plus two per sample, so two samples give
    // 50 + 2 * 2 = 54.
    EXPECT_EQ(ScratchDir::Read(RecordFile(1)).size(), 54u);
    IRefPtr<WaveformLogRecorder> restarted = StartWaveforms(4);
    // Start passes 0 as the saved next number, so the 3 can only come from the restored files,
    // which hold records 0, 1 and 2.
    EXPECT_EQ(restarted->NextRecordNumber(), 3u);
    EXPECT_TRUE(restarted->AuxContains(0x77, 1));
    EXPECT_EQ(restarted->LastKnownPosition(), 0x42);
    // A range read stops after the first waveform record.
    const ReadRecords first(*restarted, 0, 10);
    ASSERT_EQ(first.Count(), 1);
    EXPECT_TRUE(Samples(first.At(0)).empty());
    const ReadRecords second(*restarted, 1, 10);
    ASSERT_EQ(second.Count(), 1);
    EXPECT_EQ(Samples(second.At(0)), (std::vector<int32_t>{7, -7}));
    const ReadRecords third(*restarted, 2, 2);
    ASSERT_EQ(third.Count(), 1);
    // Truncated toward zero, saturated to 16 bits, NaN as 0; the fields in single precision.
    EXPECT_EQ(Samples(third.At(0)), (std::vector<int32_t>{1, -1, 32767, -32768, 32767, 0}));
    const WaveformType& waveform = WaveformOf(third.At(0));
    EXPECT_EQ(Field(waveform.Parameter1()), 50.0);
    // 0.1 has no exact binary form, so the value read is the float nearest to it, widened to
    // double. 50.0 and 0.125 are exact in either precision and need no such cast.
    EXPECT_EQ(Field(waveform.Parameter3()), static_cast<double>(0.1f));
    EXPECT_EQ(Field(waveform.Parameter4()), 0.125);
}

TEST_F(WaveformRecorderTest, ValuesNoRecordFileCouldHoldAreRefused)
{
    IRefPtr<WaveformLogRecorder> recorder = StartWaveforms();
    MemoryBlob* b = &mBlob;
    // Takes any value as the samples, so that a waveform with a wrong samples part can be built
    // too.
    const auto waveform = [b](NUVType* samples) {
        return new (b) WaveformType(b, new (b) Float64Type(b, 1), new (b) Float64Type(b, 2), new (b) Float64Type(b, 3),
                                    new (b) Float64Type(b, 4), samples);
    };
    const struct {
        const char* name;
        NUVType* value;
        const char* message;
    } cases[] = {
        {"NotAWaveform", new (b) Float64Type(b, 1), "Not supported type of record value"},
        {"SamplesNotAnArray", waveform(new (b) UnsignedType(b, 1)), "Not supported type of record value"},
        {"MoreSamplesThanAFileHolds", waveform(new (b) Sint16Array(b, kWaveformMaxSamples + 1)),
         "Waveform has more samples than its record file can hold"},
    };
    for (const auto& c : cases) {
        try {
            recorder->AppendValue(1, c.value, 0, 0);
            // Reached only if AppendValue returns, whether true or false: a refusal has to be an
            // exception.
            ADD_FAILURE() << c.name;
        } catch (const ZMXmsg& error) {
            EXPECT_STREQ(error.what(), c.message) << c.name;
        }
    }
    // A refused value must not use up a record number, otherwise the numbering would have gaps.
    EXPECT_EQ(recorder->NextRecordNumber(), 0u);
    // The largest waveform a file holds is taken.
    EXPECT_TRUE(recorder->AppendValue(1, waveform(new (b) Sint16Array(b, kWaveformMaxSamples)), 0, 0));
}

TEST_F(WaveformRecorderTest, ClearedRecordsDoNotReturnAfterARestart)
{
    {
        IRefPtr<WaveformLogRecorder> recorder = StartWaveforms(4);
        Append(*recorder, 10, {1});
        Append(*recorder, 11, {2});
        // Saving first puts the record files on disk, so that the clear has something to remove.
        recorder->Save();
        recorder->Clear();
        // No save follows: a restart right after the clear must not find the old records.
    }
    EXPECT_FALSE(Exists(RecordFile(0)));
    IRefPtr<WaveformLogRecorder> restarted = StartWaveforms(4);
    EXPECT_EQ(ReadRecords(*restarted, 0, 10).Count(), 0);
    // What comes after the clear is kept as usual.
    Append(*restarted, 12, {3});
    restarted->Save();
    // The record appended at time 12 is number 0: numbering starts over after the clear. The
    // temporary recorder lives until the end of the full expression, long enough for Numbers to
    // copy the numbers out.
    EXPECT_EQ(ReadRecords(*StartWaveforms(4), 0, 10).Numbers(), (std::vector<uint32_t>{0}));
}

TEST_F(WaveformRecorderTest, BadRecordFileLosesOnlyItsSlot)
{
    {
        IRefPtr<WaveformLogRecorder> recorder = StartWaveforms(4);
        Append(*recorder, 10, {1});
        Append(*recorder, 11, {2});
        recorder->Save();
    }
    std::string bytes = ScratchDir::Read(RecordFile(0));
    // Offset 48 is the high byte of the first sample, so 0x0001 becomes 0x0101. Size and header
    // stay valid, and only the CRC can tell the file is bad.
    bytes[48] ^= 1;
    mDir.Write("KV6240.7/KV6240.7.0x00002010/KV6240.7.0x00002010.0000.dat", bytes);
    // Record 1 keeps its number although record 0 before it is lost.
    EXPECT_EQ(ReadRecords(*StartWaveforms(4), 0, 10).Numbers(), (std::vector<uint32_t>{1}));
}

TEST_F(WaveformRecorderTest, MismatchingMetaDataIsKeptAsideWithItsRecordFiles)
{
    {
        IRefPtr<WaveformLogRecorder> recorder = StartWaveforms(4);
        Append(*recorder, 10, {1});
        recorder->Save();
    }
    // The metadata and the record are read before the next start, because that start moves both
    // files to names ending in ".bad".
    const std::string meta = Folder() + "KV6240.7.0x00002010.teq";
    const std::string saved = ScratchDir::Read(meta);
    const std::string record = ScratchDir::Read(RecordFile(0));
    // Only the input handle differs, 0x3009 instead of 0x3001, while the depth stays 4, so the
    // linked input alone makes the metadata mismatch.
    IRefPtr<WaveformLogRecorder> other = StartWaveforms(4, {0x3009});
    EXPECT_EQ(ReadRecords(*other, 0, 10).Count(), 0);
    EXPECT_EQ(ScratchDir::Read(meta + ".bad"), saved);
    EXPECT_EQ(ScratchDir::Read(RecordFile(0) + ".bad"), record);
    EXPECT_FALSE(Exists(RecordFile(0)));
    // Another depth does not match either.
    other->Save();
    EXPECT_EQ(ReadRecords(*StartWaveforms(5, {0x3009}), 0, 10).Count(), 0);
}

}  // namespace
