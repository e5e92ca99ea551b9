// The log payloads of a KAP value: KAPLogRecord (one numbered, timed record holding a list of
// KAP values) and KAPArrayLogRecord (the records of a log with its depth, rollover count and
// position), each with its tree text.
#pragma once

#include "kaptype.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <list>
#include <vector>

struct KAPLogRecord {
    // Number 0, the current time and no values.
    KAPLogRecord();
    KAPLogRecord(uint32_t number, int64_t time);

    uint32_t number = 0;
    int64_t time = 0;  // seconds since 1 January 1970
    // Copying a record copies every value; the values keep their order.
    std::list<KAPType> values;

    // "LogRecord", "{", number and the low 32 bits of time one level deeper, each value one
    // level deeper, "}".
    void PrintDat(uint32_t tabs, std::ostream& out) const;
};

class KAPArrayLogRecord {
public:
    // No records; depth, rollover and position 0.
    KAPArrayLogRecord() = default;

    // Removes all records, makes room for up to depth of them and records depth as the log's
    // depth. The room made is capped (the depth comes from outside input); records appended
    // past it still fit.
    void Reserve(uint32_t depth);

    // Assignment replaces the records by copies of the source's, in order, and takes the
    // source's depth, rollover and position.

    std::vector<KAPLogRecord> records;
    uint32_t depth = 0;
    uint32_t rollover = 0;
    uint32_t position = 0;

    // "ArrayLogRecord", "{", depth, rollover and position one level deeper, every record one
    // level deeper, "}".
    void PrintDat(uint32_t tabs, std::ostream& out) const;

    // The most room Reserve makes in advance.
    static constexpr size_t kReserveCap = 4096;
};
