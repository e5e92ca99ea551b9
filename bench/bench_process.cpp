// The request path answering NUV programs from a device's tree: ProcessRequest with the meter
// translator's factory serving a tree-only translator over the KV6240 fixture tree (no device
// exchange), for programs of 1, 50 and 500 statements, on 1 thread and on 8 threads that share
// the one tree, each thread with its own host context and reply buffer. Counters:
// "ns/statement" is the real time per statement of all threads together (the throughput: with
// perfect scaling the 8-thread figure is an eighth of the 1-thread one); "cpu_ns/statement" and
// "cpu_us/request" are the CPU time a statement and a whole request cost the thread that runs
// them.
#include "createengine.h"
#include "memoryblob.h"
#include "objlist.h"
#include "processrequest.h"
#include "programrequests.h"
#include "scriptedhost.h"
#include "scriptednetworkmodel.h"
#include "translationtree.h"
#include "translatortable.h"
#include "treefile.h"
#include "treeonlytranslator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kTranslatorId = 9;
constexpr uint16_t kDevice = 21;

// Ten statements of every kind (values, labels, security tables, bounds, enumerations, a
// boolean's state text, module inputs, a security level, an unknown method and an absent
// handle), repeated to the program's length.
const StatementSpec kMix[] = {
    {0x3001, 21},  {0x3001, 3},    {0x4001, 130}, {0x4005, 540}, {0x4006, 520},
    {0x4022, 32},  {0x7001, 1000}, {0x6001, 129, 22}, {0x6001, 9999}, {0x1A2B, 1},
};

// The module's state at load as far as these requests need it: values not checked against
// their blob, the Translator table row of the meter translator, and the tree-only engine.
bool Prepare()
{
    static const bool ready = [] {
        BlobCheckEnabled = false;
        TranslatorTable::SetRowsSource([] { return TranslatorTable::Rows{{kTranslatorId, {"KV6240", 3}}}; });
        InstallScriptedNetworkModel(kDevice, "Bench meter");
        std::unique_ptr<ObjList> tree =
            LoadTreeFile(ZMString((std::string(ZMT_FIXTURES) + "/kv6240_tree.dat").c_str()));
        if (!tree || tree->IsEmpty()) return false;
        InstallTreeOnlyEngine(IRefPtr<TranslationTree>(new TranslationTree(RefPtr<ObjList>(tree.release()))),
                              kDevice);
        return true;
    }();
    return ready;
}

std::vector<uint8_t> Request(size_t statements)
{
    std::vector<StatementSpec> program;
    for (size_t i = 0; i < statements; ++i) program.push_back(kMix[i % std::size(kMix)]);
    RequestFields fields;
    fields.translatorId = kTranslatorId;
    fields.deviceId = kDevice;
    return ProgramRequest(kNuvRequest | kNuvExecute, EncodeProgram(program), fields);
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_ProcessProgram(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("no fixture tree");
        return;
    }
    const size_t statements = static_cast<size_t>(state.range(0));
    const std::vector<uint8_t> request = Request(statements);
    ScriptedHost host;
    host.record = false;
    std::vector<char> reply(65600);
    auto run = [&] {
        int32_t length = static_cast<int32_t>(reply.size());
        const uint8_t result = ProcessRequest(host.Context(), reinterpret_cast<const char*>(request.data()),
                                              static_cast<int32_t>(request.size()), reply.data(), &length,
                                              &ScriptedHost::Callback);
        return result == 1 && length > 0;
    };
    if (!run()) {
        state.SkipWithError("request failed");
        return;
    }
    const double cpuBefore = ThreadCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(run());
        benchmark::ClobberMemory();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = ThreadCpuSeconds() - cpuBefore;
    const double iterations = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(statements));
    // Every thread runs as many iterations: the wall time over all threads' statements.
    state.counters["ns/statement"] = benchmark::Counter(
        wall * 1e9 / (iterations * static_cast<double>(statements) * state.threads()), benchmark::Counter::kAvgThreads);
    state.counters["cpu_ns/statement"] =
        benchmark::Counter(cpu * 1e9 / (iterations * static_cast<double>(statements)), benchmark::Counter::kAvgThreads);
    state.counters["cpu_us/request"] = benchmark::Counter(cpu * 1e6 / iterations, benchmark::Counter::kAvgThreads);
}

} // namespace

BENCHMARK(BM_ProcessProgram)->ArgName("statements")->Arg(1)->Arg(50)->Arg(500)->Threads(1)->Threads(8)->UseRealTime();

BENCHMARK_MAIN();
