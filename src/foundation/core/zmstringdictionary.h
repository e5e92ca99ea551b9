// ZMStringDictionary: a hash dictionary keyed by ZMString, hashed with ZMStringHash.
#pragma once

#include "zmstring.h"

#include <unordered_map>
#include <utility>

template <class Value>
class ZMStringDictionary {
public:
    // Stores value under key, replacing what the key held.
    void InsertOrReplace(const ZMString& key, Value value) { mEntries.insert_or_assign(key, std::move(value)); }

    // The key's value, or null when the dictionary does not hold the key.
    Value* Find(const ZMString& key)
    {
        auto found = mEntries.find(key);
        return found == mEntries.end() ? nullptr : &found->second;
    }
    const Value* Find(const ZMString& key) const
    {
        auto found = mEntries.find(key);
        return found == mEntries.end() ? nullptr : &found->second;
    }

    bool Remove(const ZMString& key) { return mEntries.erase(key) != 0; }
    size_t Size() const { return mEntries.size(); }
    bool Empty() const { return mEntries.empty(); }
    void Clear() { mEntries.clear(); }

    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }

private:
    std::unordered_map<ZMString, Value, ZMStringHasher> mEntries;
};
