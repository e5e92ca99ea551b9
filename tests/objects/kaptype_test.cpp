// Tests of the KAP register value: assignment rules, deep copies, the alarm table's order, the
// schedule's dates and the tree text of every variant.
#include "kaptype.h"
#include "kaptypeevent.h"
#include "kaptypeeventlog.h"
#include "kaptypelog.h"
#include "kaptypeschedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A stream set up as a whole-tree writer sets it up: show-base and show-point.
std::ostringstream TreeStream()
{
    // With show-base a hexadecimal 26 prints as 0x1a but zero stays a bare 0. With show-point a
    // double 2.0 prints as 2.00000, so the expected texts below depend on both flags.
    std::ostringstream out;
    out.setf(std::ios_base::showbase | std::ios_base::showpoint);
    return out;
}

// Each call prints into a fresh stream, so the number base starts out decimal whatever an earlier
// print left behind. Two results can therefore be compared as plain strings.
std::string Dat(const KAPType& value, uint32_t tabs = 0)
{
    std::ostringstream out = TreeStream();
    value.PrintDat(tabs, out);
    return out.str();
}

// A value built from a code starts out not available, and its text would then open with an extra
// "not available" line. This helper sets the flag so that a test sees just the payload.
KAPType Available(int32_t code)
{
    KAPType value(code);
    value.SetAvailable(true);
    return value;
}

// The code has to be given at construction, because SetUnsigned throws on a value whose code is
// not an unsigned one. The number is kept and printed even when available is false.
KAPType UnsignedValue(uint32_t number, bool available = true)
{
    KAPType value(kKAPUnsigned);
    value.SetUnsigned(number);
    value.SetAvailable(available);
    return value;
}

// Text() gives null for other codes, so the value must carry the string code before the pointer is
// dereferenced.
KAPType TextValue(const char* text)
{
    KAPType value = Available(kKAPString);
    *value.Text() = text;
    return value;
}

// The argument order differs from the printed order: Alarm(61, "", 9, 1, 2) prints 61, 1, 9, 2,
// that is handle, first byte, number, second byte.
KAPAlarm Alarm(uint32_t handle, const char* node, uint32_t number, uint8_t first = 0, uint8_t second = 0)
{
    KAPAlarm alarm;
    alarm.handle = CompleteObjectHandle(handle, node);
    alarm.number = number;
    alarm.firstByte = first;
    alarm.secondByte = second;
    return alarm;
}

// Renders each key in the order ForEach visits it. A key without a node reads "232", one with a
// node "232@SITE_A", so keys that share a handle stay distinguishable.
std::vector<std::string> AlarmOrder(const KAPAlarmTable& table)
{
    std::vector<std::string> order;
    table.ForEach([&](const KAPAlarmTable::Entry& entry) {
        std::ostringstream text;
        entry.key.Write(text);
        order.push_back(text.str());
    });
    return order;
}

// FAIL() returns from this helper and not from the calling test, so the caller's later checks
// still run. An exception of another type is not caught here and fails the test through the
// framework.
void ExpectBadAssignment(const std::function<void()>& action)
{
    try {
        action();
        FAIL() << "no BadAssignment";
    } catch (const KAPType::BadAssignment& error) {
        // Binding to the base reference also proves that code catching ZMXmsg receives this error
        // with its message intact.
        const ZMXmsg& base = error;
        EXPECT_EQ(base.Message(), "kap value of wrong type");
    }
}

// --- Assignment ----------------------------------------------------------------------------

TEST(KAPTypeAssignment, VoidTakesCodeFlagAndNumberThenRefusesOtherCodes)
{
    KAPType target;
    // A void target adopts the source's code together with its flag. The source is not available
    // here, which shows that the flag is copied and not simply set on assignment.
    target = UnsignedValue(26, false);
    EXPECT_EQ(target.Code(), kKAPUnsigned);
    EXPECT_FALSE(target.IsAvailable());
    EXPECT_EQ(target.Unsigned(), 26u);

    // This source differs from the target in code, flag and number, so a refused assignment that
    // had copied even one of them would fail a check below.
    KAPType other = Available(kKAPSigned);
    other.SetSigned(-1);
    ExpectBadAssignment([&] { target = other; });
    EXPECT_EQ(target.Code(), kKAPUnsigned);
    EXPECT_FALSE(target.IsAvailable());
    EXPECT_EQ(target.Unsigned(), 26u);
}

struct AssignmentCase {
    const char* name;
    int32_t targetCode;
    int32_t sourceCode;
    bool throws;
};

