// The data-log cache file: the golden file field by field at the offsets of its layout, written
// byte for byte by the encoder and read back whole; corrupt variants each give the reader's
// outcome.
#include "datalogfile.h"
#include "recorderfilebytes.h"
#include "../foundation/scratchdir.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <string>

namespace {

using RecorderFileBytes::AsBytes;

// Reads the fixture anew on each call, so a test may change its copy without touching what the
// other tests see.
std::string Golden() { return ScratchDir::Read(std::string(ZMT_FIXTURES) + "/logs/datalog_golden.teq"); }

// The recorder of the golden file: module 0x2000, log register 0x2010, depth 3, inputs 0x3001,
// 0 and 0x3003, two linked.
DataLogLayout GoldenLayout() { return {0x2000, 0x2010, 3, {0x3001, 0, 0x3003}, 2}; }

// One pair of type and value stands for each linked input, here two. In the file the types become
// single bytes: kNumeric is 2 at offset 70 and kMissing is 0 at offset 79.
const DataLogSlotImage kRecord3{3, 1718100000.5, {{DataValue::kNumeric, 21.25}, {DataValue::kMissing, 0}}};
// A Boolean is held as a double too, so the 1 is found as 1.0 at offset 103. kBoolean is written
// as 3 and kNoValue as 1.
const DataLogSlotImage kRecord4{4, 1718100060.0, {{DataValue::kBoolean, 1}, {DataValue::kNoValue, 0}}};
// Two values in a channel with room for three, the depth, so the third place is filled with zeros
// at offset 178. The -1 is found as eight 0xFF bytes.
const DataLogAuxChannel kChannel1{1, {5, -1}};
// The two halves differ, so swapping them would show: the high word 1 stands at offset 24, the low
// word 2 at 28.
constexpr uint64_t kPosition = 0x0000000100000002ull;

uint64_t BigEndian(const std::string& bytes, size_t offset, size_t size)
{
    uint64_t value = 0;
    // at() throws when the offset lies past the end, so a short file fails the test instead of
    // giving stray bytes. Without the cast, a byte such as 0xAA would be sign-extended where char
    // is signed and would spoil the higher bits.
    for (size_t i = 0; i < size; ++i) value = value << 8 | static_cast<uint8_t>(bytes.at(offset + i));
    return value;
}

double LittleEndianDouble(const std::string& bytes, size_t offset)
{
    uint64_t bits = 0;
    // The last byte is the most significant, so it goes first. The decrement sits in the condition
    // because size_t cannot go below zero; the body sees 7 down to 0.
    for (size_t i = 8; i-- > 0;) bits = bits << 8 | static_cast<uint8_t>(bytes.at(offset + i));
    return std::bit_cast<double>(bits);
}

struct Field {
    const char* name;
    size_t offset;
    size_t size;  // 8 with isDouble: a little-endian double
    uint64_t value;
    double real = 0;
    bool isDouble = false;
};

// Header 58 bytes (46 + 4 x 3), slots of 32 bytes (14 + 9 x 2) from 58, the auxiliary block at
// 58 + 3 x 32 = 154, the trailer at 154 + 32 = 186.
const Field kFields[] = {
    {"magic", 0, 4, 0xAAFF55AA},
    {"version", 4, 4, 2},
    {"header size", 8, 4, 58},
    {"module handle", 12, 4, 0x2000},
    {"register handle", 16, 4, 0x2010},
    {"depth", 20, 4, 3},
    {"position high", 24, 4, 1},
    {"position low", 28, 4, 2},
    {"channel count", 32, 4, 1},
    {"input count", 36, 4, 3},
    {"linked count", 40, 4, 2},
    {"input 0", 44, 4, 0x3001},
    {"input 1", 48, 4, 0},
    {"input 2", 52, 4, 0x3003},
    {"slot 0 record number", 58, 4, 3},
    {"slot 0 time", 62, 8, 0, 1718100000.5, true},
    {"slot 0 type 0", 70, 1, 2},
    {"slot 0 value 0", 71, 8, 0, 21.25, true},
    {"slot 0 type 1", 79, 1, 0},
    {"slot 1 record number", 90, 4, 4},
    {"slot 1 type 0", 102, 1, 3},
    {"slot 1 value 0", 103, 8, 0, 1.0, true},
    {"slot 1 type 1", 111, 1, 1},
    {"slot 2 record number (never written)", 122, 4, 0},
    {"slot 2 CRC (never written)", 152, 2, 0},
    {"channel number", 154, 4, 1},
    {"channel value count", 158, 4, 2},
    {"channel value 0", 162, 8, 5},
    {"channel value 1", 170, 8, 0xFFFFFFFFFFFFFFFFull},
    {"channel padding", 178, 8, 0},
    {"trailer", 186, 4, 0xAA55FFAA},
};

TEST(DataLogFile, GoldenFileHoldsEachFieldAtItsOffset)
{
    const std::string golden = Golden();
    ASSERT_EQ(golden.size(), 190u);
    for (const Field& field : kFields) {
        // Exact comparison of doubles is right here: the bits are only stored, not computed with,
        // and values such as 21.25 have an exact binary form.
        if (field.isDouble) EXPECT_EQ(LittleEndianDouble(golden, field.offset), field.real) << field.name;
        else EXPECT_EQ(BigEndian(golden, field.offset, field.size), field.value) << field.name;
    }
    // Each CRC covers what precedes it in its header or slot, high byte first.
    EXPECT_EQ(BigEndian(golden, 56, 2), RecorderFileBytes::Crc16(AsBytes(golden).first(56)));
    // Slot 0 without its CRC is 4 + 8 + 2 x 9 = 30 bytes, from 58 to 87, so its CRC stands at 88.
    EXPECT_EQ(BigEndian(golden, 88, 2), RecorderFileBytes::Crc16(AsBytes(golden).subspan(58, 30)));
}

TEST(DataLogFile, EncoderWritesTheGoldenFileByteForByte)
{
    // A null pointer marks a slot that holds no record; its record number and CRC come out as
    // zeros, as the table's rows for slot 2 show.
    const DataLogSlotImage* slots[] = {&kRecord3, &kRecord4, nullptr};
    EXPECT_EQ(EncodeDataLogFile(GoldenLayout(), kPosition, slots, {&kChannel1, 1}), Golden());
    // The parts of an update in place are the same bytes at the layout's offsets.
    const DataLogLayout layout = GoldenLayout();
    std::string slot;
    AppendDataLogSlot(layout, kRecord4, slot);
    // Slot 1 starts at 58 + 1 x 32 = 90. The string was empty before the call, so the comparison
    // also shows that exactly 32 bytes are added.
    EXPECT_EQ(slot, Golden().substr(static_cast<size_t>(layout.SlotOffset(1)), 32));
    // The last argument is the channel count kept at offset 32. It has to agree with the auxiliary
    // block, since the reader goes by the count.
    EXPECT_EQ(EncodeDataLogHeader(layout, kPosition, 1), Golden().substr(0, 58));
    // One channel takes 4 + 4 + 3 x 8 = 32 bytes: room for the full depth, however few values it
    // holds.
    EXPECT_EQ(EncodeDataLogAuxBlock(layout, {&kChannel1, 1}), Golden().substr(154, 32));
}

TEST(DataLogFile, ReaderTakesBackTheGoldenFile)
{
    // The string is a temporary that is gone after this statement, so the contents must not refer
    // to its bytes.
    const DataLogContents contents = ParseDataLogFile(AsBytes(Golden()), GoldenLayout());
    EXPECT_EQ(contents.lastKnownPosition, kPosition);
    // Three slots give two records, because the slot that was never written is passed over.
    ASSERT_EQ(contents.records.size(), 2u);
    EXPECT_EQ(contents.records[0], kRecord3);
    EXPECT_EQ(contents.records[1], kRecord4);
    ASSERT_EQ(contents.channels.size(), 1u);
    EXPECT_EQ(contents.channels[0], kChannel1);
}

TEST(DataLogFile, SmallestRecorderMakesTheLayoutOfItsFormat)
{
    // Two inputs, one linked, depth 100: a 54-byte header, slots of 23 bytes, the trailer at 2354.
    const DataLogLayout layout{0x2000, 0x2010, 100, {0x3001, 0}, 1};
    // All 100 slots are laid out although no images are given, so the size follows from the layout
    // and not from the records held. Without channels no auxiliary block stands before the
    // trailer.
    const std::string file = EncodeDataLogFile(layout, 0, {}, {});
    // An input that is not linked still takes 4 bytes in the header (46 + 4 x 2 = 54), while only
    // the linked one adds 9 bytes to a slot (14 + 9 = 23).
    EXPECT_EQ(layout.HeaderSize(), 54u);
    EXPECT_EQ(layout.SlotSize(), 23u);
    ASSERT_EQ(file.size(), 2358u);
    EXPECT_EQ(BigEndian(file, 2354, 4), 0xAA55FFAAu);
    EXPECT_TRUE(ParseDataLogFile(AsBytes(file), layout).records.empty());
}

// One change to the input and what the reader then does. The change may alter the file's bytes or
// the layout the reader is told to expect; both are copies made for the one test.
struct CorruptCase {
    const char* name;
    std::function<void(std::string&, DataLogLayout&)> change;
    // Empty: the file is read; records and channels then give what is left.
    const char* message;
    // The defaults are the counts of the intact golden file, so a row names them only when
    // something is lost.
    size_t records = 2;
    size_t channels = 1;
};

void Put32(std::string& bytes, size_t offset, uint32_t value)
{
    // The shifts are 24, 16, 8 and 0, so the value 2 at offset 32 becomes 00 00 00 02. operator[]
    // does not check the range: all four bytes must lie inside the string.
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The header's CRC made to match again after a change of its fields.
void FixHeaderCrc(std::string& bytes)
{
    // The 56 bytes are 44 + 4 x 3, which fits a header with three inputs only. Without this step a
    // changed count would be reported as a bad CRC, and the check meant by the case would not be
    // reached.
    const uint16_t crc = RecorderFileBytes::Crc16(AsBytes(bytes).first(56));
    bytes[56] = static_cast<char>(crc >> 8);
    bytes[57] = static_cast<char>(crc);
}

constexpr const char* kConfig1 = "Configuration does not match 1 so file not restored in DataLogRecorder::RestoreHeaderData";
constexpr const char* kConfig2 = "Configuration does not match 2 so file not restored in DataLogRecorder::RestoreHeaderData";
constexpr const char* kBadCrc = "Invalid CRC on header so file not restored in DataLogRecorder::RestoreHeaderData";
constexpr const char* kShortHeader = "Could not read file header in DataLogRecorder::RestoreHeaderData";
constexpr const char* kShortSlots = "File read error occurred in DataLogRecorder::RestoreRecordData";
constexpr const char* kShortAux = "File read error occurred in DataLogRecorder::RestoreAuxChannelData";

// The rows also pin the order of the checks. BadMagic and BadVersion leave the CRC stale and yet
// expect the configuration message, so the fields are compared before the CRC. Some sizes sit at
// the edges: 57 bytes hold one of the two CRC bytes, and 153 is one short of the slots' end at
// 154. Two counted channels would need 154 + 64 = 218 bytes, more than the 190 there are. Flipping
// b[70] turns type 2 into 3, itself a valid type, so it is the CRC that rejects the record.
const CorruptCase kCorrupt[] = {
    {"Intact", [](std::string&, DataLogLayout&) {}, ""},
    {"BadMagic", [](std::string& b, DataLogLayout&) { b[0] = 0x55; }, kConfig1},
    {"BadVersion", [](std::string& b, DataLogLayout&) { Put32(b, 4, 1); }, kConfig1},
    {"OtherModule", [](std::string&, DataLogLayout& l) { l.moduleHandle = 0x2001; }, kConfig1},
    {"OtherRegister", [](std::string&, DataLogLayout& l) { l.registerHandle = 0x2011; }, kConfig1},
    {"OtherDepth", [](std::string&, DataLogLayout& l) { l.depth = 4; }, kConfig1},
    {"OtherInputCount", [](std::string&, DataLogLayout& l) { l.inputHandles.push_back(0); }, kConfig1},
    {"OtherLinkedCount", [](std::string&, DataLogLayout& l) { l.linkedCount = 1; }, kConfig1},
    {"InputLinkedElsewhere", [](std::string&, DataLogLayout& l) { l.inputHandles[2] = 0x3004; }, kConfig2},
    {"HeaderCrc", [](std::string& b, DataLogLayout&) { b[57] ^= 1; }, kBadCrc},
    {"HeaderPositionChanged", [](std::string& b, DataLogLayout&) { b[31] ^= 1; }, kBadCrc},
    {"ShortHeader", [](std::string& b, DataLogLayout&) { b.resize(40); }, kShortHeader},
    {"HeaderWithoutCrc", [](std::string& b, DataLogLayout&) { b.resize(57); }, kShortHeader},
    {"SlotsCutShort", [](std::string& b, DataLogLayout&) { b.resize(153); }, kShortSlots},
    {"AuxBlockCutShort", [](std::string& b, DataLogLayout&) { b.resize(180); }, kShortAux},
    {"AuxChannelCountTooLarge", [](std::string& b, DataLogLayout&) { Put32(b, 32, 2), FixHeaderCrc(b); }, kShortAux},
    {"NoAuxChannelsCounted", [](std::string& b, DataLogLayout&) { Put32(b, 32, 0), FixHeaderCrc(b); }, "", 2, 0},
    {"AuxValueCountAboveDepth", [](std::string& b, DataLogLayout&) { Put32(b, 158, 4); }, kShortAux},
    // The header size field and the trailer are not read.
    {"HeaderSizeFieldIgnored", [](std::string& b, DataLogLayout&) { Put32(b, 8, 1), FixHeaderCrc(b); }, ""},
    {"TrailerMissing", [](std::string& b, DataLogLayout&) { b.resize(186); }, ""},
    {"SlotCrcLosesOnlyItsRecord", [](std::string& b, DataLogLayout&) { b[70] ^= 1; }, "", 1},
};

class DataLogCorrupt : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(DataLogCorrupt, GivesTheReadersOutcome)
{
    std::string bytes = Golden();
    DataLogLayout layout = GoldenLayout();
    GetParam().change(bytes, layout);
    const std::string expected = GetParam().message;
    try {
        const DataLogContents contents = ParseDataLogFile(AsBytes(bytes), layout);
        // Reached only when the reader did not throw, so a row that expects a message fails here.
        // The other way round, a throw in a row with an empty message fails in the handler.
        EXPECT_EQ(expected, "") << "read";
        EXPECT_EQ(contents.records.size(), GetParam().records);
        EXPECT_EQ(contents.channels.size(), GetParam().channels);
    } catch (const ZMXmsg& error) {
        EXPECT_EQ(error.Message().str(), expected);
    }
}

// GoogleTest takes only letters, digits and underscores in these names and needs them unique,
// which binds the name of each row.
INSTANTIATE_TEST_SUITE_P(Variants, DataLogCorrupt, ::testing::ValuesIn(kCorrupt),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataLogFile, FileReaderRefusesSizesOutsideItsLimits)
{
    ScratchDir dir;
    const std::string golden = Golden();
    struct SizeCase {
        size_t size;
        bool read;
    } const cases[] = {{53, false}, {54, true}, {kDataLogMaxFileSize, true}, {kDataLogMaxFileSize + 1, false}};
    // Both limits are inclusive: 54 and kDataLogMaxFileSize are read, one byte less or more is
    // refused. Only the size counts here, as the cut or zero-padded bytes are returned without
    // being parsed.
    for (const SizeCase& c : cases) {
        std::string bytes = golden;
        bytes.resize(c.size, '\0');
        const std::string path = dir.Write("sized.teq", bytes);
        try {
            EXPECT_EQ(ReadDataLogFile(path), bytes) << c.size;
            // Catches a size that should have been refused but was read; the handler catches the
            // opposite.
            EXPECT_TRUE(c.read) << c.size;
        } catch (const ZMXmsg& error) {
            EXPECT_FALSE(c.read) << c.size;
            EXPECT_STREQ(error.what(), "Bad file size occurred in DataLogRecorder::ReadLogFile");
        }
    }
    try {
        ReadDataLogFile(dir.File("missing.teq"));
        ADD_FAILURE() << "a missing file read";
    } catch (const ZMXmsg& error) {
        EXPECT_STREQ(error.what(), "A file open error occurred in DataLogRecorder::ReadLogFile");
    }
}

}  // namespace
