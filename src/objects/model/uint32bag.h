// Uint32Bag: the set of 32-bit handles that one writing pass of a tree shares, so that every
// object is written once and met again only as a back-reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>

class Uint32Bag {
public:
    bool Contains(uint32_t handle) const { return mHandles.count(handle) != 0; }
    // False when the handle was already in the bag.
    bool Insert(uint32_t handle) { return mHandles.insert(handle).second; }
    size_t Entries() const { return mHandles.size(); }
    bool IsEmpty() const { return mHandles.empty(); }
    void Clear() { mHandles.clear(); }

private:
    std::unordered_set<uint32_t> mHandles;
};