TEST(KAPTypeAssignment, FollowsTheCodeRules)
{
    // The comparison is on the code and not on how the value is stored: (u) and (p) are both set
    // through SetUnsigned, (d) and (l) both through SetDouble, and still neither takes the other.
    // Code 3 has no text form of its own but follows the same rules.
    const AssignmentCase cases[] = {
        {"void takes void", kKAPVoid, kKAPVoid, false},
        {"void takes string", kKAPVoid, kKAPString, false},
        {"void takes unknown code", kKAPVoid, 3, false},
        {"same code", kKAPSchedule, kKAPSchedule, false},
        {"same unknown code", 3, 3, false},
        {"string refuses void", kKAPString, kKAPVoid, true},
        {"(u) refuses (p)", kKAPUnsigned, kKAPUnsignedP, true},
        {"(d) refuses (l)", kKAPDouble, kKAPLongDouble, true},
        {"event log refuses array log", kKAPEventLog, kKAPArrayLogRecord, true},
        {"unknown code refuses void", 3, kKAPVoid, true},
    };
    for (const AssignmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        KAPType target(c.targetCode);
        KAPType source(c.sourceCode);
        // The target is left not available, so its flag tells the outcome: still false after a
        // refusal, true after an accepted assignment.
        source.SetAvailable(true);
        if (c.throws) {
            ExpectBadAssignment([&] { target = source; });
            EXPECT_EQ(target.Code(), c.targetCode);
            EXPECT_FALSE(target.IsAvailable());
        } else {
            target = source;
            EXPECT_EQ(target.Code(), c.sourceCode);
            EXPECT_TRUE(target.IsAvailable());
        }
    }
}

TEST(KAPTypeAssignment, RefusedAssignmentKeepsThePayload)
{
    KAPType target = TextValue("kept");
    // A void source is refused like any other foreign code, so assigning an empty KAPType is no
    // way to clear a value.
    ExpectBadAssignment([&] { target = KAPType(); });
    ASSERT_NE(target.Text(), nullptr);
    EXPECT_EQ(*target.Text(), "kept");
    EXPECT_TRUE(target.IsAvailable());
}

TEST(KAPTypeAssignment, SelfAssignmentKeepsTheRecords)
{
    KAPType value = Available(kKAPArrayLogRecord);
    // Assignment that freed the target's payload before reading the source would lose these three
    // records, since both are the same object.
    value.ArrayLog()->records.resize(3);
    KAPType& alias = value;
    value = alias;
    EXPECT_EQ(value.ArrayLog()->records.size(), 3u);
}

TEST(KAPTypeAssignment, AccessorsOfAnotherCodeThrowOrGiveNull)
{
    // There are two styles of failure: the number and bool accessors throw on a foreign code,
    // while the accessors that return a payload pointer give null, so callers of the latter must
    // check before dereferencing.
    KAPType value = Available(kKAPSigned);
    ExpectBadAssignment([&] { value.SetUnsigned(1); });
    ExpectBadAssignment([&] { (void)value.Double(); });
    ExpectBadAssignment([&] { KAPType().SetBool(true); });
    EXPECT_EQ(value.Text(), nullptr);
    EXPECT_EQ(value.Event(), nullptr);
    EXPECT_EQ(value.Schedule(), nullptr);
    EXPECT_EQ(KAPType(kKAPUnsignedP).Handles(), nullptr);
    // Long double values are read through Double() as well, and a new one starts at zero.
    EXPECT_EQ(KAPType(kKAPLongDouble).Double(), 0.0);
}

// --- Copies --------------------------------------------------------------------------------

struct CopyCase {
    const char* name;
    int32_t code;
    // fill gives the source a payload. change must alter something that appears in the printed
    // text, because the test recognises a changed copy by its text alone.
    std::function<void(KAPType&)> fill;
    std::function<void(KAPType&)> change;
};

