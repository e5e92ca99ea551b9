// NUVTypeList: the general list structure, a container of values of any classes.
#pragma once

#include "nuvstructure.h"

class NUVTypeContainer;

class NUVTypeList : public NUVTypeStructure {
public:
    NUV_VALUE_NAMES

    // items must be a NUVTypeContainer (InvalidType "Not a NewType" otherwise) living in blob
    // (FromWrongBlob); it is kept as it is.
    NUVTypeList(MemoryBlob* blob, NUVType* items);
    // The copy built by Clone: a new container holding a clone of every item, in order.
    NUVTypeList(MemoryBlob* blob, const NUVTypeList& source);

    NUVTypeContainer* Items() const { return items; }

    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // The two containers compared as containers.
    bool operator==(const NUVType& other) const override;
    // The items, without framing of their own.
    void EncodeFields(NuvWriter& writer) const override;
    int32_t StructureKey() const override { return LIST_KEY; }

private:
    NUVTypeContainer* items = nullptr;
};
