// XLTEQ::TEQProgramTranslator: the outcome table of execute requests, the statement-level
// errors, translation over several passes, the failure status, the pass caps, the echo, the
// other actions and the bodies it refuses.
#include "teqprogramfixture.h"

#include "bytereader.h"
#include "bytewriter.h"
#include "timebodies.h"

namespace {

// The wire form of an UnsignedType: a value list, not a program.
std::vector<uint8_t> EncodeValue(uint32_t number)
{
    RegisteredMemoryBlob blob(4096);
    NuvWriter writer;
    NUVType::write(*new (&blob) UnsignedType(&blob, number), writer);
    return writer.Bytes();
}

struct OutcomeCase {
    const char* name;
    std::vector<StatementSpec> program;
    std::map<uint32_t, Behaviour> behaviours;
    XL::ResponseStatus engineStatus;
    uint16_t actions;
    ProgramOutcome expected;
};

const OutcomeCase kOutcomes[] = {
    {"ResultsWritten", {{1, 21}, {2, 3, 7}}, {{1, {1}}, {2, {2}}}, XL::ResponseOkay, 0x0005,
     {0x0004, kNuvGood, XL::ResponseOkay, {"31u", "23u"}, {}}},
    {"CreateExecuteDestroyKeepsItsBits", {{4, 1}}, {}, XL::ResponseOkay, 0x000F,
     {0x000E, kNuvGood, XL::ResponseOkay, {"41u"}, {}}},
    {"StatementErrorsBecomeErrorResults",
     {{1, 21}, {2, 22, 7}, {3, 21}, {4, 21, 9}, {5, 21}, {6, 21}},
     {{2, {0, ResultKind::ExceptType}},
      {3, {0, ResultKind::Mapped}},
      {4, {0, ResultKind::MappedNoText}},
      {5, {0, ResultKind::Null}}},
     XL::ResponseOkay,
     0x0005,
     {0x0004,
      kNuvGood,
      XL::ResponseOkay,
      {"31u", "ExceptionType { 6u 7u \"\" }",
       "ExceptionType { 3u void \"Bad register reference (not available)\" }", "ExceptionType { 5u 9u \"\" }",
       "ExceptionType { 3u void \"Unknown error\" }", "81u"},
      {}}},
    {"DeviceTimeout", {{1, 21}, {2, 21}}, {{1, {1}}, {2, {1}}}, XL::ResponseTimeout, 0x0005,
     {0x0000, kNuvTimeout, XL::ResponseTimeout, {}, {}}},
    {"SiteNotResponding", {{1, 21}}, {{1, {1}}}, XL::ResponseSiteNotResponding, 0x000F,
     {0x000A, kNuvSiteNotResponding, XL::ResponseSiteNotResponding, {}, {}}},
    {"SiteNotConnected", {{1, 21}}, {{1, {1}}}, XL::ResponseSiteNotConnected, 0x0005,
     {0x0000, kNuvSiteNotConnected, XL::ResponseSiteNotConnected, {}, {}}},
    {"BadPacketFromTheDevice", {{1, 21}}, {{1, {1}}}, XL::ResponseBadPacket, 0x0005,
     {0x0000, kNuvBadProgram, XL::ResponseBadPacket, {}, {}}},
    {"EmptyProgram", {}, {}, XL::ResponseOkay, 0x0005, {0x0000, kNuvBadProgram, XL::ResponseBadPacket, {}, {}}},
    {"ForeignExceptionWhileExecuting", {{1, 21}, {2, 21}}, {{2, {0, ResultKind::Foreign}}}, XL::ResponseOkay,
     0x0005, {0x0000, kNuvBadProgram, XL::ResponseBadPacket, {}, {}}},
    {"CreateWithoutExecute", {{1, 21}}, {{1, {1}}}, XL::ResponseOkay, 0x0003,
     {0x0000, kNuvGood, XL::ResponseOkay, {}, {}}},
    {"DestroyAlone", {{1, 21}}, {}, XL::ResponseOkay, 0x0009, {0x0000, kNuvGood, XL::ResponseOkay, {}, {}}},
};

void PrintTo(const OutcomeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramOutcomes : public ProgramTranslatorTest, public ::testing::WithParamInterface<OutcomeCase> {};

} // namespace

TEST_P(ProgramOutcomes, ReplyCarriesTheOutcomeOfTheRequest)
{
    const OutcomeCase& c = GetParam();
    translator->behaviours = c.behaviours;
    gEngineStatus = c.engineStatus;
    const IRefPtr<XLTEQ::TEQRequest> request = TEQRequestWith(ProgramBody(c.actions, EncodeProgram(c.program)));
    const XL::Response* response = Run(request);
    EXPECT_EQ(OutcomeOf(response), c.expected);

    // The reply keeps the request's pid, frequency and priority, and its header answers the
    // request's.
    auto* teq = static_cast<const XLTEQ::TEQResponse*>(response);
    const NUV_Message& nuv = *teq->Message()->Body()->GetNUV_Message();
    EXPECT_EQ(nuv.PID(), 7);
    EXPECT_EQ(nuv.Frequency(), 2);
    EXPECT_EQ(nuv.Priority(), 3);
    EXPECT_EQ(teq->Message()->Header().Flags(), 0x20);
    EXPECT_EQ(teq->Message()->Header().Source().Value(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Execute, ProgramOutcomes, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

// An argument in a structure of a key the reader does not know reads as the container of its
// values. An error result carries the argument as its one value; a container of several values
// cannot be that value, so the error goes with a void and the reply reads back.
TEST_F(ProgramTranslatorTest, AnErrorResultOfAnArgumentOfSeveralValuesCarriesAVoidAndReadsBack)
{
    const struct {
        const char* name;
        std::vector<uint8_t> argument;
        const char* result;
    } cases[] = {
        {"two values", {0x7F, 0x07, 0x61, 0x05, 0x61, 0x06, 0xF3}, "ExceptionType { 6u void \"\" }"},
        {"no value", {0x7F, 0x07, 0x7F, 0x07, 0xF3, 0xF3}, "ExceptionType { 6u void \"\" }"},
        {"one value", {0x7F, 0x07, 0x61, 0x05, 0xF3}, "ExceptionType { 6u 5u \"\" }"},
    };
    for (const auto& c : cases) {
        translator->behaviours = {{2, {0, ResultKind::ExceptType}}};
        // The argument 7u ("61 07") replaced by the structure.
        std::vector<uint8_t> program = EncodeProgram({{2, 22, 7}});
        ASSERT_GE(program.size(), 2u);
        ASSERT_EQ(program[program.size() - 2], 0x61);
        ASSERT_EQ(program.back(), 0x07);
        program.resize(program.size() - 2);
        program.insert(program.end(), c.argument.begin(), c.argument.end());
        const XL::Response* response = Run(TEQRequestWith(ProgramBody(0x0005, program)));
        EXPECT_EQ(OutcomeOf(response), (ProgramOutcome{0x0004, kNuvGood, XL::ResponseOkay, {c.result}, {}})) << c.name;
    }
}

TEST_F(ProgramTranslatorTest, StatementsSpreadOverPassesAreTranslatedOnceAndResultsComeBackAfterEachPass)
{
    translator->perSub = 2;
    translator->behaviours = {{1, {3}}, {2, {0}}, {3, {1}}};
    const IRefPtr<XLTEQ::TEQRequest> request =
        TEQRequestWith(ProgramBody(0x0005, EncodeProgram({{1, 21}, {2, 21}, {3, 21}})));
    const XL::Response* response = Run(request);

    // Pass 1 fills a sub-transaction with two of statement 1's three requests and ends; its
    // results come back before pass 2, which finishes statement 1, translates 2 and 3, and
    // offers the null request; pass 3 finds nothing to do.
    EXPECT_EQ(translator->events, (std::vector<std::string>{"target 1", "result 1", "result 1", "target 1",
                                                             "target 2", "target 3", "null", "result 1",
                                                             "result 3"}));
    EXPECT_EQ(translator->targetCalls, (std::map<uint32_t, int>{{1, 2}, {2, 1}, {3, 1}}));
    EXPECT_EQ(OutcomeOf(response).results, (std::vector<std::string>{"31u", "41u", "51u"}));
}

TEST_F(ProgramTranslatorTest, AFailedExchangeEndsTheTranslationAtTheNextPass)
{
    translator->perSub = 1;
    translator->behaviours = {{1, {1}}, {2, {1}}};
    gEngineStatus = XL::ResponseTimeout;
    const IRefPtr<XLTEQ::TEQRequest> request = TEQRequestWith(ProgramBody(0x0005, EncodeProgram({{1, 21}, {2, 21}})));
    const XL::Response* response = Run(request);
    // Statement 2 is never offered again and the null request is marked done without
    // FinishRequests.
    EXPECT_EQ(translator->events, (std::vector<std::string>{"target 1", "target 2", "result 1"}));
    EXPECT_EQ(OutcomeOf(response), (ProgramOutcome{0x0000, kNuvTimeout, XL::ResponseTimeout, {}, {}}));

    // The next run starts without the failure.
    gEngineStatus = XL::ResponseOkay;
    translator->behaviours = {};
    EXPECT_EQ(OutcomeOf(Run(request)).status, XL::ResponseOkay);
}

TEST_F(ProgramTranslatorTest, EndlessTranslationEndsTheRequestWithAClearError)
{
    struct Case {
        const char* name;
        Behaviour behaviour;
        size_t perSub;
        const char* refusal;
    };
    const Case cases[] = {
        // Every pass completes an empty sub-transaction: the statement never fits.
        {"NeverFits", {1}, 0, "Translation did not finish within 4 passes"},
        // Neither true nor a complete sub-transaction.
        {"NeverFinishes", {0, ResultKind::Value, true}, 8, "Statement translation did not complete"},
    };
    XL::Translator::SetMaxPasses(4);
    for (const Case& c : cases) {
        translator = new ScriptedProgramTranslator;
        translator->perSub = c.perSub;
        translator->behaviours = {{1, c.behaviour}};
        EXPECT_EQ(Refusal(TEQRequestWith(ProgramBody(0x0005, EncodeProgram({{1, 21}})))), c.refusal) << c.name;
    }
}

TEST_F(ProgramTranslatorTest, ErrorsWhileExecutingThatAreTheSystemsOwnEndTheRequest)
{
    struct Case {
        const char* name;
        ResultKind result;
        const char* refusal;
    };
    const Case cases[] = {
        {"Refused", ResultKind::Refused, "Register missing"},
        // 70000 bytes of error text do not fit the 65536-byte result buffer.
        {"ResultsOverflow", ResultKind::Huge, "Parse Error Caught parse error 6 during NUVType::write"},
    };
    for (const Case& c : cases) {
        translator = new ScriptedProgramTranslator;
        translator->behaviours = {{1, {0, c.result}}};
        EXPECT_EQ(Refusal(TEQRequestWith(ProgramBody(0x0005, EncodeProgram({{1, 21}})))), c.refusal) << c.name;
    }
}

TEST_F(ProgramTranslatorTest, WithoutAProgramEntryTheRequestFails)
{
    translator->canTranslate = false;
    EXPECT_EQ(Refusal(TEQRequestWith(ProgramBody(0x0005, EncodeProgram({{1, 21}})))), "Program missing");
    EXPECT_TRUE(translator->targetCalls.empty());
}

TEST_F(ProgramTranslatorTest, AnEchoCarriesTheProgramBackWithoutDeviceWork)
{
    const std::vector<uint8_t> program = EncodeProgram({{1, 21}, {2, 3, 7}});
    translator->behaviours = {{1, {1}}};
    const XL::Response* response = Run(TEQRequestWith(ProgramBody(0x0011, program)));
    EXPECT_EQ(OutcomeOf(response), (ProgramOutcome{0x0010, kNuvGood, XL::ResponseOkay, {}, program}));
    EXPECT_TRUE(translator->targetCalls.empty());

    // The program survives the reply's wire form.
    const NUV_Message& reply = *static_cast<const XLTEQ::TEQResponse*>(response)->Message()->Body()->GetNUV_Message();
    ByteWriter out;
    reply.Write(out);
    ByteReader in(out.Bytes());
    NUV_Message read;
    read.Read(in);
    EXPECT_EQ(std::vector<uint8_t>(read.ProgramBytes().begin(), read.ProgramBytes().end()), program);
}

TEST_F(ProgramTranslatorTest, AUseChannelRequestIsAnsweredWithTheRequestMessageItself)
{
    const IRefPtr<XLTEQ::TEQRequest> request = TEQRequestWith(std::make_unique<XLUseChannelMessage>());
    const XL::Response* response = Run(request);
    auto* teq = dynamic_cast<const XLTEQ::TEQResponse*>(response);
    ASSERT_NE(teq, nullptr);
    EXPECT_EQ(teq->Message(), request->Message());
    EXPECT_EQ(teq->Message()->Header().Flags(), 0x01);
    EXPECT_EQ(teq->GetStatus(), XL::ResponseBadPacket);
}

TEST_F(ProgramTranslatorTest, BadProgramBodiesAreRefused)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<NodeMessage>()> body;
        const char* refusal;
    };
    auto poll = [](uint16_t actions) {
        auto body = std::make_unique<PollNUV_Message>();
        NUV_Message nuv;
        nuv.SetActions(actions);
        nuv.SetProgramBytes(EncodeProgram({{1, 21}}));
        body->SetNUV_Message(nuv);
        return body;
    };
    const Case cases[] = {
        {"NoBody", [] { return nullptr; }, "Bogus request"},
        {"NotARequest", [] { return ProgramBody(0x0004, EncodeProgram({{1, 21}})); }, "Not a request"},
        {"NoProgramBytes", [] { return ProgramBody(0x0005, {}); }, "Invalid TEQ Program"},
        {"ValuesInsteadOfAProgram", [] { return ProgramBody(0x0005, EncodeValue(5)); }, "Invalid TEQ Program"},
        {"CutShortProgram", [] { return ProgramBody(0x0005, {0xF6, 0x00}); }, "Parse Error 11"},
        {"NoNuvMessage", [] { return std::make_unique<NUV_MessageIncluded>(); }, "NoNUV_MessageIncluded"},
        // A poll is translated like a program, but only an included NUV message is answered.
        {"PollCreate", [poll] { return poll(0x0003); }, "Invalid request"},
        {"PollExecute", [poll] { return poll(0x0005); }, "Missing NUV Message"},
    };
    for (const Case& c : cases) {
        translator = new ScriptedProgramTranslator;
        EXPECT_EQ(Refusal(TEQRequestWith(c.body())), c.refusal) << c.name;
    }
}
