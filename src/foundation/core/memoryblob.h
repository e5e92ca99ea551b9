// Memory blobs: arenas that hand out memory by bumping an offset through large chunks and free
// everything at once when destroyed; the process-wide registry that finds the blob holding an
// address while values are checked; and MixinRegisteredBlob, the part of every value that
// records the blob holding it.
//
// Placement allocation from a blob is spelled as an allocation operator of MixinRegisteredBlob,
// so every class derived from it (every value class) is built like this:
//
//     SignedType* v = new (blob) SignedType(blob, 5);                // throws std::bad_alloc
//     SignedType* w = new (blob, std::nothrow) SignedType(blob, 5);  // null when out of memory
//
// The first form throws std::bad_alloc when the blob yields no memory and the null-pointer
// ZMXmsg for a null blob; the second returns null in both cases and runs no constructor (Clone
// uses it). A plain `new SignedType(...)` and `delete value` do not compile: values live only in
// blobs, are never freed one by one, and no destructor of theirs ever runs.
#pragma once

#include "zmxmsg.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

class MemoryBlob {
public:
    // Chunk size rounded up to a multiple of 8 (at least 8); a rounded size above 2048 and
    // below 4096 becomes 4096. No memory is taken until the first allocation. A chunk size above
    // 2^31 bytes throws std::bad_alloc.
    explicit MemoryBlob(size_t chunkSize);
    MemoryBlob(const MemoryBlob&) = delete;
    MemoryBlob& operator=(const MemoryBlob&) = delete;
    // Frees the own chunk and the whole chain of children (a bounded number of chunks are kept,
    // first in a small cache of the destroying thread, for the next blobs, which ask for the
    // same sizes). Runs no destructor of anything built inside the blob. Nobody may allocate
    // from or look up the blob meanwhile.
    virtual ~MemoryBlob();

    // n bytes (rounded up to a multiple of 8, a request of 0 taking 8) that stay valid until the
    // blob is destroyed, 8-byte aligned. Safe from several threads: a request that fits in the
    // newest chunk takes no lock (one compare-and-swap of that chunk's offset); one that needs a
    // new chunk holds this blob's own lock, so different blobs never wait for each other, and
    // when the blob is in the registry, whose lookups from other threads walk its chain, the
    // registry lock too. Throws std::bad_alloc when memory is exhausted or n is beyond 2^31
    // bytes.
    void* allocate(size_t n);
    // True when p lies in the own chunk or in any blob of the chain of children. No lock.
    bool contains(const void* p) const;

    uint32_t ChunkSize() const { return mChunkSize; }
    uint32_t Used() const { return mUsed.load(std::memory_order_relaxed); }
    const MemoryBlob* FirstChild() const { return mFirstChild; }
    const MemoryBlob* CurrentChild() const { return mCurrentChild; }
    // The chunk size a blob built with this request gets.
    static uint32_t RoundChunkSize(size_t chunkSize);

protected:
    bool OwnChunkHolds(const void* p) const;

private:
    friend class RegisteredMemoryBlob;
    friend class MemoryBlobRegistry;
    // size is already rounded; mBumpLock held, and the registry lock when the blob is in it.
    void* AllocateLocked(uint32_t size);
    // The blob of the chain whose chunk takes the next request: the own one until it has
    // overflowed, then the newest child; null before the first chunk. mBumpLock held.
    MemoryBlob* NewestChunkLocked();
    // A bump of the own chunk, which must be there, when the request fits in what is left of
    // it; null otherwise. Lock-free: concurrent bumps of one chunk never overlap.
    void* TryBump(uint32_t size);
    // Hands the own chunk and the chain back. Nobody else reaches the blob any more.
    void ReleaseChunks();

