// Memory blobs, the registry of registered blobs, the blob lock and the ownership check.
#include "memoryblob.h"

#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define ZMT_POISON_CHUNKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZMT_POISON_CHUNKS 1
#endif
#endif
#ifdef ZMT_POISON_CHUNKS
#include <sanitizer/asan_interface.h>
#endif

std::atomic<bool> BlobCheckEnabled{true};

namespace {

constexpr uint32_t kMaxChunk = 0x80000000u;

// Lives for the whole process: blobs may be built and destroyed from other static objects'
// constructors and destructors. No path takes it twice (the chain is walked under one hold),
// so a plain mutex serves.
std::mutex& BlobLock()
{
    static auto* const lock = new std::mutex;
    return *lock;
}

using BlobHold = std::lock_guard<std::mutex>;

// Chunks that destroyed blobs gave back, kept for the next blobs. A request builds its values
// in a new blob and destroys it again, so the next request asks for chunks of the same sizes:
// taking a kept chunk spares the heap call, and the heap is not grown and trimmed back (its
// pages faulted in anew) by every request. At most kCapacity chunks of at most kLargestChunk
// bytes and kBudget bytes in all are kept; the rest go back to the heap. Guarded by the blob
// lock. Under the address sanitizer a kept chunk is poisoned, so a value used after its blob
// was destroyed is still reported.
class ChunkCache {
public:
    static constexpr size_t kCapacity = 32;
    static constexpr uint32_t kLargestChunk = 256 * 1024;
    static constexpr size_t kBudget = 1024 * 1024;

    unsigned char* Take(uint32_t size)
    {
        // The newest first: a blob asks again for what the blob before it gave back last.
        for (size_t i = mCount; i-- > 0;) {
            if (mChunks[i].size != size) continue;
            unsigned char* chunk = mChunks[i].memory;
            mChunks[i] = mChunks[--mCount];
            mBytes -= size;
#ifdef ZMT_POISON_CHUNKS
            ASAN_UNPOISON_MEMORY_REGION(chunk, size);
#endif
            return chunk;
        }
        return static_cast<unsigned char*>(::operator new(size));
    }
    void Give(unsigned char* chunk, uint32_t size)
    {
        if (!chunk) return;
        if (size > kLargestChunk || mCount == kCapacity || mBytes + size > kBudget) {
            ::operator delete(chunk);
            return;
        }
#ifdef ZMT_POISON_CHUNKS
        ASAN_POISON_MEMORY_REGION(chunk, size);
#endif
        mChunks[mCount++] = {chunk, size};
        mBytes += size;
    }

private:
    struct Kept {
        unsigned char* memory;
        uint32_t size;
    };
    Kept mChunks[kCapacity] = {};
    size_t mCount = 0;
    size_t mBytes = 0;
};

// Lives for the whole process, like the lock that guards it.
ChunkCache& Chunks()
{
    static auto* const cache = new ChunkCache;
    return *cache;
}

// n rounded up to a multiple of 8; beyond kMaxChunk the request cannot be met.
uint32_t RoundRequest(size_t n)
{
    if (n > kMaxChunk) throw std::bad_alloc();
    return static_cast<uint32_t>((n + 7) & ~size_t{7});
}

} // namespace

// The registry of live registered blobs: a list threaded through the blobs, so entering and
// leaving it allocates nothing. Every use holds the blob lock.
class MemoryBlobRegistry {
public:
    static void Insert(RegisteredMemoryBlob* blob)
    {
        blob->mRegistryPrevious = nullptr;
        blob->mRegistryNext = sHead;
        if (sHead) sHead->mRegistryPrevious = blob;
        sHead = blob;
    }
    static void Remove(RegisteredMemoryBlob* blob)
    {
        if (blob->mRegistryPrevious)
            blob->mRegistryPrevious->mRegistryNext = blob->mRegistryNext;
        else
            sHead = blob->mRegistryNext;
        if (blob->mRegistryNext) blob->mRegistryNext->mRegistryPrevious = blob->mRegistryPrevious;
        blob->mRegistryPrevious = blob->mRegistryNext = nullptr;
    }
    // Chunks of different blobs never overlap, so at most one blob holds p.
    static RegisteredMemoryBlob* Find(const void* p)
    {
        for (RegisteredMemoryBlob* blob = sHead; blob; blob = blob->mRegistryNext)
            if (blob->contains(p)) return blob;
        return nullptr;
    }

private:
    static inline RegisteredMemoryBlob* sHead = nullptr;
};

uint32_t MemoryBlob::RoundChunkSize(size_t chunkSize)
{
    uint32_t rounded = RoundRequest(chunkSize);
    if (rounded == 0) rounded = 8;
    if (rounded > 2048 && rounded < 4096) rounded = 4096;
    return rounded;
}

MemoryBlob::MemoryBlob(size_t chunkSize) : mChunkSize(RoundChunkSize(chunkSize)) {}

