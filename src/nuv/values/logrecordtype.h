// LogRecordType: one record of a device log: its record number, its time stamp (a number;
// the recorders store seconds as a Float64Type) and a container of the record's values.
#pragma once

#include "nuvstructure.h"

class NUVTypeContainer;

class LogRecordType : public NUVTypeStructure {
public:
    NUV_VALUE_NAMES

    // Record number UnsignedType 0, time UnsignedType 0, no values.
    explicit LogRecordType(MemoryBlob* blob);
    // The three must live in blob (FromWrongBlob), time must be a NumericType and values a
    // NUVTypeContainer (InvalidType "Not a NewType" otherwise); kept as they are.
    LogRecordType(MemoryBlob* blob, NUVType* recordNumber, NUVType* time, NUVType* values);
    // A new record number; time cloned as a number, values as a container (from any blob).
    LogRecordType(MemoryBlob* blob, uint32_t recordNumber, const NUVType& time, const NUVType& values);
    // The copy built by Clone.
    LogRecordType(MemoryBlob* blob, const LogRecordType& source);

    // The record number as an unsigned 32-bit number.
    virtual uint32_t RecordNumber() const;
    virtual NUVType* RecordNumberValue() const { return recordNumber; }
    virtual NUVType* Time() const { return time; }
    virtual NUVTypeContainer* Values() const { return values; }
    // A clone (into the record's blob) that must be an UnsignedType.
    virtual void SetRecordNumber(const NUVType& value);
    virtual void SetRecordNumber(uint32_t number);
    // A clone that must be a number.
    virtual void SetTime(const NUVType& value);
    // The container itself, which must live in the record's blob (FromWrongBlob).
    virtual void SetValues(NUVTypeContainer* container);
    // A clone that must be a NUVTypeContainer.
    virtual void SetValues(const NUVType& value);

    // A container's items are cloned into the record's blob and appended in order; any other
    // value is appended itself (so it must live in the record's blob: FromWrongBlob).
    void AddValues(NUVType* value);

    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // Equal record numbers, then time and values by value.
    bool operator==(const NUVType& other) const override;
    void EncodeFields(NuvWriter& writer) const override;
    int32_t StructureKey() const override { return LOG_RECORD_KEY; }

private:
    NUVType* recordNumber = nullptr;
    NUVType* time = nullptr;
    NUVTypeContainer* values = nullptr;
};
