// The fields of a structured register value (KAPType) as named texts, for the tree comparison
// of treecompare.h: the code, the available flag and every member of the payload, composite
// payloads member by member down to their innermost values. Reals are given by their bits;
// with lowTimeBits a log record's time is given by its low 32 bits only.
#pragma once

#include "kaptype.h"
#include "kaptypeevent.h"
#include "kaptypeeventlog.h"
#include "kaptypelog.h"
#include "kaptypeschedule.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace treecompare {

// Named field texts, in a fixed order for each kind of object or value.
using FieldList = std::vector<std::pair<std::string, std::string>>;

// A text by its length and bytes, so that no two texts describe alike.
inline std::string TextField(const ZMString& text)
{
    return "<" + std::to_string(text.length()) + ">\"" + text.str() + "\"";
}

inline std::string HandleField(const CompleteObjectHandle& handle)
{
    return std::to_string(handle.Handle()) + "@" + TextField(handle.Node());
}

inline std::string DoubleBits(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

inline std::string FloatBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

inline std::string NumbersField(std::span<const uint32_t> numbers)
{
    std::string text = "[" + std::to_string(numbers.size()) + "]";
    for (const uint32_t n : numbers) text += " " + std::to_string(n);
    return text;
}

inline void AddKapFields(FieldList& fields, const std::string& path, const KAPType& value, bool lowTimeBits);

inline void AddEventFields(FieldList& fields, const std::string& path, const KAPEvent& event)
{
    fields.emplace_back(path + ".firstByte", std::to_string(event.firstByte));
    fields.emplace_back(path + ".secondByte", std::to_string(event.secondByte));
    fields.emplace_back(path + ".firstHandle", HandleField(event.firstHandle));
    fields.emplace_back(path + ".firstText", TextField(event.firstText));
    fields.emplace_back(path + ".secondHandle", HandleField(event.secondHandle));
    fields.emplace_back(path + ".secondText", TextField(event.secondText));
}

inline void AddLogFields(FieldList& fields, const std::string& path, const KAPArrayLogRecord& log, bool lowTimeBits)
{
    fields.emplace_back(path + ".depth", std::to_string(log.depth));
    fields.emplace_back(path + ".rollover", std::to_string(log.rollover));
    fields.emplace_back(path + ".position", std::to_string(log.position));
    fields.emplace_back(path + ".records", std::to_string(log.records.size()));
    for (size_t i = 0; i < log.records.size(); ++i) {
        const KAPLogRecord& record = log.records[i];
        const std::string at = path + ".record[" + std::to_string(i) + "]";
        fields.emplace_back(at + ".number", std::to_string(record.number));
        fields.emplace_back(at + ".time", lowTimeBits ? std::to_string(static_cast<uint32_t>(record.time))
                                                      : std::to_string(record.time));
        fields.emplace_back(at + ".values", std::to_string(record.values.size()));
        size_t j = 0;
        for (const KAPType& inner : record.values) {
            AddKapFields(fields, at + ".value[" + std::to_string(j++) + "]", inner, lowTimeBits);
        }
    }
}

inline void AddScheduleFields(FieldList& fields, const std::string& path, const KAPSchedule& schedule)
{
    fields.emplace_back(path + ".startDate", std::to_string(schedule.StartDate()));
    fields.emplace_back(path + ".calendar", NumbersField(schedule.Calendar()));
    fields.emplace_back(path + ".profiles", NumbersField(schedule.Profiles()));
    fields.emplace_back(path + ".activities", NumbersField(schedule.Activities()));
    for (size_t i = 0; i < schedule.ProfileLabels().size(); ++i) {
        fields.emplace_back(path + ".profileLabel[" + std::to_string(i) + "]", TextField(schedule.ProfileLabels()[i]));
    }
}

inline void AddKapFields(FieldList& fields, const std::string& path, const KAPType& value, bool lowTimeBits)
{
    fields.emplace_back(path + ".code", std::to_string(value.Code()));
    fields.emplace_back(path + ".available", value.IsAvailable() ? "1" : "0");
    switch (value.Code()) {
    case kKAPUnsignedP:
    case kKAPUnsigned: fields.emplace_back(path + ".unsigned", std::to_string(value.Unsigned())); break;
    case kKAPBool: fields.emplace_back(path + ".bool", value.Bool() ? "true" : "false"); break;
    case kKAPSigned: fields.emplace_back(path + ".signed", std::to_string(value.Signed())); break;
    case kKAPFloat: fields.emplace_back(path + ".float", FloatBits(value.Float())); break;
    case kKAPDouble:
    case kKAPLongDouble: fields.emplace_back(path + ".double", DoubleBits(value.Double())); break;
    case kKAPEvent: AddEventFields(fields, path + ".event", *value.Event()); break;
    case kKAPString: fields.emplace_back(path + ".text", TextField(*value.Text())); break;
    case kKAPArrayLogRecord: AddLogFields(fields, path + ".log", *value.ArrayLog(), lowTimeBits); break;
    case kKAPEventLog: {
        const KAPEventLog& eventLog = *value.EventLog();
        fields.emplace_back(path + ".alarms", std::to_string(eventLog.alarms.Entries()));
        size_t i = 0;
        eventLog.alarms.ForEach([&](const KAPAlarmTable::Entry& entry) {
            const std::string at = path + ".alarm[" + std::to_string(i++) + "]";
            fields.emplace_back(at + ".key", HandleField(entry.key));
            fields.emplace_back(at + ".handle", HandleField(entry.alarm.handle));
            fields.emplace_back(at + ".number", std::to_string(entry.alarm.number));
            fields.emplace_back(at + ".firstByte", std::to_string(entry.alarm.firstByte));
            fields.emplace_back(at + ".secondByte", std::to_string(entry.alarm.secondByte));
        });
        AddLogFields(fields, path + ".log", eventLog.log, lowTimeBits);
        break;
    }
    case kKAPSchedule: AddScheduleFields(fields, path + ".schedule", *value.Schedule()); break;
    case kKAPHandleArray: {
        std::string text = "[" + std::to_string(value.Handles()->size()) + "]";
        for (const CompleteObjectHandle& handle : *value.Handles()) text += " " + HandleField(handle);
        fields.emplace_back(path + ".handles", text);
        break;
    }
    default: break;  // void, or a code without a payload
    }
}

}  // namespace treecompare
