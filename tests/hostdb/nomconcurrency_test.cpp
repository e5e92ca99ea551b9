// The network model on many threads: readers never see a record mixed from two loads while
// refreshes swap between two data sets, due calls that meet give one refresh, and forced calls
// that queue behind a failing refresh cost one more attempt, not one each.
#include "nomfixture.h"

#include <thread>

namespace {

// Every text and number field of device `id` carries the generation, so a mixed copy shows.
HostDataSet Generation(int32_t generation, int32_t devices)
{
    HostDataSet set = HostDataSet::Standard();
    set.devices.rows.clear();
    const std::string tag = std::to_string(generation);
    for (int32_t id = 1; id <= devices; ++id) {
        set.AddDevice(id, "Device " + std::to_string(id) + " gen " + tag, 10, "Type" + tag);
        set.devices.Set(id, "ReceiveTimeout", generation);
        set.devices.Set(id, "CustomProperty3", tag);
        set.devices.Set(id, "Address", "addr" + tag);
    }
    set.deviceVersion = static_cast<uint8_t>(generation);
    return set;
}

class NOMConcurrencyTest : public NOMFixture {};

TEST_F(NOMConcurrencyTest, ReadersNeverSeeARecordMixedFromTwoLoads)
{
    settings->settings.refreshInterval = 0;
    const HostDataSet sets[] = {Generation(1, 200), Generation(2, 200)};
    sets[0].Install(*database);
    auto model = MakeModel();
    model->Refresh(false);

    std::atomic<bool> stop{false};
    std::atomic<int> mixed{0};
    std::atomic<int> lookups{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&, t] {
            int32_t id = 1 + t;
            while (!stop.load()) {
                NOMDevice device;
                if (!model->GetDevice(id, device)) {
                    ++mixed;
                    continue;
                }
                const std::string tag = std::to_string(device.ReceiveTimeout);
                if (device.Type != ("Type" + tag).c_str() || device.CustomProperty3 != tag.c_str() ||
                    device.Address != ("addr" + tag).c_str() ||
                    device.Name != ("Device " + std::to_string(id) + " gen " + tag).c_str())
                    ++mixed;
                ++lookups;
                id = id % 200 + 1;
            }
        });
    for (int swap = 0; swap < 200; ++swap) {
        sets[(swap + 1) % 2].Install(*database);
        model->Refresh(swap % 3 == 0);
    }
    while (lookups.load() < 1000) std::this_thread::yield();
    stop = true;
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(mixed.load(), 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(NOMConcurrencyTest, TwoDueCallsGiveOneRefresh)
{
    auto model = [&] {
        Publish();
        auto loaded = MakeModel();
        loaded->Refresh(false);
        return loaded;
    }();
    Advance(30000);
    database->HoldOpens();
    std::thread first([&] { model->Refresh(false); });
    database->WaitForOpens(2); // the first call is inside its refresh
    model->Refresh(false);     // due by time, but a refresh is running: returns at once
    EXPECT_EQ(model->RefreshesRunning(), 1);
    database->ReleaseOpens();
    first.join();
    EXPECT_EQ(database->Opens(), 2);
    model->Refresh(false); // the completed refresh restarted the interval
    EXPECT_EQ(database->Opens(), 2);
}

TEST_F(NOMConcurrencyTest, ForcedCallsQueuedBehindAFailingRefreshCostOneMoreAttempt)
{
    Publish();
    auto model = MakeModel();
    model->Refresh(false);
    database->FailOpen("[08001] could not connect to server");
    database->HoldOpens();
    std::thread first([&] { model->Refresh(true); });
    database->WaitForOpens(2);
    std::vector<std::thread> queued;
    for (int i = 0; i < 4; ++i) queued.emplace_back([&] { model->Refresh(true); });
    while (model->RefreshesRunning() < 5) std::this_thread::yield();
    database->ReleaseOpens();
    first.join();
    for (auto& thread : queued) thread.join();
    // The running attempt, then one attempt that started after the four queued calls.
    EXPECT_EQ(database->Opens(), 3);
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_EQ(model->RefreshesRunning(), 0);
}

TEST_F(NOMConcurrencyTest, CallsQueuedBeforeTheFirstLoadAllGetItsFailure)
{
    Publish();
    auto model = MakeModel();
    database->FailOpen("[08001] unable to open database file");
    database->HoldOpens();
    std::atomic<int> thrown{0};
    auto call = [&] {
        try {
            model->Refresh(true);
        } catch (const ZMXmsg& error) {
            if (std::string(error.what()) == "[08001] unable to open database file") ++thrown;
        }
    };
    std::thread first(call);
    database->WaitForOpens(1);
    std::vector<std::thread> queued;
    for (int i = 0; i < 3; ++i) queued.emplace_back(call);
    while (model->RefreshesRunning() < 4) std::this_thread::yield();
    database->ReleaseOpens();
    first.join();
    for (auto& thread : queued) thread.join();
    // The three queued calls share the one attempt that started after them, and its failure.
    EXPECT_EQ(thrown.load(), 4);
    EXPECT_EQ(database->Opens(), 2);
    EXPECT_TRUE(Reports().empty());
}

} // namespace
