// The device exchanges of a request: how each kind of host answer maps to a status, the stop
// rules after a time-out or a lost site, and broadcasts among unicast exchanges.
#include "hexbytes.h"
#include "requestpathfixture.h"

#include <gtest/gtest.h>

namespace {

const std::vector<uint8_t> kPacket = {0x03, 0x00, 0x10, 0x00, 0x02};

// A sub-transaction with one ordinary packet: a reply is expected and the other settings keep
// their defaults.
ScriptedSub OnePacketSub()
{
    ScriptedSub sub;
    sub.packets = {{kPacket}};
    return sub;
}

} // namespace

TEST_F(RequestPathTest, EveryKindOfDeviceAnswerMapsToItsStatus)
{
    struct Case {
        const char* name;
        DeviceAnswer answer;
        XL::ResponseStatus status;
        std::string payload; // hex of the payload handed to the transaction
    };
    // Statuses 0 to 4 have a meaning each; 7 has none and counts as a bad packet, though its
    // payload is still handed on. 4097 is one more than the 4096-byte capacity of an exchange. The
    // raw rows break off at different depths: 80 promises a four-byte address but three bytes
    // come, and length 0300, little-endian 3, is followed by only AA BB. In the last row length
    // 0100 is 1, so AA is the payload and EE EE is left over.
    const std::vector<Case> cases = {
        {"ok", DeviceAnswer::Answer(0, {0x03, 0x02, 0xAB, 0xCD}), XL::ResponseOkay, "03 02 AB CD"},
        {"bad packet", DeviceAnswer::Answer(1, {0x83}), XL::ResponseBadPacket, "83"},
        {"timeout", DeviceAnswer::Answer(2), XL::ResponseTimeout, ""},
        {"site not connected", DeviceAnswer::Answer(3), XL::ResponseSiteNotConnected, ""},
        {"site not responding", DeviceAnswer::Answer(4), XL::ResponseSiteNotResponding, ""},
        {"unknown status", DeviceAnswer::Answer(7, {0x01}), XL::ResponseBadPacket, "01"},
        {"empty answer", DeviceAnswer::None(), XL::ResponseTimeout, ""},
        {"count above capacity", DeviceAnswer::Count(4097), XL::ResponseBadPacket, ""},
        {"negative count", DeviceAnswer::Count(-3), XL::ResponseBadPacket, ""},
        {"address cut short", DeviceAnswer::Raw(Hex("80 01 00")), XL::ResponseBadPacket, ""},
        {"header cut short", DeviceAnswer::Raw(Hex("00 05 00 00 00 00 00")), XL::ResponseBadPacket, ""},
        {"payload cut short",
         DeviceAnswer::Raw(
             Hex("00 05 0000 0000 00000000 00 00 00000000 00000000 00000000 0000 0000 0300 AABB")),
         XL::ResponseBadPacket, ""},
        {"trailing bytes ignored",
         DeviceAnswer::Raw(
             Hex("00 05 0000 0000 00000000 00 00 00000000 00000000 00000000 0000 0000 0100 AA EEEE")),
         XL::ResponseOkay, "AA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole loop, so outcomes and the answer position are put
        // back for each case. The recorded exchanges are not checked here and may pile up.
        script.outcomes.clear();
        script.subs = {OnePacketSub()};
        devices.answers = {c.answer};
        devices.next = 0;
        const RunResult run = Run(BuildRequest({}));
        // A device failure is reported through the outcome; the request itself still succeeds.
        EXPECT_EQ(run.result, 1);
        ASSERT_EQ(script.outcomes.size(), 1u);
        EXPECT_EQ(script.outcomes[0].status, c.status);
        EXPECT_EQ(HexText(script.outcomes[0].answer), c.payload);
    }
}

TEST_F(RequestPathTest, APacketWithoutReplyIsSentWithItsFlagAndNeverParsed)
{
    ScriptedSub sub;
    // The second value marks the packet as one without reply.
    sub.packets = {{kPacket, true}};
    script.subs = {sub};
    devices.answers = {DeviceAnswer::Answer(0, {0x01})};
    Run(BuildRequest({}));
    ASSERT_EQ(devices.exchanges.size(), 1u);
    EXPECT_TRUE(ExchangeHeader(0).NoReply());
    // The host did give an answer, 01, yet no outcome reaches the transaction.
    EXPECT_TRUE(script.outcomes.empty());
}

TEST_F(RequestPathTest, AfterATimeOutOrALostSiteOnlyPacketsWithoutReplyAreSent)
{
    struct Case {
        DeviceAnswer first;
        XL::ResponseStatus stop;
    };
    // An empty answer and status 2 both stop as a time-out; the two site statuses keep their own
    // value.
    const Case cases[] = {{DeviceAnswer::None(), XL::ResponseTimeout},
                          {DeviceAnswer::Answer(2), XL::ResponseTimeout},
                          {DeviceAnswer::Answer(3), XL::ResponseSiteNotConnected},
                          {DeviceAnswer::Answer(4), XL::ResponseSiteNotResponding}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        script.outcomes.clear();
        devices.exchanges.clear();
        devices.next = 0;
        ScriptedSub stopped;
        // A0 gets the failing answer, A1 and A3 are then held back because they want a reply, and
        // A2 still goes out.
        stopped.packets = {{{0xA0}}, {{0xA1}}, {{0xA2}, true}, {{0xA3}}};
        // A later sub-transaction starts afresh.
        ScriptedSub next;
        next.packets = {{{0xB0}}};
        script.subs = {stopped, next};
        // Answers are used up per exchange, not per packet: the first goes to A0, the empty one to
        // A2, where it is not looked at, and the good one to B0.
        devices.answers = {c.first, DeviceAnswer::None(), DeviceAnswer::Answer(0, {0x42})};
        Run(BuildRequest({}));

        ASSERT_EQ(devices.exchanges.size(), 3u);
        EXPECT_EQ(HexText(ExchangeHeader(0).Payload()), "A0");
        EXPECT_EQ(HexText(ExchangeHeader(1).Payload()), "A2");
        EXPECT_EQ(HexText(ExchangeHeader(2).Payload()), "B0");
        // Held-back packets still get an outcome, carrying the status that stopped the sending:
        // A0, A1 and A3 from the first sub-transaction, then B0. A2 has none, so the packet
        // numbers jump from 1 to 3.
        ASSERT_EQ(script.outcomes.size(), 4u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(script.outcomes[i].sub, 0u);
            EXPECT_EQ(script.outcomes[i].status, c.stop) << i;
            EXPECT_TRUE(script.outcomes[i].answer.empty());
        }
        EXPECT_EQ(script.outcomes[1].packet, 1);
        EXPECT_EQ(script.outcomes[2].packet, 3);
        EXPECT_EQ(script.outcomes[3].status, XL::ResponseOkay);
        EXPECT_EQ(HexText(script.outcomes[3].answer), "42");
    }
}

TEST_F(RequestPathTest, ABadPacketDoesNotStopTheTransaction)
{
    ScriptedSub sub;
    sub.packets = {{{0xA0}}, {{0xA1}}};
    script.subs = {sub};
    devices.answers = {DeviceAnswer::Answer(1), DeviceAnswer::Answer(0, {0x07})};
    Run(BuildRequest({}));
    // Both packets are sent: unlike a time-out, a bad packet says nothing against the next
    // exchange.
    EXPECT_EQ(devices.exchanges.size(), 2u);
    ASSERT_EQ(script.outcomes.size(), 2u);
    EXPECT_EQ(script.outcomes[1].status, XL::ResponseOkay);
}

TEST_F(RequestPathTest, AFailedPacketBuildEndsTheSending)
{
    ScriptedSub sub;
    sub.packets = {{{0xA0}}, {{0xA1}}, {{0xA2}}};
    // The index counts from 0, so A0 is built and sent, A1 fails and A2 is never sent. Neither of
    // the two gets an outcome, unlike packets held back after a time-out.
    sub.buildFailsAt = 1;
    script.subs = {sub};
    devices.answers = {DeviceAnswer::Answer(0)};
    Run(BuildRequest({}));
    EXPECT_EQ(devices.exchanges.size(), 1u);
    EXPECT_EQ(script.outcomes.size(), 1u);
}

TEST_F(RequestPathTest, OnlyTheBroadcastExchangeCarriesTheBroadcastBit)
{
    RequestFields fields;
    fields.flags = 0x04 | 0x40; // a broadcast bit on the request itself, and a bit passed through
    ScriptedSub first;
    // The third value is the unit, which shows up as the header's sub-address.
    first.packets = {{{0xA0}, false, 7}};
    ScriptedSub broadcast;
    broadcast.broadcast = true;
    broadcast.broadcastDevice = 0xFFFE;
    broadcast.packets = {{{0xB0}, false, 9}, {{0xB1}}};
    ScriptedSub last;
    last.packets = {{{0xC0}}};
    script.subs = {first, broadcast, last};
    devices.answers = {DeviceAnswer::Answer(0, {0x01}), DeviceAnswer::Answer(0, {0x02}),
                       DeviceAnswer::Answer(0, {0x03}), DeviceAnswer::Answer(0, {0x04})};
    Run(BuildRequest(fields));

    ASSERT_EQ(devices.exchanges.size(), 4u);
    struct Expected {
        uint8_t flags;
        uint16_t device;
        uint32_t unit;
        const char* payload;
    };
    // The request's 0x44 loses the broadcast bit 0x04 for unicast, leaving 0x40. The broadcast
    // exchanges carry 0x40 | 0x04 | 0x01 = 0x45, the last bit being no-reply. They go to the
    // broadcast device with unit 0, so the 9 given for B0 is not used, and the C0 row shows that
    // nothing of the broadcast carries over.
    const Expected expected[] = {{0x40, 21, 7, "A0"}, {0x45, 0xFFFE, 0, "B0"}, {0x45, 0xFFFE, 0, "B1"},
                                 {0x40, 21, 0, "C0"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const DL_Info header = ExchangeHeader(i);
        EXPECT_EQ(header.Flags(), expected[i].flags);
        EXPECT_EQ(header.DeviceId(), expected[i].device);
        EXPECT_EQ(header.SubAddress(), expected[i].unit);
        EXPECT_EQ(HexText(header.Payload()), expected[i].payload);
        // The protocol is the Translator row's; the other fields are the request's.
        EXPECT_EQ(header.ProtocolId(), kMeterProtocol);
        EXPECT_EQ(header.TranslatorId(), 9);
        EXPECT_EQ(header.NodeAddress().Value(), 0x0102u);
        EXPECT_EQ(header.Status(), 0u);
        EXPECT_EQ(header.SecondFlags(), 0x5A);
        // Bit value 2, the one ClearHostWord1ReplyBit clears, is still set on the way to the
        // device.
        EXPECT_EQ(header.HostWord1(), 0x0Fu);
        EXPECT_EQ(header.HostWord3(), 0x55667788u);
        EXPECT_EQ(header.HostShort(), 0x99AA);
        EXPECT_EQ(devices.exchanges[i].capacity, 4096);
    }
    // Broadcast answers are never parsed.
    ASSERT_EQ(script.outcomes.size(), 2u);
    EXPECT_EQ(script.outcomes[0].sub, 0u);
    // The broadcast used up answers 02 and 03 without an outcome, so the last sub-transaction,
    // index 2, gets 04.
    EXPECT_EQ(script.outcomes[1].sub, 2u);
    EXPECT_EQ(HexText(script.outcomes[1].answer), "04");
}
