// Shared acquire and release of ReaderWriterLock beside std::shared_mutex doing the same work,
// on 1 and 8 threads that all read under one lock, as request threads read one translation map.
#include "readerwriterlock.h"

#include <benchmark/benchmark.h>

#include <shared_mutex>

namespace {

ReaderWriterLock gLock;
std::shared_mutex gSharedMutex;

void BM_ReaderWriterLockShared(benchmark::State& state)
{
    for (auto _ : state) {
        gLock.AcquireShared();
        gLock.ReleaseShared();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SharedMutexShared(benchmark::State& state)
{
    for (auto _ : state) {
        gSharedMutex.lock_shared();
        gSharedMutex.unlock_shared();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_ReaderWriterLockShared)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_SharedMutexShared)->Threads(1)->Threads(8)->UseRealTime();

BENCHMARK_MAIN();
