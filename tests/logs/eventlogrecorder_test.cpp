// The event-log recorder: the duplicate check, the record blob's compaction, the XML tree file
// written and read back (events whose values are NaN or infinite, or whose handles name a node
// without a dot, included), numbering that only rises at restore, and the configuration checks.
#include "eventlogrecorder.h"
#include "eventtype.h"
#include "extendedhandletype.h"
#include "numerictypes.h"
#include "recordertestfixture.h"
#include "stringobjectparser.h"
#include "voidtype.h"

#include <cmath>
#include <limits>
#include <regex>
#include <sstream>

namespace {

using namespace recordertest;
using XLTEQ::EventLogRecorder;

// NaN is unequal even to itself, so events that hold it are compared through their printed text
// and not by value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class EventLogRecorderTest : public RecorderFixture {
protected:
    static TreeSpec EventSpec(uint32_t depth = 5, std::vector<uint32_t> inputs = {0x3001})
    {
        return TreeSpec{.moduleClass = 511,
                        .registerClass = XLTEQ::BufRecorder::kEventLogRegisterClass,
                        .depth = depth,
                        .inputs = std::move(inputs)};
    }
    // The new recorder restores what an earlier one of the same test saved, so a second call acts
    // as a restart. The last argument is the saved record number from which numbering goes on if
    // the file does not lead higher.
    IRefPtr<EventLogRecorder> StartEvents(uint32_t depth = 5, std::vector<uint32_t> inputs = {0x3001},
                                          uint32_t saved = 0)
    {
        return Start<EventLogRecorder>(EventSpec(depth, std::move(inputs)), saved);
    }

    // An event of code `code` whose cause has the handle and value given.
    NUVType* Event(uint32_t code, NUVType* causeHandle = nullptr, NUVType* causeValue = nullptr)
    {
        // Everything is placed in the fixture's blob and nothing here deletes it, so events
        // outlive the recorders of a test and can be compared after a restart. A null cause handle
        // becomes 0x3001 and a null cause value 230.5.
        MemoryBlob* b = &mBlob;
        return new (b) EventType(b, new (b) UnsignedType(b, 1), new (b) UnsignedType(b, code),
                                 causeHandle ? causeHandle : new (b) UnsignedType(b, 0x3001),
                                 causeValue ? causeValue : new (b) Float64Type(b, 230.5),
                                 new (b) UnsignedType(b, 0x3002), new (b) SignedType(b, -1));
    }
    NUVType* Real(double value) { return new (&mBlob) Float64Type(&mBlob, value); }
    NUVType* Handle(uint32_t handle, const char* node)
    {
        return new (&mBlob) ExtendedHandleType(&mBlob, handle, ZMString(node));
    }

    static std::string Stored(const NUVType& value)
    {
        // The stream is set to 16 significant digits in place of the default 6, so that a value
        // such as 1.0 / 3 is not compared by its first few digits alone.
        std::ostringstream out;
        out.precision(16);
        value.PrintText(out);
        return out.str();
    }
    // The event is the first value of its record.
    static std::string StoredEvent(const LogRecordType& record) { return Stored(*record.Values()->At(0)); }

    RegisteredMemoryBlob mBlob{4096};
};

TEST_F(EventLogRecorderTest, SameEventAtTheSameTimeIsStoredOnce)
{
    IRefPtr<EventLogRecorder> recorder = StartEvents();
    // The arguments are the time, the event, the auxiliary value and its channel. Each Event(4) is
    // a new object, so the duplicate check has to compare content and not addresses.
    EXPECT_TRUE(recorder->AppendValue(10, Event(4), 0, 0));
    EXPECT_FALSE(recorder->AppendValue(10, Event(4), 0, 0));
    // A refused append uses up no record number.
    EXPECT_EQ(recorder->NextRecordNumber(), 1u);
    // Another time stamp, or an auxiliary value its channel does not hold yet, is a new event.
    EXPECT_TRUE(recorder->AppendValue(11, Event(4), 0, 0));
    // Time and event equal those of record 0, so only the value 0x55, new to channel 1, makes this
    // a new record. The next call finds it there and is refused.
    EXPECT_TRUE(recorder->AppendValue(10, Event(4), 0x55, 1));
    EXPECT_FALSE(recorder->AppendValue(10, Event(4), 0x55, 1));
    EXPECT_EQ(ReadRecords(*recorder, 0, 10).Numbers(), (std::vector<uint32_t>{0, 1, 2}));
    // A plain number is not an event. It is refused by an exception and not by false, which is
    // kept for duplicates.
    EXPECT_THROW(recorder->AppendValue(12, Real(1), 0, 0), ZMXmsg);
}

