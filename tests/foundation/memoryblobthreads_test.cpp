// Memory blobs across threads and across changes of the check flag: requests from several
// threads at once stay disjoint while the chain grows; the chunks a thread keeps
// serve other threads once it has ended, even those given back by the thread's last objects,
// and a blob built while the check was off enters the registry the first time a check names
// it.
#include "memoryblob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

uintptr_t AddressOf(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Each test asks for a chunk size no other test uses, so the chunk it looks for is the only one
// of its size that is kept.
TEST(BlobChunkCache, ChunksAThreadKeptServeAnotherThreadOnceItHasEnded)
{
    constexpr size_t kSize = 1352;
    std::set<uintptr_t> given;
    uintptr_t takenBackOnTheSameThread = 0;
    std::thread worker([&] {
        std::vector<std::unique_ptr<MemoryBlob>> blobs;
        for (int i = 0; i < 3; ++i) {
            blobs.push_back(std::make_unique<MemoryBlob>(kSize));
            given.insert(AddressOf(blobs.back()->allocate(8)));
        }
        blobs.clear();
        MemoryBlob again(kSize);
        takenBackOnTheSameThread = AddressOf(again.allocate(8));
    });
    worker.join();
    EXPECT_EQ(given.count(takenBackOnTheSameThread), 1u) << "the thread's own blobs reuse its chunks";

    // The chunks went to the process's cache when the thread ended; lost with the thread, they
    // could not come back here.
    std::vector<std::unique_ptr<MemoryBlob>> blobs;
    std::set<uintptr_t> taken;
    for (int i = 0; i < 3; ++i) {
        blobs.push_back(std::make_unique<MemoryBlob>(kSize));
        taken.insert(AddressOf(blobs.back()->allocate(8)));
    }
    EXPECT_EQ(taken, given);
}

// Destroyed with its thread, after the thread's chunk cache was handed over.
struct BlobHeldTillThreadEnd {
    std::unique_ptr<RegisteredMemoryBlob> blob;
};

TEST(BlobChunkCache, ChunkGivenBackByAThreadsLastObjectsStillServesOtherThreads)
{
    constexpr size_t kSize = 1368;
    uintptr_t given = 0;
    std::thread worker([&] {
        // Built before the thread first keeps a chunk, so destroyed after its cache is handed
        // over at the thread's end.
        static thread_local BlobHeldTillThreadEnd held;
        {
            MemoryBlob first(kSize);
            first.allocate(8);
        }
        held.blob = std::make_unique<RegisteredMemoryBlob>(kSize);
        given = AddressOf(held.blob->allocate(8));
    });
    worker.join();
    MemoryBlob next(kSize);
    EXPECT_EQ(AddressOf(next.allocate(8)), given);
}

// Threads start together and bump one blob at once, small requests racing the ones that add a
// chunk (one beyond the chunk size adds a child twice its size) while lookups walk the chain:
// every block is whole, inside the blob, found in it, and shares no byte with another.
TEST(MemoryBlob, ConcurrentRequestsRacingNewChunksStayDisjointAndInsideTheBlob)
{
    RegisteredMemoryBlob blob(512);
    constexpr int kThreads = 6, kEach = 1500;
    constexpr size_t kSizes[] = {8, 24, 40, 600, 16, 1200, 8, 72};
    struct Block {
        uintptr_t start;
        size_t size;
    };
    std::vector<std::vector<Block>> got(kThreads);
    std::atomic<int> ready{0};
    std::atomic<bool> done{false};
    // The own chunk comes first in a lookup; an address outside the blob walks the whole chain.
    const void* own = blob.allocate(8);
    const int outside = 0;
    int lookupMisses = 0;
    std::thread looker([&] {
        while (!done.load())
            if (RegisteredMemoryBlob::find_blob(own) != &blob || RegisteredMemoryBlob::find_blob(&outside))
                ++lookupMisses;
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < kThreads) {
            }
            for (int i = 0; i < kEach; ++i) {
                const size_t size = kSizes[(i + t) % std::size(kSizes)];
                auto* p = static_cast<unsigned char*>(blob.allocate(size));
                p[0] = p[size - 1] = static_cast<unsigned char>(t); // the sanitizers see every end
                got[t].push_back({AddressOf(p), size});
            }
        });
    for (auto& th : threads) th.join();
    done = true;
    looker.join();
    EXPECT_EQ(lookupMisses, 0);

    std::vector<Block> all;
    for (const auto& blocks : got) all.insert(all.end(), blocks.begin(), blocks.end());
    std::sort(all.begin(), all.end(), [](const Block& a, const Block& b) { return a.start < b.start; });
    ASSERT_EQ(all.size(), size_t{kThreads * kEach});
    for (size_t i = 0; i < all.size(); ++i) {
        const auto* first = reinterpret_cast<const void*>(all[i].start);
        const auto* last = reinterpret_cast<const void*>(all[i].start + all[i].size - 1);
        ASSERT_EQ(RegisteredMemoryBlob::find_blob(first), &blob) << i;
        ASSERT_EQ(RegisteredMemoryBlob::find_blob(last), &blob) << i;
        if (i > 0) {
            ASSERT_GE(all[i].start - all[i - 1].start, all[i - 1].size) << "blocks overlap at " << i;
        }
    }
}

// Restores the process-wide check flag whatever a test does with it.
class LateCheck : public ::testing::Test {
protected:
    void SetUp() override { mSaved = BlobCheckEnabled.load(); }
    void TearDown() override { BlobCheckEnabled = mSaved; }

private:
    bool mSaved = true;
};

struct Probe : MixinRegisteredBlob {
    explicit Probe(MemoryBlob* blob) : MixinRegisteredBlob(blob) {}
};

