// The two list structures of arrays: StringArrayType (a container of character arrays) and
// UnsignedArrayArrayType (a container of unsigned arrays: Uint08Array, Uint16Array,
// Uint32Array). Items are added through the container (Append); no class test is made then.
#pragma once

#include "nuvstructure.h"

class NUVTypeContainer;

class StringArrayType : public NUVTypeStructure {
public:
    NUV_VALUE_NAMES

    // An empty container in blob.
    explicit StringArrayType(MemoryBlob* blob);
    // The copy built by Clone: a new container holding a clone of every item, in order.
    StringArrayType(MemoryBlob* blob, const StringArrayType& source);

    NUVTypeContainer* Strings() const { return strings; }

    // Each string in double quotes after the separator and a tab, then the separator.
    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // Equal item counts, then each pair of items, both taken as character arrays (InvalidType
    // "Not a NewType" for an item of another class), by value.
    bool operator==(const NUVType& other) const override;
    void EncodeFields(NuvWriter& writer) const override;
    int32_t StructureKey() const override { return STRING_ARRAY_KEY; }

private:
    NUVTypeContainer* strings = nullptr;
};

class UnsignedArrayArrayType : public NUVTypeStructure {
public:
    NUV_VALUE_NAMES

    // An empty container in blob.
    explicit UnsignedArrayArrayType(MemoryBlob* blob);
    // The copy built by Clone: a new container holding a clone of every item, in order.
    UnsignedArrayArrayType(MemoryBlob* blob, const UnsignedArrayArrayType& source);

    NUVTypeContainer* Arrays() const { return arrays; }

    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // Equal item counts, then each pair of items, both taken as unsigned arrays (InvalidType
    // "Not a NewType" for an item of another class), by value.
    bool operator==(const NUVType& other) const override;
    void EncodeFields(NuvWriter& writer) const override;
    int32_t StructureKey() const override { return UNSIGNED_ARRAY_ARRAY_KEY; }

private:
    NUVTypeContainer* arrays = nullptr;
};
