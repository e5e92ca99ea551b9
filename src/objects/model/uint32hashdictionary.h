// Uint32HashDictionary: the hash dictionary keyed by unsigned 32-bit numbers that the object
// model uses wherever the order of entries is seen by a file or a host (the object tree, the
// security levels and the enumeration options of an object).
//
// Its order is that of a bucket table that never grows: the bucket of a key is the key modulo
// the bucket count, buckets are visited in ascending order and the entries of one bucket in the
// order they were inserted. That order is kept by linking each bucket's entries; lookups do
// not walk the buckets but go through a separate open-addressing index, so a table of tens of
// thousands of entries in a few hundred buckets still finds a key in constant time.
//
// A copy has the same bucket count and the same order. References to values stay valid until
// their entry is removed or the dictionary is destroyed (entries never move).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <utility>
#include <vector>

template <class V>
class Uint32HashDictionary {
public:
    struct Entry {
        uint32_t key;
        V value;
    };

private:
    struct Node {
        Entry entry;
        Node* prev;
        Node* next;
    };
    struct IndexSlot {
        uint32_t key;
        Node* node;  // null: free slot
    };

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator() = default;
        reference operator*() const { return mNode->entry; }
        pointer operator->() const { return &mNode->entry; }
        const_iterator& operator++()
        {
            mNode = mNode->next;
            if (!mNode) SkipEmptyBuckets(mBucket + 1);
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.mNode == b.mNode; }

    private:
        friend class Uint32HashDictionary;
        const_iterator(const Uint32HashDictionary* dict, uint32_t bucket) : mDict(dict) { SkipEmptyBuckets(bucket); }
        void SkipEmptyBuckets(uint32_t bucket)
        {
            mNode = nullptr;
            for (; bucket < mDict->mHeads.size(); ++bucket) {
                if (mDict->mHeads[bucket]) {
                    mNode = mDict->mHeads[bucket];
                    break;
                }
            }
            mBucket = bucket;
        }

        const Uint32HashDictionary* mDict = nullptr;
        uint32_t mBucket = 0;
        const Node* mNode = nullptr;
    };

    // A bucket count of 0 is taken as 1.
    explicit Uint32HashDictionary(uint32_t buckets)
        : mHeads(buckets ? buckets : 1, nullptr), mTails(mHeads.size(), nullptr)
    {
    }
    Uint32HashDictionary(const Uint32HashDictionary& other)
        : mHeads(other.mHeads.size(), nullptr), mTails(mHeads.size(), nullptr)
    {
        // Inserting in the source's order rebuilds every bucket in its own order.
        for (const Entry& e : other) InsertKeyAndValue(e.key, e.value);
    }
    Uint32HashDictionary& operator=(const Uint32HashDictionary& other)
    {
        if (this != &other) {
            Uint32HashDictionary copy(other);
            swap(copy);
        }
        return *this;
    }
    // The source is left an empty dictionary of one bucket.
    Uint32HashDictionary(Uint32HashDictionary&& other) : mHeads(1, nullptr), mTails(1, nullptr) { swap(other); }
    Uint32HashDictionary& operator=(Uint32HashDictionary&& other) noexcept
    {
        swap(other);
        return *this;
    }
    ~Uint32HashDictionary() = default;

    void swap(Uint32HashDictionary& other) noexcept
    {
        mHeads.swap(other.mHeads);
        mTails.swap(other.mTails);
        mNodes.swap(other.mNodes);
        std::swap(mFree, other.mFree);
        mIndex.swap(other.mIndex);
        std::swap(mEntries, other.mEntries);
    }

    uint32_t Buckets() const { return static_cast<uint32_t>(mHeads.size()); }
    size_t Entries() const { return mEntries; }
    bool IsEmpty() const { return mEntries == 0; }

    // The value stored under key, or null.
    V* Find(uint32_t key)
    {
        Node* node = FindNode(key);
        return node ? &node->entry.value : nullptr;
    }
    const V* Find(uint32_t key) const
    {
        const Node* node = FindNode(key);
        return node ? &node->entry.value : nullptr;
    }
    bool Contains(uint32_t key) const { return FindNode(key) != nullptr; }
    // True and the value copied out when key is present; false leaves value as it was.
    bool FindValue(uint32_t key, V& value) const
    {
        const Node* node = FindNode(key);
        if (!node) return false;
        value = node->entry.value;
        return true;
    }

    // Find-or-insert: the slot of key; an absent key gets a new slot holding V{} at the end of
    // its bucket.
    V& operator[](uint32_t key)
    {
        // The index grows before the probe, so that one probe finds the key or its free slot.
        if ((mEntries + 1) * 2 > mIndex.size()) {
            if (Node* node = FindNode(key)) return node->entry.value;
            GrowIndex();
        }
        const size_t slot = IndexSlotOf(key);
        if (Node* node = mIndex[slot].node) return node->entry.value;
        return AppendAt(slot, key, V{})->entry.value;
    }
    // Stores value under key: a present key keeps its place and takes the new value; an absent
    // key is appended to its bucket.
    void InsertKeyAndValue(uint32_t key, V value)
    {
        if (Node* node = FindNode(key)) node->entry.value = std::move(value);
        else Append(key, std::move(value));
    }
    // Removes the entry of key; false when there is none. The order of the others is kept.
    bool Remove(uint32_t key)
    {
        if (mIndex.empty()) return false;
        size_t slot = IndexSlotOf(key);
        Node* node = mIndex[slot].node;
        if (!node) return false;
        Unlink(node);
        EraseIndexSlot(slot);
        node->entry.value = V{};
        node->next = mFree;
        mFree = node;
        --mEntries;
        return true;
    }
    void Clear()
    {
        Uint32HashDictionary empty(Buckets());
        swap(empty);
    }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(); }