bool Builds(const std::function<void()>& build)
{
    try {
        build();
        return true;
    } catch (const MixinRegisteredBlob::NotFromOwnBlob&) {
        return false;
    }
}

struct FirstCheckCase {
    const char* what;
    std::function<bool(RegisteredMemoryBlob& late, RegisteredMemoryBlob& other)> check;
    bool passes;
};

TEST_F(LateCheck, BlobBuiltWhileTheCheckWasOffAnswersTheFirstCheckAsIfBuiltWhileItWasOn)
{
    const FirstCheckCase cases[] = {
        {"a value built in it", [](auto& late, auto&) { return Builds([&] { new (&late) Probe(&late); }); }, true},
        {"a value on the stack naming it", [](auto& late, auto&) { return Builds([&] { Probe p(&late); }); }, false},
        {"a value in another blob naming it",
         [](auto& late, auto& other) { return Builds([&] { new (&other) Probe(&late); }); }, false},
        {"check_blob of its own address",
         [](auto& late, auto&) { return RegisteredMemoryBlob::check_blob(late.allocate(8), &late); }, true},
        {"check_blob of another blob's address",
         [](auto& late, auto& other) { return RegisteredMemoryBlob::check_blob(other.allocate(8), &late); }, false},
    };
    for (const auto& c : cases) {
        BlobCheckEnabled = true;
        RegisteredMemoryBlob other(512);
        BlobCheckEnabled = false;
        RegisteredMemoryBlob late(512);
        void* own = late.allocate(8);
        void* chained = late.allocate(600); // the chain grew while no lookup could see it
        EXPECT_EQ(RegisteredMemoryBlob::find_blob(own), nullptr) << c.what;

        BlobCheckEnabled = true;
        EXPECT_EQ(RegisteredMemoryBlob::find_blob(chained), nullptr) << c.what << ": not named yet";
        EXPECT_EQ(c.check(late, other), c.passes) << c.what;
        // Named once, it is found like any blob built while the check was on.
        EXPECT_EQ(RegisteredMemoryBlob::find_blob(own), &late) << c.what;
        EXPECT_EQ(RegisteredMemoryBlob::find_blob(chained), &late) << c.what;
        EXPECT_TRUE(RegisteredMemoryBlob::check_blob(chained, &late)) << c.what;
        EXPECT_EQ(RegisteredMemoryBlob::find_blob(other.allocate(8)), &other) << c.what;
    }
}

TEST_F(LateCheck, PlainBlobNeverEntersTheRegistry)
{
    BlobCheckEnabled = true;
    MemoryBlob plain(512);
    void* own = plain.allocate(8);
    EXPECT_FALSE(RegisteredMemoryBlob::check_blob(own, &plain));
    EXPECT_FALSE(Builds([&] { new (&plain) Probe(&plain); }));
    EXPECT_EQ(RegisteredMemoryBlob::find_blob(own), nullptr);
}

TEST_F(LateCheck, BlobThatEnteredLateLeavesTheRegistryWithItsDestruction)
{
    BlobCheckEnabled = true;
    RegisteredMemoryBlob before(512);
    BlobCheckEnabled = false;
    auto* late = new RegisteredMemoryBlob(512);
    void* own = late->allocate(8);
    BlobCheckEnabled = true;
    RegisteredMemoryBlob after(512);
    ASSERT_TRUE(RegisteredMemoryBlob::check_blob(own, late));
    const uintptr_t address = AddressOf(own);
    delete late;
    // The registry still links the blobs on either side of it; a stale link would be walked here.
    EXPECT_EQ(RegisteredMemoryBlob::find_blob(reinterpret_cast<void*>(address)), nullptr);
    EXPECT_EQ(RegisteredMemoryBlob::find_blob(before.allocate(8)), &before);
    EXPECT_EQ(RegisteredMemoryBlob::find_blob(after.allocate(8)), &after);
}

TEST_F(LateCheck, BlobBuiltWhileTheCheckWasOnKeepsGrowingInTheRegistryAfterItIsTurnedOff)
{
    BlobCheckEnabled = true;
    RegisteredMemoryBlob blob(64);
    blob.allocate(8);
    BlobCheckEnabled = false;
    std::vector<void*> grown;
    for (int i = 0; i < 50; ++i) grown.push_back(blob.allocate(40));
    for (void* p : grown) EXPECT_EQ(RegisteredMemoryBlob::find_blob(p), &blob);
}

// One thread grows a blob built while the check was off while another names it in checks: the
// blob enters the registry in the middle of the growth, and every address handed out is found
// in it from then on.
TEST_F(LateCheck, BlobEnteringTheRegistryWhileAnotherThreadGrowsItIsFoundWholly)
{
    BlobCheckEnabled = false;
    RegisteredMemoryBlob blob(64);
    constexpr int kAllocations = 2000;
    std::vector<std::atomic<void*>> handedOut(kAllocations);
    std::atomic<int> published{0};
    BlobCheckEnabled = true;
    std::thread grower([&] {
        for (int i = 0; i < kAllocations; ++i) {
            handedOut[i].store(blob.allocate(24), std::memory_order_relaxed);
            published.store(i + 1, std::memory_order_release);
        }
    });
    int misses = 0;
    int checked = 0;
    while (checked < kAllocations) {
        const int upTo = published.load(std::memory_order_acquire);
        for (; checked < upTo; ++checked)
            if (!RegisteredMemoryBlob::check_blob(handedOut[checked].load(std::memory_order_relaxed), &blob))
                ++misses;
    }
    grower.join();
    EXPECT_EQ(misses, 0);
    for (int i = 0; i < kAllocations; i += 97)
        EXPECT_EQ(RegisteredMemoryBlob::find_blob(handedOut[i].load()), &blob) << i;
}

} // namespace
