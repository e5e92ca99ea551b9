// Handle lookups in a 20,000-object tree: ObjList beside std::unordered_map holding the same
// handles, with hits and misses mixed as the request path sees them.
#include "objlist.h"
#include "teqobj.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

constexpr uint32_t kObjects = 20000;

// Handles as trees number them: ascending, with gaps.
const std::vector<uint32_t>& Handles()
{
    static const std::vector<uint32_t> handles = [] {
        std::vector<uint32_t> out;
        std::mt19937 random(7);
        uint32_t h = 0x100;
        // Each step adds 1 to 4, so the handles are unique and strictly ascending, and the last is
        // at most 0x13980.
        for (uint32_t i = 0; i < kObjects; ++i) out.push_back(h += 1 + random() % 4);
        return out;
    }();
    return handles;
}

// One probe in eight misses.
const std::vector<uint32_t>& Probes()
{
    static const std::vector<uint32_t> probes = [] {
        std::vector<uint32_t> out;
        std::mt19937 random(11);
        // The offset 0x100000 lies above the highest possible handle, so these 512 of the 4,096
        // probes are certain to miss. The number of probes must stay a power of two for the mask
        // in the lookup loops.
        for (int i = 0; i < 4096; ++i) out.push_back(Handles()[random() % kObjects] + (i % 8 == 0 ? 0x100000 : 0));
        return out;
    }();
    return probes;
}

ObjList& Tree()
{
    // The tree is shared by the benchmarks and never deleted, so pointers to its objects stay
    // valid until the process ends.
    static ObjList* tree = [] {
        auto* t = new ObjList;
        for (uint32_t h : Handles()) {
            t->Insert(std::make_unique<TEQObj>(TEQObjFields{.handle = h, .classId = 23, .name = "r"}));
        }
        return t;
    }();
    return *tree;
}

void BM_ObjListFind(benchmark::State& state)
{
    const ObjList& tree = Tree();
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index from 4095 back to 0. Both lookup benchmarks call Probes()
        // inside the loop, so they carry the same extra cost.
        benchmark::DoNotOptimize(tree.Find(Probes()[i++ & 4095]));
    }
}
BENCHMARK(BM_ObjListFind);

void BM_UnorderedMapFind(benchmark::State& state)
{
    std::unordered_map<uint32_t, TEQObj*> map;
    // The map only borrows the objects, which the tree keeps.
    for (const auto& [handle, object] : Tree()) map.emplace(handle, object);
    size_t i = 0;
    for (auto _ : state) {
        auto it = map.find(Probes()[i++ & 4095]);
        benchmark::DoNotOptimize(it == map.end() ? nullptr : it->second);
    }
}
BENCHMARK(BM_UnorderedMapFind);

// One iteration is a pass over all 20,000 entries, so the reported time is per pass; the sum makes
// the loop read each key.
void BM_ObjListIterate(benchmark::State& state)
{
    const ObjList& tree = Tree();
    for (auto _ : state) {
        uint32_t sum = 0;
        for (const auto& e : tree) sum += e.key;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ObjListIterate);

}  // namespace

BENCHMARK_MAIN();