private:
    static uint32_t Mix(uint32_t key) { return key * 0x9E3779B1u; }

    // The index slot holding key, or the free slot where it would go. The index is never full.
    size_t IndexSlotOf(uint32_t key) const
    {
        const size_t mask = mIndex.size() - 1;
        size_t slot = (static_cast<size_t>(Mix(key)) >> mShift) & mask;
        while (mIndex[slot].node && mIndex[slot].key != key) slot = (slot + 1) & mask;
        return slot;
    }
    Node* FindNode(uint32_t key) const
    {
        if (mIndex.empty()) return nullptr;
        return mIndex[IndexSlotOf(key)].node;
    }

    Node* Append(uint32_t key, V value)
    {
        if ((mEntries + 1) * 2 > mIndex.size()) GrowIndex();
        return AppendAt(IndexSlotOf(key), key, std::move(value));
    }
    // Append with the key's free index slot found already.
    Node* AppendAt(size_t slot, uint32_t key, V value)
    {
        Node* node = NewNode(key, std::move(value));
        const uint32_t bucket = key % Buckets();
        node->prev = mTails[bucket];
        if (node->prev) node->prev->next = node;
        else mHeads[bucket] = node;
        mTails[bucket] = node;
        mIndex[slot] = IndexSlot{key, node};
        ++mEntries;
        return node;
    }
    Node* NewNode(uint32_t key, V value)
    {
        Node* node;
        if (mFree) {
            node = mFree;
            mFree = node->next;
            node->entry.key = key;
            node->entry.value = std::move(value);
        } else {
            node = &mNodes.emplace_back(Node{Entry{key, std::move(value)}, nullptr, nullptr});
        }
        node->prev = nullptr;
        node->next = nullptr;
        return node;
    }
    void Unlink(Node* node)
    {
        const uint32_t bucket = node->entry.key % Buckets();
        if (node->prev) node->prev->next = node->next;
        else mHeads[bucket] = node->next;
        if (node->next) node->next->prev = node->prev;
        else mTails[bucket] = node->prev;
    }

    void GrowIndex()
    {
        const size_t size = mIndex.empty() ? 16 : mIndex.size() * 2;
        mShift = 0;
        while ((size_t{1} << (32 - mShift)) > size) ++mShift;
        std::vector<IndexSlot> old(size, IndexSlot{0, nullptr});
        old.swap(mIndex);
        for (const IndexSlot& s : old) {
            if (s.node) mIndex[IndexSlotOf(s.key)] = s;
        }
    }
    // Backward-shift deletion keeps every probe run unbroken without tombstones.
    void EraseIndexSlot(size_t hole)
    {
        const size_t mask = mIndex.size() - 1;
        size_t next = (hole + 1) & mask;
        while (mIndex[next].node) {
            const size_t home = (static_cast<size_t>(Mix(mIndex[next].key)) >> mShift) & mask;
            // The entry may fill the hole when its home is not cyclically inside (hole, next].
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                mIndex[hole] = mIndex[next];
                hole = next;
            }
            next = (next + 1) & mask;
        }
        mIndex[hole] = IndexSlot{0, nullptr};
    }

    std::vector<Node*> mHeads;
    std::vector<Node*> mTails;
    std::deque<Node> mNodes;  // owns every node; deque keeps their addresses on growth
    Node* mFree = nullptr;    // removed nodes, linked through next
    std::vector<IndexSlot> mIndex;
    uint32_t mShift = 32;
    size_t mEntries = 0;
};
