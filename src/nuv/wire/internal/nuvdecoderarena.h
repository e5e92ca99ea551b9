// NuvDecodeArena: where the NUV binary decoder builds its values. It takes slabs from the
// decode's blob and hands out their bytes by bumping an offset, so building a value costs no
// lock of the blob; every value still lies inside the blob it names and goes with it.
//
// A slab is taken from the blob only when the current one is used up; the slabs grow from
// kFirstSlab to kLargestSlab (or to the blob's chunk size when that is smaller), so past the
// first slab the bytes left unused at the end of a decode are fewer than the bytes used, and
// a program of some dozens of statements takes the blob lock only a few times. A request
// larger than a quarter of the current slab goes to the blob itself.
#pragma once

#include "memoryblob.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

class NuvDecodeArena {
public:
    static constexpr size_t kFirstSlab = 1024;
    static constexpr size_t kLargestSlab = 4096;

    explicit NuvDecodeArena(MemoryBlob* blob)
        : mBlob(blob), mLargest(blob->ChunkSize() < kLargestSlab ? blob->ChunkSize() : kLargestSlab),
          mSlab(mLargest < kFirstSlab ? mLargest : kFirstSlab)
    {
    }
    NuvDecodeArena(const NuvDecodeArena&) = delete;
    NuvDecodeArena& operator=(const NuvDecodeArena&) = delete;

    MemoryBlob* Blob() const { return mBlob; }

    // n bytes, 8-byte aligned, inside the blob.
    void* Take(size_t n)
    {
        n = (n + 7) & ~size_t{7};
        if (n > static_cast<size_t>(mEnd - mNext)) return Refill(n);
        void* p = mNext;
        mNext += n;
        return p;
    }

    // A value of class T built in the blob: T(blob, args...).
    template <class T, class... Args>
    T* Make(Args&&... args)
    {
        return MakeAt<T>(Take(sizeof(T)), std::forward<Args>(args)...);
    }

    // The bytes Take gives for one T, so that the memory of several values can be taken at
    // once and the values built at their places with MakeAt.
    template <class T>
    static constexpr size_t kSizeOf = (sizeof(T) + 7) & ~size_t{7};
    template <class T, class... Args>
    T* MakeAt(void* where, Args&&... args)
    {
        static_assert(alignof(T) <= 8);
        return ::new (where) T(mBlob, std::forward<Args>(args)...);
    }

private:
    void* Refill(size_t n)
    {
        if (n > mSlab / 4) return mBlob->allocate(n);
        mNext = static_cast<uint8_t*>(mBlob->allocate(mSlab));
        mEnd = mNext + mSlab;
        if (mSlab * 2 <= mLargest) mSlab *= 2;
        void* p = mNext;
        mNext += n;
        return p;
    }

    MemoryBlob* mBlob;
    size_t mLargest;
    size_t mSlab;
    uint8_t* mNext = nullptr;
    uint8_t* mEnd = nullptr;
};
