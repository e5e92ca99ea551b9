// Sole owner of one heap character array (or of none, for size 0).
#pragma once

#include <cstddef>
#include <utility>

template <class T>
class MemArray {
public:
    explicit MemArray(size_t count) : mData(count ? new T[count] : nullptr) {}
    // Takes ownership of an array that already exists (made with new[]).
    static MemArray Adopt(T* array) { MemArray m(0); m.mData = array; return m; }
    MemArray(MemArray&& other) noexcept : mData(std::exchange(other.mData, nullptr)) {}
    MemArray(const MemArray&) = delete;
    MemArray& operator=(const MemArray&) = delete;
    virtual ~MemArray() { delete[] mData; }
    virtual T* GetData() const { return mData; }

private:
    T* mData;
};
