// The framed VSIN message: length prefix, header and body both ways, the prefix's switch to
// four bytes, short input refused, and copies sharing one body.
#include "bytebodies.h"
#include "hexbytes.h"
#include "teqmessage.h"
#include "timebodies.h"

#include <gtest/gtest.h>

namespace {

// Message id 1, a request from node 1 to node 2, session id 0x12345678.
constexpr const char* kHeader = "00 01 01 80 00 00 01 80 00 00 02 78 56 34 12";

struct FrameCase {
    const char* name;
    std::string in;
    std::string out; // empty: the input itself
    bool hasBody;
    size_t headerEnd; // bytes of the prefix and the header
};

const FrameCase kFrameCases[] = {
    {"TimeBody", std::string("00 13 ") + kHeader + " 01 10", "", true, 17},
    {"VerbatimBody", std::string("00 18 ") + kHeader + " 01 01 00 00 00 01 7E", "", true, 17},
    {"EightBytePassword", "00 1B 00 02 05 80 00 00 01 80 00 00 02 01 02 03 04 05 06 07 08 00 00 00 00 01 10", "",
     true, 25},
    {"LongPrefixIsAccepted", std::string("80 00 00 15 ") + kHeader + " 01 10",
     std::string("00 13 ") + kHeader + " 01 10", true, 19},
    {"PrefixValueIsNotChecked", std::string("00 99 ") + kHeader + " 01 10", std::string("00 13 ") + kHeader + " 01 10",
     true, 17},
    {"ShortAddressesGoOutLong", "00 0F 00 01 01 00 01 00 02 78 56 34 12 01 18",
     std::string("00 13 ") + kHeader + " 01 18", true, 13},
    {"UnknownBodyIsDropped", std::string("00 13 ") + kHeader + " 01 C8", std::string("00 11 ") + kHeader, false, 17},
    {"NoBody", std::string("00 11 ") + kHeader, "", false, 17},
};

class FrameGoldenTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameGoldenTest, ReadsAndWritesTheFramedMessage)
{
    const FrameCase& c = GetParam();
    const std::vector<uint8_t> bytes = Hex(c.in);
    ByteReader in(bytes);
    VSINMessage message;
    ReadFramedMessage(in, message);
    EXPECT_EQ(message.Body() != nullptr, c.hasBody);
    ByteWriter out;
    WriteFramedMessage(out, message);
    EXPECT_FALSE(out.Failed());
    EXPECT_EQ(HexText(out.Bytes()), HexText(Hex(c.out.empty() ? c.in : c.out)));
}

// Except where the input ends before, inside or right after the session id: the session id
// takes the bytes that arrived and the message has no body.
TEST_P(FrameGoldenTest, EveryProperPrefixIsUnderflowUnlessItEndsInTheSessionId)
{
    const FrameCase& c = GetParam();
    const std::vector<uint8_t> bytes = Hex(c.in);
    for (size_t size = 0; size < bytes.size(); ++size) {
        ByteReader in(std::span<const uint8_t>(bytes).first(size));
        VSINMessage message;
        if (size + 4 >= c.headerEnd && size <= c.headerEnd) {
            ReadFramedMessage(in, message);
            EXPECT_EQ(message.Body(), nullptr) << size;
            uint32_t session = 0; // little-endian, the bytes that arrived
            for (size_t i = c.headerEnd - 4; i < size; ++i)
                session |= uint32_t{bytes[i]} << (8 * (i - (c.headerEnd - 4)));
            EXPECT_EQ(message.Header().SessionId(), session) << size;
        } else {
            EXPECT_THROW(ReadFramedMessage(in, message), UnderflowStream) << size;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameGoldenTest, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FramedMessageTest, BothPasswordBitsAreRefused)
{
    const std::vector<uint8_t> bytes = Hex("00 1B 00 01 07 80 00 00 01 80 00 00 02 01 02 03 04 05 06 07 08 00 00 00 00");
    ByteReader in(bytes);
    VSINMessage message;
    EXPECT_THROW(ReadFramedMessage(in, message), VSIN_PasswordLenErr);
}

TEST(FramedMessageTest, PrefixTakesFourBytesFromHeaderAndBodyOf0x7FFE)
{
    const struct {
        size_t n; // header and body bytes
        const char* prefix;
    } cases[] = {{0x7FFC, "7F FE"}, {0x7FFD, "7F FF"}, {0x7FFE, "80 00 80 02"}, {0x8000, "80 00 80 04"}};
    for (const auto& c : cases) {
        VerbatimIncluded body;
        body.SetBytes(std::vector<uint8_t>(c.n - 15 - 6, 0xA5));
        VSINMessage message;
        message.SetBody(body.Clone());
        // The writer's buffer is shared with the message before it, which must stay as it is.
        ByteWriter out;
        out.WriteU8(0xEE);
        WriteFramedMessage(out, message);
        const std::string prefix = c.prefix;
        const size_t prefixSize = Hex(prefix).size();
        ASSERT_EQ(out.Size(), 1 + prefixSize + c.n) << c.n;
        EXPECT_EQ(HexText(out.Bytes().first(1 + prefixSize)), "EE " + prefix) << c.n;
        EXPECT_EQ(HexText(out.Bytes().subspan(1 + prefixSize, 3)), "00 00 00") << c.n;
        EXPECT_EQ(out.Bytes().back(), 0xA5);

        ByteReader in(out.Bytes().subspan(1));
        VSINMessage reread;
        ReadFramedMessage(in, reread);
        EXPECT_TRUE(in.AtEnd());
        ASSERT_NE(reread.Body(), nullptr);
        ASSERT_NE(reread.Body()->AsVerbatimIncluded(), nullptr);
        EXPECT_EQ(reread.Body()->AsVerbatimIncluded()->Bytes().size(), c.n - 21);
    }
}

TEST(FramedMessageTest, AFrameThatDoesNotFitFailsTheWriter)
{
    VSINMessage message;
    message.SetBody(std::make_unique<TimeMessageIncluded>());
    for (size_t capacity : {0, 3, 16, 18}) {
        std::vector<uint8_t> buffer(capacity);
        ByteWriter out{std::span<uint8_t>(buffer)};
        WriteFramedMessage(out, message);
        EXPECT_TRUE(out.Failed()) << capacity;
    }
    std::vector<uint8_t> exact(19);
    ByteWriter out{std::span<uint8_t>(exact)};
    WriteFramedMessage(out, message);
    EXPECT_FALSE(out.Failed());
    EXPECT_EQ(out.Size(), 19u);
}

TEST(FramedMessageTest, CopiesShareTheBodyAndTheMessageCopiesWhatItIsGiven)
{
    const TimeMessageIncludedFull stamp(1, 2);
    VSIN_Header header;
    header.SetFlags(0x01);
    VSINMessage message(header, stamp);
    ASSERT_NE(message.Body(), nullptr);
    EXPECT_NE(message.Body(), &stamp);
    {
        VSINMessage copy(message);
        EXPECT_EQ(copy.Body(), message.Body());
        EXPECT_EQ(message.BodyHolder().UseCount(), 2);
    }
    EXPECT_EQ(message.BodyHolder().UseCount(), 1);
    EXPECT_EQ(message.Header().Flags(), 0x01);
}

} // namespace