TEST(KAPTypeCopy, CopiesAreDeepAndIndependent)
{
    const CopyCase cases[] = {
        {"double", kKAPLongDouble, [](KAPType& v) { v.SetDouble(2.5); }, [](KAPType& v) { v.SetDouble(-1.0); }},
        {"string", kKAPString, [](KAPType& v) { *v.Text() = "abc"; }, [](KAPType& v) { v.Text()->Append("d"); }},
        {"event", kKAPEvent,
         [](KAPType& v) {
             v.Event()->firstByte = 4;
             v.Event()->firstHandle = CompleteObjectHandle(9, "NODE7");
             v.Event()->secondText = "t";
         },
         [](KAPType& v) {
             v.Event()->firstHandle.SetNode("OTHER");
             v.Event()->secondText = "u";
         }},
        {"array log", kKAPArrayLogRecord,
         [](KAPType& v) {
             v.ArrayLog()->records.emplace_back(1, 100);
             v.ArrayLog()->records[0].values.push_back(TextValue("x"));
         },
         [](KAPType& v) { *v.ArrayLog()->records[0].values.front().Text() = "y"; }},
        {"event log", kKAPEventLog,
         [](KAPType& v) {
             v.EventLog()->alarms.Insert(Alarm(1, "", 5));
             v.EventLog()->log.records.emplace_back(2, 200);
         },
         [](KAPType& v) {
             // The same handle replaces the alarm already stored, so the number goes from 5 to 6
             // while the count stays at one. A table shared with the source would show the 6 there
             // too.
             v.EventLog()->alarms.Insert(Alarm(1, "", 6));
             v.EventLog()->log.records.clear();
         }},
        {"schedule", kKAPSchedule,
         [](KAPType& v) {
             v.Schedule()->ProfileLabels()[3] = "label";
             const uint32_t activities[] = {1, 2};
             v.Schedule()->SetActivities(activities);
         },
         [](KAPType& v) {
             // One element of a label list, one of the calendar and the whole activity list change
             // together, so sharing of any of the three would show in the source's text.
             v.Schedule()->ProfileLabels()[3] = "other";
             v.Schedule()->Calendar()[0] = 7;
             v.Schedule()->SetActivities({});
         }},
        {"handle array", kKAPHandleArray, [](KAPType& v) { v.Handles()->emplace_back(26, "NODE7"); },
         [](KAPType& v) { v.Handles()->front().SetHandle(27); }},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        KAPType source = Available(c.code);
        c.fill(source);
        // The text is taken before copying and serves as the measure of equality for both copies
        // and, at the end, for the source.
        const std::string before = Dat(source);

        // Both ways of copying are exercised: the copy constructor, and assignment into a void
        // value that first has to take on the source's code.
        KAPType copy(source);
        KAPType assigned;
        assigned = source;
        EXPECT_EQ(Dat(copy), before);
        EXPECT_EQ(Dat(assigned), before);

        // Both copies are changed before the source is printed again, so storage shared with
        // either one would be noticed.
        c.change(copy);
        c.change(assigned);
        EXPECT_NE(Dat(copy), before);
        EXPECT_EQ(Dat(source), before);
    }
}

TEST(KAPTypeCopy, ArrayLogCopyKeepsDepthAndRecords)
{
    KAPType source = Available(kKAPArrayLogRecord);
    KAPArrayLogRecord& log = *source.ArrayLog();
    // Reserve sets the depth and empties the record list, so it has to come before the records are
    // added. The depth of 5 stays apart from the three records actually stored.
    log.Reserve(5);
    log.rollover = 2;
    log.position = 3;
    for (uint32_t i = 1; i <= 3; ++i) log.records.emplace_back(i, 1000 + i);
    log.records[1].values.push_back(UnsignedValue(42));

    KAPType target = Available(kKAPArrayLogRecord);
    // The target already holds seven records. Assignment must replace them, as the size check of
    // three below would fail if the new records were appended or the old ones kept.
    target.ArrayLog()->records.resize(7);
    target = source;
    const KAPArrayLogRecord& copy = *target.ArrayLog();
    EXPECT_EQ(copy.depth, 5u);
    EXPECT_EQ(copy.rollover, 2u);
    EXPECT_EQ(copy.position, 3u);
    ASSERT_EQ(copy.records.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(copy.records[i].number, i + 1);
        // Record i was made with number i + 1 and time 1000 + number, so index 0 has time 1001 and
        // index 2 has 1003.
        EXPECT_EQ(copy.records[i].time, 1001 + i);
    }
    ASSERT_EQ(copy.records[1].values.size(), 1u);
    EXPECT_EQ(copy.records[1].values.front().Unsigned(), 42u);
}

