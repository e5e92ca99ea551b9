// Shared acquire and release of ReaderWriterLock beside std::shared_mutex doing the same work,
// on 1 and 8 threads that all read under one lock, as request threads read one translation map;
// and the same for exclusive holds, as a map is written.
#include "readerwriterlock.h"

#include <benchmark/benchmark.h>

#include <shared_mutex>
#include <thread>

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

void BM_ReaderWriterLockExclusive(benchmark::State& state)
{
    for (auto _ : state) {
        gLock.AcquireExclusive();
        gLock.ReleaseExclusive();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SharedMutexExclusive(benchmark::State& state)
{
    for (auto _ : state) {
        gSharedMutex.lock();
        gSharedMutex.unlock();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_ReaderWriterLockShared)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_SharedMutexShared)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_ReaderWriterLockExclusive)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_SharedMutexExclusive)->Threads(1)->Threads(8)->UseRealTime();

// The module runs among its host's threads. One thread is started and ended first, so that the
// first case, too, runs in a process that has had a second thread: the C library skips atomic
// operations in its mutexes while a process has never had one, which no run of the module sees.
int main(int argc, char** argv)
{
    std::thread([] {}).join();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
