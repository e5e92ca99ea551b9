// The value container: appending, indexed access, walking, cloning, comparing and writing.
#include "nuvtypecontainer.h"

#include "nuvwriter.h"
#include "printqualified.h"

#include <cstring>
#include <limits>
#include <new>
#include <ostream>

NUV_DEFINE_VALUE_NAMES(NUVTypeContainer, "NUVTypeContainer", "NUVTypeContainer")

NUVTypeContainer::Node* NUVTypeContainer::Append(NUVType* value)
{
    CheckSameBlob(*NonNull(value));
    if (count == std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
    auto* node = static_cast<Node*>(OwningBlob()->allocate(sizeof(Node)));
    Link(value, node);
    return node;
}

NUVType* NUVTypeContainer::At(uint32_t index) const
{
    const auto size = static_cast<uint32_t>(count);
    const Node* node = index < size ? head : nullptr;
    for (uint32_t i = 0; node && i < index; ++i) node = node->next;
    if (!node || !node->value) throw BadIndex(BadIndexText(index, size - 1u));
    return node->value;
}

void NUVTypeContainer::ForEach(ForEachCallback callback, void* context) const
{
    NonNull(callback);
    ForEach([&](NUVType* value) { callback(value, context); });
}

NUVTypeContainer* NUVTypeContainer::CloneContainer(MemoryBlob* blob) const
{
    auto* copy = new (blob, std::nothrow) NUVTypeContainer(blob);
    if (!copy) return nullptr;
    try {
        for (const Node* node = head; node; node = node->next) {
            NUVType* item = node->value->Clone(blob);
            if (!item) return nullptr;
            copy->Append(item);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return copy;
}

void NUVTypeContainer::Encode(NuvWriter& writer) const
{
    ForEach([&](NUVType* value) { value->WriteValue(writer); });
}

void NUVTypeContainer::PrintValue(std::ostream& out, const char* separator) const
{
    if (!separator) separator = "";
    char buffer[kNestedSeparatorSize];
    const char* nested = NestSeparator(separator, buffer);
    ForEach([&](NUVType* value) { PrintQualifiedValue(value, out, nested); });
    out << separator;
}

bool NUVTypeContainer::operator==(const NUVType& other) const
{
    const auto* that = dynamic_cast<const NUVTypeContainer*>(&other);
    if (!that || that->count != count) return false;
    // Both lists walked side by side: the same pairs as indexing the other one, without
    // walking it again for every index.
    const Node* mine = head;
    const Node* theirs = that->head;
    for (int32_t i = 0; i < count; ++i, mine = mine->next, theirs = theirs->next) {
        if (!mine || !theirs) return false;
        if (*mine->value != *theirs->value) return false;
    }
    return true;
}

const char* NestSeparator(const char* separator, char (&buffer)[kNestedSeparatorSize])
{
    if (!separator) separator = "";
    const size_t length = std::strlen(separator);
    if (length + 2 > kNestedSeparatorSize) return separator;
    std::memcpy(buffer, separator, length);
    buffer[length] = '\t';
    buffer[length + 1] = '\0';
    return buffer;
}
