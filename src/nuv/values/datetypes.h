// The date family: DateType (three unsigned numbers), CalendarType (a date and a Uint32Array
// of entries) and ProfileType (two Uint32Array values). What the numbers mean is set by the
// host that produces them; they are carried and compared as they are.
#pragma once

#include "nuvstructure.h"

class DateType : public NUVTypeStructure {
public:
    NUV_VALUE_NAMES

    // Each value must live in blob (FromWrongBlob); no class tests.
    DateType(MemoryBlob* blob, NUVType* first, NUVType* second, NUVType* third);
    // The copy built by Clone: each field cloned as UnsignedType.
    DateType(MemoryBlob* blob, const DateType& source);

    const NUVType* First() const { return first; }
    const NUVType* Second() const { return second; }
    const NUVType* Third() const { return third; }

    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // Every field by value.
    bool operator==(const NUVType& other) const override;
    void EncodeFields(NuvWriter& writer) const override;
    int32_t StructureKey() const override { return DATE_KEY; }

private:
    NUVType* first = nullptr;
    NUVType* second = nullptr;
    NUVType* third = nullptr;
};

class CalendarType : public NUVTypeStructure {
public:
    NUV_VALUE_NAMES

    // Each value must live in blob (FromWrongBlob); no class tests.
    CalendarType(MemoryBlob* blob, NUVType* date, NUVType* entries);
    // The copy built by Clone: date cloned as DateType, entries exactly as Uint32Array.
    CalendarType(MemoryBlob* blob, const CalendarType& source);

    const NUVType* Date() const { return date; }
    const NUVType* Entries() const { return entries; }

    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // Every field by value.
    bool operator==(const NUVType& other) const override;
    // The date as a complete structure of its own, then the entries.
    void EncodeFields(NuvWriter& writer) const override;
    int32_t StructureKey() const override { return CALENDAR_KEY; }

private:
    NUVType* date = nullptr;
    NUVType* entries = nullptr;
};

class ProfileType : public NUVTypeStructure {
public:
    NUV_VALUE_NAMES

    // Each value must live in blob (FromWrongBlob); no class tests.
    ProfileType(MemoryBlob* blob, NUVType* first, NUVType* second);
    // The copy built by Clone: both cloned exactly as Uint32Array.
    ProfileType(MemoryBlob* blob, const ProfileType& source);

    const NUVType* First() const { return first; }
    const NUVType* Second() const { return second; }

    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // Every field by value.
    bool operator==(const NUVType& other) const override;
    void EncodeFields(NuvWriter& writer) const override;
    int32_t StructureKey() const override { return PROFILE_KEY; }

private:
    NUVType* first = nullptr;
    NUVType* second = nullptr;
};
