// The log record structure and its accessors.
#include "logrecordtype.h"

#include "numerictypes.h"
#include "nuvtypecontainer.h"

NUV_DEFINE_VALUE_NAMES(LogRecordType, "LogRecordType", "LogRecordType")

LogRecordType::LogRecordType(MemoryBlob* blob)
    : NUVTypeStructure(blob),
      recordNumber(new (blob) UnsignedType(blob, 0)),
      time(new (blob) UnsignedType(blob, 0)),
      values(new (blob) NUVTypeContainer(blob))
{
}

LogRecordType::LogRecordType(MemoryBlob* blob, NUVType* number, NUVType* stamp, NUVType* items)
    : NUVTypeStructure(blob)
{
    Checked(number);
    Checked(stamp);
    Checked(items);
    // The time must be a number, as every other way of setting it demands.
    CastField<NumericType>(*stamp);
    // The record appends to and walks its values as a container, so nothing else is kept.
    NUVTypeContainer& container = CastField<NUVTypeContainer>(*items);
    recordNumber = number;
    time = stamp;
    values = &container;
}

LogRecordType::LogRecordType(MemoryBlob* blob, uint32_t number, const NUVType& stamp, const NUVType& items)
    : NUVTypeStructure(blob),
      recordNumber(new (blob) UnsignedType(blob, number)),
      time(CastClone<NumericType>(stamp, blob)),
      values(CastClone<NUVTypeContainer>(items, blob))
{
}

LogRecordType::LogRecordType(MemoryBlob* blob, const LogRecordType& source)
    : NUVTypeStructure(blob),
      recordNumber(CastClone<UnsignedType>(*source.RecordNumberValue(), blob)),
      time(CastClone<NumericType>(*source.Time(), blob)),
      values(CastClone<NUVTypeContainer>(*source.Values(), blob))
{
}

uint32_t LogRecordType::RecordNumber() const
{
    return FieldAsUnsigned(*recordNumber);
}

void LogRecordType::SetRecordNumber(const NUVType& value)
{
    recordNumber = CastClone<UnsignedType>(value, OwningBlob());
}

void LogRecordType::SetRecordNumber(uint32_t number)
{
    recordNumber = new (OwningBlob()) UnsignedType(OwningBlob(), number);
}

void LogRecordType::SetTime(const NUVType& value)
{
    time = CastClone<NumericType>(value, OwningBlob());
}

void LogRecordType::SetValues(NUVTypeContainer* container)
{
    values = static_cast<NUVTypeContainer*>(Checked(container));
}

void LogRecordType::SetValues(const NUVType& value)
{
    values = CastClone<NUVTypeContainer>(value, OwningBlob());
}

void LogRecordType::AddValues(NUVType* value)
{
    if (const auto* items = dynamic_cast<const NUVTypeContainer*>(NonNull(value))) {
        // Cloned first, so a source that is the record's own container is walked as it was.
        NUVTypeContainer* copies = CloneItems(*items, OwningBlob());
        copies->ForEach([&](NUVType* copy) { values->Append(copy); });
        return;
    }
    values->Append(value);
}

NUVType* LogRecordType::Clone(MemoryBlob* blob) const
{
    return CloneInto(blob, *this);
}

bool LogRecordType::operator==(const NUVType& other) const
{
    const auto* record = dynamic_cast<const LogRecordType*>(&other);
    return record && RecordNumber() == record->RecordNumber() && SameValue(time, record->time) &&
           SameValue(values, record->values);
}

void LogRecordType::EncodeFields(NuvWriter& writer) const
{
    WriteField(writer, recordNumber);
    WriteField(writer, time);
    WriteField(writer, values);
}
