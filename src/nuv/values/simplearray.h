// The abstract array values: SimpleArray (an element count and the element storage in the
// array's blob), SimpleArrayTBase<T> (elements handed out in the access type T: int32_t for
// signed arrays, uint32_t for unsigned, character and boolean arrays, double for floating
// arrays), CharArrayBase (character arrays, which read as text) and BooleanArrayBase.
//
// The concrete classes are the fifteen ArrayType instances of arraytype.h. An array never grows
// or shrinks; its elements may be changed in place through ElementAddress by the code that owns
// the value.
#pragma once

#include "nuvtype.h"

#include <cstdint>

class SimpleArray : public NUVType {
public:
    NUV_ABSTRACT_NAMES

    uint32_t Count() const { return count; }
    // Element storage width in bytes: 1, 2, 4 or 8.
    virtual uint32_t ElementWidth() const = 0;
    // A new scalar of the array's element class holding element index, built in blob. Its
    // bytes are taken first: null when blob is null or gives none; then BadIndex "Bad Index"
    // past the end (the bytes stay in the blob, idle).
    virtual NUVType* ElementAt(uint32_t index, MemoryBlob* blob) const = 0;
    // Element index as a double: integers exactly, floating elements as stored. BadIndex past
    // the end.
    virtual double ElementAsReal(uint32_t index) const = 0;
    // The array's key id (CHAR_ARRAY_KEY, BOOLEAN_ARRAY_KEY, SIGNED_ARRAY_KEY,
    // UNSIGNED_ARRAY_KEY or FLOAT_ARRAY_KEY).
    virtual int32_t ArrayKey() const = 0;
    // The address of element index in the storage. BadIndex past the end.
    virtual void* ElementAddress(uint32_t index) const = 0;

    // True when other is any array with the same count whose elements are equal as doubles
    // (ElementAsReal), index by index; the classes are not compared and a NaN equals nothing.
    bool operator==(const NUVType& other) const override;

protected:
    SimpleArray(MemoryBlob* blob, uint32_t elementCount, void* storage)
        : NUVType(blob), count(elementCount), data(storage)
    {
    }

    void CheckIndex(uint32_t index) const
    {
        if (index >= count) throw BadIndex();
    }

    // Storage for elementCount elements of width bytes, taken from blob and, with zeroFill,
    // cleared. std::bad_alloc when the byte size does not fit in 32 bits or the blob gives no
    // memory; the null-pointer ZMXmsg for a null blob. An empty array gets an empty allocation.
    static void* NewStorage(MemoryBlob* blob, uint32_t elementCount, uint32_t width, bool zeroFill);
    // std::bad_alloc unless elementCount elements of width bytes fit in 32 bits.
    static uint32_t StorageBytes(uint32_t elementCount, uint32_t width);

    const uint32_t count;
    void* const data;
};

template <class T>
struct SimpleArrayTBaseNames;
template <>
struct SimpleArrayTBaseNames<int32_t> {
    static constexpr const char* kClassName = "SignedArrayBase";
};
template <>
struct SimpleArrayTBaseNames<uint32_t> {
    static constexpr const char* kClassName = "UnsignedArrayBase";
};
template <>
struct SimpleArrayTBaseNames<double> {
    static constexpr const char* kClassName = "FloatArrayBase";
};

template <class T>
class SimpleArrayTBase : public SimpleArray {
public:
    using AccessType = T;

    // No value returns this pair; its class name is also its type label.
    static const ZMString& StaticClassNameRef()
    {
        static const ZMString& name = MakeStaticName(SimpleArrayTBaseNames<T>::kClassName);
        return name;
    }
    static const ZMString& StaticTypeNameRef() { return StaticClassNameRef(); }
    static ZMString StaticClassName() { return StaticClassNameRef(); }

    // Element index widened to T: signed storage sign-extended, unsigned zero-extended, floats
    // as doubles. BadIndex "Bad Index" past the end.
    virtual T RawElement(uint32_t index) const = 0;

    // The separator and a tab, then each element followed by "u " (unsigned arrays) or a blank;
    // after every tenth element the separator and a tab again. Floating elements print with
    // the stream's precision (made to read back in the stored form: PrintReal).
    void PrintValue(std::ostream& out, const char* separator) const override;

protected:
    using SimpleArray::SimpleArray;
};

extern template class SimpleArrayTBase<int32_t>;
extern template class SimpleArrayTBase<uint32_t>;
extern template class SimpleArrayTBase<double>;

// The character arrays (Char08Array, Char16Array, Char32Array).
class CharArrayBase : public SimpleArrayTBase<uint32_t> {
public:
    NUV_ABSTRACT_NAMES

    // The low 8 bits of each element, up to the first element whose low 8 bits are zero (so a
    // counted terminating NUL adds nothing). The arguments are not used.
    ZMString ToString(int flags, int digits, bool squeeze) const override;
    // The separator, a tab and the low bytes of the elements in double quotes, zero bytes
    // skipped; nothing is escaped (the stored form's exception: PrintQuotedText).
    void PrintValue(std::ostream& out, const char* separator) const override;

protected:
    using SimpleArrayTBase<uint32_t>::SimpleArrayTBase;
};

// The boolean arrays (Boolean08Array, Boolean16Array, Boolean32Array): elements are kept and
// written as stored, not normalised to 0 and 1.
class BooleanArrayBase : public SimpleArrayTBase<uint32_t> {
public:
    NUV_ABSTRACT_NAMES

protected:
    using SimpleArrayTBase<uint32_t>::SimpleArrayTBase;
};
