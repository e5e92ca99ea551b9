// The transaction's request and response slots, the getters that walk the parent chain and
// the engine factory seam.
#include "enginefactory.h"
#include "transaction.h"
#include "translatortable.h"
#include "vsintransaction.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string ThrownText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ZMXmsg& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

// A host request's transaction: it knows its device and translator itself.
class RootTransaction : public XLTEQ::VSINTransaction {
public:
    int32_t GetDeviceID() override { return 42; }
    void GetDeviceType(ZMString& out) override { out = "Meter"; }
    int32_t GetTranslatorID() override { return 7; }
    void GetTranslatorName(ZMString& out) override { out = "Seven"; }
};

struct CountedRequest : XL::Request {};

} // namespace

TEST(TransactionTest, NullRequestAddsNeitherRequestNorSlot)
{
    IRefPtr<XL::Transaction> transaction(new XL::Transaction);
    transaction->AddRequest(nullptr);
    EXPECT_EQ(transaction->RequestCount(), 0u);
    EXPECT_EQ(ThrownText([&] { transaction->SetResponse(0, new XL::Response); }),
              "Response index out of range");
}

TEST(TransactionTest, SetResponseRefusesIndicesOutsideTheSlots)
{
    IRefPtr<XL::Transaction> transaction(new XL::Transaction);
    transaction->AddRequest(new CountedRequest);
    transaction->AddRequest(new CountedRequest);
    for (int32_t index : {2, 3, -1})
        EXPECT_EQ(ThrownText([&] { transaction->SetResponse(index, new XL::Response); }),
                  "Response index out of range")
            << index;
    EXPECT_EQ(transaction->GetResponse(0), nullptr);
    EXPECT_EQ(transaction->GetResponse(2), nullptr); // past the end reads as empty
}

TEST(TransactionTest, SetResponseReplacesAndReleasesTheOldResponse)
{
    IRefPtr<XL::Transaction> transaction(new XL::Transaction);
    IRefPtr<XL::Request> request(new CountedRequest);
    transaction->AddRequest(request);
    EXPECT_EQ(request->RefCount(), 2);

    IRefPtr<XL::Response> first(new XL::Response);
    EXPECT_EQ(first->GetStatus(), XL::ResponseBadPacket);
    transaction->SetResponse(0, first);
    EXPECT_EQ(transaction->GetResponse(0), first.get());
    EXPECT_EQ(first->RefCount(), 2);

    IRefPtr<XL::Response> second(new XL::Response);
    transaction->SetResponse(0, second);
    EXPECT_EQ(first->RefCount(), 1);
    EXPECT_EQ(transaction->GetResponse(0), second.get());

    transaction->SetResponse(0, nullptr);
    EXPECT_EQ(second->RefCount(), 1);
    EXPECT_EQ(transaction->GetResponse(0), nullptr);

    transaction->SetResponse(0, second);
    transaction = nullptr; // the transaction's references go with it
    EXPECT_EQ(request->RefCount(), 1);
    EXPECT_EQ(second->RefCount(), 1);
}

TEST(TransactionTest, GettersWithoutInformationAnywhereInTheChainThrowTheirTexts)
{
    IRefPtr<XL::Transaction> root(new XL::Transaction);
    IRefPtr<XL::Transaction> child(new XL::Transaction(root));
    IRefPtr<XL::Transaction> grandchild(new XL::Transaction(child));
    ZMString text;
    for (XL::Transaction* t : {root.get(), grandchild.get()}) {
        EXPECT_EQ(ThrownText([&] { t->GetDeviceID(); }), "Device ID unavailable");
        EXPECT_EQ(ThrownText([&] { t->GetDeviceType(text); }), "Device Type unavailable");
        EXPECT_EQ(ThrownText([&] { t->GetTranslatorID(); }), "TranslatorID unavailable");
        EXPECT_EQ(ThrownText([&] { t->GetTranslatorName(text); }), "TranslatorName unavailable");
        EXPECT_EQ(ThrownText([&] { t->GetProtocolID(); }), "TranslatorID unavailable");
    }
    EXPECT_EQ(&grandchild->GetOrigin(), root.get());
    EXPECT_EQ(&root->GetOrigin(), root.get());
}

TEST(TransactionTest, SubTransactionsAnswerWithTheirRootsInformation)
{
    TranslatorTable::ResetForTesting();
    TranslatorTable::SetRowsSource([] {
        return TranslatorTable::Rows{{7, {"Seven", 0x1234}}};
    });
    IRefPtr<XL::Transaction> root(new RootTransaction);
    IRefPtr<XL::Transaction> grandchild(new XL::Transaction(new XL::Transaction(root)));
    EXPECT_EQ(grandchild->GetDeviceID(), 42);
    EXPECT_EQ(grandchild->GetTranslatorID(), 7);
    ZMString text;
    grandchild->GetDeviceType(text);
    EXPECT_EQ(text, "Meter");
    grandchild->GetTranslatorName(text);
    EXPECT_EQ(text, "Seven");
    EXPECT_EQ(grandchild->GetProtocolID(), 0x1234);
    EXPECT_EQ(&grandchild->GetOrigin(), root.get());

    // A translator ID without a row has protocol 0.
    TranslatorTable::ResetForTesting();
    EXPECT_EQ(grandchild->GetProtocolID(), 0);
}

namespace {

struct NamedEngine : XL::Engine {
    bool ProcessTransaction(XL::Transaction&) override { return true; }
};

XL::Transaction* gFactoryArgument = nullptr;

void RecordingFactory(XL::Transaction& transaction, IRefPtr<XL::Engine>& engine)
{
    gFactoryArgument = &transaction;
    engine = new NamedEngine;
}

} // namespace

TEST(TransactionTest, GetEngineRunsTheInstalledFactoryAndRefusesWithoutOne)
{
    const XL::EngineFactory previous = XL::SetEngineFactory(nullptr);
    IRefPtr<XL::Transaction> transaction(new XL::Transaction);
    EXPECT_EQ(ThrownText([&] { transaction->GetEngine(); }), "Unsupported transaction");

    XL::SetEngineFactory(&RecordingFactory);
    IRefPtr<XL::Engine> engine = transaction->GetEngine();
    EXPECT_NE(dynamic_cast<NamedEngine*>(engine.get()), nullptr);
    EXPECT_EQ(gFactoryArgument, transaction.get());
    XL::SetEngineFactory(previous);
}
