// KAPEventLog, the event-log payload of a KAP value: an alarm table keyed by complete handle
// together with the log of event records; and KAPAlarmTable, the alarm table itself.
//
// The alarm table's iteration order is the order its alarms are written in, so it is kept
// exactly: 61 buckets that never grow, the bucket of a key being CompleteObjectHandle::Hash
// modulo 61; buckets are visited in ascending order and the entries of one bucket in the order
// their keys were first stored. Storing under a key already present replaces that entry's
// alarm in place. Lookups go through a separate index, not through the buckets.
#pragma once

#include "kaptypeevent.h"
#include "kaptypelog.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <unordered_map>
#include <vector>

class KAPAlarmTable {
public:
    static constexpr uint32_t kBuckets = 61;

    struct Entry {
        CompleteObjectHandle key;
        KAPAlarm alarm;
    };

    KAPAlarmTable() = default;
    // Copies keep the bucket layout and so the iteration order.
    KAPAlarmTable(const KAPAlarmTable&) = default;
    KAPAlarmTable& operator=(const KAPAlarmTable&) = default;

    // Stores alarm under key (see the header comment for the order).
    void InsertKeyAndValue(const CompleteObjectHandle& key, const KAPAlarm& alarm);
    // Stores alarm under its own handle.
    void Insert(const KAPAlarm& alarm) { InsertKeyAndValue(alarm.handle, alarm); }

    // The alarm stored under key, or null.
    const KAPAlarm* Find(const CompleteObjectHandle& key) const;
    KAPAlarm* Find(const CompleteObjectHandle& key);

    size_t Entries() const { return mEntries; }
    bool IsEmpty() const { return mEntries == 0; }
    void Clear();

    static uint32_t BucketOf(const CompleteObjectHandle& key)
    {
        return CompleteObjectHandle::Hash(key) % kBuckets;
    }

    // Calls visit(const Entry&) for every entry in iteration order.
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (const std::vector<Entry>& bucket : mBuckets) {
            for (const Entry& entry : bucket) visit(entry);
        }
    }

private:
    struct IndexHasher {
        size_t operator()(const CompleteObjectHandle& key) const;
    };
    struct Location {
        uint32_t bucket;
        size_t slot;
    };

    std::array<std::vector<Entry>, kBuckets> mBuckets;
    // Entries are never removed singly, so a bucket slot stays where it was stored.
    std::unordered_map<CompleteObjectHandle, Location, IndexHasher> mIndex;
    size_t mEntries = 0;
};

class KAPEventLog {
public:
    // An empty alarm table and a new array log record.
    KAPEventLog() = default;

    // Assignment copies the alarm table (every entry), then the log part.

    KAPAlarmTable alarms;
    KAPArrayLogRecord log;

    // "EventLog", "{", the log one level deeper, "AlarmTable", "{" one level deeper, every
    // alarm two levels deeper, the two "}".
    void PrintDat(uint32_t tabs, std::ostream& out) const;
};
