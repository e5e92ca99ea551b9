// Memory blobs: chunk sizes, bump allocation, the chain of children, the registry and the
// ownership check of values built from a blob.
#include "memoryblob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The smallest object that records its blob, as every value does.
struct Probe : MixinRegisteredBlob {
    // The base constructor receives the blob and makes the ownership check, so a refused Probe
    // throws before its value is set.
    explicit Probe(MemoryBlob* blob, uint32_t v = 0) : MixinRegisteredBlob(blob), value(v) {}
    uint32_t value;
};

// Restores the process-wide check flag whatever a test does with it.
class BlobCheck : public ::testing::Test {
protected:
    void SetUp() override { mSaved = BlobCheckEnabled.load(); }
    void TearDown() override { BlobCheckEnabled = mSaved; }

private:
    bool mSaved = true;
};

struct ChunkCase {
    size_t requested;
    uint32_t expected;
};

TEST(MemoryBlob, ChunkSizeIsRoundedToEightAndPromotedBelowAPage)
{
    // Sizes round up to a multiple of eight, and those above 2048 but below 4096 become a full
    // 4096. So 2041 rounds to 2048 and stays there, 2050 is promoted to 4096, and 4097 only rounds
    // to 4104. A request of 0 still gives a chunk of 8.
    const ChunkCase cases[] = {
        {3000, 4096}, {2048, 2048}, {2050, 4096}, {5, 8}, {0, 8},
        {4095, 4096}, {4097, 4104}, {512, 512}, {2041, 2048},
    };
    for (const auto& c : cases) {
        MemoryBlob blob(c.requested);
        EXPECT_EQ(blob.ChunkSize(), c.expected) << c.requested;
        EXPECT_EQ(blob.Used(), 0u) << "no memory before the first allocation";
    }
}

TEST(MemoryBlob, AllocationBumpsByMultiplesOfEight)
{
    MemoryBlob blob(4096);
    auto* a = static_cast<unsigned char*>(blob.allocate(3));
    auto* b = static_cast<unsigned char*>(blob.allocate(3));
    // Nine bytes take 16, which is why the next block starts 16 further on. The four requests use
    // 8 + 8 + 16 + 8 = 40 bytes.
    auto* c = static_cast<unsigned char*>(blob.allocate(9));
    auto* d = static_cast<unsigned char*>(blob.allocate(1));
    EXPECT_EQ(b - a, 8);
    EXPECT_EQ(c - b, 8);
    EXPECT_EQ(d - c, 16);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 8, 0u);
    EXPECT_EQ(blob.Used(), 40u);
    EXPECT_EQ(blob.FirstChild(), nullptr);
    EXPECT_TRUE(blob.contains(a));
    EXPECT_TRUE(blob.contains(d));
    EXPECT_FALSE(blob.contains(nullptr));
    int outside = 0;
    EXPECT_FALSE(blob.contains(&outside));
}

TEST(MemoryBlob, OverflowSendsEveryLaterRequestDownTheChain)
{
    MemoryBlob blob(512);
    blob.allocate(8);
    // Only 504 bytes are left in the root, so a child is made. It is sized at twice the request,
    // 1200, which leaves it room for later blocks.
    void* big = blob.allocate(600);
    ASSERT_NE(blob.FirstChild(), nullptr);
    EXPECT_EQ(blob.FirstChild()->ChunkSize(), 1200u);
    EXPECT_TRUE(blob.FirstChild()->contains(big));
    // Even a request that would fit in the root's own chunk goes to the chain now.
    void* small = blob.allocate(8);
    // Used counts the root's own chunk alone and stays at 8, while contains, asked of the root,
    // searches the chain as well.
    EXPECT_EQ(blob.Used(), 8u);
    EXPECT_TRUE(blob.FirstChild()->contains(small));
    EXPECT_TRUE(blob.contains(small));
}

TEST(MemoryBlob, FullChunkGetsAChildOfTheSameSize)
{
    MemoryBlob blob(64);
    // Eight blocks of 8 fill the 64 bytes exactly, and a chunk that is exactly full has no child
    // yet. The ninth block makes one, which takes its parent's 64 because twice the request would
    // be only 16.
    for (int i = 0; i < 8; ++i) blob.allocate(8);
    EXPECT_EQ(blob.FirstChild(), nullptr);
    blob.allocate(8);
    ASSERT_NE(blob.FirstChild(), nullptr);
    EXPECT_EQ(blob.FirstChild()->ChunkSize(), 64u);
}

