// The error result structure.
#include "exceptiontype.h"

#include "arraytype.h"
#include "numerictypes.h"

// Implements the error result: a code, the value concerned and a message that may be absent. Some
// constructors create or clone their fields in the blob, others adopt pointers as given, so
// ownership depends on the overload chosen. A null message means absent and stays distinct from an
// empty array when the structure is cloned or compared.
NUV_DEFINE_VALUE_NAMES(ExceptionType, "ExceptionType", "ExceptionType")

namespace {

// Gives an array with no elements at all, not even a NUL, unlike NewCharArray, which makes 1
// element from an empty text.
NUVType* EmptyMessage(MemoryBlob* blob)
{
    return new (blob) Char08Array(blob, 0);
}

} // namespace

ExceptionType::ExceptionType(MemoryBlob* blob)
    : NUVTypeStructure(blob),
      code(new (blob) UnsignedType(blob, 0)),
      value(new (blob) UnsignedType(blob, 0)),
      message(EmptyMessage(blob))
{
}

// The given value is cloned because it may live in another blob, or in one that is released before
// this result.
ExceptionType::ExceptionType(MemoryBlob* blob, uint32_t errorCode, const NUVType& given,
                             const ZMString& text)
    : NUVTypeStructure(blob),
      code(new (blob) UnsignedType(blob, errorCode)),
      value(PlainClone(given, blob)),
      message(NewTextArray(blob, text, true))
{
}

ExceptionType::ExceptionType(MemoryBlob* blob, uint32_t errorCode, const NUVType& given)
    : NUVTypeStructure(blob),
      code(new (blob) UnsignedType(blob, errorCode)),
      value(PlainClone(given, blob)),
      message(EmptyMessage(blob))
{
}

// Code and value are adopted without a blob test, so the caller must see to it that they live at
// least as long as this structure.
ExceptionType::ExceptionType(MemoryBlob* blob, NUVType* errorCode, NUVType* given)
    : NUVTypeStructure(blob), code(NonNull(errorCode)), value(NonNull(given)), message(EmptyMessage(blob))
{
}

// Here text does not pass through NonNull, as null is the way to leave the message absent.
ExceptionType::ExceptionType(MemoryBlob* blob, NUVType* errorCode, NUVType* given, NUVType* text)
    : NUVTypeStructure(blob), code(NonNull(errorCode)), value(NonNull(given)), message(text)
{
}

// The message is cloned as CharArrayBase and not as Char08Array, so wider character arrays are
// accepted too, and an absent message stays absent.
ExceptionType::ExceptionType(MemoryBlob* blob, const ExceptionType& source)
    : NUVTypeStructure(blob),
      code(CastClone<UnsignedType>(*source.code, blob)),
      value(PlainClone(*source.value, blob)),
      message(CastCloneOptional<CharArrayBase>(source.message, blob))
{
}

NUVType* ExceptionType::Clone(MemoryBlob* blob) const
{
    return CloneInto(blob, *this);
}

bool ExceptionType::operator==(const NUVType& other) const
{
    const auto* exception = dynamic_cast<const ExceptionType*>(&other);
    // SameValue takes an absent message as equal only to another absent one.
    return exception && SameNumber(code, exception->code) && SameValue(value, exception->value) &&
           SameValue(message, exception->message);
}

void ExceptionType::EncodeFields(NuvWriter& writer) const
{
    WriteField(writer, code);
    WriteSingleValueField(writer, value);
    // The pointer may be null here, for an absent message; it is still passed on, so the field
    // keeps its place.
    WriteField(writer, message);
}
