// Node-message bodies: every body type read by NodeMessage::Create and written back, their
// sizes and copies, every proper prefix refused as underflow, and the counts, lengths and
// nesting that the input could use to over-allocate or recurse.
#include "bytebodies.h"
#include "controlbodies.h"
#include "hexbytes.h"
#include "nuvbodies.h"
#include "timebodies.h"

#include <gtest/gtest.h>

namespace {

struct BodyCase {
    const char* name;
    const char* in;
    const char* out; // null: the input itself
    bool (*isClass)(NodeMessage&);
    uint8_t type;
    int32_t encodedLength;
};

const BodyCase kBodyCases[] = {
    {"NuvMessageIncluded", "01 00 00 05 12 34 00 02 AB CD", nullptr,
     [](NodeMessage& m) { return m.AsNUV_MessageIncluded() == &m; }, 0, 10},
    {"VerbatimIncluded", "01 01 00 00 00 03 01 02 03", nullptr,
     [](NodeMessage& m) { return m.AsVerbatimIncluded() == &m; }, 1, 9},
    {"BufferIncluded", "01 02 00 00 00 02 FF EE", nullptr, [](NodeMessage& m) { return m.AsBufferIncluded() == &m; },
     2, 8},
    {"EmptyBufferIncluded", "01 02 00 00 00 00", nullptr, [](NodeMessage& m) { return m.AsBufferIncluded() == &m; },
     2, 6},
    {"TimeMessageIncluded", "01 10", nullptr, [](NodeMessage& m) { return m.AsTimeMessageIncluded() == &m; }, 16,
     2},
    {"TimeMessageIncludedFull", "01 11 00 00 00 01 00 03 D0 90", nullptr,
     [](NodeMessage& m) { return m.AsTimeMessageIncludedFull() == &m; }, 17, 10},
    {"ClearNuvMessages", "01 12 80 01 00 07", nullptr,
     [](NodeMessage& m) { return m.AsClearNUV_Messages() == &m; }, 18, 6},
    {"ClearNuvMessagesShortAddressGoesOutLong", "01 12 00 07", "01 12 80 00 00 07",
     [](NodeMessage& m) { return m.AsClearNUV_Messages() == &m; }, 18, 6},
    {"XLUseChannelMessage", "01 18", nullptr, [](NodeMessage& m) { return m.AsXLUseChannelMessage() == &m; }, 24,
     2},
    {"ChangePasswordTwoBytes", "01 1F 03 AA BB", nullptr,
     [](NodeMessage& m) { return dynamic_cast<ChangePasswordMessage*>(&m) != nullptr; }, 31, 3},
    {"ChangePasswordEightBytes", "01 1F 05 11 22 33 44 55 66 77 88", nullptr,
     [](NodeMessage& m) { return dynamic_cast<ChangePasswordMessage*>(&m) != nullptr; }, 31, 9},
    {"ChangePasswordBothBitsReadTwoBytes", "01 1F 06 AA BB", nullptr,
     [](NodeMessage& m) { return dynamic_cast<ChangePasswordMessage*>(&m) != nullptr; }, 31, 3},
    {"ChangePasswordNone", "01 1F 01", nullptr,
     [](NodeMessage& m) { return dynamic_cast<ChangePasswordMessage*>(&m) != nullptr; }, 31, 1},
    {"CttpIncluded", "01 50 00 05 AA BB CC", nullptr, [](NodeMessage& m) { return m.AsCTTPIncluded() == &m; }, 80,
     7},
    {"CttpIncludedOnlyItsLength", "01 50 00 02", nullptr, [](NodeMessage& m) { return m.AsCTTPIncluded() == &m; },
     80, 4},
    {"SystemResponseAlone", "01 FF 02 00", nullptr,
     [](NodeMessage& m) { return dynamic_cast<SystemResponse*>(&m) != nullptr; }, 255, 1},
    {"SystemResponseEnclosing", "01 FF 00 FF 01 11 00 00 00 02 00 00 00 03", nullptr,
     [](NodeMessage& m) { return dynamic_cast<SystemResponse*>(&m) != nullptr; }, 255, 11},
    {"SystemResponseAnyNonZeroMarkEncloses", "01 FF 00 01 01 10", "01 FF 00 FF 01 10",
     [](NodeMessage& m) { return dynamic_cast<SystemResponse*>(&m) != nullptr; }, 255, 3},
    {"PollMessage", "02 80 00 00 05 03 04 02 09 00 05 00 07 00 00", nullptr,
     [](NodeMessage& m) { return m.AsPollNUV_Message() == &m; }, 9, 15},
    {"PollMessageFrequencyZeroReadsAsThree", "02 00 05 00 01 00 00 00 00 00 00 00", "02 80 00 00 05 03 01 00 00 00 00 00 00 00",
     [](NodeMessage& m) { return m.AsPollNUV_Message() == &m; }, 0, 14},
};

class BodyGoldenTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(BodyGoldenTest, CreateBuildsTheClassAndWritesTheBodyBack)
{
    const BodyCase& c = GetParam();
    const std::vector<uint8_t> bytes = Hex(c.in);
    ByteReader in(bytes);
    std::unique_ptr<NodeMessage> body = NodeMessage::Create(in);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(c.isClass(*body));
    EXPECT_EQ(body->GetType(), c.type);
    EXPECT_EQ(body->GetEncodedLength(), c.encodedLength);
    const std::string expected = HexText(Hex(c.out ? c.out : c.in));
    ByteWriter out;
    body->Write(out);
    EXPECT_EQ(HexText(out.Bytes()), expected);

