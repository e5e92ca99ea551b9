// Requests that fail: each failure reaches the system log once with its text and severity,
// Process answers 0 and the reply length stays as it was.
#include "comerror.h"
#include "hexbytes.h"
#include "requestpathfixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

struct FailureCase {
    const char* name;
    std::function<void(RequestFields&, TranslatorScript&)> arrange;
    std::string text;
    int32_t severity;
};

} // namespace

TEST_F(RequestPathTest, EveryFailureIsLoggedOnceAndAnswersZero)
{
    const ComError comError(ComStatus{0x80004005u, true, "component gone"});
    const std::vector<FailureCase> cases = {
        {"request status", [](RequestFields& r, TranslatorScript&) { r.status = 1; }, "Bad Packet", 191},
        {"unknown body type",
         [](RequestFields& r, TranslatorScript&) { r.payload = FramedMessage(Hex("01 63")); },
         "Bogus request", 191},
        {"unknown service",
         [](RequestFields& r, TranslatorScript&) { r.payload = FramedMessage(Hex("07 00")); },
         "Bogus request", 191},
        {"body cut short",
         [](RequestFields& r, TranslatorScript&) { r.payload = FramedMessage(Hex("01 11 00")); },
         "UnderflowStream", 191},
        {"both password bits",
         [](RequestFields& r, TranslatorScript&) {
             r.payload = FramedMessage();
             r.payload[4] = 0x07;
         },
         "VSIN_PasswordLenErr", 191},
        {"translator of another name", [](RequestFields& r, TranslatorScript&) { r.translatorId = 3; },
         "Translator 'Other' not supported by TESTMODULE.SO", 191},
        {"translator without a row", [](RequestFields& r, TranslatorScript&) { r.translatorId = 44; },
         "Translator '' not supported by TESTMODULE.SO", 191},
        {"response missing", [](RequestFields&, TranslatorScript& s) { s.leaveResponseEmpty = true; },
         "Bogus response", 191},
        {"exchange packet too long",
         [](RequestFields&, TranslatorScript& s) { s.subs = {{{{std::vector<uint8_t>(65536, 0x01)}}}}; },
         "Device packet too long", 191},
        {"standard exception",
         [](RequestFields&, TranslatorScript& s) { s.fail = [] { throw std::runtime_error("boom"); }; },
         "Caught: 'boom' file dli line 396", 255},
        {"component error", [&](RequestFields&, TranslatorScript& s) { s.fail = [&] { throw comError; }; },
         "Caught: 'component gone' file dli line 385", 255},
        {"anything else",
         [](RequestFields&, TranslatorScript& s) { s.fail = [] { throw XL::ResponseTimeout; }; },
         "Caught: 'Unknown exception' file dli line 401", 255},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        RequestFields fields;
        script = TranslatorScript();
        c.arrange(fields, script);
        const size_t before = host.SystemLogCalls().size();
        const RunResult run = Run(BuildRequest(fields), 200);
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(run.length, 200);
        const auto texts = LogTexts(before);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], c.text);
        EXPECT_EQ(host.SystemLogCalls()[before].severity, c.severity);
    }
}

TEST_F(RequestPathTest, ShortOrMissingRequestsAreUnderflows)
{
    const std::vector<uint8_t> whole = BuildRequest({});
    // Every proper prefix of a valid request, down to nothing.
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const size_t before = host.SystemLogCalls().size();
        const RunResult run = Run(std::vector<uint8_t>(whole.begin(), whole.begin() + length), 200);
        EXPECT_EQ(run.result, 0);
        ASSERT_EQ(LogTexts(before), std::vector<std::string>{"UnderflowStream"});
    }
    // A null request with a positive length is empty input.
    int32_t length = 200;
    char reply[200];
    EXPECT_EQ(ProcessRequest(devices.Context(), nullptr, 40, reply, &length, &ScriptedHost::Callback), 0);
    EXPECT_EQ(LogTexts().back(), "UnderflowStream");
}

TEST_F(RequestPathTest, WithoutTheMeterFactoryItsNameIsRefusedLikeAnyOther)
{
    SetMeterTranslatorFactory({});
    EXPECT_EQ(Run(BuildRequest({})).result, 0);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"Translator 'KV6240' not supported by TESTMODULE.SO"});
}

TEST_F(RequestPathTest, ANullCallbackFailsAtTheFirstExchangeOnly)
{
    const std::vector<uint8_t> request = BuildRequest({});
    int32_t length = 200;
    char reply[200];
    // Without exchanges the callback is never needed.
    EXPECT_EQ(ProcessRequest(1, reinterpret_cast<const char*>(request.data()),
                             static_cast<int32_t>(request.size()), reply, &length, nullptr),
              1);
    script.subs = {{{{{0x01}}}}};
    EXPECT_EQ(ProcessRequest(1, reinterpret_cast<const char*>(request.data()),
                             static_cast<int32_t>(request.size()), reply, &length, nullptr),
              0);
    const auto texts = LogTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("Null pointer", 0), 0u);
}

TEST_F(RequestPathTest, AnEngineThatFailsWritesNoReplyAndNothingToTheLog)
{
    script.result = false;
    const RunResult run = Run(BuildRequest({}), 200);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.length, 200);
    EXPECT_TRUE(LogTexts().empty());
}
