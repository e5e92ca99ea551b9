// The Translator table under threads: lookups racing the first load run the query once and all
// see the loaded rows.
#include "translatortable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

TEST(TranslatorTableRaceTest, EightThreadsRacingTheFirstLoadRunTheQueryOnce)
{
    constexpr int kThreads = 8;
    TranslatorTable::ResetForTesting();
    std::atomic<int> loads{0};
    TranslatorTable::SetRowsSource([&] {
        // The load runs on whichever thread gets there first, hence the atomic counter. ID 40000
        // lies above 32767, so its lookup also covers the upper half of the 16-bit range.
        loads.fetch_add(1);
        return TranslatorTable::Rows{{9, {"KV6240", 0x0777}}, {40000, {"High", 2}}};
    });

    // Holds every thread until all eight have arrived, so that their first lookups compete for the
    // load.
    std::latch start(kThreads);
    std::vector<ZMString> names(kThreads);
    std::vector<uint16_t> protocols(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            TranslatorEntry entry;
            TranslatorTable::Lookup(9, entry);
            // The vectors have their full size before the threads start and each thread writes
            // only its own element, so no lock is needed; the joins come before the reads.
            protocols[static_cast<size_t>(t)] = entry.ProtocolID;
            names[static_cast<size_t>(t)] = TranslatorTable::GetName(40000);
        });
    }
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(loads.load(), 1);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(protocols[static_cast<size_t>(t)], 0x0777) << t;
        EXPECT_EQ(names[static_cast<size_t>(t)], "High") << t;
    }
    TranslatorTable::ResetForTesting();
}
