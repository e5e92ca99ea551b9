// The hash dictionaries of the network model: separate chaining, 11 buckets to start, resized
// to HashSizeForCount of a table's row count before it is filled. An insert of a key already
// present replaces its value. A loaded map is never changed again; readers share it read-only.
#pragma once

#include "zmstring.h"

#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <utility>
#include <vector>

// The bucket count for a new map of that many rows.
int32_t HashSizeForCount(int32_t rowCount);

// The hash of an ID key: the value itself, taken as unsigned.
struct NOMIdHash {
    uint32_t operator()(int32_t key) const { return static_cast<uint32_t>(key); }
};

struct NOMNameHash {
    uint32_t operator()(const ZMString& key) const { return ZMStringHash(key); }
};

template <class Key, class Value, class Hash>
class NOMHashMap {
public:
    static constexpr size_t kInitialBuckets = 11;

    NOMHashMap() : mBuckets(kInitialBuckets) {}

    // Redistributes the entries over `buckets` chains (at least one).
    void Resize(size_t buckets)
    {
        std::vector<Chain> resized(buckets > 0 ? buckets : 1);
        for (Chain& chain : mBuckets)
            while (!chain.empty()) {
                Chain& target = resized[Hash()(chain.front().first) % resized.size()];
                target.splice_after(target.before_begin(), chain, chain.before_begin());
            }
        mBuckets.swap(resized);
    }

    void Insert(const Key& key, Value value)
    {
        Chain& chain = mBuckets[Hash()(key) % mBuckets.size()];
        for (auto& entry : chain)
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        chain.emplace_front(key, std::move(value));
        ++mEntries;
    }

    // The value under the key, null when absent.
    const Value* Find(const Key& key) const
    {
        const Chain& chain = mBuckets[Hash()(key) % mBuckets.size()];
        for (const auto& entry : chain)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }

    size_t Entries() const { return mEntries; }
    size_t BucketCount() const { return mBuckets.size(); }

    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (const Chain& chain : mBuckets)
            for (const auto& entry : chain) visit(entry.first, entry.second);
    }

private:
    using Chain = std::forward_list<std::pair<Key, Value>>;
    std::vector<Chain> mBuckets;
    size_t mEntries = 0;
};

// A map from names to values whose keys are canonical: upper-cased, so that names that differ
// only in letter case share one key.
template <class Value>
class CanStrMap : public NOMHashMap<ZMString, Value, NOMNameHash> {
    using Base = NOMHashMap<ZMString, Value, NOMNameHash>;

public:
    static ZMString CanonicalKey(const ZMString& name)
    {
        ZMString key(name);
        key.ToUpper();
        return key;
    }

    void Insert(const ZMString& name, Value value) { Base::Insert(CanonicalKey(name), std::move(value)); }
    const Value* Find(const ZMString& name) const { return Base::Find(CanonicalKey(name)); }
};
