// The log buffer with data-log recorders writing real files: append throughput into one and
// into 1,000 recorders from 8 threads; one save pass of 1,000 dirty recorders (time and bytes
// written); the position file of 10,000 keys; and the latency of an append while a save pass of
// 1,000 recorders runs beside it, against the same appends without one (the ratio shows whether
// the pass holds the log-buffer lock during its file I/O).
#include "logbuffer.h"
#include "logposition.h"
#include "logtesting.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using XLTEQ::LogBuffer;

// Bytes this process has handed to write(2) so far.
uint64_t WrittenBytes()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return 0;
}

// A log directory with `count` data-log recorders (depth 100, two linked inputs) of device 7,
// removed with the object.
class Logs {
public:
    explicit Logs(uint32_t count)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zmt-bench-logs-XXXXXX").string();
        if (::mkdtemp(pattern.data())) mDir = pattern;
        std::vector<logtesting::LogSpec> specs;
        for (uint32_t i = 0; i < count; ++i) specs.push_back({0x10000 + 4 * i, 30, 537, "100u", 2});
        for (const auto& spec : specs) handles.push_back(spec.registerHandle);
        tree = logtesting::MakeTree(specs);
        // The save thread waits a minute: only the benchmark's own passes save.
        buffer = std::make_unique<LogBuffer>(ZMString(mDir.c_str()), LogBufferSettings{60000, 60000, 60000});
        for (uint32_t handle : handles) Append(handle, 0);
        buffer->RunSavePass();
    }
    ~Logs()
    {
        buffer.reset();
        std::error_code ignored;
        std::filesystem::remove_all(mDir, ignored);
    }
    void Append(uint32_t handle, uint32_t value)
    {
        RegisteredMemoryBlob blob(512);
        const XLTEQ::BufRecorder::ValueList values{new (&blob) UnsignedType(&blob, value),
                                                   new (&blob) Float64Type(&blob, value * 0.5)};
        buffer->Append("KV6240", 7, handle, *tree, 1000.0 + value, values, 0, 0);
    }

    std::vector<uint32_t> handles;
    IRefPtr<TranslationTree> tree;
    std::unique_ptr<LogBuffer> buffer;

private:
    std::string mDir;
};

std::unique_ptr<Logs> gShared;

void AppendThroughput(benchmark::State& state, uint32_t recorders)
{
    if (state.thread_index() == 0) gShared = std::make_unique<Logs>(recorders);
    uint32_t i = static_cast<uint32_t>(state.thread_index()) * 7919u;
    for (auto _ : state) {
        gShared->Append(gShared->handles[i % gShared->handles.size()], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        // The queued changes are written outside the timing, so the next run starts clean.
        gShared->buffer->RunSavePass();
        gShared.reset();
    }
}

void BM_AppendIntoOneRecorder(benchmark::State& state) { AppendThroughput(state, 1); }
void BM_AppendIntoThousandRecorders(benchmark::State& state) { AppendThroughput(state, 1000); }
BENCHMARK(BM_AppendIntoOneRecorder)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_AppendIntoThousandRecorders)->Threads(1)->Threads(8)->UseRealTime();

void BM_SavePassOfThousandDirtyRecorders(benchmark::State& state)
{
    Logs logs(1000);
    uint32_t value = 1;
    uint64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (uint32_t handle : logs.handles) logs.Append(handle, value);
        ++value;
        const uint64_t before = WrittenBytes();
        state.ResumeTiming();
        logs.buffer->RunSavePass();
        state.PauseTiming();
        bytes += WrittenBytes() - before;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["bytes_per_pass"] = benchmark::Counter(static_cast<double>(bytes) / state.iterations());
}
BENCHMARK(BM_SavePassOfThousandDirtyRecorders)->Unit(benchmark::kMillisecond);

void BM_PositionFileOfTenThousandKeys(benchmark::State& state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zmt-bench-pos-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    {
        LogBuffer::LogPosition positions(ZMString((pattern + "/").c_str()));
        for (uint32_t i = 0; i < 10000; ++i) positions.SetPosition(MakeLogKey(i, 0x1000), i);
        uint32_t round = 0;
        for (auto _ : state) {
            positions.SetPosition(MakeLogKey(0, 0x1000), ++round);
            benchmark::DoNotOptimize(positions.WritePositionFile());
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (18 + 16 * 10000));
    }
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}
BENCHMARK(BM_PositionFileOfTenThousandKeys)->Unit(benchmark::kMicrosecond);

// Mean and 99th-percentile nanoseconds of `count` appends to one recorder.
std::pair<double, double> AppendLatencies(Logs& logs, uint32_t handle, uint32_t count)
{
    std::vector<double> ns;
    ns.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        logs.Append(handle, i);
        ns.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    double sum = 0;
    for (double v : ns) sum += v;
    std::sort(ns.begin(), ns.end());
    return {sum / count, ns[count * 99 / 100]};
}

// The appender works on a recorder of its own; beside it a thread clears (so each save rewrites
// its whole file) and saves the 1,000 others, pass after pass.
void BM_AppendLatencyDuringASavePass(benchmark::State& state)
{
    Logs logs(1001);
    const uint32_t mine = logs.handles.back();
    const std::vector<uint32_t> others(logs.handles.begin(), logs.handles.end() - 1);
    double without = 0, with = 0, without99 = 0, with99 = 0, passes = 0;
    for (auto _ : state) {
        const auto quiet = AppendLatencies(logs, mine, 20000);
        std::atomic<bool> stop{false};
        std::atomic<uint32_t> done{0};
        std::thread saver([&] {
            while (!stop.load()) {
                for (uint32_t handle : others) logs.buffer->Clear("KV6240", 7, handle, *logs.tree);
                logs.buffer->RunSavePass();
                ++done;
            }
        });
        // Wait for the saver to be inside its passes before measuring.
        while (done.load() == 0) std::this_thread::yield();
        const auto busy = AppendLatencies(logs, mine, 20000);
        stop = true;
        saver.join();
        without += quiet.first;
        without99 += quiet.second;
        with += busy.first;
        with99 += busy.second;
        passes += done.load();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["mean_ns_quiet"] = without / n;
    state.counters["mean_ns_during_save"] = with / n;
    state.counters["p99_ns_quiet"] = without99 / n;
    state.counters["p99_ns_during_save"] = with99 / n;
    state.counters["ratio_mean"] = with / without;
    state.counters["ratio_p99"] = with99 / without99;
    state.counters["passes"] = passes / n;
}
BENCHMARK(BM_AppendLatencyDuringASavePass)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