TEST_F(EventLogRecorderTest, EverySixteenthAppendMovesTheEventsIntoANewBlob)
{
    // The depth of 20 leaves room for all 16 events, so none is dropped from the ring and each can
    // be compared after the move.
    IRefPtr<EventLogRecorder> recorder = StartEvents(20);
    // Kept only to compare addresses; it must not be dereferenced once the events have moved.
    const RegisteredMemoryBlob* first = recorder->RecordBlob();
    // Time and code both change with i, so no append is taken for a duplicate and the sixteenth
    // call is also the sixteenth record.
    for (uint32_t i = 0; i < 15; ++i) ASSERT_TRUE(recorder->AppendValue(i, Event(i), 0, 0));
    EXPECT_EQ(recorder->RecordBlob(), first);
    ASSERT_TRUE(recorder->AppendValue(15, Event(15), 0, 0));
    EXPECT_NE(recorder->RecordBlob(), first);
    const ReadRecords read(*recorder, 0, 30);
    ASSERT_EQ(read.Count(), 16);
    // The expected events are built afresh, so this shows that the move kept their content and
    // order.
    for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(StoredEvent(read.At(i)), Stored(*Event(static_cast<uint32_t>(i))));
}

TEST_F(EventLogRecorderTest, EveryEventWrittenReadsBackAfterARestart)
{
    // Values the text form once refused on reading, and handles of nodes named without a dot.
    const std::vector<NUVType*> events = {
        Event(1, nullptr, Real(kNaN)),
        Event(2, nullptr, Real(kInf)),
        Event(3, nullptr, Real(-kInf)),
        Event(4, Handle(0x3001, "N1"), Real(1.0 / 3)),
        Event(5, Handle(0, "N1")),
        Event(6, Handle(0x1a, "node 1"), new (&mBlob) Float32Type(&mBlob, std::numeric_limits<float>::infinity())),
        Event(7, nullptr, new (&mBlob) Float80Type(&mBlob, kNaN)),
        Event(8, nullptr, Real(1e300)),
    };
    {
        IRefPtr<EventLogRecorder> recorder = StartEvents(10);
        for (size_t i = 0; i < events.size(); ++i) ASSERT_TRUE(recorder->AppendValue(1718100000.25 + i, events[i], 0, 0));
        // The position needs more than 32 bits, so a file that kept only the low word would fail
        // below.
        recorder->SetLastKnownPosition(0x123456789A);
        recorder->Save();
    }
    // The block above has ended, so the first recorder's reference is released and this one starts
    // from the file.
    IRefPtr<EventLogRecorder> restarted = StartEvents(10);
    EXPECT_EQ(restarted->NextRecordNumber(), events.size());
    EXPECT_EQ(restarted->LastKnownPosition(), 0x123456789A);
    const ReadRecords read(*restarted, 0, 30);
    ASSERT_EQ(read.Count(), static_cast<int32_t>(events.size()));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(StoredEvent(read.At(static_cast<int32_t>(i))), Stored(*events[i])) << i;
        // The cast to a reference throws if the time is not numeric, which fails the test. The
        // times are whole seconds plus 0.25, exact in a double, so equality is the right
        // comparison.
        EXPECT_EQ(dynamic_cast<const NumericType&>(*read.At(static_cast<int32_t>(i)).Time()).AsDouble(),
                  1718100000.25 + i);
    }
}

TEST_F(EventLogRecorderTest, EventWhoseTextDoesNotReadBackIsLeftOutAndTheOthersAreSaved)
{
    {
        IRefPtr<EventLogRecorder> recorder = StartEvents(5);
        ASSERT_TRUE(recorder->AppendValue(1, Event(1), 0, 0));
        // A delta marker prints nothing that the text parser takes back.
        ASSERT_TRUE(recorder->AppendValue(2, Event(2, nullptr, new (&mBlob) DeltaType(&mBlob)), 0, 0));
        ASSERT_TRUE(recorder->AppendValue(3, Event(3), 0, 0));
        recorder->Save();
        // Leaving an event out still counts as a complete save, so the recorder is not left with
        // changes that no later save could write.
        EXPECT_FALSE(recorder->HasUnsavedChanges());
    }
    IRefPtr<EventLogRecorder> restarted = StartEvents(5);
    // The records keep their own numbers and are not renumbered to close the gap: 1 is absent and
    // 2 stays 2, which makes 3 the next number.
    EXPECT_EQ(ReadRecords(*restarted, 0, 9).Numbers(), (std::vector<uint32_t>{0, 2}));
    EXPECT_EQ(restarted->NextRecordNumber(), 3u);
}

