// ZMString copy, compare and hash throughput beside std::string doing the same work, on 1 and 8
// threads. Each thread works on its own copies of one shared set of texts, as request threads do
// with names taken from a shared tree.
#include "zmstring.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The function-local static is built once, and C++ makes the other threads wait for that first
// call, so all 8 threads then read one set. Even entries are short ("kWh0", at most 7 characters)
// and odd ones run to 28 or more ("Phase A voltage, register 37"), so both in-place and heap
// storage of std::string are exercised.
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 64; ++i)
            out.push_back((i % 2 ? "Phase A voltage, register " : "kWh") + std::to_string(i * 37));
        return out;
    }();
    return texts;
}

template <class S>
const std::vector<S>& Shared()
{
    // One set exists per string type, shared by every benchmark instantiated for that type.
    static const std::vector<S> shared = [] {
        std::vector<S> out;
        for (const auto& t : Texts()) out.emplace_back(t.data(), t.size());
        return out;
    }();
    return shared;
}

template <class S>
void BM_Copy(benchmark::State& state)
{
    const auto& shared = Shared<S>();
    for (auto _ : state)
        for (const S& s : shared) {
            // The copy dies at the end of each pass, so its destruction is part of the measured
            // time.
            S copy(s);
            benchmark::DoNotOptimize(copy);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shared.size()));
}

int Compare(const ZMString& a, const ZMString& b) { return a.CompareTo(b); }
int Compare(const std::string& a, const std::string& b) { return a.compare(b); }

template <class S>
void BM_Compare(benchmark::State& state)
{
    const auto& shared = Shared<S>();
    const std::vector<S> mine(shared.begin(), shared.end());
    // 7 has no common factor with 64, so each shared text is met once per pass. The step keeps
    // parity: text 1 meets text 7, long against long with the same 26-character prefix. The
    // equality test always gets equal texts, so no early mismatch can end it.
    for (auto _ : state)
        for (size_t i = 0; i < mine.size(); ++i)
            benchmark::DoNotOptimize(Compare(mine[i], shared[(i * 7) % shared.size()]) + (mine[i] == shared[i]));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(mine.size()));
}

uint32_t Hash(const ZMString& s) { return ZMStringHash(s); }
size_t Hash(const std::string& s) { return std::hash<std::string>{}(s); }

template <class S>
void BM_Hash(benchmark::State& state)
{
    const auto& shared = Shared<S>();
    for (auto _ : state)
        for (const S& s : shared) benchmark::DoNotOptimize(Hash(s));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shared.size()));
}

} // namespace

BENCHMARK_TEMPLATE(BM_Copy, ZMString)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Copy, std::string)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Compare, ZMString)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Compare, std::string)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Hash, ZMString)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Hash, std::string)->Threads(1)->Threads(8)->UseRealTime();

BENCHMARK_MAIN();
