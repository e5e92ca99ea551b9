// The general list structure.
#include "nuvtypelist.h"

#include "nuvtypecontainer.h"

NUV_DEFINE_VALUE_NAMES(NUVTypeList, "NUVTypeList", "NUVTypeList")

NUVTypeList::NUVTypeList(MemoryBlob* blob, NUVType* itemsValue) : NUVTypeStructure(blob)
{
    Checked(itemsValue);
    // The list reads, clones and writes its field as a container, so nothing else is kept.
    items = &CastField<NUVTypeContainer>(*itemsValue);
}

NUVTypeList::NUVTypeList(MemoryBlob* blob, const NUVTypeList& source)
    : NUVTypeStructure(blob), items(CloneItems(*source.items, blob))
{
}

NUVType* NUVTypeList::Clone(MemoryBlob* blob) const
{
    return CloneInto(blob, *this);
}

bool NUVTypeList::operator==(const NUVType& other) const
{
    const auto* list = dynamic_cast<const NUVTypeList*>(&other);
    return list && static_cast<const NUVType&>(*items) == *list->items;
}

void NUVTypeList::EncodeFields(NuvWriter& writer) const
{
    items->WriteValue(writer);
}