TEST(KAPTypeCopy, ReserveRecordsHugeDepthWithoutAllocatingIt)
{
    KAPArrayLogRecord log;
    log.records.resize(2);
    // The depth is kept as the full 4294967295, but the memory set aside is bounded by
    // kReserveCap. Reserving that many records literally would exhaust memory or throw.
    log.Reserve(std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(log.depth, std::numeric_limits<uint32_t>::max());
    EXPECT_TRUE(log.records.empty());
    EXPECT_LE(log.records.capacity(), KAPArrayLogRecord::kReserveCap);
}

TEST(KAPTypeLifecycle, DeleteAndNullFreesNestedPayloads)
{
    auto* value = new KAPType(kKAPEventLog);
    value->EventLog()->log.records.emplace_back(1, 2);
    // The schedule sits in a record, the record in a log and the log in the event log, so freeing
    // the outermost value must reach down through all these levels.
    value->EventLog()->log.records[0].values.push_back(Available(kKAPSchedule));
    value->EventLog()->alarms.Insert(Alarm(3, "N", 4));
    DeleteAndNull(value);  // the sanitizer build reports a leak or a double free
    DeleteVariant(new KAPType(kKAPHandleArray));
}

// --- Alarm table ---------------------------------------------------------------------------

TEST(KAPAlarmTable, IteratesByBucketThenInsertion)
{
    // Handle, node, and (for the reader) its bucket of 61.
    const struct {
        uint32_t handle;
        const char* node;
    } inserted[] = {
        {61, ""},      // 58
        {232, ""},     // 1
        {8, ""},       // 9
        {5, "NODE7"},  // 32
        {1, ""},       // 1
        {64, ""},      // 11
        {79, ""},      // 9
        {5, ""},       // 5
        {0, ""},       // 0
    };
    KAPAlarmTable table;
    for (const auto& e : inserted) table.Insert(Alarm(e.handle, e.node, e.handle));
    // The buckets are visited in the order 0, 1, 1, 5, 9, 9, 11, 32, 58. Within one bucket
    // insertion order counts, so 232 comes before 1 and 8 before 79. The node takes part in the
    // bucket choice, which puts 5 and 5@NODE7 far apart, and the bucket is not simply the handle
    // modulo 61: handle 61 lands in 58.
    const std::vector<std::string> expected = {"0", "232", "1", "5", "8", "79", "64", "5@NODE7", "61"};
    EXPECT_EQ(AlarmOrder(table), expected);
    EXPECT_EQ(table.Entries(), 9u);

    // A copy has to keep the order inside each bucket too. One that put entries at the front while
    // copying would swap 232 and 1.
    KAPAlarmTable copy(table);
    EXPECT_EQ(AlarmOrder(copy), expected);
}

TEST(KAPAlarmTable, StoringUnderPresentHandleReplacesInPlace)
{
    KAPAlarmTable table;
    table.Insert(Alarm(232, "", 1));
    table.Insert(Alarm(1, "", 2));
    // This third insert overwrites number 1 with 3 and leaves the entry in its old place ahead of
    // handle 1. The next insert has the same handle but another node, which makes it a new key, so
    // four inserts give three entries.
    table.Insert(Alarm(232, "", 3, 7, 8));
    table.Insert(Alarm(232, "SITE_A", 4));
    EXPECT_EQ(table.Entries(), 3u);
    const std::vector<std::string> expected = {"232", "1", "232@SITE_A"};
    EXPECT_EQ(AlarmOrder(table), expected);
    const KAPAlarm* kept = table.Find(CompleteObjectHandle(232));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->number, 3u);
    EXPECT_EQ(kept->firstByte, 7);
    EXPECT_EQ(table.Find(CompleteObjectHandle(2)), nullptr);
}

TEST(KAPAlarmTable, EventLogWritesAlarmsInTableOrder)
{
    KAPType value = Available(kKAPEventLog);
    value.EventLog()->alarms.Insert(Alarm(61, "", 9, 1, 2));
    value.EventLog()->alarms.Insert(Alarm(0, "", 5, 3, 4));
    value.EventLog()->log.rollover = 6;
    // Handle 61 was stored first but handle 0 is written first, because bucket 0 precedes bucket
    // 58. The three numbers of the log block are depth, rollover and position, and an empty log
    // writes no record blocks after them.
    EXPECT_EQ(Dat(value, 1),
              "\tEventLog\n\t{\n"
              "\t\tArrayLogRecord\n\t\t{\n\t\t\t0\n\t\t\t6\n\t\t\t0\n\t\t}\n"
              "\t\tAlarmTable\n\t\t{\n"
              "\t\t\tAlarm\n\t\t\t{\n\t\t\t\t0\n\t\t\t\t3\n\t\t\t\t5\n\t\t\t\t4\n\t\t\t}\n"
              "\t\t\tAlarm\n\t\t\t{\n\t\t\t\t61\n\t\t\t\t1\n\t\t\t\t9\n\t\t\t\t2\n\t\t\t}\n"
              "\t\t}\n\t}\n");
}

// --- Schedule ------------------------------------------------------------------------------

