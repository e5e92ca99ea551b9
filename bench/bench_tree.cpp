// The method invoker answering statements from one shared translation tree (the KV6240
// fixture tree): a 50-statement program of values, texts, lists, security tables and error
// results per iteration, each result built in the program's blob, on 1 and on 8 threads over
// the same tree. The tree's lock is only ever taken shared: InvokerProgram takes it once per
// statement (the first hold of a thread writes the lock's state word, which every thread
// shares), HeldTreeProgram once per program as the tree translator does, so that each
// statement's hold is a nested one that stays in the thread's own table. Time is per
// iteration of one thread: with perfect scaling the 8-thread time equals the 1-thread time.
#include "memoryblob.h"
#include "numerictypes.h"
#include "objlist.h"
#include "teqmethodinvoker.h"
#include "translationtree.h"
#include "translationtreereader.h"
#include "treefile.h"
#include "voidtype.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

struct Statement {
    uint32_t handle;
    uint32_t method;
    bool unsignedArgument;
};

// Ten statements of every kind, five times over.
const Statement kStatements[] = {
    {0x3001, 21, false},  {0x3001, 3, false},   {0x4001, 130, false}, {0x4005, 540, false},
    {0x4006, 520, false}, {0x4022, 32, false},  {0x7001, 1000, false}, {0x6001, 129, true},
    {0x6001, 9999, false}, {0x1A2B, 1, false},
};
constexpr int kProgramStatements = 50;

const IRefPtr<TranslationTree>& SharedTree()
{
    static const IRefPtr<TranslationTree> tree(new TranslationTree(
        RefPtr<ObjList>(LoadTreeFile(ZMString((std::string(ZMT_FIXTURES) + "/kv6240_tree.dat").c_str())).release())));
    return tree;
}

void RunProgram(benchmark::State& state, bool holdTree)
{
    // The module runs with the blob check off (its attach clears it).
    BlobCheckEnabled = false;
    const IRefPtr<TranslationTree>& tree = SharedTree();
    if (!tree || tree->GetCount() == 0) {
        state.SkipWithError("no fixture tree");
        return;
    }
    XLTEQ::TEQMethodInvoker invoker;
    for (auto _ : state) {
        RegisteredMemoryBlob blob(4096);
        std::optional<TranslationTreeReader> held;
        if (holdTree) held.emplace(tree);
        for (int i = 0; i < kProgramStatements; ++i) {
            const Statement& s = kStatements[i % std::size(kStatements)];
            NUVType* argument = s.unsignedArgument ? static_cast<NUVType*>(new (&blob) UnsignedType(&blob, 22))
                                                   : static_cast<NUVType*>(new (&blob) VoidType(&blob));
            benchmark::DoNotOptimize(invoker.InvokeMethod(s.handle, tree, s.method, argument));
        }
    }
    state.SetItemsProcessed(state.iterations() * kProgramStatements);
}

void InvokerProgram(benchmark::State& state) { RunProgram(state, false); }
void HeldTreeProgram(benchmark::State& state) { RunProgram(state, true); }

} // namespace

BENCHMARK(InvokerProgram)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(HeldTreeProgram)->Threads(1)->Threads(8)->UseRealTime();

BENCHMARK_MAIN();
