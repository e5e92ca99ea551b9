// ArrayType<E, S, B, T>, the concrete array values, and its fifteen instances: character,
// boolean, signed, unsigned and floating arrays of 8-, 16-, 32- and 64-bit elements.
//
// E is the element storage type, S the scalar class ElementAt builds, B the abstract base and
// T the access type of RawElement. Elements lie back to back in the array's blob at their own
// width; every array has three constructors, each building it in the given blob:
//
//     new (blob) Uint16Array(blob, count, storage)   // storage already in blob, not copied
//     new (blob) Uint16Array(blob, count)            // count zero elements from blob
//     new (blob) Uint16Array(blob, other)            // a copy of other's elements
//
// A count whose byte size does not fit in 32 bits, or that the blob cannot hold, throws
// std::bad_alloc and builds nothing. A text is a Char08Array of its characters followed by
// their NUL, which is counted (NewCharArray).
#pragma once

#include "numerictypes.h"
#include "nuvcodes.h"
#include "nuvwriter.h"
#include "simplearray.h"

#include <cstring>
#include <new>
#include <type_traits>

// Names, key and construction checks of one ArrayType instance (specialised below).
template <class Array>
struct ArrayTypeInfo;

// The message with which a Char08Array over given storage outside its blob is refused while
// BlobCheckEnabled is set.
[[noreturn]] void ThrowArrayStorageOutsideBlob();

template <class E, class S, class B, class T>
class ArrayType : public B {
    static_assert(std::is_same_v<T, typename B::AccessType>, "access type must match the base");
    static_assert(std::is_trivially_copyable_v<E>);

public:
    using Element = E;
    using Scalar = S;
    using Info = ArrayTypeInfo<ArrayType>;

    static const ZMString& StaticClassNameRef()
    {
        static const ZMString& name = MakeStaticName(Info::kClassName);
        return name;
    }
    static const ZMString& StaticTypeNameRef()
    {
        static const ZMString& name = MakeStaticName(Info::kTypeName);
        return name;
    }
    static ZMString StaticClassName() { return StaticClassNameRef(); }
    const ZMString& ClassName() const override { return StaticClassNameRef(); }
    const ZMString& TypeName() const override { return StaticTypeNameRef(); }

    // Takes storage that already lies in blob and holds elementCount elements; nothing is
    // copied. Null storage is accepted only for an empty array.
    ArrayType(MemoryBlob* blob, uint32_t elementCount, E* storage)
        : B(blob, elementCount, CheckedStorage(elementCount, storage))
    {
        if constexpr (Info::kCheckGivenStorage) {
            // An empty array over no storage has nothing that could lie outside the blob.
            if (BlobCheckEnabled.load(std::memory_order_relaxed) && (elementCount || storage) &&
                !RegisteredMemoryBlob::check_blob(storage, blob))
                ThrowArrayStorageOutsideBlob();
        }
    }
    // elementCount zero elements taken from blob.
    ArrayType(MemoryBlob* blob, uint32_t elementCount)
        : B(blob, elementCount, SimpleArray::NewStorage(blob, elementCount, sizeof(E), true))
    {
    }
    // A copy of other's elements in storage of its own taken from blob.
    ArrayType(MemoryBlob* blob, const ArrayType& other)
        : B(blob, other.Count(), SimpleArray::NewStorage(blob, other.Count(), sizeof(E), false))
    {
        if (other.Count()) std::memcpy(this->data, other.data, size_t{other.Count()} * sizeof(E));
    }

    E* Elements() const { return static_cast<E*>(this->data); }

    uint32_t ElementWidth() const override { return sizeof(E); }
    int32_t ArrayKey() const override { return Info::kKey; }

    T RawElement(uint32_t index) const override
    {
        this->CheckIndex(index);
        return static_cast<T>(Elements()[index]);
    }
    double ElementAsReal(uint32_t index) const override
    {
        this->CheckIndex(index);
        return static_cast<double>(Elements()[index]);
    }
    void* ElementAddress(uint32_t index) const override
    {
        this->CheckIndex(index);
        return Elements() + index;
    }
    S* ElementAt(uint32_t index, MemoryBlob* blob) const override
    {
        // The scalar's bytes are taken before the index is checked.
        return new (blob, std::nothrow) S(blob, static_cast<typename S::RawType>(RawElement(index)));
    }

