// Threads sharing one translation map: readers held back by a writer, first callers of the
// address index sharing one build, and readers meeting a preparation that rebuilds the
// exclusion table for trees of new identities (labelled for the thread-sanitizer run).
#include "mapfixture.h"
#include "modbusinfo.h"
#include "objlist.h"
#include "translationtree.h"
#include "treefile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

IRefPtr<TranslationTree> FixtureTree()
{
    std::unique_ptr<ObjList> objects = LoadTreeFile(ZMString(maptest::FixturePath("kv6240_map_tree.dat").c_str()));
    EXPECT_TRUE(objects);
    return IRefPtr<TranslationTree>(new TranslationTree(RefPtr<ObjList>(objects.release())));
}

TEST(TranslationMapThreads, WriterHoldsBackReadersOfOtherThreads)
{
    const IRefPtr<TranslationMap> map = maptest::ReadText("<Map/>");
    std::atomic<bool> found{false};
    std::thread reader;
    {
        TranslationMapWriter writer(map.get());
        reader = std::thread([&] { found = map->Contains(6); });
        // Wait until the reader is held back by the writer.
        while (map->Lock().Snapshot().waitingReaders == 0) std::this_thread::yield();
        ASSERT_TRUE(writer.Insert(6, std::make_unique<ModbusInfo>()));
    }
    reader.join();
    EXPECT_TRUE(found); // it read after the writer had gone
    EXPECT_EQ(map->Lock().Snapshot().threadsInLock, 0u);
}

TEST(TranslationMapThreads, ConcurrentFirstCallersShareOneAddressIndex)
{
    const IRefPtr<TranslationMap> map = maptest::ReadFixture("kv6240_modbus.xml");
    std::vector<const TranslationMap::AddressDictionary*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            TranslationInfo* entry = nullptr;
            map->Find(0x3001, entry);
            seen[i] = i % 2 ? map->GetAddressIndex().get() : nullptr;
            if (i % 2 == 0) {
                map->GetSharedAddressCounts();
                seen[i] = map->GetAddressIndex().get();
            }
        });
    for (std::thread& t : threads) t.join();
    for (const auto* index : seen) EXPECT_EQ(index, seen.front());
}

TEST(TranslationMapThreads, ReadersMeetPreparationsForNewTrees)
{
    const IRefPtr<TranslationMap> map = maptest::ReadFixture("kv6240_modbus.xml");
    std::vector<IRefPtr<TranslationTree>> trees;
    for (int i = 0; i < 4; ++i) trees.push_back(FixtureTree());
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> running{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r)
        readers.emplace_back([&] {
            ++running;
            while (!done) {
                TranslationInfo* entry = nullptr;
                if (map->Find(0x3100, entry) && entry->handle == 0x3100) ++reads;
                map->FindByAddress("400301", entry);
                // Readers that hold the map shared while a writer waits.
                ReaderWriterLock::SharedGuard hold(&map->Lock());
                uint32_t config = 0;
                map->FindExclusion(0x7002, config);
            }
        });
    // The preparations start once every reader runs, so they meet the readers whatever the
    // machine's load.
    while (running.load() < 3 || reads.load() < 3) std::this_thread::yield();
    int prepared = 0;
    for (int round = 0; round < 20; ++round)
        for (const IRefPtr<TranslationTree>& tree : trees) prepared += map->Prepare(tree.get()) ? 1 : 0;
    done = true;
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(prepared, 80);
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(map->ExpandedExclusions().size(), 7u);
}

} // namespace