TEST_F(EventLogRecorderTest, NumberingOnlyRisesAtRestore)
{
    {
        IRefPtr<EventLogRecorder> recorder = StartEvents(4);
        // Six events in a ring of four push out records 0 and 1.
        for (uint32_t i = 0; i < 6; ++i) ASSERT_TRUE(recorder->AppendValue(i, Event(i), 0, 0));
        recorder->Save();
    }
    // The file lists records 2 to 5, the newest last; a saved position beyond them stays, one
    // below them rises.
    EXPECT_EQ(StartEvents(4, {0x3001}, 9)->NextRecordNumber(), 9u);
    EXPECT_EQ(StartEvents(4, {0x3001}, 1)->NextRecordNumber(), 6u);

    // A file whose records are listed out of order (newest first) gives the number after the
    // highest, not after the last listed.
    const std::string path = DeviceFolder() + "KV6240.7.0x00002010.teq";
    std::string xml = ScratchDir::Read(path);
    const std::regex number(R"(\\n\\t\\t\\t5u\\n)");
    // Guards the edit below: if the pattern were not found, the file would stay in order and still
    // give 6, and the test would pass without testing anything. The doubled backslashes match the
    // characters \n and \t as written in the file, not real line breaks.
    ASSERT_TRUE(std::regex_search(xml, number));
    xml = std::regex_replace(xml, number, "\\n\\t\\t\\t1u\\n");
    const std::regex two(R"(\\n\\t\\t\\t2u\\n)");
    // The 5 must become 1 before the 2 becomes 5, or both would end as 1. The list then runs 5, 3,
    // 4, 1: the highest gives 6, the last listed would give 2.
    xml = std::regex_replace(xml, two, "\\n\\t\\t\\t5u\\n");
    mDir.Write("KV6240.7/KV6240.7.0x00002010.teq", xml);
    IRefPtr<EventLogRecorder> restarted = StartEvents(4);
    EXPECT_EQ(restarted->NextRecordNumber(), 6u);
}

TEST_F(EventLogRecorderTest, RestoreComparesLinksOnlyWhenTheInputCountIsTheSame)
{
    {
        IRefPtr<EventLogRecorder> recorder = StartEvents(5, {0x3001, 0x3002});
        ASSERT_TRUE(recorder->AppendValue(1, Event(1), 0, 0));
        recorder->Save();
    }
    const std::string path = DeviceFolder() + "KV6240.7.0x00002010.teq";
    const std::string saved = ScratchDir::Read(path);
    // Three inputs against two in the file: the counts differ, so the links are not compared and
    // the record is restored. The same holds for one input on the next line.
    EXPECT_EQ(ReadRecords(*StartEvents(5, {0x3001, 0x3002, 0x3003}), 0, 9).Count(), 1);
    EXPECT_EQ(ReadRecords(*StartEvents(5, {0x3001}), 0, 9).Count(), 1);
    // Same count, another link: not restored, and the file is kept for the operator.
    EXPECT_EQ(ReadRecords(*StartEvents(5, {0x3001, 0x3004}), 0, 9).Count(), 0);
    EXPECT_FALSE(Exists(path));
    // Equal bytes also show that the two earlier starts, which restored the file, did not rewrite
    // it.
    EXPECT_EQ(ScratchDir::Read(path + ".bad"), saved);
}

TEST_F(EventLogRecorderTest, CorruptFilesGiveAnEmptyRingAndAreKeptAside)
{
    {
        IRefPtr<EventLogRecorder> recorder = StartEvents(5);
        ASSERT_TRUE(recorder->AppendValue(1, Event(1), 0, 0));
        recorder->Save();
    }
    const std::string name = "KV6240.7/KV6240.7.0x00002010.teq";
    const std::string good = ScratchDir::Read(mDir.File(name));
    // Each row gives the bytes of the file and the depth of the recorder that reads it. OtherDepth
    // leaves the bytes intact: unlike another input count, another depth is enough to refuse the
    // file.
    const struct {
        const char* name;
        std::string bytes;
        uint32_t depth = 5;
    } cases[] = {
        {"NotXml", "not a tree"},
        {"CutShort", good.substr(0, good.size() / 2)},
        {"ValueNotALog", std::regex_replace(good, std::regex("LogArrayType"), "EventArray")},
        {"ValueDoesNotParse", std::regex_replace(good, std::regex("LogArrayType"), "NoSuchType")},
        {"OtherDepth", good, 6},
    };
    for (const auto& c : cases) {
        // The file has to be written again in each round, because the round before moved it aside.
        mDir.Write(name, c.bytes);
        IRefPtr<EventLogRecorder> recorder = StartEvents(c.depth);
        EXPECT_EQ(ReadRecords(*recorder, 0, 9).Count(), 0) << c.name;
        // The name of the kept file is the same in each round, so an older one must be replaced by
        // the bytes of this round.
        EXPECT_EQ(ScratchDir::Read(mDir.File(name) + ".bad"), c.bytes) << c.name;
        EXPECT_FALSE(Exists(mDir.File(name))) << c.name;
    }
}

TEST_F(EventLogRecorderTest, SaveWithoutChangesLeavesTheFileAlone)
{
    IRefPtr<EventLogRecorder> recorder = StartEvents();
    recorder->Save();
    EXPECT_TRUE(Exists(recorder->FileName().str()));  // the first save after a clear writes
    // With the file gone, a second write would show by bringing it back.
    std::filesystem::remove(recorder->FileName().str());
    recorder->Save();
    EXPECT_FALSE(Exists(recorder->FileName().str()));
}

}  // namespace
