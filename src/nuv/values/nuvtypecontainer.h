// NUVTypeContainer: the ordered list of values that every composite value keeps its members in
// (structure arrays, programs, lists, log records, string arrays, the decoders' bare bodies).
//
// The container, its nodes and every value in it live in one blob; nodes are never freed one by
// one. A value is appended itself, not a copy, and only when it lives in the container's blob.
// On the wire a container is just its items, one after another: no key, count or terminator.
#pragma once

#include "nuvtype.h"

#include <cstdint>
#include <limits>
#include <new>

class NUVTypeContainer : public NUVType {
public:
    NUV_VALUE_NAMES

    struct Node {
        NUVType* value;
        Node* next;
    };
    // Called once per value, in order; context is what the caller passed to ForEach.
    using ForEachCallback = void (*)(NUVType* value, void* context);

    // An empty container bound to blob.
    explicit NUVTypeContainer(MemoryBlob* blob) : NUVType(blob) {}

    // Appends value itself at the end and returns its node. The null-pointer ZMXmsg for null,
    // FromWrongBlob when value lives in another blob, std::bad_alloc when the blob gives no
    // memory for the node; the container is unchanged in each case.
    Node* Append(NUVType* value);
    // The same over node: sizeof(Node) bytes, 8-byte aligned, that the caller took from the
    // container's blob (a builder that takes its memory from the blob in slabs, like the
    // binary decoder, passes one). Nothing is allocated; the other failures are Append's.
    Node* Append(NUVType* value, Node* node)
    {
        CheckSameBlob(*NonNull(value));
        if (count == std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
        Link(value, node);
        return node;
    }
    // The value at a 0-based index; BadIndex "Bad Index <i> Should be between 0 and <count-1>"
    // (both unsigned 32-bit, so an empty container names 4294967295) past the end.
    NUVType* At(uint32_t index) const;
    int32_t Count() const { return count; }
    const Node* Head() const { return head; }

    void ForEach(ForEachCallback callback, void* context) const;
    // The same with any callable taking NUVType*.
    template <class F>
    void ForEach(F&& visit) const
    {
        const Node* node = head;
        for (int32_t i = 0; i < count && node; ++i, node = node->next) visit(node->value);
    }

    // A deep copy in blob (every value cloned in order); null when blob is null or gives no
    // memory, for the container or for any copy. Other failures of a value's Clone pass on.
    NUVTypeContainer* CloneContainer(MemoryBlob* blob) const;

    // Each value's WriteValue in order, nothing else.
    void Encode(NuvWriter& writer) const override;
    // Each value as a field (nested one tab deeper), then the separator.
    void PrintValue(std::ostream& out, const char* separator) const override;
    NUVType* Clone(MemoryBlob* blob) const override { return CloneContainer(blob); }
    const NUVTypeContainer* AsContainer() const final { return this; }
    // Another container with the same count whose values are pairwise equal, in order.
    bool operator==(const NUVType& other) const override;

private:
    void Link(NUVType* value, Node* node)
    {
        node->value = value;
        node->next = nullptr;
        if (tail)
            tail->next = node;
        else
            head = node;
        tail = node;
        ++count;
    }

    Node* head = nullptr;
    Node* tail = nullptr;
    int32_t count = 0;
};

// Writes separator followed by one tab into buffer (kNestedSeparatorSize bytes, NUL included)
// and returns it. A separator that no longer fits is kept as it is rather than extended, so
// very deep nesting never writes past the buffer.
constexpr size_t kNestedSeparatorSize = 255;
const char* NestSeparator(const char* separator, char (&buffer)[kNestedSeparatorSize]);