TEST(KAPSchedule, DayNumbersFollowTheGregorianCalendar)
{
    // Years 0 and 99 are read as 1900 and 1999. Dates that do not exist give 0, and 29 February
    // shows the century rule: valid in 2000, refused in 1900. As a check, 1 January 2000 is
    // 2451545, and 59 days later, 31 of January and 28 of February, is 29 February at 2451604. The
    // extreme years must give 0 as well and not a wrapped number.
    const struct {
        int32_t year, month, day;
        uint32_t dayNumber;
    } cases[] = {
        {2000, 1, 1, 2451545},
        {2000, 2, 29, 2451604},
        {2004, 2, 29, 2453065},
        {99, 12, 31, 2451544},  // 1999
        {0, 1, 1, 2415021},     // 1900
        {2001, 2, 30, 0},
        {1900, 2, 29, 0},
        {2000, 4, 31, 0},
        {2000, 13, 1, 0},
        {2000, 0, 1, 0},
        {2000, 1, 0, 0},
        {2000, 1, -1, 0},
        {std::numeric_limits<int32_t>::min(), 1, 1, 0},
        {std::numeric_limits<int32_t>::max(), 12, 31, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(GregorianDayNumber(c.year, c.month, c.day), c.dayNumber);
    }
    const GregorianDate date = DateOfDayNumber(2451545);
    EXPECT_EQ(date.year, 2000);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 1);
}

TEST(KAPSchedule, DateOfDayNumberInvertsEveryDayNumber)
{
    // From 1 March 100 (the first date whose year is not shifted) to past the year 9000.
    for (uint32_t n = 1757642; n < 5000000; ++n) {
        const GregorianDate d = DateOfDayNumber(n);
        // ASSERT stops at the first mismatch. With over three million day numbers in the loop, an
        // EXPECT could flood the output.
        ASSERT_EQ(GregorianDayNumber(d.year, d.month, d.day), n) << n;
    }
    // The largest day number falls in a year of about 11.75 million, which still fits a signed
    // 32-bit year, so the round trip must hold there without overflow.
    const uint32_t last = std::numeric_limits<uint32_t>::max();
    const GregorianDate far = DateOfDayNumber(last);
    EXPECT_EQ(GregorianDayNumber(far.year, far.month, far.day), last);
}

TEST(KAPSchedule, NewScheduleHasTodayAndUnsetEntries)
{
    // Today is read on both sides of the construction because midnight may pass in between. The
    // start date then only has to lie within the two readings.
    const uint32_t before = KAPSchedule::TodayDayNumber();
    const KAPSchedule schedule;
    const uint32_t after = KAPSchedule::TodayDayNumber();
    EXPECT_GE(schedule.StartDate(), before);
    EXPECT_LE(schedule.StartDate(), after);
    // A failed date conversion would give 0, so requiring a day after 1 January 2000 also shows
    // that the clock was really read.
    EXPECT_GT(before, 2451545u);
    for (uint32_t entry : schedule.Calendar()) ASSERT_EQ(entry, 0xFFFFFFFFu);
    for (uint32_t entry : schedule.Profiles()) ASSERT_EQ(entry, 0xFFFFFFFFu);
    for (const ZMString& label : schedule.ProfileLabels()) ASSERT_TRUE(label.isNull());
    EXPECT_EQ(schedule.ActivityCount(), 0u);
}

struct ScheduleFields {
    std::array<ZMString, 2> texts{ZMString("Day"), ZMString("Last")};
    // These are pointers into texts of the same object, and the entries not set in the constructor
    // stay null. A copied ScheduleFields would still point into the original, so the tests use
    // each instance where it was made.
    std::array<const ZMString*, KAPSchedule::kProfileLabels> labels{};
    std::array<uint32_t, KAPSchedule::kCalendarEntries> calendar{};
    std::array<uint32_t, KAPSchedule::kProfileEntries> profiles{};

    ScheduleFields()
    {
        labels[0] = &texts[0];
        labels[119] = &texts[1];
        // Calendar entries equal their index and profile entries start at 0x100, so swapped lists
        // or shifted positions show up in the checks.
        for (uint32_t i = 0; i < calendar.size(); ++i) calendar[i] = i;
        for (uint32_t i = 0; i < profiles.size(); ++i) profiles[i] = 0x100 + i;
    }
    KAPSchedule Make(int32_t year, int32_t month, int32_t day, std::span<const uint32_t> activities) const
    {
        return KAPSchedule(year, month, day, labels, calendar, profiles, activities);
    }
};

