// The common part of every structure array: growing, walking, writing, printing, comparing and
// cloning the elements.
#include "nuvstrucarray.h"

#include "nuvstructure.h"
#include "nuvwriter.h"
#include "printqualified.h"

#include <ostream>

NUV_DEFINE_ABSTRACT_NAMES(NUVStrucArrayBase, "NUVStrucArrayBase", "NUVStrucArrayBase")

NUVStrucArrayBase::NUVStrucArrayBase(MemoryBlob* blob)
    : NUVType(blob), container(new (blob, std::nothrow) NUVTypeContainer(blob))
{
}

NUVTypeContainer& NUVStrucArrayBase::EnsureContainer()
{
    // An array whose blob had no room for its container at construction gets one now, or the
    // append fails with std::bad_alloc.
    if (!container) container = new (OwningBlob()) NUVTypeContainer(OwningBlob());
    return *container;
}

NUVType* NUVStrucArrayBase::At(uint32_t index) const
{
    if (!container) throw BadIndex(BadIndexText(index, 0xFFFFFFFFu));
    return container->At(index);
}

void NUVStrucArrayBase::ForEach(ForEachCallback callback, void* context) const
{
    NonNull(callback);
    if (container) container->ForEach(callback, context);
}

void NUVStrucArrayBase::AppendNamed(NUVType* value, const ZMString& elementName)
{
    RequireNamed(*NonNull(value), elementName);
    CheckSameBlob(*value);
    EnsureContainer().Append(value);
}

void NUVStrucArrayBase::AppendCloneNamed(const NUVType& value, const ZMString& elementName)
{
    RequireNamed(value, elementName);
    NUVTypeContainer& elements = EnsureContainer();
    NUVType* copy = value.Clone(elements.OwningBlob());
    if (!copy) throw std::bad_alloc();
    elements.Append(copy);
}

bool NUVStrucArrayBase::CloneElementsInto(NUVStrucArrayBase& copy, MemoryBlob* blob) const
{
    copy.container = container ? container->CloneContainer(blob)
                               : new (blob, std::nothrow) NUVTypeContainer(blob);
    return copy.container != nullptr;
}

void NUVStrucArrayBase::Encode(NuvWriter& writer) const
{
    writer.EmitTypeKey(STRUCTURE_ARRAY_KEY);
    writer.EmitStructureKey(StructureKey());
    ForEach([&](NUVType* element) {
        NUVTypeStructure::Cast(element)->EncodeFields(writer);
        writer.EmitTypeKey(END_STRUCT);
    });
    writer.EmitTypeKey(END_STRUCTURE_ARRAY);
}

void NUVStrucArrayBase::PrintValue(std::ostream& out, const char* separator) const
{
    ForEach([&](NUVType* element) { PrintQualifiedValue(element, out, "\n\t\t"); });
    out << (separator ? separator : "");
}

bool NUVStrucArrayBase::operator==(const NUVType& other) const
{
    const auto* that = dynamic_cast<const NUVStrucArrayBase*>(&other);
    if (!that || that->Count() != Count()) return false;
    // An array without a container holds nothing, like one with an empty container.
    if (Count() == 0) return true;
    return static_cast<const NUVType&>(*container) == *that->container;
}
