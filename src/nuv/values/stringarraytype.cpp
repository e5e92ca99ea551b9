// The string array and array-of-unsigned-arrays structures.
#include "stringarraytype.h"

#include "arraytype.h"
#include "nuvtypecontainer.h"

NUV_DEFINE_VALUE_NAMES(StringArrayType, "StringArrayType", "StringArrayType")
NUV_DEFINE_VALUE_NAMES(UnsignedArrayArrayType, "UnsignedArrayArrayType", "UnsignedArrayArrayType")

namespace {

// Equal counts, then each pair of items taken as Item (no clone) and compared by value.
template <class Item>
bool SameItems(const NUVTypeContainer& mine, const NUVTypeContainer& theirs)
{
    if (mine.Count() != theirs.Count()) return false;
    const NUVTypeContainer::Node* a = mine.Head();
    const NUVTypeContainer::Node* b = theirs.Head();
    for (; a && b; a = a->next, b = b->next) {
        const Item& left = CastField<Item>(*a->value);
        const Item& right = CastField<Item>(*b->value);
        if (static_cast<const NUVType&>(left) != right) return false;
    }
    return true;
}

NUVTypeContainer* NewContainer(MemoryBlob* blob)
{
    return new (blob) NUVTypeContainer(blob);
}

} // namespace

StringArrayType::StringArrayType(MemoryBlob* blob) : NUVTypeStructure(blob), strings(NewContainer(blob))
{
}

StringArrayType::StringArrayType(MemoryBlob* blob, const StringArrayType& source)
    : NUVTypeStructure(blob), strings(CloneItems(*source.strings, blob))
{
}

NUVType* StringArrayType::Clone(MemoryBlob* blob) const
{
    return CloneInto(blob, *this);
}

bool StringArrayType::operator==(const NUVType& other) const
{
    const auto* that = dynamic_cast<const StringArrayType*>(&other);
    return that && SameItems<CharArrayBase>(*strings, *that->strings);
}

void StringArrayType::EncodeFields(NuvWriter& writer) const
{
    strings->WriteValue(writer);
}

UnsignedArrayArrayType::UnsignedArrayArrayType(MemoryBlob* blob)
    : NUVTypeStructure(blob), arrays(NewContainer(blob))
{
}

UnsignedArrayArrayType::UnsignedArrayArrayType(MemoryBlob* blob, const UnsignedArrayArrayType& source)
    : NUVTypeStructure(blob), arrays(CloneItems(*source.arrays, blob))
{
}

NUVType* UnsignedArrayArrayType::Clone(MemoryBlob* blob) const
{
    return CloneInto(blob, *this);
}

bool UnsignedArrayArrayType::operator==(const NUVType& other) const
{
    const auto* that = dynamic_cast<const UnsignedArrayArrayType*>(&other);
    return that && SameItems<SimpleArrayTBase<uint32_t>>(*arrays, *that->arrays);
}

void UnsignedArrayArrayType::EncodeFields(NuvWriter& writer) const
{
    arrays->WriteValue(writer);
}
