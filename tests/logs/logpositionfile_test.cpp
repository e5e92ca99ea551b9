// "log_position.dat": the image byte for byte, its reading back, every corrupt variant's
// outcome, and tables far larger than the old reader's limit.
#include "logpositionfile.h"

#include "bigendian.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Holds the encoder and decoder of the log position table to one golden image, all in memory with
// no file touched. The image is spelled out in hex, not taken from the encoder, so a mistake made
// alike in both directions still shows. The corrupt cases are patched or cut copies of it. Only
// the large tables are checked by encoding and decoding against each other.
std::string Hex(const std::string& hex)
{
    std::string bytes;
    // Blanks are skipped just ahead of a pair, so they may stand between bytes but not inside one.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        while (hex[i] == ' ') ++i;
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

const LogPositionEntries kGoldenEntries{{MakeLogKey(7, 0x1000), 25}, {MakeLogKey(8, 0x1100), 0x01020304}};

// Two entries give 16 + 2 * 16 + 2 = 50 bytes, the 0x32 in the third word; the entries start at
// offsets 16 and 32, the CRC at 48.
const std::string kGolden = Hex("3CEB762F 00000001 00000032 00000002"
                                "00000007 00001000 00000000 00000019"
                                "00000008 00001100 00000000 01020304"
                                "F99C");

TEST(LogPositionFile, WritesTheLayoutByteForByte)
{
    const std::string image = EncodeLogPositionFile(kGoldenEntries);
    EXPECT_EQ(image, kGolden);
    const struct {
        size_t offset;
        std::string bytes;
        const char* field;
    } fields[] = {
        {0, Hex("3CEB762F"), "magic"},
        {4, Hex("00000001"), "version"},
        {8, Hex("00000032"), "size 18 + 16n"},
        {12, Hex("00000002"), "count"},
        {16, Hex("0000000700001000"), "key 0: device id, then handle"},
        {24, Hex("0000000000000019"), "position 0, high half 0"},
        {32, Hex("0000000800001100"), "key 1"},
        {40, Hex("0000000001020304"), "position 1"},
        {48, Hex("F99C"), "CRC-16/MODBUS, high byte first"},
    };
    for (const auto& f : fields) EXPECT_EQ(image.substr(f.offset, f.bytes.size()), f.bytes) << f.field;
}

TEST(LogPositionFile, ReadsBackWhatItWrites)
{
    LogPositionEntries read;
    ASSERT_EQ(DecodeLogPositionFile(kGolden, read), LogPositionOutcome::Ok);
    EXPECT_EQ(read, kGoldenEntries);
}

TEST(LogPositionFile, IgnoresTheHighHalfOfAPosition)
{
    // A writer that filled the high half: the golden CRC is checked independently above, so the
    // helper may recompute it here.
    std::string image = kGolden.substr(0, kGolden.size() - 2);
    // Offset 24 is the top byte of position 0, so the stored value becomes 0x7F00000000000019
    // while the decoder must still return 25.
    image[24] = '\x7F';
    // The CRC covers everything before it, header included; left as it was, it would make this
    // image fail as BadCrc.
    const uint16_t crc = Crc16Modbus(image.size(), reinterpret_cast<const uint8_t*>(image.data()));
    image.push_back(static_cast<char>(crc >> 8));
    image.push_back(static_cast<char>(crc));
    LogPositionEntries read;
    ASSERT_EQ(DecodeLogPositionFile(image, read), LogPositionOutcome::Ok);
    EXPECT_EQ(read, kGoldenEntries);
}

// Each variant differs from the golden image by one fault.
TEST(LogPositionFile, CorruptVariantsGiveTheirOutcome)
{
    // Overwrites bytes in place, so the image keeps its 50 bytes and nothing behind the patch
    // shifts.
    auto with = [](size_t offset, const std::string& bytes) {
        std::string image = kGolden;
        image.replace(offset, bytes.size(), bytes);
        return image;
    };
    // A changed header byte spoils the CRC too, yet the header's outcome is expected, so version,
    // size and count must be judged before the CRC. The image cut to 34 bytes has room for one
    // entry, but its header still says two. Offset 27 lies in the ignored high half of position 0,
    // and the CRC must catch it all the same.
    const struct {
        const char* name;
        std::string image;
        LogPositionOutcome outcome;
    } cases[] = {
        {"golden", kGolden, LogPositionOutcome::Ok},
        {"31 bytes", kGolden.substr(0, 31), LogPositionOutcome::BadSize},
        {"empty", std::string(), LogPositionOutcome::BadSize},
        {"bad magic", with(0, Hex("3CEB7630")), LogPositionOutcome::BadVersion},
        {"version 2", with(4, Hex("00000002")), LogPositionOutcome::BadVersion},
        {"size field one more", with(8, Hex("00000033")), LogPositionOutcome::BadCountOrSize},
        {"count one less", with(12, Hex("00000001")), LogPositionOutcome::BadCountOrSize},
        {"count one more", with(12, Hex("00000003")), LogPositionOutcome::BadCountOrSize},
        {"a byte appended", kGolden + std::string(1, '\0'), LogPositionOutcome::BadCountOrSize},
        {"an entry cut off", kGolden.substr(0, 34), LogPositionOutcome::BadCountOrSize},
        {"CRC low byte", with(49, Hex("9D")), LogPositionOutcome::BadCrc},
        {"entry byte", with(27, Hex("FF")), LogPositionOutcome::BadCrc},
    };
    for (const auto& c : cases) {
        // Starts with a stray entry, so a decoder that fails without clearing its output is
        // caught.
        LogPositionEntries read{{1, 1}};
        EXPECT_EQ(DecodeLogPositionFile(c.image, read), c.outcome) << c.name;
        if (c.outcome != LogPositionOutcome::Ok) {
            EXPECT_TRUE(read.empty()) << c.name;
        }
    }
}

TEST(LogPositionFile, OutcomeTextsAreTheTraceTexts)
{
    EXPECT_STREQ(LogPositionOutcomeText(LogPositionOutcome::BadSize),
                 "Bad file size 1 occurred in LogBuffer::LogPosition::ReadPositionFile");
    EXPECT_STREQ(LogPositionOutcomeText(LogPositionOutcome::BadVersion),
                 "Previous version of file LogBuffer::LogPosition::ProcessBody");
    EXPECT_STREQ(LogPositionOutcomeText(LogPositionOutcome::BadCountOrSize),
                 "Invalid contents of file 1 LogBuffer::LogPosition::ProcessBody");
    EXPECT_STREQ(LogPositionOutcomeText(LogPositionOutcome::BadCrc),
                 "Invalid contents of file 2 LogBuffer::LogPosition::ProcessBody");
}

// 99,999 entries make a file of 1,600,002 bytes, past the 1,600,000 the reader once refused:
// every size the writer writes reads back.
TEST(LogPositionFile, TablesOfAHundredThousandEntriesReadBack)
{
    for (const uint32_t count : {99999u, 100000u, 250000u}) {
        LogPositionEntries entries;
        // The handle grows with i, so no key repeats even though seven entries share a device id:
        // i = 7 gives device 1, handle 0x1007, position 21.
        for (uint32_t i = 0; i < count; ++i) entries.emplace_back(MakeLogKey(i / 7, 0x1000 + i), i * 3);
        const std::string image = EncodeLogPositionFile(entries);
        ASSERT_EQ(image.size(), 18 + 16 * size_t{count});
        LogPositionEntries read;
        ASSERT_EQ(DecodeLogPositionFile(image, read), LogPositionOutcome::Ok) << count;
        EXPECT_EQ(read, entries);
    }
}

} // namespace
