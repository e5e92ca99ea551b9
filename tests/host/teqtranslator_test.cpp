// XLTEQ::Translator: the dispatch of requests by body type in both phases, the VSIN reply it
// builds, the change-password reply, the NUV status of a response status, and bad requests.
#include "bytebodies.h"
#include "controlbodies.h"
#include "teqrequests.h"
#include "teqtranslator.h"
#include "timebodies.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Records which operation each request reached; program requests are done at once and
// answered with their own body at ResponseOkay.
class RecordingTranslator : public XLTEQ::Translator {
public:
    void AddProgramRequest(XLTEQ::TEQRequest* request, XL::Transaction&, IRefPtr<XL::Transaction>&) override
    {
        added += "program ";
        MarkRequestDone(request);
    }
    void AddTimeRequest(XLTEQ::TEQRequest* request, XL::Transaction& outer, IRefPtr<XL::Transaction>& sub) override
    {
        added += "time ";
        Translator::AddTimeRequest(request, outer, sub);
    }
    void AddChangePasswordRequest(XLTEQ::TEQRequest* request, XL::Transaction& outer,
                                  IRefPtr<XL::Transaction>& sub) override
    {
        added += "password ";
        Translator::AddChangePasswordRequest(request, outer, sub);
    }
    void FinishRequests(XL::Transaction& outer, IRefPtr<XL::Transaction>& sub) override
    {
        added += "finish ";
        Translator::FinishRequests(outer, sub);
    }
    IRefPtr<XL::Response>& GetProgramResponse(IRefPtr<XL::Response>& out, XLTEQ::TEQRequest* request) override
    {
        const TEQMessage& message = *request->Message();
        return MakeReply(out, message.Header(), *message.Body(), XL::ResponseOkay);
    }
    void ProcessResult(XL::Request*, XL::Response*) override {}

    std::string added;
};

std::string ThrownText(const std::function<void()>& run)
{
    try {
        run();
    } catch (const ZMXmsg& error) {
        return error.what();
    }
    return "nothing thrown";
}

const TEQMessage& ReplyOf(const IRefPtr<XL::Response>& response)
{
    auto* teq = dynamic_cast<XLTEQ::TEQResponse*>(response.get());
    if (!teq || !teq->Message()) throw ZMXmsg("no TEQ response");
    return *teq->Message();
}

std::unique_ptr<NodeMessage> PollOfType(uint8_t type)
{
    auto poll = std::make_unique<PollNUV_Message>();
    poll->SetType(type);
    return poll;
}

struct DispatchCase {
    const char* name;
    std::function<std::unique_ptr<NodeMessage>()> body;
    const char* added;    // the operations the translation reached
    const char* response; // "own" (answered with its own body), "reply body type N" or a refusal
    XL::ResponseStatus status;
};

const DispatchCase kDispatch[] = {
    {"Program", [] { return ProgramBody(0x0005, EncodeProgram({})); }, "program finish ", "own",
     XL::ResponseOkay},
    {"UseChannel", [] { return std::make_unique<XLUseChannelMessage>(); }, "program finish ", "own",
     XL::ResponseOkay},
    {"PollOfType0", [] { return PollOfType(0); }, "program finish ", "own", XL::ResponseOkay},
    {"Time", [] { return std::make_unique<TimeMessageIncluded>(); }, "time finish ", "Response not applicable",
     XL::ResponseOkay},
    {"TimeFull", [] { return std::make_unique<TimeMessageIncludedFull>(5, 6); }, "time finish ",
     "Response not applicable", XL::ResponseOkay},
    {"PollOfType17", [] { return PollOfType(17); }, "time finish ", "Response not applicable", XL::ResponseOkay},
    {"ChangePassword", [] { return std::make_unique<ChangePasswordMessage>(); }, "password finish ",
     "reply body type 31", XL::ResponseBadPacket},
    {"Buffer", [] { return std::make_unique<BufferIncluded>(); }, "finish ", "own", XL::ResponseBadPacket},
    {"ClearNuvMessages", [] { return std::make_unique<ClearNUV_Messages>(); }, "finish ", "own",
     XL::ResponseBadPacket},
};

class TEQDispatch : public ::testing::TestWithParam<DispatchCase> {};

} // namespace

TEST_P(TEQDispatch, EachBodyTypeReachesItsOwnOperations)
{
    const DispatchCase& c = GetParam();
    IRefPtr<XL::Transaction> outer(new XL::Transaction);
    IRefPtr<XLTEQ::TEQRequest> request = TEQRequestWith(c.body());
    outer->AddRequest(request);
    IRefPtr<RecordingTranslator> translator(new RecordingTranslator);

    translator->BeginTranslation(*outer);
    translator->TranslateRequests(*outer);
    EXPECT_EQ(translator->added, c.added);
    EXPECT_TRUE(translator->IsRequestDone(request.get()));

    IRefPtr<XL::Response> response;
    const std::string refusal = ThrownText([&] { translator->GetResponse(response, request.get()); });
    if (refusal != "nothing thrown") {
        EXPECT_EQ(refusal, c.response);
        return;
    }
    const TEQMessage& reply = ReplyOf(response);
    EXPECT_EQ(response->GetStatus(), c.status);
    if (std::string(c.response) == "own")
        EXPECT_EQ(reply.Body()->GetType(), request->Message()->Body()->GetType());
    else
        EXPECT_EQ("reply body type " + std::to_string(reply.Body()->GetType()), c.response);
}