TEST(MemoryBlob, LongChainKeepsEveryBlockDistinctAndFindable)
{
    MemoryBlob blob(16);
    std::vector<unsigned char*> blocks;
    for (uint32_t i = 0; i < 2000; ++i) {
        // The sizes cycle through 8, 16 and 24, so with chunks of 16 some requests exceed the
        // chunk size and the chain has to grow again and again.
        auto* p = static_cast<unsigned char*>(blob.allocate(8 + (i % 3) * 8));
        // Blocks made close together get different marks, as the value repeats only after 256
        // blocks. A block handed out over an earlier one would therefore spoil the first byte that
        // is checked below.
        std::memset(p, static_cast<int>(i & 0xFF), 8);
        blocks.push_back(p);
    }
    for (uint32_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i][0], static_cast<unsigned char>(i & 0xFF)) << i;
        EXPECT_TRUE(blob.contains(blocks[i])) << i;
    }
    // The root follows the chain, so it never points back at its first child once it grew.
    EXPECT_NE(blob.CurrentChild(), blob.FirstChild());
}

TEST(MemoryBlob, RequestBeyondTheLimitThrowsBadAllocAndLeavesTheBlobUsable)
{
    MemoryBlob blob(512);
    EXPECT_THROW(blob.allocate(size_t{1} << 40), std::bad_alloc);
    EXPECT_THROW(blob.allocate(0x80000000u), std::bad_alloc); // its child would need 2^32
    // A refused request must not leave the chain half changed: the next ordinary one is still
    // served and its block is found.
    void* p = blob.allocate(16);
    EXPECT_TRUE(blob.contains(p));
    EXPECT_THROW(MemoryBlob(size_t{1} << 33), std::bad_alloc);
}

TEST(MemoryBlob, ConcurrentAllocationsNeverOverlap)
{
    // At most ten blocks of 24 bytes fit into 256, so the threads keep meeting at the moment when
    // the chain grows, not just while a chunk fills.
    RegisteredMemoryBlob blob(256);
    constexpr int kThreads = 4, kEach = 500;
    // Each thread appends only to its own vector, and the outer one has its final size before the
    // threads start, so the test needs no lock and the blob's own synchronisation is what gets
    // tested.
    std::vector<std::vector<uintptr_t>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) got[t].push_back(reinterpret_cast<uintptr_t>(blob.allocate(24)));
        });
    for (auto& th : threads) th.join();
    std::set<uintptr_t> all;
    for (const auto& v : got) all.insert(v.begin(), v.end());
    // The set drops duplicates, so fewer than 4 * 500 = 2000 entries would mean that an address
    // was handed out twice.
    ASSERT_EQ(all.size(), size_t{kThreads * kEach});
    uintptr_t previous = 0;
    for (uintptr_t a : all) {
        // The set is in ascending order, so comparing each address with the one before it is
        // enough to rule out overlap. Zero marks the first round, which has no predecessor.
        EXPECT_TRUE(previous == 0 || a - previous >= 24) << "blocks overlap";
        previous = a;
    }
}

TEST(RegisteredMemoryBlob, FindBlobReturnsTheRootForChildAddresses)
{
    RegisteredMemoryBlob root(512);
    RegisteredMemoryBlob other(512);
    void* own = root.allocate(8);
    void* inChild = root.allocate(600);
    void* elsewhere = other.allocate(8);
    int onStack = 0;
    EXPECT_EQ(RegisteredMemoryBlob::find_blob(own), &root);
    EXPECT_EQ(RegisteredMemoryBlob::find_blob(inChild), &root);
    EXPECT_EQ(RegisteredMemoryBlob::find_blob(elsewhere), &other);
    EXPECT_EQ(RegisteredMemoryBlob::find_blob(&onStack), nullptr);
    EXPECT_EQ(RegisteredMemoryBlob::find_blob(nullptr), nullptr);
    // Membership is judged by the root: an address in a child chunk belongs to the registered blob
    // at the head of its chain.
    EXPECT_TRUE(RegisteredMemoryBlob::check_blob(inChild, &root));
    EXPECT_FALSE(RegisteredMemoryBlob::check_blob(inChild, &other));
}

TEST(RegisteredMemoryBlob, DestroyedBlobIsNoLongerFound)
{
    auto* blob = new RegisteredMemoryBlob(4096);
    void* p = blob->allocate(8);
    EXPECT_EQ(RegisteredMemoryBlob::find_blob(p), blob);
    // The address is kept as an integer because the pointer itself may not be used once the blob
    // that owned its memory is gone.
    const auto address = reinterpret_cast<uintptr_t>(p);
    delete blob;
    EXPECT_EQ(RegisteredMemoryBlob::find_blob(reinterpret_cast<void*>(address)), nullptr);
}

TEST(RegisteredMemoryBlob, RegistryKeepsEveryLiveBlobWhileOthersLeaveInAnyOrder)
{
    // The first, a middle and the newest blob leave; the others stay findable.
    std::vector<RegisteredMemoryBlob*> blobs;
    std::vector<void*> addresses;
    for (int i = 0; i < 6; ++i) {
        blobs.push_back(new RegisteredMemoryBlob(512));
        addresses.push_back(blobs.back()->allocate(8));
    }
    for (int gone : {0, 3, 5}) {
        delete blobs[gone];
        // The null marks the blob as gone: the loop below skips it, and the final delete does
        // nothing for it.
        blobs[gone] = nullptr;
    }
    for (size_t i = 0; i < blobs.size(); ++i) {
        if (blobs[i]) {
            EXPECT_EQ(RegisteredMemoryBlob::find_blob(addresses[i]), blobs[i]) << i;
        }
    }
    for (RegisteredMemoryBlob* blob : blobs) delete blob;
}