MemoryBlob::~MemoryBlob()
{
    // A child's chunks, and a registered blob's, were released before: nothing to lock for.
    if (!mChunk && !mFirstChild) return;
    BlobHold hold(BlobLock());
    ReleaseLocked();
}

void MemoryBlob::ReleaseLocked()
{
    Chunks().Give(mChunk, mChunkSize);
    mChunk = nullptr;
    // The chain is unlinked child by child so that a long chain does not recurse deeply.
    MemoryBlob* child = mFirstChild;
    mFirstChild = mCurrentChild = nullptr;
    while (child) {
        MemoryBlob* next = child->mFirstChild;
        child->mFirstChild = nullptr;
        Chunks().Give(child->mChunk, child->mChunkSize);
        child->mChunk = nullptr;
        delete child;
        child = next;
    }
}

void* MemoryBlob::TryBumpNewestChunk(uint32_t size)
{
    // Only mUsed changes here, which lookups never read; the chunk and chain pointers they walk
    // change only under the process-wide lock.
    MemoryBlob* newest = mFirstChild ? mCurrentChild : this;
    if (!newest->mChunk || newest->mFirstChild || size > newest->mChunkSize - newest->mUsed) return nullptr;
    void* result = newest->mChunk + newest->mUsed;
    newest->mUsed += size;
    return result;
}

void* MemoryBlob::allocate(size_t n)
{
    std::lock_guard<std::mutex> own(mBumpLock);
    if (void* bumped = TryBumpNewestChunk(n == 0 ? 8 : RoundRequest(n))) return bumped;
    BlobHold hold(BlobLock());
    return AllocateLocked(n);
}

void* MemoryBlob::AllocateLocked(size_t n)
{
    const uint32_t size = n == 0 ? 8 : RoundRequest(n);
    if (!mChunk) mChunk = Chunks().Take(mChunkSize);
    if (!mFirstChild) {
        if (size <= mChunkSize - mUsed) {
            void* result = mChunk + mUsed;
            mUsed += size;
            return result;
        }
        // Once the own chunk has overflowed it is never used again; the chain takes over.
        mFirstChild = new MemoryBlob(size > mChunkSize ? size_t{size} * 2 : size_t{mChunkSize});
        mCurrentChild = mFirstChild;
    }
    void* result = mCurrentChild->AllocateLocked(size);
    // Step along the chain as it grows so the walk to its newest blob stays short.
    if (mCurrentChild->mCurrentChild) mCurrentChild = mCurrentChild->mCurrentChild;
    return result;
}

bool MemoryBlob::OwnChunkHolds(const void* p) const
{
    if (!p || !mChunk) return false;
    const auto address = reinterpret_cast<uintptr_t>(p);
    const auto start = reinterpret_cast<uintptr_t>(mChunk);
    return address >= start && address - start < mChunkSize;
}

bool MemoryBlob::contains(const void* p) const
{
    if (OwnChunkHolds(p)) return true;
    // The newest chunks, where a value just built lies, come first; then the whole chain.
    for (const MemoryBlob* blob = mCurrentChild; blob; blob = blob->mFirstChild)
        if (blob->OwnChunkHolds(p)) return true;
    for (const MemoryBlob* blob = mFirstChild; blob != mCurrentChild; blob = blob->mFirstChild)
        if (blob->OwnChunkHolds(p)) return true;
    return false;
}

RegisteredMemoryBlob::RegisteredMemoryBlob(size_t chunkSize) : MemoryBlob(chunkSize)
{
    BlobHold hold(BlobLock());
    MemoryBlobRegistry::Insert(this);
}

RegisteredMemoryBlob::~RegisteredMemoryBlob()
{
    // Leaving the registry and handing the chunks back under one hold of the lock.
    BlobHold hold(BlobLock());
    MemoryBlobRegistry::Remove(this);
    ReleaseLocked();
}

RegisteredMemoryBlob* RegisteredMemoryBlob::find_blob(const void* p)
{
    if (!p) return nullptr;
    BlobHold hold(BlobLock());
    return MemoryBlobRegistry::Find(p);
}

bool RegisteredMemoryBlob::check_blob(const void* p, const MemoryBlob* blob)
{
    return find_blob(p) == blob;
}

MixinRegisteredBlob::NotFromOwnBlob::NotFromOwnBlob()
    : ZMXmsg("MixinRegisteredBlob must be created fromthe blob it contains")
{
}

void MixinRegisteredBlob::CheckBuiltInOwnBlob() const
{
    if (RegisteredMemoryBlob::find_blob(this) != mBlob) throw NotFromOwnBlob();
}

void* MixinRegisteredBlob::operator new(size_t size, MemoryBlob* blob)
{
    return NonNull(blob)->allocate(size);
}

void* MixinRegisteredBlob::operator new(size_t size, MemoryBlob* blob, const std::nothrow_t&) noexcept
{
    if (!blob) return nullptr;
    try {
        return blob->allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
