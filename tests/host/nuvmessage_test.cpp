// The NUV message: its wire form both ways with the size it reports, the action conversion,
// and short or lying input refused before anything is allocated.
#include "hexbytes.h"
#include "nuvmessage.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct NuvCase {
    const char* name;
    const char* hex;
    uint16_t actions;
    uint16_t pid;
    uint32_t programLength;
    uint32_t resultLength;
};

const NuvCase kNuvCases[] = {
    {"NewMessageIsAnEmptyReply", "00 00 00 00 00", 0x0000, 0, 0, 0},
    {"ExecuteRequestCarriesItsProgram", "00 05 12 34 00 0A 01 02 03 04 05 06 07 08 09 0A", 0x0005, 0x1234, 10, 0},
    {"ExecuteReplyCarriesStatusAndResults", "00 04 00 12 34 00 03 AA BB CC", 0x0004, 0x1234, 0, 3},
    {"EchoReplyHasAProgramButNoResults", "00 10 00 00 07 00 02 DE AD", 0x0010, 7, 2, 0},
    {"CreateRequestCarriesFrequencyAndPriority", "00 03 00 09 05 06 00 01 99", 0x0003, 9, 1, 0},
    {"ReplaceReplyWithoutProgram", "00 20 03 00 01 02 07", 0x0020, 1, 0, 0},
    {"ExecuteEchoReplyHasBothLengthsBeforeBothStrings", "00 14 00 00 05 00 01 00 02 11 22 33", 0x0014, 5, 1, 2},
};

class NuvGoldenTest : public ::testing::TestWithParam<NuvCase> {};

TEST_P(NuvGoldenTest, ReadsAndWritesTheWireFormWithItsSize)
{
    const NuvCase& c = GetParam();
    const std::vector<uint8_t> bytes = Hex(c.hex);
    ByteReader in(bytes);
    NUV_Message message;
    message.Read(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(message.Actions(), c.actions);
    EXPECT_EQ(message.PID(), c.pid);
    EXPECT_EQ(message.ProgramLength(), c.programLength);
    EXPECT_EQ(message.ResultLength(), c.resultLength);
    EXPECT_EQ(message.EncodedSize(), static_cast<int32_t>(bytes.size()));
    ByteWriter out;
    NUV_Message(message).Write(out);
    EXPECT_EQ(HexText(out.Bytes()), HexText(bytes));
}

TEST_P(NuvGoldenTest, EveryProperPrefixIsUnderflow)
{
    const std::vector<uint8_t> bytes = Hex(GetParam().hex);
    for (size_t size = 0; size < bytes.size(); ++size) {
        ByteReader in(std::span<const uint8_t>(bytes).first(size));
        NUV_Message message;
        EXPECT_THROW(message.Read(in), UnderflowStream) << size;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NuvGoldenTest, ::testing::ValuesIn(kNuvCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NuvMessageTest, BuiltMessageSizeFollowsItsFields)
{
    NUV_Message message;
    EXPECT_EQ(message.EncodedSize(), 5);
    message.SetActions(kNuvRequest | kNuvExecute);
    message.SetPID(0x0102);
    message.SetProgramBytes(std::vector<uint8_t>(0x8000, 0x5A));
    EXPECT_EQ(message.EncodedSize(), 2 + 2 + 4 + 0x8000);
    ByteWriter out;
    message.Write(out);
    ASSERT_EQ(out.Size(), size_t{2 + 2 + 4 + 0x8000});
    EXPECT_EQ(HexText(out.Bytes().first(8)), "00 05 01 02 80 00 80 00"); // the 4-byte length form

    message.SetActions(kNuvExecute); // the reply: status and results instead of the program
    message.SetResultBytes(Hex("01 02 03"));
    EXPECT_EQ(message.EncodedSize(), 10);
    message.SetResultBytes({});
    EXPECT_EQ(message.EncodedSize(), 7);
    EXPECT_TRUE(message.ResultBytes().empty());
}

TEST(NuvMessageTest, ConvertActionsSwitchesOnlyBetweenExecuteAndCreateExecuteDestroy)
{
    const struct {
        uint16_t actions;
        uint16_t to;
        int32_t result;
        uint16_t after;
    } cases[] = {
        {0x0015, 14, 1, 0x001F}, {0x0004, 14, 1, 0x000E}, {0x000F, 4, 1, 0x0005}, {0x001E, 4, 1, 0x0014},
        {0x0003, 14, -1, 0x0003}, {0x0004, 4, -1, 0x0004}, {0x000E, 14, -1, 0x000E}, {0x0045, 14, -1, 0x0045},
        {0x0005, 6, -1, 0x0005},
    };
    for (const auto& c : cases) {
        NUV_Message message;
        message.SetActions(c.actions);
        EXPECT_EQ(message.ConvertActions(c.to), c.result) << std::hex << c.actions << " to " << c.to;
        EXPECT_EQ(message.Actions(), c.after) << std::hex << c.actions << " to " << c.to;
        ByteWriter out;
        message.Write(out);
        EXPECT_EQ(message.EncodedSize(), static_cast<int32_t>(out.Size()));
    }
}

TEST(NuvMessageTest, LengthsBeyondTheInputAreRefusedBeforeAllocating)
{
    const char* const cases[] = {
        "00 01 00 00 FF FF FF FF",             // a program of 0x7FFFFFFF bytes in an 8-byte request
        "00 04 00 00 00 FF FF FF FF 01",       // results of 0x7FFFFFFF bytes
        "00 14 00 00 00 00 02 00 02 11 22 33", // each length fits, both together do not
    };
    for (const char* hex : cases) {
        const std::vector<uint8_t> bytes = Hex(hex);
        ByteReader in(bytes);
        NUV_Message message;
        EXPECT_THROW(message.Read(in), UnderflowStream) << hex;
    }
}

TEST(NuvMessageTest, DumpNamesFieldsActionsAndStatus)
{
    const struct {
        const char* hex;
        bool withBytes;
        const char* text;
    } cases[] = {
        {"00 03 00 09 05 06 00 01 99", true, "\nPID: 9  FREQ: 5  PRIORITY: 6  ACTIONS:  request| create\nprog: 99 "},
        {"00 03 00 09 05 06 00 01 99", false, "\nPID: 9  FREQ: 5  PRIORITY: 6  ACTIONS:  request| create"},
        {"00 14 07 00 05 00 00 00 01 AB", true, "\nPID: 5  STATUS: Nack  ACTIONS:  execute echo\nres: ab "},
        {"00 48 09 00 05", false, "\nPID: 5  STATUS: Unknown(9)  ACTIONS:  destroy destroy all mine"},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = Hex(c.hex);
        ByteReader in(bytes);
        NUV_Message message;
        message.Read(in);
        std::ostringstream text;
        message.Dump(text, c.withBytes);
        EXPECT_EQ(text.str(), c.text) << c.hex;
    }
}

} // namespace