// Blobs come and go by the request, and the chunks of destroyed blobs serve the next ones:
// whatever chunk sizes the chains grew (a large request gives a child of twice its size), the
// blobs alive at one time never share a byte, and each address is found in its own blob.
TEST(RegisteredMemoryBlob, ChunksOfDestroyedBlobsServeNewBlobsWithoutOverlap)
{
    constexpr int kBlobs = 40;
    for (int round = 0; round < 3; ++round) {
        std::vector<RegisteredMemoryBlob*> blobs;
        std::vector<std::pair<uintptr_t, size_t>> blocks;
        for (int i = 0; i < kBlobs; ++i) {
            auto* blob = new RegisteredMemoryBlob(4096);
            // 3000 fits into the root's 4096, but 40000 does not and gets a child of 80000, where
            // 4000 and 64 follow. Each blob thus gives back chunks of quite different sizes.
            for (size_t size : {size_t{3000}, size_t{40000}, size_t{4000}, size_t{64}}) {
                void* p = blob->allocate(size);
                // Filling the whole block, not just its start, shows that all the bytes asked for
                // can be written.
                std::memset(p, i, size);
                blocks.emplace_back(reinterpret_cast<uintptr_t>(p), size);
                EXPECT_EQ(RegisteredMemoryBlob::find_blob(p), blob);
            }
            blobs.push_back(blob);
        }
        std::sort(blocks.begin(), blocks.end());
        for (size_t i = 1; i < blocks.size(); ++i)
            EXPECT_GE(blocks[i].first, blocks[i - 1].first + blocks[i - 1].second) << "blocks overlap";
        // The blobs die only at the end of a round, so within a round all forty are alive
        // together, and rounds two and three can draw on the chunks freed before them.
        for (RegisteredMemoryBlob* blob : blobs) delete blob;
    }
}

TEST(RegisteredMemoryBlob, BlobsMadeAndDestroyedOnManyThreadsAreFoundOnlyInTheirLifetime)
{
    constexpr int kThreads = 4, kEach = 200;
    // Each thread counts into its own slot, and the slots are read only after the joins, so the
    // counters need no synchronisation.
    std::vector<int> misses(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // The blob lives for one pass of the loop, so the registry gains and loses entries
                // while the other threads search it.
                RegisteredMemoryBlob blob(512);
                void* own = blob.allocate(16);
                void* chained = blob.allocate(700);
                if (RegisteredMemoryBlob::find_blob(own) != &blob) ++misses[t];
                if (RegisteredMemoryBlob::find_blob(chained) != &blob) ++misses[t];
            }
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(misses[t], 0) << t;
}

TEST_F(BlobCheck, ValueOutsideItsNamedBlobThrowsWhileTheCheckIsOn)
{
    RegisteredMemoryBlob blob(512);
    BlobCheckEnabled = true;
    try {
        Probe onStack(&blob);
        FAIL() << "a value on the stack naming a registered blob must be refused";
    } catch (const MixinRegisteredBlob::NotFromOwnBlob& e) {
        EXPECT_EQ(e.Message(), "MixinRegisteredBlob must be created fromthe blob it contains");
    }
    RegisteredMemoryBlob other(512);
    // Being inside some registered blob is not enough: the memory here comes from one blob while
    // the value names another, and the two must match.
    EXPECT_THROW(new (&other) Probe(&blob), MixinRegisteredBlob::NotFromOwnBlob);

    // With the flag off, the same stack object that was refused above is accepted, so the flag
    // alone decides whether the check is made.
    BlobCheckEnabled = false;
    EXPECT_NO_THROW(Probe onStack(&blob));
}

TEST_F(BlobCheck, ValueBuiltInItsBlobRecordsIt)
{
    RegisteredMemoryBlob blob(512);
    BlobCheckEnabled = true;
    blob.allocate(600); // the value lands in a child chunk, which still belongs to the root
    // The blob is named twice: once to supply the memory and once for the value to record, and the
    // check requires both to agree. The Probe is not deleted, since its bytes go with the blob.
    Probe* p = new (&blob) Probe(&blob, 7);
    EXPECT_EQ(p->OwningBlob(), &blob);
    EXPECT_EQ(p->value, 7u);
    EXPECT_TRUE(blob.contains(p));
}

TEST(MixinRegisteredBlob, NothrowPlacementGivesNullForANullBlob)
{
    // When a non-throwing operator new returns null, the language skips the constructor and the
    // whole expression is null. The plain form below has to throw instead, and its cast gives the
    // null the blob pointer type that selects the right overload.
    EXPECT_EQ(new (nullptr, std::nothrow) Probe(nullptr), nullptr);
    EXPECT_THROW(new (static_cast<MemoryBlob*>(nullptr)) Probe(nullptr), ZMXmsg);
}

} // namespace
