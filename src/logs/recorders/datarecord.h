// DataRecord, the record object of a data-log ring slot: one DataValue per linked input of the
// data recorder, and the conversions between the appended input values, the values the file
// holds and the values a read returns.
#pragma once

#include "datalogfile.h"
#include "refbase.h"

#include <vector>

class LogRecordType;
class MemoryBlob;
class NUVType;

class DataRecord : public RefBase {
public:
    explicit DataRecord(std::vector<DataValue> values) : mValues(std::move(values)) {}
    const std::vector<DataValue>& Values() const { return mValues; }

private:
    std::vector<DataValue> mValues;
};

// An appended input value as the file keeps it: a null entry kMissing; a boolean kBoolean with
// 0 or 1 (tested before the numbers, since a boolean is also one); any other number kNumeric
// with its value; anything else kNoValue with 0.
DataValue DataValueFromInput(const NUVType* value);

// The value a read returns for one kept value, appended to the record's values: nothing for
// kMissing, a boolean for kBoolean, a Float64Type for kNumeric and, for kNoValue or a type no
// writer makes, an ExceptionType with code 5, a VoidType value and an empty text.
void AppendReadValue(LogRecordType& record, const DataValue& value);

// A new LogRecordType in blob: the record number, the time as a Float64Type and the values
// converted by AppendReadValue.
LogRecordType* BuildDataLogRecord(MemoryBlob* blob, uint32_t recordNumber, double time,
                                  const std::vector<DataValue>& values);
