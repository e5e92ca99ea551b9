// What the bodies do with their fields: the poll message's flags and frequency rule, the NUV
// operations forwarded to the carried message, the time stamp, and the diagnostic texts.
#include "bytebodies.h"
#include "controlbodies.h"
#include "hexbytes.h"
#include "nuvbodies.h"
#include "timebodies.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::unique_ptr<NodeMessage> Read(const char* hex)
{
    const std::vector<uint8_t> bytes = Hex(hex);
    ByteReader in(bytes);
    return NodeMessage::Create(in);
}

std::string Written(const NodeMessage& body)
{
    ByteWriter out;
    body.Write(out);
    return HexText(out.Bytes());
}

TEST(PollMessageTest, FrequencyZeroIsThreeAndSetsAlterFrequency)
{
    PollNUV_Message poll;
    poll.SetFrequency(0);
    EXPECT_EQ(poll.GetPollFrequency(), 3);
    EXPECT_EQ(poll.GetPollFlags(), PollNUV_Message::kAlterFrequency);
    poll.SetFrequency(7);
    EXPECT_EQ(poll.GetPollFrequency(), 7);

    PollNUV_Message fresh; // built with frequency 0, which a copy takes as 3
    EXPECT_EQ(fresh.GetPollFrequency(), 0);
    EXPECT_EQ(fresh.Clone()->GetPollFrequency(), 3);
}

TEST(PollMessageTest, SleepAndAwakenExcludeEachOther)
{
    PollNUV_Message poll;
    poll.SetPollFlags(0x08);
    poll.SetSleep();
    EXPECT_TRUE(poll.IsSleep());
    EXPECT_FALSE(poll.IsAwaken());
    poll.SetAwaken();
    EXPECT_EQ(poll.GetPollFlags(), 0x0C);
    EXPECT_FALSE(poll.IsSleep());
    EXPECT_TRUE(poll.IsAwaken());
    poll.SetPollFlags(0x06); // both bits: neither state
    EXPECT_FALSE(poll.IsSleep());
    EXPECT_FALSE(poll.IsAwaken());
}

TEST(NuvBodyTest, ProgramOperationsActOnTheCarriedMessageAndResize)
{
    for (const char* hex : {"01 00 00 05 12 34 00 02 AB CD", "02 80 00 00 05 03 04 02 09 00 05 12 34 00 02 AB CD"}) {
        std::unique_ptr<NodeMessage> body = Read(hex);
        ASSERT_NE(body, nullptr);
        const int32_t before = body->GetEncodedLength();
        EXPECT_EQ(body->GetPID(), 0x1234);
        EXPECT_EQ(body->GetActions(), 0x0005);
        EXPECT_EQ(body->ConvertActions(14), 1);
        EXPECT_EQ(body->GetActions(), 0x000F);
        body->SetPID(0x4321);
        body->SetActions(0x0004); // the reply: a status byte, a result length, no program
        body->SetStatus(kNuvTimeout);
        EXPECT_EQ(body->GetStatus(), kNuvTimeout);
        body->ClearProgramAndResult();
        EXPECT_EQ(body->GetEncodedLength(), before - 1) << hex; // 8 bytes of NUV message become 7
        const std::string written = Written(*body);
        EXPECT_EQ(written.substr(written.size() - 20), "00 04 02 43 21 00 00") << hex;
        EXPECT_EQ(static_cast<size_t>(body->GetEncodedLength()), Hex(written).size()) << hex;
    }
}

TEST(TimeBodyTest, SetTimeKeepsWholeSecondsAndMicrosecondsFromMilliseconds)
{
    TimeMessageIncludedFull body(0, 0);
    Win32::SystemTime utc;
    utc.year = 1970;
    utc.month = 1;
    utc.day = 1;
    utc.second = 1;
    utc.milliseconds = 250;
    body.SetTime(utc);
    EXPECT_EQ(Written(body), "01 11 00 00 00 01 00 03 D0 90");

    TimeMessageIncludedFull now;
    EXPECT_GT(now.Seconds(), 1'700'000'000u);
    EXPECT_EQ(now.Microseconds() % 1000, 0u);
}

TEST(BodyDumpTest, EachBodyDescribesItself)
{
    const struct {
        const char* hex;
        bool withBytes;
        std::string text;
    } cases[] = {
        {"01 10", false, " type: 10"},
        {"01 18", true, " type: 18"},
        {"01 11 00 00 00 01 00 03 D0 90", false, " type: 11 Thu Jan  1 00:00:01 1970 250000\n"},
        {"01 12 00 07", false, " type: 18 7.0.0"},
        {"01 00 00 05 00 09 00 01 AB", true, " type: 0\nPID: 9  ACTIONS:  request| execute\nprog: ab "},
        {"01 01 00 00 00 02 41 42", true, "\nVERBATIM PACKET\tBUFFERLEN: 2\nAB\n"},
        {"01 02 00 00 00 02 41 42", false, "\nUPGRADE PACKET\tBUFFERLEN: 2\n"},
        {"01 50 00 04 41 42", true, std::string("\nCTTP PACKET\tBUFFERLEN: 4\n") + std::string("\0\x04", 2) + "AB\n"},
        {"01 1F 03 AA BB", true, " 2BytePasswd\n"},
        {"01 1F 04 01 02 03 04 05 06 07 08", true, " bad 8BytePasswd\n"},
        {"01 FF 02 00", false, "Timeout Original(<null>\n"},
        {"01 FF 09 FF 01 10", false, "Unknown(9) Original( type: 10\n"},
        {"02 80 00 00 05 03 04 0E 09 00 05 00 07 00 00", false,
         "\n***** Poll Message:\nNode:  5.0.0 freq:  3 priority:  4 service: 14 Sleep  Awaken  AlterFreq type: 9"
         "\nPID: 7  ACTIONS:  request| execute\n*****"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<NodeMessage> body = Read(c.hex);
        ASSERT_NE(body, nullptr) << c.hex;
        std::ostringstream text;
        body->Dump(text, c.withBytes);
        EXPECT_EQ(text.str(), c.text) << c.hex;
    }
}

} // namespace
