// The request path: one host request read, translated by a scripted translator and answered,
// for NUV programs of 16 B, 1 KiB and 60 KiB (bytes/s of program), and for one request with 1,
// 16 and 64 device exchanges against canned answers. Each reports its heap allocations per
// request beside the time, counted by the global operator new of this program: they must not
// grow with the program size, the reply capacity or (beyond the translator's own packets) the
// number of exchanges.
#include "hostrequests.h"
#include "nomenvironment.h"
#include "nuvbodies.h"
#include "processrequest.h"
#include "scriptedhost.h"
#include "scriptednetworkmodel.h"
#include "scriptedtranslator.h"
#include "teqmessage.h"
#include "translatortable.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<uint64_t> gAllocations{0};

} // namespace

// The replacement pair allocates with malloc and frees with free, which g++ takes for a
// mismatch once they are inlined into callers.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

void InstallTable()
{
    static const bool installed = [] {
        TranslatorTable::SetRowsSource([] {
            return TranslatorTable::Rows{{9, {"KV6240", 0x0777}}};
        });
        // The network model that each request consults for the device's type, over a scripted
        // database that knows the requests' device.
        InstallScriptedNetworkModel(RequestFields().deviceId, "Bench meter");
        return true;
    }();
    (void)installed;
}

// A request whose body is a NUV message carrying a program of the given size.
std::vector<uint8_t> ProgramRequest(size_t programSize)
{
    NUV_Message nuv;
    nuv.SetActions(kNuvRequest | kNuvExecute);
    nuv.SetPID(17);
    std::vector<uint8_t> program(programSize);
    for (size_t i = 0; i < programSize; ++i) program[i] = static_cast<uint8_t>(i * 13);
    nuv.SetProgramBytes(program);
    VSINMessage message;
    message.Header().SetMessageId(1);
    message.SetBody(std::make_unique<NUV_MessageIncluded>(nuv));
    ByteWriter framed;
    WriteFramedMessage(framed, message);
    RequestFields fields;
    fields.payload.assign(framed.Bytes().begin(), framed.Bytes().end());
    return BuildRequest(fields);
}

uint8_t RunOnce(const std::vector<uint8_t>& request, ScriptedHost& host, std::vector<char>& reply,
                int32_t& length)
{
    length = static_cast<int32_t>(reply.size());
    host.next = 0;
    return ProcessRequest(host.Context(), reinterpret_cast<const char*>(request.data()),
                          static_cast<int32_t>(request.size()), reply.data(), &length,
                          &ScriptedHost::Callback);
}

void ReportAllocations(benchmark::State& state, uint64_t before)
{
    state.counters["allocs/request"] = benchmark::Counter(
        static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}

// Runs the request once to check it is answered, then times it; false when it failed.
bool MeasureRequest(benchmark::State& state, const std::vector<uint8_t>& request, ScriptedHost& host,
                    std::vector<char>& reply)
{
    int32_t length = 0;
    if (RunOnce(request, host, reply, length) != 1 || length <= 0) {
        state.SkipWithError("request failed");
        return false;
    }
    const uint64_t before = gAllocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunOnce(request, host, reply, length));
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    return true;
}

void BM_RequestWithProgram(benchmark::State& state)
{
    InstallTable();
    TranslatorScript script;
    script.recordOutcomes = false;
    ScriptedTranslator::Install(script);
    const size_t programSize = static_cast<size_t>(state.range(0));
    const std::vector<uint8_t> request = ProgramRequest(programSize);
    ScriptedHost host;
    host.record = false;
    std::vector<char> reply(static_cast<size_t>(state.range(1)));
    if (!MeasureRequest(state, request, host, reply)) return;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * programSize));
    SetMeterTranslatorFactory({});
}
BENCHMARK(BM_RequestWithProgram)
    ->ArgNames({"program", "capacity"})
    ->Args({16, 4096})
    ->Args({16, 65600})
    ->Args({1024, 4096})
    ->Args({1024, 65600})
    ->Args({61440, 65600});

void BM_RequestWithExchanges(benchmark::State& state)
{
    InstallTable();
    const size_t exchanges = static_cast<size_t>(state.range(0));
    TranslatorScript script;
    script.recordOutcomes = false;
    ScriptedSub sub;
    for (size_t i = 0; i < exchanges; ++i)
        sub.packets.push_back({{0x03, 0x00, static_cast<uint8_t>(i), 0x00, 0x02}});
    script.subs = {sub};
    ScriptedTranslator::Install(script);
    ScriptedHost host;
    host.record = false;
    host.answers.assign(exchanges, DeviceAnswer::Answer(0, {0x03, 0x04, 0x12, 0x34, 0x56, 0x78}));
    const std::vector<uint8_t> request = BuildRequest({});
    std::vector<char> reply(static_cast<size_t>(state.range(1)));
    if (!MeasureRequest(state, request, host, reply)) return;
    SetMeterTranslatorFactory({});
}
BENCHMARK(BM_RequestWithExchanges)
    ->ArgNames({"exchanges", "capacity"})
    ->Args({1, 4096})
    ->Args({16, 4096})
    ->Args({64, 4096})
    ->Args({64, 65600});

} // namespace

BENCHMARK_MAIN();
