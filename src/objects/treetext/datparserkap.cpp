// DatParser: the structured (KAP) values of registers.
#include "datparser.h"

#include "datparserrules.h"
#include "datreal.h"
#include "kaptype.h"
#include "kaptypeevent.h"
#include "kaptypeeventlog.h"
#include "kaptypelog.h"
#include "kaptypeschedule.h"

#include <array>
#include <vector>

namespace {

constexpr uint32_t kReservedRecords = 16;

// The type code of the form that a token opens, or -1 when it opens none.
int32_t FormCode(int32_t token)
{
    switch (token) {
    case kTokVoid: return kKAPVoid;
    case kTokP: return kKAPUnsignedP;
    case kTokTrue:
    case kTokFalse: return kKAPBool;
    case kTokU: return kKAPUnsigned;
    case kTokS: return kKAPSigned;
    case kTokF: return kKAPFloat;
    case kTokD: return kKAPDouble;
    case kTokL: return kKAPLongDouble;
    case kTokEvent: return kKAPEvent;
    case kTokString: return kKAPString;
    case kTokArrayLogRecord: return kKAPArrayLogRecord;
    case kTokEventLog: return kKAPEventLog;
    case kTokSchedule: return kKAPSchedule;
    case kTokHandleArray: return kKAPHandleArray;
    default: return -1;
    }
}

} // namespace

bool DatParser::StartsKapValue(int32_t token)
{
    return token == kTokNotAvailable || FormCode(token) >= 0;
}

int32_t DatParser::ParseKapHead(bool& available)
{
    available = true;
    if (Peek() == kTokNotAvailable) {
        Take(kTokNotAvailable);
        available = false;
    }
    const int32_t code = FormCode(Peek());
    if (code < 0) SyntaxError();
    return code;
}

KAPTypePtr DatParser::ParseKapValue()
{
    Production rule(*this);
    bool available;
    const int32_t code = ParseKapHead(available);
    KAPTypePtr value(new KAPType(code));
    value->SetAvailable(available);
    ParseKapForm(*value);
    rule.Reduce();
    return value;
}

void DatParser::ParseKapValueInto(std::list<KAPType>& values)
{
    Production rule(*this);
    bool available;
    const int32_t code = ParseKapHead(available);
    KAPType& value = values.emplace_back(code);
    value.SetAvailable(available);
    ParseKapForm(value);
    rule.Reduce();
}

void DatParser::ParseKapForm(KAPType& value)
{
    Production rule(*this);
    switch (value.Code()) {
    case kKAPVoid: Take(kTokVoid); break;
    case kKAPUnsignedP:
        Take(kTokP);
        value.SetUnsigned(TakeInteger());
        break;
    case kKAPBool: value.SetBool(Take(Peek()).integer == kTokTrue); break;
    case kKAPUnsigned:
        Take(kTokU);
        value.SetUnsigned(TakeInteger());
        break;
    case kKAPSigned:
        Take(kTokS);
        value.SetSigned(static_cast<int32_t>(TakeInteger()));
        break;
    case kKAPFloat:
        Take(kTokF);
        value.SetFloat(DatRealToSingle(Take(kTokReal).real));
        break;
    case kKAPDouble:
    case kKAPLongDouble:
        Take(Peek());
        value.SetDouble(Take(kTokReal).real);
        break;
    case kKAPString: *value.Text() = ZMString(Take(kTokString).text); break;
    case kKAPEvent: ParseEvent(value); break;
    case kKAPArrayLogRecord: ParseArrayLog(*value.ArrayLog()); break;
    case kKAPEventLog: ParseEventLog(value); break;
    case kKAPSchedule: ParseSchedule(*value.Schedule()); break;
    default: ParseHandleArray(value); break;
    }
    rule.Reduce();
}

void DatParser::ParseEvent(KAPType& value)
{
    KAPEvent& event = *value.Event();
    Take(kTokEvent);
    Take(kTokLBrace);
    event.firstByte = static_cast<uint8_t>(TakeInteger());
    event.secondByte = static_cast<uint8_t>(TakeInteger());
    event.firstHandle = ParseHandle();
    event.firstText = ZMString(Take(kTokString).text);
    event.secondHandle = ParseHandle();
    event.secondText = ZMString(Take(kTokString).text);
    Take(kTokRBrace);
}

void DatParser::ParseArrayLog(KAPArrayLogRecord& log)
{
    Production rule(*this);
    Take(kTokArrayLogRecord);
    Take(kTokLBrace);
    const uint32_t depth = TakeInteger();
    const uint32_t rollover = TakeInteger();
    const uint32_t position = TakeInteger();
    // The depth comes from the text: room is made for a few records and grows with those
    // actually read, so that many logs of a large depth cost no more than their records.
    log.Reserve(depth < kReservedRecords ? depth : kReservedRecords);
    log.depth = depth;
    log.rollover = rollover;
    log.position = position;
    List list(*this, true);
    while (Peek() == kTokLogRecord) {
        ParseLogRecord(log.records.emplace_back(0u, int64_t{0}));
        list.Next();
    }
    Take(kTokRBrace);
    rule.Reduce();
}

