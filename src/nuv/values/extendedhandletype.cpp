// The extended handle structure: a handle and the name of its node.
#include "extendedhandletype.h"

#include "arraytype.h"
#include "numerictypes.h"

// Implements a handle paired with an optional node name. Both setters also serve the constructor
// that takes a number and a text, and allocate from the structure's own blob. Cloning and
// comparison keep an absent name apart from an empty one.
NUV_DEFINE_VALUE_NAMES(ExtendedHandleType, "ExtendedHandleType", "noname")

ExtendedHandleType::ExtendedHandleType(MemoryBlob* blob, NUVType* handleValue, NUVType* name)
    : NUVTypeStructure(blob)
{
    Checked(handleValue);
    CheckedOptional(name);
    handle = handleValue;
    nodeName = name;
}

ExtendedHandleType::ExtendedHandleType(MemoryBlob* blob, uint32_t number, const ZMString& name)
    : NUVTypeStructure(blob)
{
    // The handle is still null at this point, so the cast in SetHandle finds nothing to reuse and
    // a new UnsignedType is made.
    SetHandle(number);
    SetNodeName(name);
}

ExtendedHandleType::ExtendedHandleType(MemoryBlob* blob, const ExtendedHandleType& source)
    : NUVTypeStructure(blob),
      handle(CastClone<UnsignedType>(*source.handle, blob)),
      nodeName(CastCloneOptional<CharArrayBase>(source.nodeName, blob))
{
}

void ExtendedHandleType::SetHandle(uint32_t number)
{
    // A handle built from a value of another class has no unsigned raw number to replace.
    if (auto* existing = dynamic_cast<UnsignedType*>(handle)) {
        // The number is changed in place, which takes no blob space; a pointer obtained earlier
        // from Handle() stays valid and shows the new number.
        existing->SetRaw(number);
        return;
    }
    handle = new (OwningBlob()) UnsignedType(OwningBlob(), number);
}

void ExtendedHandleType::SetNodeName(const ZMString& text)
{
    // With false the NUL is not counted: "abc" gives 3 elements, where an exception message made
    // with true has 4.
    nodeName = NewTextArray(OwningBlob(), text, false);
}

NUVType* ExtendedHandleType::Clone(MemoryBlob* blob) const
{
    return CloneInto(blob, *this);
}

bool ExtendedHandleType::operator==(const NUVType& other) const
{
    const auto* extended = dynamic_cast<const ExtendedHandleType*>(&other);
    return extended && SameNumber(handle, extended->handle) && SameValue(nodeName, extended->nodeName);
}

void ExtendedHandleType::EncodeFields(NuvWriter& writer) const
{
    WriteField(writer, handle);
    WriteField(writer, nodeName);
}
