// The common part of every structure: its wire framing, its cast and the field helpers.
#include "nuvstructure.h"

#include "arraytype.h"
#include "numerictype.h"
#include "nuvtypecontainer.h"
#include "nuvwriter.h"

#include <cstring>
#include <limits>

// Frames a structure for the wire and leaves its fields to the derived class, which can use the
// helpers here to check, write, clone and compare them. The clone helpers turn a null result into
// std::bad_alloc, which CloneInto catches, so a field that finds no memory makes the whole Clone
// null.
NUV_DEFINE_ABSTRACT_NAMES(NUVTypeStructure, "NUVTypeStructure", "NUVTypeStructure")

void NUVTypeStructure::Encode(NuvWriter& writer) const
{
    writer.EmitTypeKey(STRUCTURE_KEY);
    writer.EmitStructureKey(StructureKey());
    EncodeFields(writer);
    writer.EmitTypeKey(END_STRUCT);
}

ZMString NUVTypeStructure::ToString(int flags, int digits, bool squeeze) const
{
    return PrintToString(flags, digits, squeeze);
}

NUVTypeStructure* NUVTypeStructure::Cast(NUVType* value)
{
    const NUVTypeStructure* structure = NonNull(value)->AsStructure();
    // RaiseNotANewType does not return, so a null structure never reaches the cast below.
    if (!structure) value->RaiseNotANewType();
    return const_cast<NUVTypeStructure*>(structure);
}

const NUVTypeStructure* NUVTypeStructure::Cast(const NUVType* value)
{
    return Cast(const_cast<NUVType*>(value));
}

NUVType* NUVTypeStructure::Checked(NUVType* field) const
{
    CheckSameBlob(*NonNull(field));
    return field;
}

NUVType* NUVTypeStructure::CheckedOptional(NUVType* field) const
{
    if (field) CheckSameBlob(*field);
    return field;
}

void WriteField(NuvWriter& writer, const NUVType* field)
{
    if (field) field->WriteValue(writer);
}

namespace {

// How many values value writes, counted up to 2: a container writes those of its items.
size_t WrittenValuesUpToTwo(const NUVType& value)
{
    const NUVTypeContainer* items = value.AsContainer();
    if (!items) return 1;
    size_t count = 0;
    items->ForEach([&count](NUVType* item) {
        // ForEach visits every item regardless, so the test only saves the recursion once the
        // answer cannot be one. Items of a plain value, an empty container and a plain value add
        // 1, 0 and 1.
        if (count < 2) count += WrittenValuesUpToTwo(*item);
    });
    return count;
}

} // namespace

void WriteSingleValueField(NuvWriter& writer, const NUVType* field)
{
    if (!field) return;
    // Nesting alone does not matter: a container whose only item is a container of one value
    // counts as 1 and is written normally.
    if (field->AsContainer() && WrittenValuesUpToTwo(*field) != 1) {
        writer.EmitTypeKey(VOID_KEY);
        return;
    }
    field->WriteValue(writer);
}

NUVType* PlainClone(const NUVType& field, MemoryBlob* blob)
{
    NUVType* copy = field.Clone(blob);
    if (!copy) throw std::bad_alloc();
    return copy;
}

bool SameValue(const NUVType* a, const NUVType* b)
{
    if (!a || !b) return a == b;
    return !(*a != *b);
}

uint32_t FieldAsUnsigned(const NUVType& field)
{
    return CastField<NumericType>(field).AsUnsignedLong();
}

bool SameNumber(const NUVType* a, const NUVType* b)
{
    if (!a || !b) return a == b;
    return FieldAsUnsigned(*a) == FieldAsUnsigned(*b);
}

NUVType* NewTextArray(MemoryBlob* blob, const ZMString& text, bool withNul)
{
    const size_t length = text.length();
    // Keeps length + 1 within the 32-bit count: the longest text let through has 4294967294
    // characters and gives 4294967295 with its NUL.
    if (length >= std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
    // The whole text is copied, so a NUL inside it cannot leave counted elements unwritten.
    auto* characters = static_cast<uint8_t*>(NonNull(blob)->allocate(length + 1));
    std::memcpy(characters, text.data(), length + 1);
    // The NUL is in the blob either way and only the count differs: "abc" takes 4 bytes and counts
    // 3, or 4 with withNul.
    const auto count = static_cast<uint32_t>(withNul ? length + 1 : length);
    return new (blob) Char08Array(blob, count, characters);
}

NUVTypeContainer* CloneItems(const NUVTypeContainer& source, MemoryBlob* blob)
{
    NUVTypeContainer* copy = source.CloneContainer(blob);
    if (!copy) throw std::bad_alloc();
    return copy;
}