TEST(KAPSchedule, FromFieldsCopiesEveryListAndRefusesTooManyActivities)
{
    const ScheduleFields fields;
    const uint32_t activities[] = {10, 11, 12};
    const KAPSchedule schedule = fields.Make(2000, 1, 1, activities);
    EXPECT_EQ(schedule.StartDate(), 2451545u);
    EXPECT_EQ(schedule.ProfileLabels()[0], "Day");
    EXPECT_TRUE(schedule.ProfileLabels()[1].isNull());
    EXPECT_EQ(schedule.ProfileLabels()[119], "Last");
    // Index 729 is the last of 730 calendar entries, just as 59 and 119 are the last profile and
    // label. Checking the ends catches a copy that stops short.
    EXPECT_EQ(schedule.Calendar()[729], 729u);
    EXPECT_EQ(schedule.Profiles()[59], 0x100u + 59);
    ASSERT_EQ(schedule.ActivityCount(), 3u);
    EXPECT_EQ(schedule.Activities()[2], 12u);
    // An impossible date is not refused with an exception: the schedule is built with start date
    // 0.
    EXPECT_EQ(fields.Make(2001, 2, 30, {}).StartDate(), 0u);

    // The limit itself is still accepted, and one activity more throws, both in the constructor
    // and in SetActivities.
    const std::vector<uint32_t> full(KAPSchedule::kMaxActivities, 1);
    EXPECT_EQ(fields.Make(2000, 1, 1, full).ActivityCount(), KAPSchedule::kMaxActivities);
    const std::vector<uint32_t> tooMany(KAPSchedule::kMaxActivities + 1, 1);
    EXPECT_THROW(fields.Make(2000, 1, 1, tooMany), ZMXmsg);
    KAPSchedule target = fields.Make(2000, 1, 1, activities);
    EXPECT_THROW(target.SetActivities(tooMany), ZMXmsg);
    // The refused list must leave the old three activities in place, so the size has to be checked
    // before anything is overwritten.
    EXPECT_EQ(target.ActivityCount(), 3u);
}

// The result includes the from marker and stops before the to marker. A marker that is absent
// gives a readable text instead of an exception from substr, so the failing comparison names what
// could not be found.
std::string Between(const std::string& text, const std::string& from, const std::string& to)
{
    const size_t start = text.find(from);
    if (start == std::string::npos) return "<missing " + from + ">";
    const size_t end = text.find(to, start + from.size());
    if (end == std::string::npos) return "<missing " + to + ">";
    return text.substr(start, end - start);
}

TEST(KAPScheduleText, WritesEveryListInItsLayout)
{
    const ScheduleFields fields;
    const uint32_t activities[] = {0xa, 0xb, 0xc, 0xd, 0xe, 0xf, 0x10};
    KAPType value = Available(kKAPSchedule);
    *value.Schedule() = fields.Make(2000, 1, 1, activities);
    const std::string text = Dat(value);

    // The date is decimal, the lists are hexadecimal. List numbers come five to a row, each
    // followed by two spaces, the last one included, so rows end in blanks. The zero entry prints
    // without a prefix.
    const std::string head = "Schedule\n{\n\tStartDate\n\t{\n\t\t2000\n\t\t1\n\t\t1\n\t}\n"
                             "\tCalendar\n\t{\n\t\t0  0x1  0x2  0x3  0x4  \n\t\t0x5  ";
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string calendar = Between(text, "\tCalendar\n", "\tProfiles\n");
    // 730 entries at five to a row make 146 rows, and the heading and the two braces add three
    // lines. The 60 profile entries below make 12 rows and 15 lines in the same way.
    EXPECT_EQ(std::count(calendar.begin(), calendar.end(), '\n'), 149);
    EXPECT_NE(calendar.find("\t\t0x2d5  0x2d6  0x2d7  0x2d8  0x2d9  \n\t}\n"), std::string::npos);
    const std::string profiles = Between(text, "\tProfiles\n", "\tActivities\n");
    EXPECT_EQ(std::count(profiles.begin(), profiles.end(), '\n'), 15);
    // Seven activities fill one row of five and leave a short row of two, which must still end
    // with its line break.
    EXPECT_EQ(Between(text, "\tActivities\n", "\tProfileLabels\n"),
              "\tActivities\n\t{\n\t\t0xa  0xb  0xc  0xd  0xe  \n\t\t0xf  0x10  \n\t}\n");

    // A label is written as its length in angle brackets and then its text. Labels 1 to 118 are
    // null and print as <0>, so each of the 120 labels keeps a line.
    std::string labels = "\tProfileLabels\n\t{\n\t\t<3>Day\n";
    for (int i = 0; i < 118; ++i) labels += "\t\t<0>\n";
    labels += "\t\t<4>Last\n\t}\n}\n";
    // The comparison runs to the end of the text, so it also covers the closing brace of the
    // schedule and proves that nothing follows.
    EXPECT_EQ(text.substr(text.find("\tProfileLabels\n")), labels);
}

