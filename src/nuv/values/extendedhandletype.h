// ExtendedHandleType: an object handle together with the name of the node that owns it (the
// name may be absent).
#pragma once

#include "nuvstructure.h"

class ExtendedHandleType : public NUVTypeStructure {
public:
    NUV_VALUE_NAMES

    // handle, and nodeName when given, must live in blob (FromWrongBlob); no class tests. A
    // null nodeName leaves the name absent.
    ExtendedHandleType(MemoryBlob* blob, NUVType* handle, NUVType* nodeName);
    // A new handle value and a new node name array (present even for an empty text).
    ExtendedHandleType(MemoryBlob* blob, uint32_t handle, const ZMString& nodeName);
    // The copy built by Clone: handle cloned as UnsignedType, a present name as a char array.
    ExtendedHandleType(MemoryBlob* blob, const ExtendedHandleType& source);

    const NUVType* Handle() const { return handle; }
    // Null when the node name is absent.
    const NUVType* NodeName() const { return nodeName; }

    // Replaces the raw number of an existing UnsignedType handle; otherwise a new UnsignedType.
    void SetHandle(uint32_t number);
    // A new Char08Array of the text's length over a copy of the text (NUL included) replaces
    // the node name; the old array stays in the blob. An empty text gives a 0-element array.
    void SetNodeName(const ZMString& text);

    // The separator, a tab and the handle in hexadecimal (the stream's format flags are put
    // back afterwards), then an at sign and the node name's text when that is not empty. In
    // the stored form a name that would not scan back after the at sign (see
    // NodeNameScansAfterAt) is printed with the handle as ExtendedHandleType { "name" 0x1a }
    // instead, the name quoted as PrintQuotedText quotes it.
    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override;
    // The handles as numbers; two absent names are alike, two present ones compared by value,
    // an absent and a present one differ.
    bool operator==(const NUVType& other) const override;
    void EncodeFields(NuvWriter& writer) const override;
    int32_t StructureKey() const override { return EXTENDED_HANDLE_KEY; }

private:
    NUVType* handle = nullptr;
    NUVType* nodeName = nullptr;
};
