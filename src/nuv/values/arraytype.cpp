// The fifteen array classes, made once here, and the text array helper.
#include "arraytype.h"

#include <limits>

// Compiles the ArrayType instances that the header declares extern, so units that use them link to
// this one copy. NewCharArray duplicates a text into the blob and hands the storage to the
// Char08Array constructor that adopts it; while BlobCheckEnabled is set, that constructor refuses
// foreign storage through the throwing function here.
void ThrowArrayStorageOutsideBlob()
{
    throw ZMXmsg("RegisteredMemoryBlob::check_blob(array_val,blob)");
}

Char08Array* NewCharArray(MemoryBlob* blob, const char* text)
{
    if (!text) text = "";
    const size_t length = std::strlen(text);
    // The NUL is counted too, so length + 1 must fit in uint32_t: 4294967294 still passes and
    // gives 4294967295, while 4294967295 would wrap to a count of 0.
    if (length >= std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
    auto* characters = reinterpret_cast<uint8_t*>(MemoryBlobStrDup(text, blob));
    return new (blob) Char08Array(blob, static_cast<uint32_t>(length + 1), characters);
}

// This list has to match the extern declarations in the header; an instance declared there but
// left out here would fail at link time.
template class ArrayType<uint8_t, CharType, CharArrayBase, uint32_t>;
template class ArrayType<uint16_t, CharType, CharArrayBase, uint32_t>;
template class ArrayType<uint32_t, CharType, CharArrayBase, uint32_t>;
template class ArrayType<uint8_t, BooleanType, BooleanArrayBase, uint32_t>;
template class ArrayType<uint16_t, BooleanType, BooleanArrayBase, uint32_t>;
template class ArrayType<uint32_t, BooleanType, BooleanArrayBase, uint32_t>;
template class ArrayType<int8_t, SignedType, SimpleArrayTBase<int32_t>, int32_t>;
template class ArrayType<int16_t, SignedType, SimpleArrayTBase<int32_t>, int32_t>;
template class ArrayType<int32_t, SignedType, SimpleArrayTBase<int32_t>, int32_t>;
template class ArrayType<uint8_t, UnsignedType, SimpleArrayTBase<uint32_t>, uint32_t>;
template class ArrayType<uint16_t, UnsignedType, SimpleArrayTBase<uint32_t>, uint32_t>;
template class ArrayType<uint32_t, UnsignedType, SimpleArrayTBase<uint32_t>, uint32_t>;
template class ArrayType<float, Float32Type, SimpleArrayTBase<double>, double>;
template class ArrayType<double, Float64Type, SimpleArrayTBase<double>, double>;
template class ArrayType<double, Float80Type, SimpleArrayTBase<double>, double>;
