// NUVTypeStructure, the abstract base of the fixed-shape composite values (alarms, events,
// error results, log records, ranges, ...), and the helpers its classes share to check, clone
// and compare their fields.
//
// A structure holds its fields as pointers to values of its own blob. Its wire form is
// STRUCTURE_KEY, its structure key, its fields in wire order (each through WriteValue; an
// absent optional field is not written) and END_STRUCT.
#pragma once

#include "nuvcodes.h"
#include "nuvtype.h"

#include <new>
#include <type_traits>
#include <typeinfo>

class NUVTypeStructure : public NUVType {
public:
    NUV_ABSTRACT_NAMES

    void Encode(NuvWriter& writer) const final;
    ZMString ToString(int flags, int digits, bool squeeze) const override;
    const NUVTypeStructure* AsStructure() const final { return this; }

    // PrintValue of a structure (printed as a named block): each field with
    // PrintQualifiedValue one tab deeper, in wire order, absent fields skipped, then the
    // separator; RangeType, ExtendedHandleType and StringArrayType print otherwise.

    // The fields in wire order, each through its WriteValue; absent optional fields are
    // skipped and a container field writes its items without framing.
    virtual void EncodeFields(NuvWriter& writer) const = 0;
    // The structure's key id (a NuvToken), shared with the decoder and the structure arrays.
    virtual int32_t StructureKey() const = 0;

    // value as a structure; InvalidType "Not a NewType" for a value of any other class, the
    // null-pointer ZMXmsg for null.
    static NUVTypeStructure* Cast(NUVType* value);
    static const NUVTypeStructure* Cast(const NUVType* value);

protected:
    using NUVType::NUVType;

    // The in-blob check of a required field: the null-pointer ZMXmsg for null, FromWrongBlob
    // for a value of another blob. Returns the field.
    NUVType* Checked(NUVType* field) const;
    // The same for an optional field: null passes.
    NUVType* CheckedOptional(NUVType* field) const;

    // The body of every Clone: the copy constructor T(blob, source) run in blob. Null when
    // blob is null or gives no memory (for the structure or for any of its fields).
    template <class T>
    static NUVType* CloneInto(MemoryBlob* blob, const T& source)
    {
        if (!blob) return nullptr;
        try {
            return new (blob, std::nothrow) T(blob, source);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
};

// --- Field helpers shared by the structure classes ---------------------------------------

// Writes field through its WriteValue; nothing for null (an absent optional field).
void WriteField(NuvWriter& writer, const NUVType* field);

// Writes a field the reader takes as exactly one value. A container writes its values one
// after another with no framing of its own, so one that writes none or several would shift the
// fields after it and the structure would not read back: such a field goes as a void.
void WriteSingleValueField(NuvWriter& writer, const NUVType* field);

// A clone of field into blob with no class test; std::bad_alloc when the blob gives no
// memory, so that the structure's Clone returns null.
NUVType* PlainClone(const NUVType& field, MemoryBlob* blob);

// A clone of field into blob that must be a T (or a subclass of T): InvalidType "Not a
// NewType" with the clone's class name otherwise.
template <class T>
T* CastClone(const NUVType& field, MemoryBlob* blob)
{
    NUVType* copy = PlainClone(field, blob);
    auto* typed = dynamic_cast<T*>(copy);
    if (!typed) copy->RaiseNotANewType();
    return typed;
}

// The same, leaving an absent (null) field absent.
template <class T>
T* CastCloneOptional(const NUVType* field, MemoryBlob* blob)
{
    return field ? CastClone<T>(*field, blob) : nullptr;
}

// value as a T (or a subclass), without cloning: InvalidType "Not a NewType" otherwise.
template <class T>
const T& CastField(const NUVType& value)
{
    // A field of exactly class T, the common case, needs no walk of the class hierarchy.
    if constexpr (!std::is_abstract_v<T>) {
        if (typeid(value) == typeid(T)) return static_cast<const T&>(value);
    }
    const auto* typed = dynamic_cast<const T*>(&value);
    if (!typed) value.RaiseNotANewType();
    return *typed;
}
template <class T>
T& CastField(NUVType& value)
{
    return const_cast<T&>(CastField<T>(static_cast<const NUVType&>(value)));
}

// Two fields compared by value (operator!= of the fields is false). Two absent fields are
// alike; an absent and a present one differ.
bool SameValue(const NUVType* a, const NUVType* b);

// Two fields compared as numbers: AsUnsignedLong of both gives the same number. Two absent
// fields are alike; an absent and a present one differ; a field that is no number raises
// InvalidType "Not a NewType".
bool SameNumber(const NUVType* a, const NUVType* b);

// A Char08Array in blob over a copy of text and its terminating NUL (a NUL inside the text is
// copied too); its count is the text's length, plus one when withNul is set. std::bad_alloc
// when the blob gives no memory.
NUVType* NewTextArray(MemoryBlob* blob, const ZMString& text, bool withNul);

// A new container in blob holding a clone (into blob) of every item of source, in order;
// std::bad_alloc when the blob gives no memory.
class NUVTypeContainer;
NUVTypeContainer* CloneItems(const NUVTypeContainer& source, MemoryBlob* blob);

// The unsigned number of a field that must be numeric (InvalidType "Not a NewType" otherwise).
uint32_t FieldAsUnsigned(const NUVType& field);