TEST(KAPScheduleText, EmptyActivitiesAndMissingDateKeepTheirLines)
{
    const ScheduleFields fields;
    KAPType value = Available(kKAPSchedule);
    *value.Schedule() = fields.Make(2001, 2, 30, {});
    const std::string text = Dat(value, 1);
    // A start date of 0 stands for no date and prints as three zeros, so the block has the same
    // number of lines as for a real date.
    EXPECT_EQ(Between(text, "\t\tStartDate\n", "\t\tCalendar\n"),
              "\t\tStartDate\n\t\t{\n\t\t\t0\n\t\t\t0\n\t\t\t0\n\t\t}\n");
    // An empty list writes its braces with no row between them, not even a blank line.
    EXPECT_EQ(Between(text, "\t\tActivities\n", "\t\tProfileLabels\n"), "\t\tActivities\n\t\t{\n\t\t}\n");
}

// --- Tree text -----------------------------------------------------------------------------

struct TextCase {
    const char* name;
    std::function<KAPType()> make;
    uint32_t tabs;
    const char* text;
};

// set runs on a value that already has its code, otherwise the setters would throw. Passing false
// for available keeps the number, which then prints below a "not available" line.
KAPType Scalar(int32_t code, const std::function<void(KAPType&)>& set, bool available = true)
{
    KAPType value(code);
    set(value);
    value.SetAvailable(available);
    return value;
}

TEST(KAPTypeText, WritesEachVariant)
{
    // A NaN compares false with every number, so the sign in "-NAN" can come only from the sign
    // bit, which the unary minus below flips.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The "not available" line precedes the value at the same indentation. A code without a text
    // form prints nothing itself, but that line still appears for it. String text is written raw,
    // quotes and line breaks included, so a reader needs the count: the <5> covers a, the quote,
    // b, the line break and c.
    const TextCase cases[] = {
        {"void", [] { return Available(kKAPVoid); }, 1, "\tvoid\n"},
        {"not available void", [] { return KAPType(); }, 2, "\t\tnot available\n\t\tvoid\n"},
        {"(p)", [] { return Scalar(kKAPUnsignedP, [](KAPType& v) { v.SetUnsigned(7); }); }, 0, "(p)7\n"},
        {"(u)", [] { return UnsignedValue(4294967295u); }, 0, "(u)4294967295\n"},
        {"not available (u)", [] { return UnsignedValue(5, false); }, 1, "\tnot available\n\t(u)5\n"},
        {"true", [] { return Scalar(kKAPBool, [](KAPType& v) { v.SetBool(true); }); }, 0, "true\n"},
        {"false", [] { return Available(kKAPBool); }, 0, "false\n"},
        {"(s)", [] { return Scalar(kKAPSigned, [](KAPType& v) { v.SetSigned(INT32_MIN); }); }, 0,
         "(s)-2147483648\n"},
        {"(f)", [] { return Scalar(kKAPFloat, [](KAPType& v) { v.SetFloat(1.5f); }); }, 0, "(f)1.50000\n"},
        {"(f) +INF", [=] { return Scalar(kKAPFloat, [=](KAPType& v) { v.SetFloat(float(inf)); }); }, 0,
         "(f)+INF\n"},
        {"(d)", [] { return Scalar(kKAPDouble, [](KAPType& v) { v.SetDouble(2.0); }); }, 0, "(d)2.00000\n"},
        {"(d) -NAN", [=] { return Scalar(kKAPDouble, [=](KAPType& v) { v.SetDouble(-nan); }); }, 0,
         "(d)-NAN\n"},
        {"(d) +NAN", [=] { return Scalar(kKAPDouble, [=](KAPType& v) { v.SetDouble(nan); }); }, 0, "(d)+NAN\n"},
        {"(l)", [] { return Scalar(kKAPLongDouble, [](KAPType& v) { v.SetDouble(1e-7); }); }, 0,
         "(l)1.00000e-07\n"},
        {"(l) -INF", [=] { return Scalar(kKAPLongDouble, [=](KAPType& v) { v.SetDouble(-inf); }); }, 0,
         "(l)-INF\n"},
        {"string", [] { return TextValue("a\"b\nc"); }, 1, "\t<5>a\"b\nc\n"},
        {"empty string", [] { return TextValue(""); }, 0, "<0>\n"},
        {"event",
         [] {
             KAPType v = Available(kKAPEvent);
             KAPEvent& e = *v.Event();
             e.firstByte = 3;
             // The bytes must be written as numbers. Sent to the stream as characters, 200 would
             // come out as a single raw byte.
             e.secondByte = 200;
             e.firstHandle = CompleteObjectHandle(26, "NODE7");
             e.firstText = "up";
             e.secondHandle = CompleteObjectHandle(27);
             return v;
         },
         1, "\tEvent\n\t{\n\t\t3\n\t\t200\n\t\t26@NODE7\n\t\t<2>up\n\t\t27\n\t\t<0>\n\t}\n"},
        {"array log",
         [] {
             KAPType v = Available(kKAPArrayLogRecord);
             KAPArrayLogRecord& log = *v.ArrayLog();
             log.Reserve(5);
             log.rollover = 2;
             log.position = 3;
             // The time is 64 bits wide but only its low 32 bits are printed, as an unsigned
             // number: 0x100000010 becomes 16, and the -1 of the second record becomes 4294967295.
             log.records.emplace_back(7, int64_t{0x100000010});
             log.records[0].values.push_back(UnsignedValue(26));
             log.records[0].values.push_back(Scalar(kKAPSigned, [](KAPType& s) { s.SetSigned(-4); }, false));
             log.records.emplace_back(8, int64_t{-1});
             return v;
         },
         0,
         "ArrayLogRecord\n{\n\t5\n\t2\n\t3\n"
         "\tLogRecord\n\t{\n\t\t7\n\t\t16\n\t\t(u)26\n\t\tnot available\n\t\t(s)-4\n\t}\n"
         "\tLogRecord\n\t{\n\t\t8\n\t\t4294967295\n\t}\n}\n"},
        {"handle array",
         [] {
             // Handles in an array are hexadecimal, and the node name follows the number
             // unchanged. Handle 0 has no 0x prefix because show-base adds none to zero.
             KAPType v = Available(kKAPHandleArray);
             v.Handles()->emplace_back(26);
             v.Handles()->emplace_back(0);
             v.Handles()->emplace_back(5, "NODE7");
             return v;
         },
         0, "HandleArray\n{\n\t0x1a\n\t0\n\t0x5@NODE7\n}\n"},
        {"empty handle array", [] { return Available(kKAPHandleArray); }, 1, "\tHandleArray\n\t{\n\t}\n"},
        {"unknown code", [] { return Available(3); }, 0, ""},
        {"not available unknown code", [] { return KAPType(-1); }, 0, "not available\n"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Dat(c.make(), c.tabs), c.text);
    }
}

