// Requests on many threads through ProcessRequest: eight threads answer programs from one
// shared tree through the meter translator's factory while another thread installs the factory
// again and again; every reply is the one a single request gets.
#include "createengine.h"
#include "modulestate.h"
#include "objlist.h"
#include "processrequest.h"
#include "programrequests.h"
#include "scriptedhost.h"
#include "scriptednetworkmodel.h"
#include "translatortable.h"
#include "treefile.h"
#include "treeonlytranslator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

// Gives an empty vector when the result is not 1 or the length is not positive, so a failed
// request can never equal the non-empty expected reply. The length goes in as the buffer's
// capacity, 8192, and comes back as the reply's size.
std::vector<uint8_t> Answer(const std::vector<uint8_t>& request, const ScriptedHost& host)
{
    std::vector<uint8_t> reply(8192);
    int32_t length = static_cast<int32_t>(reply.size());
    if (ProcessRequest(host.Context(), reinterpret_cast<const char*>(request.data()),
                       static_cast<int32_t>(request.size()), reinterpret_cast<char*>(reply.data()), &length,
                       &ScriptedHost::Callback) != 1 ||
        length <= 0)
        return {};
    reply.resize(static_cast<size_t>(length));
    return reply;
}

} // namespace

TEST(ProcessRaceTest, EightThreadsAnswerFromOneTreeWhileTheFactoryIsInstalledAgain)
{
    constexpr int kThreads = 8;
    constexpr int kRequests = 100;
    SetModuleName("TESTMODULE.SO");
    TranslatorTable::ResetForTesting();
    TranslatorTable::SetRowsSource([] { return TranslatorTable::Rows{{9, {"KV6240", 3}}}; });
    InstallScriptedNetworkModel(21, "Race meter");
    std::unique_ptr<ObjList> objects = LoadTreeFile(ZMString((std::string(ZMT_FIXTURES) + "/kv6240_tree.dat").c_str()));
    ASSERT_TRUE(objects);
    const IRefPtr<TranslationTree> tree(new TranslationTree(RefPtr<ObjList>(objects.release())));
    InstallTreeOnlyEngine(tree, 21);

    const std::vector<uint8_t> request = ProgramRequest(
        kNuvRequest | kNuvExecute,
        EncodeProgram({{0x3001, 21}, {0x3001, 3}, {0x4001, 130}, {0x4005, 540}, {0x4006, 520}, {0x4022, 32},
                       {0x7001, 1000}, {0x6001, 129, 22}, {0x6001, 9999}, {0x1A2B, 1}}));
    ScriptedHost host;
    // One host serves all the threads, so its recording is switched off before any of them starts.
    host.record = false;
    // The reference reply is made on this thread alone, before any race; the check below keeps a
    // failed request from becoming the reference.
    const std::vector<uint8_t> expected = Answer(request, host);
    ASSERT_FALSE(expected.empty());

    // Counts the eight workers and this thread, so the installs begin together with the requests.
    std::latch start(kThreads + 1);
    std::atomic<int> running{kThreads};
    // Each worker counts in its own element, and the elements are read only after the joins, so
    // plain ints are enough.
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < kRequests; ++i)
                if (Answer(request, host) != expected) ++mismatches[static_cast<size_t>(t)];
            running.fetch_sub(1);
        });
    }
    start.arrive_and_wait();
    // Installs go on until the last worker has counted itself out, and reach at least ten even if
    // the workers finish first.
    for (int installs = 0; running.load() > 0 || installs < 10; ++installs) InstallTreeOnlyEngine(tree, 21);
    for (std::thread& thread : threads) thread.join();

    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[static_cast<size_t>(t)], 0) << t;
    // A hold that some request did not give back would still be counted here.
    EXPECT_EQ(tree->Lock().Snapshot().threadsInLock, 0u);
    // The factory, the table and the environment are process-wide, so they are reset for the tests
    // that follow.
    SetMeterTranslatorFactory({});
    TranslatorTable::ResetForTesting();
    SetNOMEnvironment({});
}
