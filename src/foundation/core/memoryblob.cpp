// Memory blobs, the registry of registered blobs and its lock, and the ownership check.
#include "memoryblob.h"

#include "blobchunks.h"

#include <mutex>

std::atomic<bool> BlobCheckEnabled{true};

namespace {

constexpr uint32_t kMaxChunk = 0x80000000u;

// Guards the registry and the chunk pointers and chains of the blobs in it, which lookups walk.
// Lives for the whole process: blobs may be built and destroyed from other static objects'
// constructors and destructors. No path takes it twice (a chain is walked under one hold), so
// a plain mutex serves. A blob's own lock, when both are held, is taken first.
std::mutex& RegistryLock()
{
    static auto* const lock = new std::mutex;
    return *lock;
}

using RegistryHold = std::lock_guard<std::mutex>;

// n rounded up to a multiple of 8; beyond kMaxChunk the request cannot be met.
uint32_t RoundRequest(size_t n)
{
    if (n > kMaxChunk) throw std::bad_alloc();
    return static_cast<uint32_t>((n + 7) & ~size_t{7});
}

} // namespace

// The registry of registered blobs: a list threaded through the blobs, so entering and leaving
// it allocates nothing. Every use holds the registry lock.
class MemoryBlobRegistry {
public:
    static void Insert(RegisteredMemoryBlob* blob)
    {
        blob->mRegistryPrevious = nullptr;
        blob->mRegistryNext = sHead;
        if (sHead) sHead->mRegistryPrevious = blob;
        sHead = blob;
        blob->mInRegistry = true;
    }
    static void Remove(RegisteredMemoryBlob* blob)
    {
        if (blob->mRegistryPrevious)
            blob->mRegistryPrevious->mRegistryNext = blob->mRegistryNext;
        else
            sHead = blob->mRegistryNext;
        if (blob->mRegistryNext) blob->mRegistryNext->mRegistryPrevious = blob->mRegistryPrevious;
        blob->mRegistryPrevious = blob->mRegistryNext = nullptr;
        blob->mInRegistry = false;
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
    // A registered blob has left the registry before this runs, and children never enter it:
    // nothing to lock for.
    ReleaseChunks();
}

void MemoryBlob::ReleaseChunks()
{
    mNewest.store(nullptr, std::memory_order_relaxed);
    BlobChunks::Give(mChunk, mChunkSize);
    mChunk = nullptr;
    // The chain is unlinked child by child so that a long chain does not recurse deeply.
    MemoryBlob* child = mFirstChild;
    mFirstChild = mCurrentChild = nullptr;
    while (child) {
        MemoryBlob* next = child->mFirstChild;
        child->mFirstChild = nullptr;
        delete child;
        child = next;
    }
}

void* MemoryBlob::TryBump(uint32_t size)
{
    // Every bump of one chunk is a read-modify-write of its offset, so concurrent bumps take
    // disjoint pieces; the chunk itself was published with the blob that names it.
    uint32_t used = mUsed.load(std::memory_order_relaxed);
    while (size <= mChunkSize - used)
        if (mUsed.compare_exchange_weak(used, used + size, std::memory_order_relaxed)) return mChunk + used;
    return nullptr;
}

MemoryBlob* MemoryBlob::NewestChunkLocked()
{
    MemoryBlob* newest = mFirstChild ? mCurrentChild : this;
    return newest->mChunk && !newest->mFirstChild ? newest : nullptr;
}

void* MemoryBlob::allocate(size_t n)
{
    const uint32_t size = n == 0 ? 8 : RoundRequest(n);
    // Only the offset of the newest chunk changes here, which lookups never read; the chunk and
    // chain pointers they walk change only under the locks below. A request that loses the race
    // to a thread adding the next chunk still fits where it read the newest chunk: as if it had
    // come first.
    if (MemoryBlob* newest = mNewest.load(std::memory_order_acquire))
        if (void* bumped = newest->TryBump(size)) return bumped;
    std::lock_guard<std::mutex> own(mBumpLock);
    if (MemoryBlob* newest = NewestChunkLocked())
        if (void* bumped = newest->TryBump(size)) return bumped;
    // While the chain grows (or fails to, out of memory) no request bumps what is there now:
    // once a chunk has overflowed it is never used again.
    mNewest.store(nullptr, std::memory_order_relaxed);
    void* result = nullptr;
    if (mInRegistry) {
        // Only a blob in the registry is walked by other threads' lookups.
        RegistryHold hold(RegistryLock());
        result = AllocateLocked(size);
    } else {
        result = AllocateLocked(size);
    }
    mNewest.store(NewestChunkLocked(), std::memory_order_release);
    return result;
}

void* MemoryBlob::AllocateLocked(uint32_t size)
{
    if (!mChunk) mChunk = BlobChunks::Take(mChunkSize);
    if (!mFirstChild) {
        if (void* result = TryBump(size)) return result;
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
    // The module clears the check at its start, so request blobs never take the registry lock.
    if (!BlobCheckEnabled.load(std::memory_order_relaxed)) return;
    RegistryHold hold(RegistryLock());
    MemoryBlobRegistry::Insert(this);
}

RegisteredMemoryBlob::~RegisteredMemoryBlob()
{
    // Once out of the registry nobody else reaches the blob, so the base class hands its chunks
    // back without the lock.
    if (!mInRegistry) return;
    RegistryHold hold(RegistryLock());
    MemoryBlobRegistry::Remove(this);
}

RegisteredMemoryBlob* RegisteredMemoryBlob::find_blob(const void* p)
{
    if (!p) return nullptr;
    RegistryHold hold(RegistryLock());
    return MemoryBlobRegistry::Find(p);
}

bool RegisteredMemoryBlob::check_blob(const void* p, const MemoryBlob* blob)
{
    if (find_blob(p) == blob) return true;
    // blob may be a registered blob that has not entered the registry yet: named now, it enters,
    // and answers for itself (chunks never overlap, so no other blob holds p when it does).
    const auto* registered = dynamic_cast<const RegisteredMemoryBlob*>(blob);
    return registered && registered->JoinRegistryAndHolds(p);
}

bool RegisteredMemoryBlob::JoinRegistryAndHolds(const void* p) const
{
    // The blob's own lock keeps its allocations, which grow its chain without the registry lock
    // while it is outside, from running while it enters.
    std::lock_guard<std::mutex> own(mBumpLock);
    RegistryHold hold(RegistryLock());
    // Entering the registry changes only the registry's links, not the blob's value.
    if (!mInRegistry) MemoryBlobRegistry::Insert(const_cast<RegisteredMemoryBlob*>(this));
    return contains(p);
}

MixinRegisteredBlob::NotFromOwnBlob::NotFromOwnBlob()
    : ZMXmsg("MixinRegisteredBlob must be created fromthe blob it contains")
{
}

void MixinRegisteredBlob::CheckBuiltInOwnBlob() const
{
    if (!RegisteredMemoryBlob::check_blob(this, mBlob)) throw NotFromOwnBlob();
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