    // The array key, the count, then the elements big-endian at their storage width.
    void Encode(NuvWriter& writer) const override
    {
        writer.EmitTypeKey(Info::kKey);
        writer.EmitArraySize(this->Count());
        writer.EmitArrayElements(this->data, this->Count(), sizeof(E));
    }
    // A copy in blob; null when blob is null or cannot hold the copy.
    NUVType* Clone(MemoryBlob* blob) const override
    {
        try {
            return new (blob, std::nothrow) ArrayType(blob, *this);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }

private:
    static E* CheckedStorage(uint32_t elementCount, E* storage)
    {
        SimpleArray::StorageBytes(elementCount, sizeof(E));
        return elementCount ? NonNull(storage) : storage;
    }
};

using Char08Array = ArrayType<uint8_t, CharType, CharArrayBase, uint32_t>;
using Char16Array = ArrayType<uint16_t, CharType, CharArrayBase, uint32_t>;
using Char32Array = ArrayType<uint32_t, CharType, CharArrayBase, uint32_t>;
using Boolean08Array = ArrayType<uint8_t, BooleanType, BooleanArrayBase, uint32_t>;
using Boolean16Array = ArrayType<uint16_t, BooleanType, BooleanArrayBase, uint32_t>;
using Boolean32Array = ArrayType<uint32_t, BooleanType, BooleanArrayBase, uint32_t>;
using Sint08Array = ArrayType<int8_t, SignedType, SimpleArrayTBase<int32_t>, int32_t>;
using Sint16Array = ArrayType<int16_t, SignedType, SimpleArrayTBase<int32_t>, int32_t>;
using Sint32Array = ArrayType<int32_t, SignedType, SimpleArrayTBase<int32_t>, int32_t>;
using Uint08Array = ArrayType<uint8_t, UnsignedType, SimpleArrayTBase<uint32_t>, uint32_t>;
using Uint16Array = ArrayType<uint16_t, UnsignedType, SimpleArrayTBase<uint32_t>, uint32_t>;
using Uint32Array = ArrayType<uint32_t, UnsignedType, SimpleArrayTBase<uint32_t>, uint32_t>;
using Float32Array = ArrayType<float, Float32Type, SimpleArrayTBase<double>, double>;
using Float64Array = ArrayType<double, Float64Type, SimpleArrayTBase<double>, double>;
// The extended array holds 64-bit doubles, as Float80Type does.
using Float80Array = ArrayType<double, Float80Type, SimpleArrayTBase<double>, double>;

#define NUV_ARRAY_INFO(Array, classText, typeText, key, checkGivenStorage)                    \
    template <>                                                                               \
    struct ArrayTypeInfo<Array> {                                                             \
        static constexpr const char* kClassName = classText;                                  \
        static constexpr const char* kTypeName = typeText;                                    \
        static constexpr int32_t kKey = key;                                                  \
        static constexpr bool kCheckGivenStorage = checkGivenStorage;                         \
    };

NUV_ARRAY_INFO(Char08Array, "Char08Array", "string", CHAR_ARRAY_KEY, true)
NUV_ARRAY_INFO(Char16Array, "Char16Array", "string", CHAR_ARRAY_KEY, false)
NUV_ARRAY_INFO(Char32Array, "Char32Array", "string", CHAR_ARRAY_KEY, false)
NUV_ARRAY_INFO(Boolean08Array, "Boolean08Array", "noname", BOOLEAN_ARRAY_KEY, false)
NUV_ARRAY_INFO(Boolean16Array, "Boolean16Array", "noname", BOOLEAN_ARRAY_KEY, false)
NUV_ARRAY_INFO(Boolean32Array, "Boolean32Array", "noname", BOOLEAN_ARRAY_KEY, false)
NUV_ARRAY_INFO(Sint08Array, "Sint08Array", "SignedArrayType", SIGNED_ARRAY_KEY, false)
NUV_ARRAY_INFO(Sint16Array, "Sint16Array", "SignedArrayType", SIGNED_ARRAY_KEY, false)
NUV_ARRAY_INFO(Sint32Array, "Sint32Array", "SignedArrayType", SIGNED_ARRAY_KEY, false)
NUV_ARRAY_INFO(Uint08Array, "Uint08Array", "UnsignedArrayType", UNSIGNED_ARRAY_KEY, false)
NUV_ARRAY_INFO(Uint16Array, "Uint16Array", "UnsignedArrayType", UNSIGNED_ARRAY_KEY, false)
NUV_ARRAY_INFO(Uint32Array, "Uint32Array", "UnsignedArrayType", UNSIGNED_ARRAY_KEY, false)
NUV_ARRAY_INFO(Float32Array, "Float32Array", "Float32Array", FLOAT_ARRAY_KEY, false)
NUV_ARRAY_INFO(Float64Array, "Float64Array", "Float64Array", FLOAT_ARRAY_KEY, false)
NUV_ARRAY_INFO(Float80Array, "Float80Array", "Float80Array", FLOAT_ARRAY_KEY, false)

#undef NUV_ARRAY_INFO

extern template class ArrayType<uint8_t, CharType, CharArrayBase, uint32_t>;
extern template class ArrayType<uint16_t, CharType, CharArrayBase, uint32_t>;
extern template class ArrayType<uint32_t, CharType, CharArrayBase, uint32_t>;
extern template class ArrayType<uint8_t, BooleanType, BooleanArrayBase, uint32_t>;
extern template class ArrayType<uint16_t, BooleanType, BooleanArrayBase, uint32_t>;
extern template class ArrayType<uint32_t, BooleanType, BooleanArrayBase, uint32_t>;
extern template class ArrayType<int8_t, SignedType, SimpleArrayTBase<int32_t>, int32_t>;
extern template class ArrayType<int16_t, SignedType, SimpleArrayTBase<int32_t>, int32_t>;
extern template class ArrayType<int32_t, SignedType, SimpleArrayTBase<int32_t>, int32_t>;
extern template class ArrayType<uint8_t, UnsignedType, SimpleArrayTBase<uint32_t>, uint32_t>;
extern template class ArrayType<uint16_t, UnsignedType, SimpleArrayTBase<uint32_t>, uint32_t>;
extern template class ArrayType<uint32_t, UnsignedType, SimpleArrayTBase<uint32_t>, uint32_t>;
extern template class ArrayType<float, Float32Type, SimpleArrayTBase<double>, double>;
extern template class ArrayType<double, Float64Type, SimpleArrayTBase<double>, double>;
extern template class ArrayType<double, Float80Type, SimpleArrayTBase<double>, double>;

// A text as a Char08Array in blob: a copy of its characters (MemoryBlobStrDup) followed by the
// NUL, which is counted, so "abc" gives 4 elements and "" (or null) 1. std::bad_alloc when the
// blob cannot hold it.
Char08Array* NewCharArray(MemoryBlob* blob, const char* text);
