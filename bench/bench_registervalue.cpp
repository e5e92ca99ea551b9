// RegisterObj::GetValue: parsing a register's value text into a request's blob, for a scalar,
// a 1,000-element array and a 1,000-record log array, on 1 and 8 threads. Each thread parses
// into its own blob, as request threads do.
#include "arraytype.h"
#include "logrecordtype.h"
#include "numerictypes.h"
#include "nuvstrucarray.h"
#include "nuvtypecontainer.h"
#include "registerobj.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

std::unique_ptr<RegisterObj> RegisterHolding(const NUVType& value)
{
    auto reg = std::make_unique<RegisterObj>(TEQObjFields{.handle = 0x100, .classId = 23, .name = "Value"});
    reg->SetValue(&value);
    return reg;
}

std::unique_ptr<RegisterObj> ScalarRegister()
{
    RegisteredMemoryBlob blob(256);
    return RegisterHolding(*new (&blob) Float64Type(&blob, 230.125));
}

std::unique_ptr<RegisterObj> ArrayRegister()
{
    RegisteredMemoryBlob blob(16384);
    auto* array = new (&blob) Float32Array(&blob, 1000);
    for (uint32_t i = 0; i < 1000; ++i) array->Elements()[i] = 0.25f * static_cast<float>(i);
    return RegisterHolding(*array);
}

std::unique_ptr<RegisterObj> LogRegister()
{
    RegisteredMemoryBlob blob(65536);
    auto* log = new (&blob) LogArrayType(&blob);
    for (uint32_t i = 0; i < 1000; ++i) {
        auto* values = new (&blob) NUVTypeContainer(&blob);
        values->Append(new (&blob) SignedType(&blob, static_cast<int32_t>(i * 3)));
        values->Append(new (&blob) UnsignedType(&blob, i));
        log->Append(new (&blob) LogRecordType(&blob, new (&blob) UnsignedType(&blob, i),
                                              new (&blob) Float64Type(&blob, 1.7e9 + i), values));
    }
    return RegisterHolding(*log);
}

void RunGetValue(benchmark::State& state, const RegisterObj& reg)
{
    for (auto _ : state) {
        RegisteredMemoryBlob blob(4096);
        benchmark::DoNotOptimize(reg.GetValue(&blob));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(reg.ValueText()->length()));
}

void BM_GetValueScalar(benchmark::State& state)
{
    static const auto reg = ScalarRegister();
    RunGetValue(state, *reg);
}

void BM_GetValueArray1000(benchmark::State& state)
{
    static const auto reg = ArrayRegister();
    RunGetValue(state, *reg);
}

void BM_GetValueLog1000(benchmark::State& state)
{
    static const auto reg = LogRegister();
    RunGetValue(state, *reg);
}

// The machine's own ceiling for the thread-scaling figures: a fixed amount of work over a
// thread's own 64 KiB buffer, which no lock, allocation or shared line touches. On 8 threads it
// scales only as far as the cores' shared caches, memory and clock allow; a GetValue ratio is
// read against this one from the same run.
void BM_CacheResidentReference(benchmark::State& state)
{
    std::vector<uint64_t> buffer(8192, 1);
    uint64_t sum = 0;
    for (auto _ : state) {
        for (int round = 0; round < 64; ++round) {
            for (size_t i = 0; i < buffer.size(); i += 8) {
                buffer[i] = buffer[i] * 6364136223846793005ULL + sum;
                sum += buffer[(i * 7) % buffer.size()];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_CacheResidentReference)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_GetValueScalar)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_GetValueArray1000)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_GetValueLog1000)->Threads(1)->Threads(8)->UseRealTime();

// The module clears the blob check when it starts; measure the parser as it runs there. It also
// runs among its host's threads: one thread is started and ended first, so that the 1-thread
// cases, too, run in a process that has had a second thread (the C library skips atomic
// operations in its mutexes and heap while a process has never had one).
int main(int argc, char** argv)
{
    std::thread([] {}).join();
    BlobCheckEnabled = false;
    ScalarRegister(), ArrayRegister(), LogRegister();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
