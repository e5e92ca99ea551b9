// The translator's passes: which requests are offered, when a pass ends, how results flow back
// and how responses reach the outer transaction.
#include "enginefactory.h"
#include "transaction.h"
#include "translator.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct NumberedRequest : XL::Request {
    explicit NumberedRequest(int n) : number(n) {}
    int number;
};

// Answers every request of a sub-transaction except those numbered 2 (left empty).
struct AnsweringEngine : XL::Engine {
    bool ProcessTransaction(XL::Transaction& sub) override
    {
        for (size_t i = 0; i < sub.RequestCount(); ++i) {
            if (static_cast<NumberedRequest*>(sub.GetRequest(i))->number == 2) continue;
            IRefPtr<XL::Response> response(new XL::Response);
            response->SetStatus(XL::ResponseOkay);
            sub.SetResponse(static_cast<int32_t>(i), response);
        }
        return true;
    }
};

void AnsweringFactory(XL::Transaction&, IRefPtr<XL::Engine>& engine)
{
    engine = new AnsweringEngine;
}

// Puts up to `perSub` requests into each sub-transaction and finishes on the null request.
class BatchingTranslator : public XL::Translator {
public:
    explicit BatchingTranslator(size_t perSub) : mPerSub(perSub) {}

    void AddRequestToTransaction(XL::Request* request, XL::Transaction& outer,
                                 IRefPtr<XL::Transaction>& sub) override
    {
        offered.push_back(request ? static_cast<NumberedRequest*>(request)->number : -1);
        if (!request) {
            MarkRequestDone(nullptr);
            return;
        }
        if (!sub) sub = new XL::Transaction(IRefPtr<XL::Transaction>(&outer));
        sub->AddRequest(IRefPtr<XL::Request>(request));
        MarkRequestDone(request);
        if (sub->RequestCount() == mPerSub) sub->SetComplete(true);
    }
    void ProcessResult(XL::Request* request, XL::Response* response) override
    {
        results[static_cast<NumberedRequest*>(request)->number] = response;
    }
    IRefPtr<XL::Response>& GetResponse(IRefPtr<XL::Response>& out, XL::Request* request) override
    {
        out = results[static_cast<NumberedRequest*>(request)->number];
        return out;
    }
    void OnDelivered(XL::Transaction&) override { ++runs; }

    std::vector<int> offered;
    std::map<int, IRefPtr<XL::Response>> results;
    int runs = 0;

private:
    size_t mPerSub;
};

class TranslatorTest : public ::testing::Test {
protected:
    void SetUp() override { mPrevious = XL::SetEngineFactory(&AnsweringFactory); }
    void TearDown() override { XL::SetEngineFactory(mPrevious); }

private:
    XL::EngineFactory mPrevious = nullptr;
};

} // namespace

TEST_F(TranslatorTest, ATransactionWithoutRequestsIsOfferedOnlyTheNullRequestOnce)
{
    IRefPtr<XL::Transaction> outer(new XL::Transaction);
    IRefPtr<BatchingTranslator> translator(new BatchingTranslator(2));
    EXPECT_TRUE(translator->ProcessTransaction(*outer));
    EXPECT_EQ(translator->offered, std::vector<int>{-1});
    EXPECT_TRUE(translator->results.empty());
    EXPECT_EQ(translator->runs, 1);
}

TEST_F(TranslatorTest, ACompleteSubTransactionEndsThePassAndUndoneRequestsComeBack)
{
    IRefPtr<XL::Transaction> outer(new XL::Transaction);
    for (int n = 0; n < 3; ++n) outer->AddRequest(new NumberedRequest(n));
    IRefPtr<BatchingTranslator> translator(new BatchingTranslator(2));
    EXPECT_TRUE(translator->ProcessTransaction(*outer));

    // Pass 1 stops after two requests; pass 2 offers the third and the null request; pass 3
    // finds everything done and builds nothing.
    EXPECT_EQ(translator->offered, (std::vector<int>{0, 1, 2, -1}));
    ASSERT_EQ(translator->results.size(), 3u);
    EXPECT_NE(translator->results[0], nullptr);
    EXPECT_NE(translator->results[1], nullptr);
    EXPECT_EQ(translator->results[2], nullptr); // an empty slot reaches ProcessResult as null

    // Responses go to the outer slots of their requests; a null response stores nothing.
    EXPECT_EQ(outer->GetResponse(0), translator->results[0].get());
    EXPECT_EQ(outer->GetResponse(1), translator->results[1].get());
    EXPECT_EQ(outer->GetResponse(2), nullptr);

    // A second run starts with an empty done set.
    translator->offered.clear();
    EXPECT_TRUE(translator->ProcessTransaction(*outer));
    EXPECT_EQ(translator->offered, (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(translator->runs, 2);
}

TEST_F(TranslatorTest, ATranslatorThatNeverFinishesIsStoppedByThePassCap)
{
    // Puts every request into a sub-transaction but never marks anything done.
    struct EndlessTranslator : BatchingTranslator {
        EndlessTranslator() : BatchingTranslator(1) {}
        void AddRequestToTransaction(XL::Request* request, XL::Transaction& outer,
                                     IRefPtr<XL::Transaction>& sub) override
        {
            ++offers;
            if (!request) return;
            if (!sub) sub = new XL::Transaction(IRefPtr<XL::Transaction>(&outer));
            sub->AddRequest(IRefPtr<XL::Request>(request));
        }
        void ProcessResult(XL::Request*, XL::Response*) override { ++processed; }
        int offers = 0;
        int processed = 0;
    };
    IRefPtr<XL::Transaction> outer(new XL::Transaction);
    outer->AddRequest(new NumberedRequest(0));
    IRefPtr<EndlessTranslator> translator(new EndlessTranslator);
    XL::Translator::SetMaxPasses(3);
    std::string refusal;
    try {
        translator->ProcessTransaction(*outer);
    } catch (const ZMXmsg& error) {
        refusal = error.what();
    }
    XL::Translator::SetMaxPasses(XL::Translator::kDefaultMaxPasses);
    EXPECT_EQ(refusal, "Translation did not finish within 3 passes");
    // Three passes ran, and the fourth sub-transaction was built but not processed.
    EXPECT_EQ(translator->offers, 8);
    EXPECT_EQ(translator->processed, 3);
    EXPECT_EQ(translator->runs, 0);
}
