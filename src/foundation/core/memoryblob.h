// Memory blobs: arenas that hand out memory by bumping an offset through large chunks and free
// everything at once when destroyed; the process-wide registry that finds the blob holding an
// address; and MixinRegisteredBlob, the part of every value that records the blob holding it.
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
    // Frees the own chunk and the whole chain of children (a bounded number of chunks are kept
    // for the next blobs, which ask for the same sizes). Runs no destructor of anything built
    // inside the blob. Nobody may allocate from or look up the blob meanwhile; the blob lock is
    // held only while the chunks are handed back.
    virtual ~MemoryBlob();

    // n bytes (rounded up to a multiple of 8, a request of 0 taking 8) that stay valid until the
    // blob is destroyed, 8-byte aligned. Safe from several threads: a bump in the newest chunk
    // holds only this blob's own lock, so different blobs never wait for each other; taking a
    // chunk or growing the chain, which lookups from other threads walk, also holds the
    // process-wide blob lock. Throws std::bad_alloc when memory is exhausted or n is beyond
    // 2^31 bytes.
    void* allocate(size_t n);
    // True when p lies in the own chunk or in any blob of the chain of children. No lock.
    bool contains(const void* p) const;

    uint32_t ChunkSize() const { return mChunkSize; }
    uint32_t Used() const { return mUsed; }
    const MemoryBlob* FirstChild() const { return mFirstChild; }
    const MemoryBlob* CurrentChild() const { return mCurrentChild; }
    // The chunk size a blob built with this request gets.
    static uint32_t RoundChunkSize(size_t chunkSize);

protected:
    bool OwnChunkHolds(const void* p) const;

private:
    friend class RegisteredMemoryBlob;
    void* AllocateLocked(size_t n);
    // A bump in the newest chunk when the request fits there; null otherwise. mBumpLock held.
    void* TryBumpNewestChunk(uint32_t size);
    // Hands the own chunk and the chain back; the blob lock is held.
    void ReleaseLocked();

    unsigned char* mChunk = nullptr;
    uint32_t mChunkSize;
    uint32_t mUsed = 0;
    MemoryBlob* mCurrentChild = nullptr;
    MemoryBlob* mFirstChild = nullptr;
    std::mutex mBumpLock; // serialises allocations from this blob
};

// The blob that values use: while it exists it is in the process-wide registry, so the blob
// holding any of its addresses can be found. Owners that share one blob's values hold it
// through RefPtr<RegisteredMemoryBlob>.
class RegisteredMemoryBlob : public MemoryBlob {
public:
    explicit RegisteredMemoryBlob(size_t chunkSize);
    ~RegisteredMemoryBlob() override;

    // The registered blob whose chunks (own or of its children) hold p; null for null or for an
    // address in no registered blob.
    static RegisteredMemoryBlob* find_blob(const void* p);
    // True when find_blob(p) is blob.
    static bool check_blob(const void* p, const MemoryBlob* blob);

private:
    friend class MemoryBlobRegistry;
    // The registry links its blobs through the blobs themselves, so registering one costs no
    // allocation. Both are guarded by the blob lock.
    RegisteredMemoryBlob* mRegistryPrevious = nullptr;
    RegisteredMemoryBlob* mRegistryNext = nullptr;
};

// True from load until the module's attach clears it: while set, every value checks that it
// was built inside the blob it names.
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
