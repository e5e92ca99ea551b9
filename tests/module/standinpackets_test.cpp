// The host stand-in's own packet encoder against the byte layouts, so that the requests the
// module tests send are the packets they mean.
#include "standinpackets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Hex(const StandInBytes& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (uint8_t b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

PacketHeader EveryFieldSet()
{
    PacketHeader h;
    h.nodeAddress = 5;
    h.protocolId = 0x0102;
    h.translatorId = 0x0304;
    h.status = 2;
    h.flags = 0x05;
    h.flags2 = 0x06;
    h.hostWord1 = 0x0A0B0C0D;
    h.subAddress = 0x11223344;
    h.hostWord3 = 0x55667788;
    h.hostShort = 0x99AA;
    h.deviceId = 0xBBCC;
    return h;
}

constexpr const char* kEveryFieldTail = "02 01 04 03 02 00 00 00 05 06 0D 0C 0B 0A 44 33 22 11 88 77 66 55 AA 99 CC BB";

TEST(StandInPackets, PacketHeaderGoldenForms)
{
    PacketHeader shortForm = EveryFieldSet();
    shortForm.twoByteAddress = true;
    PacketHeader wideAddress = EveryFieldSet();
    wideAddress.nodeAddress = 0x00010002;
    struct Case {
        const char* name;
        PacketHeader header;
        StandInBytes payload;
        std::string expected;
    } cases[] = {
        {"empty header is 32 bytes", PacketHeader{}, {},
         "80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"every field, 4-byte address", EveryFieldSet(), HexBytes("DE AD"),
         std::string("80 00 00 05 ") + kEveryFieldTail + " 02 00 DE AD"},
        {"2-byte address", shortForm, HexBytes("DE AD"), std::string("00 05 ") + kEveryFieldTail + " 02 00 DE AD"},
        {"address above 16 bits", wideAddress, {}, std::string("80 01 00 02 ") + kEveryFieldTail + " 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StandInBytes packet = EncodePacket(c.header, c.payload);
        EXPECT_EQ(Hex(packet), c.expected);
        const auto decoded = DecodePacket(packet);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(Hex(EncodePacket(decoded->header, decoded->payload)), c.expected);
        EXPECT_EQ(decoded->payload, c.payload);
        EXPECT_EQ(decoded->trailingBytes, 0u);
    }
}

TEST(StandInPackets, DecodeRefusesEveryProperPrefixAndCountsTrailingBytes)
{
    const StandInBytes packet = EncodePacket(EveryFieldSet(), HexBytes("01 02 03"));
    for (size_t n = 0; n < packet.size(); ++n)
        EXPECT_FALSE(DecodePacket(packet.data(), n)) << "prefix of " << n << " bytes";
    StandInBytes longer = packet;
    longer.push_back(0x77);
    const auto decoded = DecodePacket(longer);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->trailingBytes, 1u);
    EXPECT_EQ(decoded->header.deviceId, 0xBBCC);
}

TEST(StandInPackets, VsinHeaderGoldenForms)
{
    struct Case {
        uint8_t flags;
        StandInBytes password;
        std::string expected;
    } cases[] = {
        {0x01, {}, "12 34 01 80 00 00 01 80 00 00 02 0D 0C 0B 0A"},
        {0x03, HexBytes("AB CD"), "12 34 03 80 00 00 01 80 00 00 02 AB CD 0D 0C 0B 0A"},
        {0x05, HexBytes("01 02 03 04 05 06 07 08"),
         "12 34 05 80 00 00 01 80 00 00 02 01 02 03 04 05 06 07 08 0D 0C 0B 0A"},
    };
    for (const Case& c : cases) {
        VsinHeader header{0x1234, c.flags, 1, 2, c.password, 0x0A0B0C0D};
        EXPECT_EQ(Hex(EncodeVsinHeader(header)), c.expected);
    }
}

TEST(StandInPackets, FramePrefixSwitchesToFourBytesAbove0x7FFF)
{
    const StandInBytes largestShort(0x7FFD, 0x00);
    const StandInBytes smallestLong(0x7FFE, 0x00);
    const StandInBytes a = FrameVsinMessage(largestShort);
    const StandInBytes b = FrameVsinMessage(smallestLong);
    EXPECT_EQ(Hex(StandInBytes(a.begin(), a.begin() + 2)), "7F FF");
    EXPECT_EQ(a.size(), 0x7FFFu);
    EXPECT_EQ(Hex(StandInBytes(b.begin(), b.begin() + 4)), "80 00 80 02");
    EXPECT_EQ(b.size(), 0x8002u);
}

TEST(StandInPackets, NuvMessageGoldenForms)
{
    const StandInBytes tenBytes = HexBytes("00 01 02 03 04 05 06 07 08 09");
    struct Case {
        const char* name;
        NuvMessage message;
        std::string expected;
    } cases[] = {
        {"request to execute", {0x0005, 0, 0x0102, 0, 0, tenBytes, {}},
         "00 05 01 02 00 0A 00 01 02 03 04 05 06 07 08 09"},
        {"reply to execute", {0x0004, 0, 0x0102, 0, 0, {}, HexBytes("AA BB CC")}, "00 04 00 01 02 00 03 AA BB CC"},
        {"request to create", {0x0003, 0, 0x0007, 9, 4, HexBytes("EE"), {}}, "00 03 00 07 09 04 00 01 EE"},
        {"echo reply", {0x0010, 3, 0x0007, 0, 0, HexBytes("EE"), HexBytes("FF")}, "00 10 03 00 07 00 01 EE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(EncodeNuvMessage(c.message)), c.expected);
        EXPECT_EQ(Hex(EncodeNuvBody(c.message)), "01 00 " + c.expected);
    }
    NuvMessage large;
    large.program.assign(0x8000, 0);
    const StandInBytes bytes = EncodeNuvMessage(large);
    EXPECT_EQ(Hex(StandInBytes(bytes.begin(), bytes.begin() + 8)), "00 05 00 00 80 00 80 00");
}

TEST(StandInPackets, RequestNestsFramedMessageInPacketPayload)
{
    PacketHeader header;
    header.translatorId = 7;
    const StandInBytes request = BuildNuvRequest(header, VsinHeader{}, NuvMessage{0x0005, 0, 1, 0, 0, {0x42}, {}});
    const auto decoded = DecodePacket(request);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->header.translatorId, 7);
    // Prefix (2) + header (15) + body (2 + 7).
    EXPECT_EQ(Hex(decoded->payload), "00 1A 00 00 01 80 00 00 00 80 00 00 00 00 00 00 00 01 00 00 05 00 01 00 01 42");
}

} // namespace
