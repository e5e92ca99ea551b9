// The host stand-in's device callback: what each kind of scripted answer puts into the answer
// buffer and the answer length, and what it records, so that tests of the exchange path can
// trust the answers they script.
#include "moduletesting.h"

#include <string>

namespace {

struct ScriptCase {
    const char* name;
    DeviceAnswer answer;
    int32_t capacity;
    bool withBuffer;
    int32_t expectedCount;
    size_t expectedBytes; // bytes written into the buffer
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class StandInScript : public ModuleTest, public ::testing::WithParamInterface<ScriptCase> {};

PacketHeader ExchangeHeader()
{
    PacketHeader header;
    header.nodeAddress = 0x0102;
    header.protocolId = 3;
    header.translatorId = 7;
    header.flags = kPacketBroadcast;
    header.subAddress = 17;
    header.deviceId = 12;
    return header;
}

TEST_P(StandInScript, AnswersAndRecordsTheExchange)
{
    const ScriptCase& c = GetParam();
    const StandInBytes packet = EncodePacket(ExchangeHeader(), HexBytes("03 00 00 00 02"));
    host->Script(5, {c.answer});
    StandInBytes buffer(static_cast<size_t>(std::max(c.capacity, 0)), 0xEE);
    int32_t count = c.capacity;
    HostStandIn::DeviceCallback(5, reinterpret_cast<const char*>(packet.data()), static_cast<int32_t>(packet.size()),
                                c.withBuffer ? reinterpret_cast<char*>(buffer.data()) : nullptr, &count);
    EXPECT_EQ(count, c.expectedCount);
    EXPECT_EQ(host->PendingAnswers(5), 0u);
    const auto exchanges = host->Exchanges();
    ASSERT_EQ(exchanges.size(), 1u);
    const DeviceExchange& e = exchanges[0];
    EXPECT_EQ(e.context, 5);
    EXPECT_EQ(e.packet, packet);
    ASSERT_TRUE(e.decoded);
    EXPECT_EQ(e.decoded->header.subAddress, 17u);
    EXPECT_EQ(e.capacity, c.capacity);
    EXPECT_EQ(e.answerBufferGiven, c.withBuffer);
    EXPECT_EQ(e.answerCount, c.expectedCount);
    ASSERT_EQ(e.answer.size(), c.expectedBytes);
    EXPECT_EQ(StandInBytes(buffer.begin(), buffer.begin() + static_cast<long>(c.expectedBytes)), e.answer);
    if (c.answer.kind == DeviceAnswer::Kind::Packet && c.expectedBytes == 32 + c.answer.bytes.size()) {
        // A whole packet answer: the exchange's header with the scripted status and payload.
        const auto answer = DecodePacket(e.answer);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->header.status, c.answer.status);
        EXPECT_EQ(answer->header.deviceId, 12);
        EXPECT_EQ(answer->header.subAddress, 17u);
        EXPECT_EQ(answer->payload, c.answer.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StandInScript,
    ::testing::Values(ScriptCase{"Packet", DeviceAnswer::Reply(0, HexBytes("03 02 00 2A")), 64, true, 36, 36},
                      ScriptCase{"PacketWithStatus", DeviceAnswer::Reply(4, {}), 64, true, 32, 32},
                      ScriptCase{"PacketCutAtCapacity", DeviceAnswer::Reply(0, HexBytes("03 02 00 2A")), 33, true, 33, 33},
                      ScriptCase{"NoAnswer", DeviceAnswer::NoAnswer(), 64, true, 0, 0},
                      ScriptCase{"Raw", DeviceAnswer::Raw(HexBytes("80 00")), 64, true, 2, 2},
                      ScriptCase{"CountAboveCapacity", DeviceAnswer::FalseCount(65, HexBytes("01 02")), 64, true, 65, 2},
                      ScriptCase{"NegativeCount", DeviceAnswer::FalseCount(-1), 64, true, -1, 0},
                      ScriptCase{"NoBuffer", DeviceAnswer::Reply(0, {}), 0, false, 0, 0}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

TEST_F(ModuleTest, StandInWithoutScriptGivesNoAnswerAndKeepsContextsApart)
{
    host->Script(1, {DeviceAnswer::Raw(HexBytes("AA"))});
    const StandInBytes packet = EncodePacket(PacketHeader{}, {});
    char buffer[8] = {};
    int32_t count = sizeof buffer;
    HostStandIn::DeviceCallback(2, reinterpret_cast<const char*>(packet.data()), static_cast<int32_t>(packet.size()),
                                buffer, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(host->PendingAnswers(1), 1u);
    count = sizeof buffer;
    HostStandIn::DeviceCallback(1, reinterpret_cast<const char*>(packet.data()), static_cast<int32_t>(packet.size()),
                                buffer, &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(static_cast<uint8_t>(buffer[0]), 0xAA);
}

} // namespace
