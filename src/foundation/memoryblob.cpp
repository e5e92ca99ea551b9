// Memory blobs, the registry of registered blobs, the blob lock and the ownership check.
#include "memoryblob.h"

#include "critsect.h"

#include <unordered_set>

std::atomic<bool> BlobCheckEnabled{true};

namespace {

constexpr uint32_t kMaxChunk = 0x80000000u;

// Both live for the whole process: blobs may be built and destroyed from other static objects'
// constructors and destructors.
CriticalSectionDR& BlobLock()
{
    static CriticalSectionDR* const lock = new CriticalSectionDR;
    return *lock;
}

std::unordered_set<RegisteredMemoryBlob*>& MemoryBlobSet()
{
    static auto* const set = new std::unordered_set<RegisteredMemoryBlob*>(11);
    return *set;
}

// n rounded up to a multiple of 8; beyond kMaxChunk the request cannot be met.
uint32_t RoundRequest(size_t n)
{
    if (n > kMaxChunk) throw std::bad_alloc();
    return static_cast<uint32_t>((n + 7) & ~size_t{7});
}

} // namespace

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
    ::operator delete(mChunk);
    // The chain is unlinked child by child so that a long chain does not recurse deeply.
    MemoryBlob* child = mFirstChild;
    while (child) {
        MemoryBlob* next = child->mFirstChild;
        child->mFirstChild = nullptr;
        delete child;
        child = next;
    }
}

void* MemoryBlob::allocate(size_t n)
{
    CriticalSectionDR::Acquire hold(BlobLock());
    return AllocateLocked(n);
}

void* MemoryBlob::AllocateLocked(size_t n)
{
    const uint32_t size = n == 0 ? 8 : RoundRequest(n);
    if (!mChunk) mChunk = static_cast<unsigned char*>(::operator new(mChunkSize));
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
    CriticalSectionDR::Acquire hold(BlobLock());
    MemoryBlobSet().insert(this);
}

RegisteredMemoryBlob::~RegisteredMemoryBlob()
{
    CriticalSectionDR::Acquire hold(BlobLock());
    MemoryBlobSet().erase(this);
}

RegisteredMemoryBlob* RegisteredMemoryBlob::find_blob(const void* p)
{
    if (!p) return nullptr;
    CriticalSectionDR::Acquire hold(BlobLock());
    for (RegisteredMemoryBlob* blob : MemoryBlobSet())
        if (blob->contains(p)) return blob;
    return nullptr;
}

bool RegisteredMemoryBlob::check_blob(const void* p, const MemoryBlob* blob)
{
    return find_blob(p) == blob;
}

MixinRegisteredBlob::NotFromOwnBlob::NotFromOwnBlob()
    : ZMXmsg("MixinRegisteredBlob must be created fromthe blob it contains")
{
}

MixinRegisteredBlob::MixinRegisteredBlob(MemoryBlob* blob) : mBlob(blob)
{
    if (BlobCheckEnabled.load(std::memory_order_relaxed) && RegisteredMemoryBlob::find_blob(this) != blob)
        throw NotFromOwnBlob();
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
