// The two structures of a pair of unsigned numbers: MethodSecurityType (one entry of an
// object's method security table) and RangeType (a range of numbers).
#pragma once

#include "nuvstructure.h"

class MethodSecurityType : public NUVTypeStructure {
public:
    NUV_VALUE_NAMES

    // Both values must live in blob (FromWrongBlob); no class tests.
    MethodSecurityType(MemoryBlob* blob, NUVType* methodId, NUVType* securityLevel);
    // The copy built by Clone: both cloned as UnsignedType.
    MethodSecurityType(MemoryBlob* blob, const MethodSecurityType& source);

    const NUVType* MethodId() const { return methodId; }
    const NUVType* SecurityLevel() const { return securityLevel; }

    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // Both fields as numbers.
    bool operator==(const NUVType& other) const override;
    void EncodeFields(NuvWriter& writer) const override;
    int32_t StructureKey() const override { return METHOD_SECURITY_KEY; }

private:
    NUVType* methodId = nullptr;
    NUVType* securityLevel = nullptr;
};

class RangeType : public NUVTypeStructure {
public:
    NUV_VALUE_NAMES

    // Two new UnsignedType values in blob.
    RangeType(MemoryBlob* blob, uint32_t first, uint32_t last);
    // The copy built by Clone: both cloned as UnsignedType.
    RangeType(MemoryBlob* blob, const RangeType& source);

    const NUVType* First() const { return first; }
    const NUVType* Last() const { return last; }

    // The two numbers, each followed by "u ", with no separator before or after.
    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // Both fields as numbers.
    bool operator==(const NUVType& other) const override;
    void EncodeFields(NuvWriter& writer) const override;
    int32_t StructureKey() const override { return RANGE_KEY; }

private:
    NUVType* first = nullptr;
    NUVType* last = nullptr;
};
