// The two values without payload: VoidType (no value: the result of a method that returns
// nothing and the argument of an invocation without argument) and DeltaType (a marker).
#pragma once

#include "nuvtype.h"

class VoidType : public NUVType {
public:
    NUV_VALUE_NAMES
    explicit VoidType(MemoryBlob* blob) : NUVType(blob) {}

    // VOID_KEY and nothing else.
    void Encode(NuvWriter& writer) const override;
    // The separator, "void", the separator.
    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // True for any value whose class name is "VoidType", from whatever blob.
    bool operator==(const NUVType& other) const override;
};

class DeltaType : public NUVType {
public:
    NUV_VALUE_NAMES
    explicit DeltaType(MemoryBlob* blob) : NUVType(blob) {}

    // DELTA_KEY and nothing else.
    void Encode(NuvWriter& writer) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // True for any value whose class name is "DeltaType".
    bool operator==(const NUVType& other) const override;
};
