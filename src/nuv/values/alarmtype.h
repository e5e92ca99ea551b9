// AlarmType: an alarm on an object, its handle and two or three unsigned numbers.
#pragma once

#include "nuvstructure.h"

class AlarmType : public NUVTypeStructure {
public:
    NUV_VALUE_NAMES

    // handle must be an UnsignedType or ExtendedHandleType (by class name; InvalidType
    // "Invalid Type" otherwise); then every value given must live in blob (FromWrongBlob).
    // The other values are not class-tested. A null fourth value leaves it absent.
    AlarmType(MemoryBlob* blob, NUVType* handle, NUVType* second, NUVType* third);
    AlarmType(MemoryBlob* blob, NUVType* handle, NUVType* second, NUVType* third, NUVType* fourth);
    // The copy built by Clone: handle cloned as it is, the numbers cloned as UnsignedType.
    AlarmType(MemoryBlob* blob, const AlarmType& source);

    using NUVType::CheckSameBlob;

    const NUVType* Handle() const { return handle; }
    const NUVType* Second() const { return second; }
    const NUVType* Third() const { return third; }
    // Null when the alarm has no fourth value.
    const NUVType* Fourth() const { return fourth; }

    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // The handle by value, second and third as numbers; the fourth values are alike only when
    // both are absent or both are the very same object, so an alarm with a fourth value does
    // not equal its own clone.
    bool operator==(const NUVType& other) const override;
    void EncodeFields(NuvWriter& writer) const override;
    int32_t StructureKey() const override { return ALARM_KEY; }

private:
    void Init(NUVType* handle, NUVType* second, NUVType* third, NUVType* fourth);
    // The in-blob check of the given values (the fourth only when given).
    void CheckSameBlob(const NUVType* handle, const NUVType* second, const NUVType* third,
                       const NUVType* fourth) const;

    NUVType* handle = nullptr;
    NUVType* second = nullptr;
    NUVType* third = nullptr;
    NUVType* fourth = nullptr;
};