    const std::unique_ptr<NodeMessage> copy = body->Clone();
    body.reset(); // the copy owns everything it holds
    EXPECT_TRUE(c.isClass(*copy));
    EXPECT_EQ(copy->GetEncodedLength(), c.encodedLength);
    ByteWriter copyOut;
    copy->Write(copyOut);
    EXPECT_EQ(HexText(copyOut.Bytes()), expected);
}

TEST_P(BodyGoldenTest, EveryProperPrefixIsUnderflow)
{
    const std::vector<uint8_t> bytes = Hex(GetParam().in);
    ByteReader empty;
    EXPECT_EQ(NodeMessage::Create(empty), nullptr); // no body at all
    for (size_t size = 1; size < bytes.size(); ++size) {
        ByteReader in(std::span<const uint8_t>(bytes).first(size));
        EXPECT_THROW(NodeMessage::Create(in), UnderflowStream) << size;
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, BodyGoldenTest, ::testing::ValuesIn(kBodyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NodeMessageTest, CreateBuildsNothingForAnUnknownServiceOrType)
{
    for (const char* hex : {"01 C8 00 00", "03 00", "00", "FF FF"}) {
        const std::vector<uint8_t> bytes = Hex(hex);
        ByteReader in(bytes);
        EXPECT_EQ(NodeMessage::Create(in), nullptr) << hex;
    }
}

TEST(NodeMessageTest, ByteCountsBeyondTheInputAreRefusedBeforeAllocating)
{
    for (const char* hex : {"01 01 FF FF FF FF 00", "01 02 7F FF FF FF", "01 50 FF FF 00 00"}) {
        const std::vector<uint8_t> bytes = Hex(hex);
        ByteReader in(bytes);
        EXPECT_THROW(NodeMessage::Create(in), UnderflowStream) << hex;
    }
}

TEST(NodeMessageTest, CttpLengthBelowItsOwnFieldIsRefused)
{
    for (const char* hex : {"01 50 00 00", "01 50 00 01 AA"}) {
        const std::vector<uint8_t> bytes = Hex(hex);
        ByteReader in(bytes);
        try {
            NodeMessage::Create(in);
            ADD_FAILURE() << hex << " was read";
        } catch (const UnderflowStream&) {
            ADD_FAILURE() << hex << " reported as short input";
        } catch (const VSIN_Exception& e) {
            EXPECT_STREQ(e.what(), "Bad CTTP packet length");
        }
    }
}

std::vector<uint8_t> NestedResponses(int responses, const char* innermost)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < responses; ++i)
        for (uint8_t b : Hex("01 FF 00 FF")) bytes.push_back(b);
    for (uint8_t b : Hex(innermost)) bytes.push_back(b);
    return bytes;
}

TEST(NodeMessageTest, SystemResponsesNestAtMostEightBodiesDeep)
{
    const struct {
        int responses;
        const char* innermost;
        bool accepted;
    } cases[] = {
        {7, "01 10", true},        // eight bodies
        {7, "01 FF 00 00", true},  // eight responses, the last encloses nothing
        {8, "01 10", false},       // nine bodies
        {8, "01 FF 00 00", false}, // nine responses
        {100000, "01 10", false},  // far too deep to recurse through
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = NestedResponses(c.responses, c.innermost);
        ByteReader in(bytes);
        if (c.accepted) {
            const std::unique_ptr<NodeMessage> body = NodeMessage::Create(in);
            ASSERT_NE(body, nullptr);
            ByteWriter out;
            body->Write(out);
            EXPECT_EQ(HexText(out.Bytes()), HexText(bytes));
        } else {
            EXPECT_THROW(NodeMessage::Create(in), VSIN_Exception) << c.responses;
        }
    }
}

TEST(NodeMessageTest, FixedTypeBodiesRefuseAnotherTypeByte)
{
    ChangePasswordMessage password;
    SystemResponse response;
    NodeMessage* const bodies[] = {&password, &response};
    const std::vector<uint8_t> bytes = Hex("01 20 00 00");
    for (NodeMessage* body : bodies) {
        ByteReader in(bytes);
        try {
            body->Read(in);
            ADD_FAILURE() << "type 32 read as " << unsigned{body->GetType()};
        } catch (const VSIN_Exception& e) {
            EXPECT_STREQ(e.what(), "Unexpected message type");
        }
    }
}

} // namespace
