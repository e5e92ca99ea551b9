// The conversions of data-log values.
#include "datarecord.h"

#include "exceptiontype.h"
#include "logrecordtype.h"
#include "numerictypes.h"
#include "nuvtypecontainer.h"
#include "voidtype.h"

// Carries values through their three forms: an appended input becomes a plain DataValue for the
// ring and the file, and a read turns DataValues back into typed objects. BuildDataLogRecord makes
// a record with an empty container first, then AppendReadValue fills it one value at a time.
DataValue DataValueFromInput(const NUVType* value)
{
    if (!value) return {DataValue::kMissing, 0};
    if (const auto* boolean = dynamic_cast<const BooleanType*>(value))
        return {DataValue::kBoolean, boolean->AsBool() ? 1.0 : 0.0};
    if (const auto* number = dynamic_cast<const NumericType*>(value)) return {DataValue::kNumeric, number->AsDouble()};
    return {DataValue::kNoValue, 0};
}

void AppendReadValue(LogRecordType& record, const DataValue& value)
{
    // Allocating from the record's own blob gives the new values the same lifetime as the record
    // that points to them.
    MemoryBlob* blob = record.OwningBlob();
    NUVTypeContainer& values = *NonNull(record.Values());
    switch (value.type) {
    case DataValue::kMissing:
        return;
    case DataValue::kNumeric:
        values.Append(new (blob) Float64Type(blob, value.value));
        return;
    case DataValue::kBoolean:
        values.Append(new (blob) BooleanType(blob, value.value != 0 ? 1u : 0u));
        return;
    default:
        values.Append(new (blob) ExceptionType(blob, new (blob) UnsignedType(blob, 5), new (blob) VoidType(blob)));
        return;
    }
}

LogRecordType* BuildDataLogRecord(MemoryBlob* blob, uint32_t recordNumber, double time,
                                  const std::vector<DataValue>& values)
{
    auto* record = new (blob) LogRecordType(blob, new (blob) UnsignedType(blob, recordNumber),
                                            new (blob) Float64Type(blob, time), new (blob) NUVTypeContainer(blob));
    // A kMissing entry adds nothing, so the values 3.5, missing, true give a record with two
    // values, not three.
    for (const DataValue& value : values) AppendReadValue(*record, value);
    return record;
}
