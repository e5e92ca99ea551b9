// The KAP event log: its 61-bucket alarm table and its tree text.
#include "kaptypeeventlog.h"

#include "kaptypeprint.h"

#include <functional>
#include <ostream>
#include <string_view>

// Stores alarms in fixed buckets that set the printing order, with a hash index beside them for
// lookups. Inserting updates both, Find goes through the index to a bucket slot, and Clear empties
// both. KAPEventLog prints its log first and then walks the buckets.
size_t KAPAlarmTable::IndexHasher::operator()(const CompleteObjectHandle& key) const
{
    // The index needs only spread, not the table's own hash, which fixes the bucket order.
    const size_t node = std::hash<std::string_view>{}(key.Node().view());
    return node ^ (static_cast<size_t>(key.Handle()) * 0x9E3779B97F4A7C15ull);
}

void KAPAlarmTable::InsertKeyAndValue(const CompleteObjectHandle& key, const KAPAlarm& alarm)
{
    if (KAPAlarm* present = Find(key)) {
        *present = alarm;
        return;
    }
    const uint32_t bucket = BucketOf(key);
    std::vector<Entry>& entries = mBuckets[bucket];
    entries.push_back(Entry{key, alarm});
    try {
        // The index holds bucket and slot numbers, not pointers, so it survives vector growth and
        // copying of the table.
        mIndex.emplace(key, Location{bucket, entries.size() - 1});
    } catch (...) {
        // Without this the buckets would hold an entry that Find cannot see, and a retry would
        // store the key twice.
        entries.pop_back();
        throw;
    }
    ++mEntries;
}

const KAPAlarm* KAPAlarmTable::Find(const CompleteObjectHandle& key) const
{
    const auto found = mIndex.find(key);
    if (found == mIndex.end()) return nullptr;
    // The pointer lasts only until the bucket's vector grows or is cleared.
    return &mBuckets[found->second.bucket][found->second.slot].alarm;
}

KAPAlarm* KAPAlarmTable::Find(const CompleteObjectHandle& key)
{
    return const_cast<KAPAlarm*>(static_cast<const KAPAlarmTable&>(*this).Find(key));
}

void KAPAlarmTable::Clear()
{
    for (std::vector<Entry>& bucket : mBuckets) bucket.clear();
    mIndex.clear();
    mEntries = 0;
}

void KAPEventLog::PrintDat(uint32_t tabs, std::ostream& out) const
{
    PrintDatWordLine(tabs, out, "EventLog");
    PrintDatWordLine(tabs, out, "{");
    log.PrintDat(tabs + 1, out);
    PrintDatWordLine(tabs + 1, out, "AlarmTable");
    PrintDatWordLine(tabs + 1, out, "{");
    alarms.ForEach([&](const KAPAlarmTable::Entry& entry) { entry.alarm.PrintDat(tabs + 2, out); });
    PrintDatWordLine(tabs + 1, out, "}");
    PrintDatWordLine(tabs, out, "}");
}
