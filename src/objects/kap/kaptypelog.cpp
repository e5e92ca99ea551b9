// KAP log records and array log records: construction, Reserve and their tree text.
#include "kaptypelog.h"

#include "kaptypeprint.h"

#include <algorithm>
#include <ctime>
#include <ostream>

KAPLogRecord::KAPLogRecord() : time(static_cast<int64_t>(std::time(nullptr))) {}

KAPLogRecord::KAPLogRecord(uint32_t number, int64_t time) : number(number), time(time) {}

void KAPLogRecord::PrintDat(uint32_t tabs, std::ostream& out) const
{
    PrintDatWordLine(tabs, out, "LogRecord");
    PrintDatWordLine(tabs, out, "{");
    PrintDatNumberLine(tabs + 1, out, number);
    // The text keeps only the low 32 bits of the time.
    PrintDatNumberLine(tabs + 1, out, static_cast<uint32_t>(time));
    for (const KAPType& value : values) value.PrintDat(tabs + 1, out);
    PrintDatWordLine(tabs, out, "}");
}

void KAPArrayLogRecord::Reserve(uint32_t newDepth)
{
    records.clear();
    // A depth read from a file must not decide how much is allocated before any record is.
    records.reserve(std::min<size_t>(newDepth, kReserveCap));
    depth = newDepth;
}

void KAPArrayLogRecord::PrintDat(uint32_t tabs, std::ostream& out) const
{
    PrintDatWordLine(tabs, out, "ArrayLogRecord");
    PrintDatWordLine(tabs, out, "{");
    PrintDatNumberLine(tabs + 1, out, depth);
    PrintDatNumberLine(tabs + 1, out, rollover);
    PrintDatNumberLine(tabs + 1, out, position);
    for (const KAPLogRecord& record : records) record.PrintDat(tabs + 1, out);
    PrintDatWordLine(tabs, out, "}");
}
