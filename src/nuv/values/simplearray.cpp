// The abstract array classes: storage, equality, the printed bodies and the text of a
// character array.
#include "simplearray.h"

#include "storedform.h"

#include <cstring>
#include <limits>
#include <new>
#include <ostream>
#include <string>
#include <type_traits>

NUV_DEFINE_ABSTRACT_NAMES(SimpleArray, "SimpleArray", "SimpleArray")
NUV_DEFINE_ABSTRACT_NAMES(CharArrayBase, "CharArrayType", "string")
NUV_DEFINE_ABSTRACT_NAMES(BooleanArrayBase, "BooleanArrayType", "noname")

uint32_t SimpleArray::StorageBytes(uint32_t elementCount, uint32_t width)
{
    const uint64_t bytes = uint64_t{elementCount} * width;
    if (bytes > std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
    return static_cast<uint32_t>(bytes);
}

void* SimpleArray::NewStorage(MemoryBlob* blob, uint32_t elementCount, uint32_t width, bool zeroFill)
{
    const uint32_t bytes = StorageBytes(elementCount, width);
    void* storage = NonNull(blob)->allocate(bytes);
    if (zeroFill) std::memset(storage, 0, bytes);
    return storage;
}

bool SimpleArray::operator==(const NUVType& other) const
{
    const auto* that = dynamic_cast<const SimpleArray*>(&other);
    if (!that || that->count != count) return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!(ElementAsReal(i) == that->ElementAsReal(i))) return false;
    return true;
}

template <class T>
void SimpleArrayTBase<T>::PrintValue(std::ostream& out, const char* separator) const
{
    if (!separator) separator = "";
    static const ZMString& unsignedLabel = MakeStaticName("UnsignedArrayType");
    const char* mark = TypeName() == unsignedLabel ? "u " : " ";
    out << separator << '\t';
    for (uint32_t i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<T, double>)
            PrintReal(out, RawElement(i), ElementWidth() == sizeof(float));
        else
            out << RawElement(i);
        out << mark;
        if ((i + 1) % 10 == 0) out << separator << '\t';
    }
}

template class SimpleArrayTBase<int32_t>;
template class SimpleArrayTBase<uint32_t>;
template class SimpleArrayTBase<double>;

ZMString CharArrayBase::ToString(int, int, bool) const
{
    std::string text;
    for (uint32_t i = 0; i < count; ++i) {
        const auto c = static_cast<char>(RawElement(i) & 0xFF);
        if (c == '\0') break;
        text.push_back(c);
    }
    return ZMString(std::move(text));
}

void CharArrayBase::PrintValue(std::ostream& out, const char* separator) const
{
    if (!separator) separator = "";
    std::string text;
    for (uint32_t i = 0; i < count; ++i) {
        const auto c = static_cast<char>(RawElement(i) & 0xFF);
        if (c != '\0') text.push_back(c);
    }
    out << separator << '\t';
    PrintQuotedText(out, text);
}