TEST(KAPTypeText, NumbersFollowTheBaseTheLastItemLeft)
{
    // A handle array leaves the stream hexadecimal and a counted string decimal, so the same
    // unsigned value prints differently before and after them.
    KAPType value = Available(kKAPArrayLogRecord);
    // This reference points into the record vector. Adding the second record further down may move
    // the storage, so record must not be used after that.
    KAPLogRecord& record = value.ArrayLog()->records.emplace_back(1, 2);
    KAPType handles = Available(kKAPHandleArray);
    handles.Handles()->emplace_back(26);
    record.values.push_back(handles);
    record.values.push_back(UnsignedValue(26));
    record.values.push_back(TextValue("x"));
    record.values.push_back(UnsignedValue(26));
    record.values.push_back(Available(kKAPSchedule));
    value.ArrayLog()->records.emplace_back(17, 18);

    // The whole test needs one stream, since the base carries over from item to item and the Dat
    // helper would begin with a decimal stream.
    std::ostringstream out = TreeStream();
    value.PrintDat(0, out);
    // PrintDat does not restore the base it found. The bare 26 written here shows what the
    // caller's next number would look like.
    out << 26;
    const std::string text = out.str();
    EXPECT_NE(text.find("\t\tHandleArray\n\t\t{\n\t\t\t0x1a\n\t\t}\n\t\t(u)0x1a\n\t\t<1>x\n\t\t(u)26\n"),
              std::string::npos);
    // The schedule ends with its labels' counted forms: decimal again for what follows.
    EXPECT_NE(text.find("\tLogRecord\n\t{\n\t\t17\n\t\t18\n\t}\n}\n26"), std::string::npos);
}

TEST(KAPTypeText, EventHandlesFollowTheStreamBase)
{
    KAPType value = Available(kKAPEvent);
    value.Event()->firstByte = 10;
    value.Event()->firstHandle = CompleteObjectHandle(26);
    value.Event()->secondHandle = CompleteObjectHandle(27);
    std::ostringstream out = TreeStream();
    // The stream starts out hexadecimal, as a handle array printed earlier would leave it. This
    // makes 10 print as 0xa and the first handle as 0x1a, while the second handle comes after a
    // text and prints as 27.
    out << std::hex;
    value.PrintDat(0, out);
    // Before the first text the stream is still hexadecimal; the text's length sets decimal.
    EXPECT_EQ(out.str(), "Event\n{\n\t0xa\n\t0\n\t0x1a\n\t<0>\n\t27\n\t<0>\n}\n");
}

} // namespace
