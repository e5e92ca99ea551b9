// The network model's hot paths: Refresh(false) when nothing is due (every request calls it;
// it must take no lock and make no system call beyond the clock read), on 1 and 16 threads, and
// GetDevice over 5,000 devices with and without a reload swapping the maps meanwhile.
#include "fixedhostsettings.h"
#include "hostdataset.h"
#include "nom.h"
#include "scripteddatabase.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int32_t kDevices = 5000;

struct LoadedModel {
    std::shared_ptr<ScriptedDatabase> database = std::make_shared<ScriptedDatabase>();
    std::unique_ptr<NOM> model;

    LoadedModel()
    {
        HostDataSet set = HostDataSet::Standard();
        set.devices.rows.clear();
        for (int32_t id = 1; id <= kDevices; ++id)
            set.AddDevice(id, "Device " + std::to_string(id), 10, "KV6240");
        set.security.rows.clear();
        set.Install(*database);
        NOMEnvironment environment;
        environment.database = FixedSettingsDatabase(database);
        environment.reporter = [](const ZMString&) {};
        model = std::make_unique<NOM>(environment);
        model->Refresh(false);
    }
};

LoadedModel& Model()
{
    static LoadedModel* loaded = new LoadedModel;
    return *loaded;
}

void BM_RefreshNothingDue(benchmark::State& state)
{
    NOM& model = *Model().model;
    for (auto _ : state) model.Refresh(false);
}
BENCHMARK(BM_RefreshNothingDue)->Threads(1)->Threads(16);

void BM_GetDevice(benchmark::State& state)
{
    NOM& model = *Model().model;
    int32_t id = 1;
    for (auto _ : state) {
        NOMDevice device;
        benchmark::DoNotOptimize(model.GetDevice(id, device));
        id = id % kDevices + 1;
    }
}
BENCHMARK(BM_GetDevice);

// The same look-ups while another thread reloads all 5,000 devices over and over (forced
// refreshes of a changed Device table: a full load and a swap each).
void BM_GetDeviceDuringReload(benchmark::State& state)
{
    NOM& model = *Model().model;
    std::atomic<bool> stop{false};
    std::atomic<int> reloads{0};
    std::thread reloader([&] {
        while (!stop.load(std::memory_order_relaxed)) {
            model.Refresh(true);
            ++reloads;
        }
    });
    // The scripted row versions never change; answer the device test with another kind so that
    // every forced refresh reloads the devices.
    Model().database->Answer(NOMStatements::kDeviceTest,
                             std::make_shared<Recordset>(std::vector<std::string>{"", ""},
                                                         std::vector<Recordset::Row>{{int64_t{kDevices}, int64_t{1}}}));
    int32_t id = 1;
    for (auto _ : state) {
        NOMDevice device;
        benchmark::DoNotOptimize(model.GetDevice(id, device));
        id = id % kDevices + 1;
    }
    stop = true;
    reloader.join();
    Model().database->TakeStatements();
    state.counters["reloads"] = reloads.load();
}
BENCHMARK(BM_GetDeviceDuringReload)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