    unsigned char* mChunk = nullptr;
    uint32_t mChunkSize;
    // Bumped by compare-and-swap, so requests from several threads need no lock while they fit.
    std::atomic<uint32_t> mUsed{0};
    MemoryBlob* mCurrentChild = nullptr;
    MemoryBlob* mFirstChild = nullptr;
    // NewestChunkLocked, published for the allocations that take no lock: stored (release)
    // under mBumpLock once its chunk is there, and cleared while a new chunk is being added.
    // Whatever it names stays until the blob is destroyed.
    std::atomic<MemoryBlob*> mNewest{nullptr};
    // Serialises the allocations that add a chunk, and the blob's entry into the registry with
    // them.
    mutable std::mutex mBumpLock;
    // Set, under mBumpLock and the registry lock, when a registered blob enters the registry.
    mutable bool mInRegistry = false;
};

// The blob that values use. While values are checked (BlobCheckEnabled) it is in the
// process-wide registry, so the blob holding any of its addresses can be found: it enters the
// registry when it is built while the check is on, or, when it was built while the check was
// off, the first time a check names it after the check was turned on (check_blob, the check of
// a value's constructor). A blob built while the check is off costs the registry nothing.
// Owners that share one blob's values hold it through RefPtr<RegisteredMemoryBlob>.
class RegisteredMemoryBlob : public MemoryBlob {
public:
    explicit RegisteredMemoryBlob(size_t chunkSize);
    ~RegisteredMemoryBlob() override;

    // The blob of the registry whose chunks (own or of its children) hold p; null for null or
    // for an address in no blob of the registry, which includes every address of a blob that
    // has not entered it.
    static RegisteredMemoryBlob* find_blob(const void* p);
    // True when find_blob(p) is blob. A registered blob that has not entered the registry
    // enters it here, so a blob built while the check was off answers as if built while it was
    // on: true exactly when p lies in it.
    static bool check_blob(const void* p, const MemoryBlob* blob);

private:
    friend class MemoryBlobRegistry;
    // Enters the registry unless it is in it; then whether the blob holds p.
    bool JoinRegistryAndHolds(const void* p) const;

    // The registry links its blobs through the blobs themselves, so registering one costs no
    // allocation. Both are guarded by the registry lock; they are not part of the blob's value.
    mutable RegisteredMemoryBlob* mRegistryPrevious = nullptr;
    mutable RegisteredMemoryBlob* mRegistryNext = nullptr;
};

// True from load until the module's attach clears it: while set, every value checks that it
// was built inside the blob it names, and new registered blobs enter the registry.
extern std::atomic<bool> BlobCheckEnabled;

// The first base part of every value: the pointer to the blob that holds it (its owning blob).
class MixinRegisteredBlob {
public:
    class NotFromOwnBlob : public ZMXmsg {
    public:
        NotFromOwnBlob();
    };

    // Throws NotFromOwnBlob when BlobCheckEnabled is set and this object does not lie inside
    // blob (a registered blob).
    explicit MixinRegisteredBlob(MemoryBlob* blob) : mBlob(blob)
    {
        // Every value passes here; once the module runs, the test is one load of the flag.
        if (BlobCheckEnabled.load(std::memory_order_relaxed)) CheckBuiltInOwnBlob();
    }
    MixinRegisteredBlob(const MixinRegisteredBlob&) = delete;
    MixinRegisteredBlob& operator=(const MixinRegisteredBlob&) = delete;

    MemoryBlob* OwningBlob() const { return mBlob; }

    static void* operator new(size_t size, MemoryBlob* blob);
    static void* operator new(size_t size, MemoryBlob* blob, const std::nothrow_t&) noexcept;
    // Called only when a constructor throws: the bytes stay in the blob, idle, until it goes.
    static void operator delete(void*, MemoryBlob*) noexcept {}
    static void operator delete(void*, MemoryBlob*, const std::nothrow_t&) noexcept {}
    static void operator delete(void*) = delete;

private:
    void CheckBuiltInOwnBlob() const;

    MemoryBlob* mBlob;
};
