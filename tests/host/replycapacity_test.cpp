// The reply buffer's capacity and the reply-length pointer: what fits, what is refused with -1
// (and a system-log line), and what the device exchanges are offered.
#include "requestpathfixture.h"

#include <gtest/gtest.h>

namespace {

// The default request's reply: the 32-byte header and the echoed 19-byte framed message.
constexpr int32_t kReplySize = 51;

} // namespace

TEST_F(RequestPathTest, ReplyFitsOnlyWhenTheCapacityHoldsAllOfIt)
{
    struct Case {
        int32_t capacity;
        int32_t expected;
    };
    const Case cases[] = {{0, -1},          {31, -1},        {32, -1}, {kReplySize - 1, -1},
                          {kReplySize, kReplySize}, {kReplySize + 200, kReplySize}, {-5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        const size_t before = host.SystemLogCalls().size();
        const RunResult run = Run(BuildRequest({}), c.capacity);
        EXPECT_EQ(run.result, 1);
        EXPECT_EQ(run.length, c.expected);
        const auto texts = LogTexts(before);
        if (c.expected < 0) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], "Reply does not fit the reply buffer of " +
                                    std::to_string(c.capacity > 0 ? c.capacity : 0) + " bytes");
            EXPECT_EQ(host.SystemLogCalls()[before].severity, 191);
        } else {
            EXPECT_TRUE(texts.empty());
        }
    }
}

TEST_F(RequestPathTest, ANullReplyBufferLeavesTheLengthButExchangesStillGetItsCapacity)
{
    script.subs = {{{{{0x03, 0x00, 0x01}}}}};
    devices.answers = {DeviceAnswer::Answer(0, {0x03, 0x02, 0xAB, 0xCD})};
    const std::vector<uint8_t> request = BuildRequest({});
    int32_t length = 300;
    EXPECT_EQ(ProcessRequest(devices.Context(), reinterpret_cast<const char*>(request.data()),
                             static_cast<int32_t>(request.size()), nullptr, &length, &ScriptedHost::Callback),
              1);
    EXPECT_EQ(length, 300);
    ASSERT_EQ(devices.exchanges.size(), 1u);
    EXPECT_EQ(devices.exchanges[0].capacity, 300);
    EXPECT_FALSE(devices.exchanges[0].nullBuffer);
    ASSERT_EQ(script.outcomes.size(), 1u);
    EXPECT_EQ(script.outcomes[0].status, XL::ResponseOkay);
    EXPECT_TRUE(LogTexts().empty());
}

TEST_F(RequestPathTest, ANullReplyLengthOffersEveryExchangeNoBufferSoWantedAnswersTimeOut)
{
    script.subs = {{{{{0x03, 0x00, 0x01}}}}};
    devices.answers = {DeviceAnswer::Answer(0, {0x03})};
    const std::vector<uint8_t> request = BuildRequest({});
    char reply[64];
    EXPECT_EQ(ProcessRequest(devices.Context(), reinterpret_cast<const char*>(request.data()),
                             static_cast<int32_t>(request.size()), reply, nullptr, &ScriptedHost::Callback),
              1);
    ASSERT_EQ(devices.exchanges.size(), 1u);
    EXPECT_TRUE(devices.exchanges[0].nullBuffer);
    EXPECT_EQ(devices.exchanges[0].capacity, 0);
    ASSERT_EQ(script.outcomes.size(), 1u);
    EXPECT_EQ(script.outcomes[0].status, XL::ResponseTimeout);
}

TEST_F(RequestPathTest, ANoReplyRequestWritesNothingAndReportsZero)
{
    RequestFields fields;
    fields.flags = 0x01;
    const RunResult run = Run(BuildRequest(fields), 100);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.length, 0);
}

TEST_F(RequestPathTest, AReplyPayloadOverSixteenBitsIsRefusedAndOneThatFillsThemFits)
{
    // Payload = 4-byte prefix + 15-byte header + 6-byte body head + the bytes.
    struct Case {
        size_t bytes;
        int32_t expected;
    };
    for (const Case c : {Case{65510, 32 + 65535}, Case{65511, -1}}) {
        SCOPED_TRACE(c.bytes);
        const size_t before = host.SystemLogCalls().size();
        auto body = std::make_shared<VerbatimIncluded>();
        std::vector<uint8_t> bytes(c.bytes, 0x5A);
        body->SetBytes(bytes);
        script.replyBody = body;
        const RunResult run = Run(BuildRequest({}), 70000);
        EXPECT_EQ(run.result, 1);
        EXPECT_EQ(run.length, c.expected);
        if (c.expected < 0) {
            ASSERT_EQ(LogTexts(before).size(), 1u);
            EXPECT_EQ(LogTexts(before)[0],
                      "Reply payload of 65536 bytes exceeds the 65535 bytes a packet can carry");
        } else {
            EXPECT_TRUE(LogTexts(before).empty());
            DL_Info reply;
            ByteReader in(run.reply);
            reply.Read(in, true);
            EXPECT_EQ(reply.PayloadLength(), 65535u);
            EXPECT_TRUE(in.AtEnd());
        }
    }
}
