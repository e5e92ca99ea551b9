// The chunk caches of memory blobs: a small one per thread, used without a lock, in front of
// one cache of the whole process under its own lock.
//
// A request builds its values in a new blob and destroys it again, so the next request on the
// same thread asks for chunks of the same sizes: a kept chunk spares the heap call, and the
// heap is not grown and trimmed back (its pages faulted in anew) by every request. The thread's
// own cache serves that loop without touching anything another thread touches; the process's
// cache takes what a thread's cache cannot hold and what a thread leaves when it ends. Under
// the address sanitizer a kept chunk is poisoned, so a value used after its blob was destroyed
// is still reported.
#include "blobchunks.h"

#include <cstddef>
#include <mutex>
#include <new>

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

namespace {

void Poison([[maybe_unused]] unsigned char* chunk, [[maybe_unused]] uint32_t size)
{
#ifdef ZMT_POISON_CHUNKS
    ASAN_POISON_MEMORY_REGION(chunk, size);
#endif
}

void Unpoison([[maybe_unused]] unsigned char* chunk, [[maybe_unused]] uint32_t size)
{
#ifdef ZMT_POISON_CHUNKS
    ASAN_UNPOISON_MEMORY_REGION(chunk, size);
#endif
}

// Kept chunks, the oldest first: at most Capacity of them, each of at most LargestChunk bytes
// and Budget bytes in all. Built and destroyed trivially, so that a thread's set stays usable to
// the very end of the thread.
template <size_t Capacity, uint32_t LargestChunk, size_t Budget>
class KeptChunks {
    static_assert(LargestChunk <= Budget, "every chunk small enough to keep fits in an empty set");

public:
    // A kept chunk of exactly size bytes, null when none. The newest first: a blob asks again
    // for what the blob before it gave back last.
    unsigned char* Take(uint32_t size)
    {
        for (size_t i = mCount; i-- > 0;) {
            if (mChunks[i].size != size) continue;
            unsigned char* chunk = mChunks[i].memory;
            RemoveAt(i);
            return chunk;
        }
        return nullptr;
    }
    // Keeps the chunk as the newest. The oldest chunks leave until it fits within the bounds,
    // each passed to leave(memory, size); so does a chunk too large to keep.
    template <class Leave>
    void Keep(unsigned char* chunk, uint32_t size, Leave&& leave)
    {
        if (size > LargestChunk) {
            leave(chunk, size);
            return;
        }
        while (mCount == Capacity || mBytes + size > Budget) {
            const Kept oldest = mChunks[0];
            RemoveAt(0);
            leave(oldest.memory, oldest.size);
        }
        mChunks[mCount++] = {chunk, size};
        mBytes += size;
    }
    // Removes the oldest kept chunk; false when none is kept.
    bool TakeOldest(unsigned char*& chunk, uint32_t& size)
    {
        if (mCount == 0) return false;
        chunk = mChunks[0].memory;
        size = mChunks[0].size;
        RemoveAt(0);
        return true;
    }

    static constexpr size_t kCapacity = Capacity;

private:
    struct Kept {
        unsigned char* memory = nullptr;
        uint32_t size = 0;
    };

    // Keeps the order, so the first chunk is always the oldest.
    void RemoveAt(size_t i)
    {
        mBytes -= mChunks[i].size;
        for (size_t j = i + 1; j < mCount; ++j) mChunks[j - 1] = mChunks[j];
        --mCount;
    }

    Kept mChunks[Capacity] = {};
    size_t mCount = 0;
    size_t mBytes = 0;
};

struct ProcessCache {
    std::mutex lock;
    KeptChunks<32, 256 * 1024, 1024 * 1024> chunks; // guarded by lock
};

// Lives for the whole process: blobs are built and destroyed from other static objects'
// constructors and destructors, and on threads that end after main has returned.
ProcessCache& Process()
{
    static auto* const cache = new ProcessCache;
    return *cache;
}

// Keeps the chunk in the process's cache as its newest; the oldest that no longer fit are freed,
// outside the lock.
void KeepInProcess(unsigned char* chunk, uint32_t size)
{
    ProcessCache& process = Process();
    struct Leaving {
        unsigned char* memory;
        uint32_t size;
    };
    Leaving leaving[decltype(process.chunks)::kCapacity + 1];
    size_t count = 0;
    {
        std::lock_guard<std::mutex> hold(process.lock);
        process.chunks.Keep(chunk, size, [&](unsigned char* memory, uint32_t bytes) {
            leaving[count++] = {memory, bytes};
        });
    }
    for (size_t i = 0; i < count; ++i) {
        Unpoison(leaving[i].memory, leaving[i].size);
        ::operator delete(leaving[i].memory);
    }
}

// Enough for the chunks one request's blobs hold, without a thread that served one large
// request sitting on much memory.
struct ThreadCache {
    KeptChunks<32, 64 * 1024, 256 * 1024> chunks;
    bool handOverArmed = false; // the hand-over at the thread's end is registered
    bool ended = false;         // the hand-over ran: nothing more is kept here
};

// Constant-initialised and trivially destroyed, so it is valid in every destructor that runs at
// the thread's end, including those that run after the hand-over below.
constinit thread_local ThreadCache tCache;

// At the thread's end, hands what the thread's cache holds to the process's cache. A thread's
// objects are destroyed in the reverse order of their construction, so a blob that one of them
// destroys may still give a chunk back after the hand-over: it goes to the process's cache
// directly (ended is set).
struct HandOverAtThreadEnd {
    HandOverAtThreadEnd() = default;
    HandOverAtThreadEnd(const HandOverAtThreadEnd&) = delete;
    HandOverAtThreadEnd& operator=(const HandOverAtThreadEnd&) = delete;
    ~HandOverAtThreadEnd()
    {
        tCache.ended = true;
        unsigned char* chunk = nullptr;
        uint32_t size = 0;
        while (tCache.chunks.TakeOldest(chunk, size)) KeepInProcess(chunk, size);
    }
};

void ArmHandOver()
{
    // Built the first time the thread keeps a chunk, so it exists only where needed.
    static thread_local HandOverAtThreadEnd handOver;
    tCache.handOverArmed = true;
}

} // namespace

namespace BlobChunks {

unsigned char* Take(uint32_t size)
{
    unsigned char* chunk = tCache.chunks.Take(size);
    if (!chunk) {
        ProcessCache& process = Process();
        std::lock_guard<std::mutex> hold(process.lock);
        chunk = process.chunks.Take(size);
    }
    if (!chunk) return static_cast<unsigned char*>(::operator new(size));
    Unpoison(chunk, size);
    return chunk;
}

void Give(unsigned char* chunk, uint32_t size)
{
    if (!chunk) return;
    Poison(chunk, size);
    ThreadCache& mine = tCache;
    if (mine.ended) {
        KeepInProcess(chunk, size);
        return;
    }
    if (!mine.handOverArmed) ArmHandOver();
    // What the thread's cache lets go, the oldest, moves on to the process's cache.
    mine.chunks.Keep(chunk, size, KeepInProcess);
}

} // namespace BlobChunks