INSTANTIATE_TEST_SUITE_P(Bodies, TEQDispatch, ::testing::ValuesIn(kDispatch),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TEQTranslatorTest, MakeReplySwapsAddressesClearsTheRequestBitAndSetsNakable)
{
    struct Case {
        uint8_t flags;
        uint8_t replyFlags;
    };
    for (const Case c : {Case{0x01, 0x20}, Case{0x11, 0x30}, Case{0xC9, 0xE8}, Case{0x20, 0x20}}) {
        IRefPtr<XLTEQ::TEQRequest> request = TEQRequestWith(std::make_unique<BufferIncluded>(), c.flags);
        IRefPtr<RecordingTranslator> translator(new RecordingTranslator);
        IRefPtr<XL::Response> response;
        translator->MakeReply(response, request->Message()->Header(), *request->Message()->Body(),
                              XL::ResponseTimeout);
        const TEQMessage& reply = ReplyOf(response);
        EXPECT_EQ(reply.Header().Flags(), c.replyFlags) << int{c.flags};
        EXPECT_EQ(reply.Header().Source().Value(), 3u);
        EXPECT_EQ(reply.Header().Destination().Value(), 2u);
        EXPECT_EQ(reply.Header().SessionId(), 0x04030201u);
        EXPECT_EQ(response->GetStatus(), XL::ResponseTimeout);
        EXPECT_NE(reply.Body(), request->Message()->Body()); // a clone, not the request's body
    }
}

TEST(TEQTranslatorTest, ChangePasswordReplyKeepsTheHeaderPasswordAndReportsNoChange)
{
    auto body = std::make_unique<ChangePasswordMessage>();
    const uint8_t secret[] = {0xAB, 0xCD};
    body->SetFlags(0x03);
    body->SetPassword(VSIN_Password(secret, 2));
    IRefPtr<XLTEQ::TEQRequest> request = TEQRequestWith(std::move(body));
    request->Message()->Header().SetPassword(VSIN_Password(secret, 2));
    IRefPtr<RecordingTranslator> translator(new RecordingTranslator);
    IRefPtr<XL::Response> response;
    translator->GetResponse(response, request.get());

    const TEQMessage& reply = ReplyOf(response);
    auto* answer = dynamic_cast<ChangePasswordMessage*>(reply.Body());
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->Flags(), 0);
    EXPECT_EQ(answer->Password().Count(), 0u);
    EXPECT_EQ(reply.Header().Flags(), 0x22); // password bit kept, request bit cleared, nakable
    EXPECT_EQ(reply.Header().Password().Count(), 2u);
    EXPECT_EQ(response->GetStatus(), XL::ResponseBadPacket);
}

TEST(TEQTranslatorTest, SetNUVStatusMapsEveryResponseStatus)
{
    const std::pair<XL::ResponseStatus, uint8_t> cases[] = {
        {XL::ResponseOkay, kNuvGood},
        {XL::ResponseTimeout, kNuvTimeout},
        {XL::ResponseBadPacket, kNuvBadProgram},
        {XL::ResponseSiteNotConnected, kNuvSiteNotConnected},
        {XL::ResponseSiteNotResponding, kNuvSiteNotResponding},
        {XL::ResponseNone, kNuvBadProgram},
    };
    for (const auto& [status, nuvStatus] : cases) {
        NUV_MessageIncluded body{NUV_Message()};
        body.SetStatus(0x7F);
        XLTEQ::SetNUVStatus(status, body);
        EXPECT_EQ(body.GetStatus(), nuvStatus) << status;
    }
}

TEST(TEQTranslatorTest, ARequestThatIsNoTEQRequestOrHasNoBodyIsBogus)
{
    IRefPtr<XL::Request> plain(new XL::Request);
    IRefPtr<XLTEQ::TEQRequest> bodiless = TEQRequestWith(nullptr);
    IRefPtr<XLTEQ::TEQRequest> messageless(new XLTEQ::TEQRequest(nullptr));
    for (XL::Request* request : {plain.get(), static_cast<XL::Request*>(bodiless.get()),
                                 static_cast<XL::Request*>(messageless.get())}) {
        IRefPtr<XL::Transaction> outer(new XL::Transaction);
        IRefPtr<RecordingTranslator> translator(new RecordingTranslator);
        IRefPtr<XL::Transaction> sub;
        EXPECT_EQ(ThrownText([&] { translator->AddRequestToTransaction(request, *outer, sub); }), "Bogus request");
        IRefPtr<XL::Response> response;
        EXPECT_EQ(ThrownText([&] { translator->GetResponse(response, request); }), "Bogus request");
    }
}

TEST(TEQTranslatorTest, ProgramResponsesAreNotSupportedByTheBaseLayer)
{
    struct BareTranslator : XLTEQ::Translator {
        void ProcessResult(XL::Request*, XL::Response*) override {}
    };
    IRefPtr<BareTranslator> translator(new BareTranslator);
    IRefPtr<XLTEQ::TEQRequest> request = TEQRequestWith(ProgramBody(0x0005, EncodeProgram({})));
    IRefPtr<XL::Response> response;
    EXPECT_EQ(ThrownText([&] { translator->GetResponse(response, request.get()); }), "Not supported");
    EXPECT_FALSE(translator->GetTrace().enabled);
    EXPECT_EQ(&translator->GetTrace(), &translator->GetTrace());
}