void DatParser::ParseLogRecord(KAPLogRecord& record)
{
    Production rule(*this);
    Take(kTokLogRecord);
    Take(kTokLBrace);
    record.number = TakeInteger();
    // Times are written as their low 32 bits, unsigned, so they are read back unsigned: a time
    // after January 2038 keeps its value. A time written with a minus sign stays negative.
    const DatValue time = Take(kTokInteger);
    record.time = time.negative ? static_cast<int64_t>(static_cast<int32_t>(time.integer))
                                : static_cast<int64_t>(time.integer);
    List list(*this, true);
    while (StartsKapValue(Peek())) {
        ParseKapValueInto(record.values);
        list.Next();
    }
    Take(kTokRBrace);
    rule.Reduce();
}

void DatParser::ParseEventLog(KAPType& value)
{
    KAPEventLog& eventLog = *value.EventLog();
    Take(kTokEventLog);
    Take(kTokLBrace);
    ParseArrayLog(eventLog.log);
    Take(kTokAlarmTable);
    Take(kTokLBrace);
    List list(*this, true);
    while (Peek() == kTokAlarm) {
        // An alarm whose handle is already in the table replaces that entry.
        eventLog.alarms.Insert(ParseAlarm());
        list.Next();
    }
    Take(kTokRBrace);
    Take(kTokRBrace);
}

KAPAlarm DatParser::ParseAlarm()
{
    Production rule(*this);
    KAPAlarm alarm;
    Take(kTokAlarm);
    Take(kTokLBrace);
    alarm.handle = ParseHandle();
    alarm.firstByte = static_cast<uint8_t>(TakeInteger());
    alarm.number = TakeInteger();
    alarm.secondByte = static_cast<uint8_t>(TakeInteger());
    Take(kTokRBrace);
    rule.Reduce();
    return alarm;
}

namespace {

// Fills entries from a list of at most capacity numbers; the rest keep their value.
template <size_t N>
void CopyNumbers(const std::vector<uint32_t>& numbers, std::array<uint32_t, N>& entries)
{
    for (size_t i = 0; i < numbers.size() && i < N; ++i) entries[i] = numbers[i];
}

} // namespace

void DatParser::ParseSchedule(KAPSchedule& schedule)
{
    Take(kTokSchedule);
    Take(kTokLBrace);
    Take(kTokStartDate);
    Take(kTokLBrace);
    const int32_t year = static_cast<int32_t>(TakeInteger());
    const int32_t month = static_cast<int32_t>(TakeInteger());
    const int32_t day = static_cast<int32_t>(TakeInteger());
    Take(kTokRBrace);

    // A list beyond its capacity ends the parse without a message.
    auto numbers = [&](int32_t keyword, size_t capacity, bool mayBeEmpty) {
        std::vector<uint32_t> values;
        Take(keyword);
        Take(kTokLBrace);
        List list(*this, mayBeEmpty);
        if (!mayBeEmpty && Peek() != kTokInteger) SyntaxError();
        while (Peek() == kTokInteger) {
            if (values.size() == capacity) throw Abort();
            values.push_back(TakeInteger());
            list.Next();
        }
        Take(kTokRBrace);
        return values;
    };
    const std::vector<uint32_t> calendar = numbers(kTokCalendar, KAPSchedule::kCalendarEntries, false);
    const std::vector<uint32_t> profiles = numbers(kTokProfiles, KAPSchedule::kProfileEntries, false);
    const std::vector<uint32_t> activities = numbers(kTokActivities, KAPSchedule::kMaxActivities, true);

    std::vector<ZMString> labels;
    Take(kTokProfileLabels);
    Take(kTokLBrace);
    {
        List list(*this, false);
        do {
            if (labels.size() == KAPSchedule::kProfileLabels) throw Abort();
            labels.push_back(TakeString());
            list.Next();
        } while (Peek() == kTokString);
    }
    Take(kTokRBrace);
    Take(kTokRBrace);

    // Entries the text leaves out are unset, labels it leaves out empty.
    std::array<uint32_t, KAPSchedule::kCalendarEntries> calendarEntries;
    calendarEntries.fill(KAPSchedule::kUnsetEntry);
    CopyNumbers(calendar, calendarEntries);
    std::array<uint32_t, KAPSchedule::kProfileEntries> profileEntries;
    profileEntries.fill(KAPSchedule::kUnsetEntry);
    CopyNumbers(profiles, profileEntries);
    std::array<const ZMString*, KAPSchedule::kProfileLabels> labelTexts{};
    for (size_t i = 0; i < labels.size(); ++i) labelTexts[i] = &labels[i];
    schedule = KAPSchedule(year, month, day, labelTexts, calendarEntries, profileEntries, activities);
}

void DatParser::ParseHandleArray(KAPType& value)
{
    KAPHandleArray& handles = *value.Handles();
    Take(kTokHandleArray);
    Take(kTokLBrace);
    List list(*this, true);
    while (Peek() == kTokInteger) {
        handles.push_back(ParseHandle());
        list.Next();
    }
    Take(kTokRBrace);
}
