// One shared tree read by eight threads running statements through the method invoker while
// another thread iterates it: every statement gives the result it gives on one thread, and
// every walk sees the whole tree (labelled for the thread-sanitizer run).
#include "../treefixture.h"

#include "memoryblob.h"
#include "numerictypes.h"
#include "nuvwriter.h"
#include "teqmethodinvoker.h"
#include "translationtreeiterator.h"
#include "voidtype.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace {

using namespace treefixture;

// One call on the tree: the object's handle, the method's number, and whether the argument is an
// UnsignedType of 22 instead of a VoidType.
struct Statement {
    uint32_t handle;
    uint32_t method;
    bool unsignedArgument;
};

// Values, texts, lists, error results and security tables, from every slot.
const Statement kStatements[] = {
    {0x3001, 21, false}, {0x3001, 3, false},   {0x4001, 130, false}, {0x4005, 540, false},
    {0x4006, 520, false}, {0x4022, 32, false}, {0x4012, 627, false}, {0x7001, 1000, false},
    {0x7001, 1002, false}, {0x6001, 130, false}, {0x6001, 9999, false}, {0x1A2B, 1, false},
    {kBareBool, 129, true}, {kLinkedModule, 1000, false}, {0x4019, 607, false},
};

// Builds the argument by placement new in a blob local to the call and encodes the result before
// that blob goes away. Results are compared as encoded bytes, so no object has to outlive its
// call. With an invoker per thread, the callers share only the tree.
std::vector<uint8_t> RunStatement(XLTEQ::TEQMethodInvoker& invoker, const IRefPtr<TranslationTree>& tree, const Statement& s)
{
    RegisteredMemoryBlob blob(1024);
    NUVType* argument = s.unsignedArgument ? static_cast<NUVType*>(new (&blob) UnsignedType(&blob, 22))
                                           : static_cast<NUVType*>(new (&blob) VoidType(&blob));
    NuvWriter writer;
    invoker.InvokeMethod(s.handle, tree, s.method, argument)->Encode(writer);
    return writer.Bytes();
}

TEST(TreeReaders, StatementsOnEightThreadsWhileAnotherIterates)
{
    const IRefPtr<TranslationTree> tree = LoadTranslationTree(Form::TreeText);
    ASSERT_TRUE(tree);
    XLTEQ::TEQMethodInvoker invoker;
    // The single-threaded results, in the order of kStatements, are complete before any thread
    // starts and are only read afterwards.
    std::vector<std::vector<uint8_t>> expected;
    for (const Statement& s : kStatements) expected.push_back(RunStatement(invoker, tree, s));
    const int32_t objects = tree->GetCount();

    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    std::latch start(kThreads + 1);
    std::atomic<bool> running{true};
    std::atomic<int> mismatches{0};
    std::atomic<int> badWalks{0};
    std::atomic<int> walks{0};

    std::thread walker([&] {
        start.arrive_and_wait();
        // At least a few walks, and on until every statement thread is done.
        for (int n = 0; n < 5 || running.load(); ++n) {
            TranslationTreeIterator it(tree);
            int32_t seen = 0;
            while (it.Next()) {
                TEQObj* object = nullptr;
                // An object counts only if looking up its handle gives the same pointer, so a walk
                // that ends early or yields a wrong handle comes out below the object count.
                if (it.Object() && tree->Lookup(it.Handle(), object) && object == it.Object()) ++seen;
            }
            if (seen != objects) ++badWalks;
            ++walks;
        }
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread has its own invoker; the one above served only the reference results.
            XLTEQ::TEQMethodInvoker own;
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                // The thread number shifts the starting point, so in any one round the eight
                // threads are on different statements. With 15 statements, thread 3 in round 14
                // takes index 17 % 15 = 2.
                const size_t i = static_cast<size_t>(round + t) % std::size(kStatements);
                if (RunStatement(own, tree, kStatements[i]) != expected[i]) ++mismatches;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    // Cleared only after the statement threads are joined, so walks overlap all of their work. The
    // walker loops until it sees this, so it must be joined after the store, not before.
    running = false;
    walker.join();

    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(badWalks.load(), 0);
    EXPECT_GE(walks.load(), 5);
    const ReaderWriterLock::State state = tree->Lock().Snapshot();
    // The lock's own counters are read once all threads have ended, so a count left here is a hold
    // that was never released.
    EXPECT_EQ(state.threadsInLock, 0u) << "every hold was given back";
    EXPECT_EQ(state.writerThreads, 0) << "nothing took the tree exclusively";
}

} // namespace
