// The waveform record file: the golden file field by field, written byte for byte and read
// back; every record the writer writes reads back, down to none and two samples; corrupt
// variants are refused.
#include "recorderfilebytes.h"
#include "../foundation/scratchdir.h"
#include "waveformrecordfile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using RecorderFileBytes::AsBytes;

std::string Fixture(const char* name) { return ScratchDir::Read(std::string(ZMT_FIXTURES) + "/logs/" + name); }

// Time and the last field are doubles, the other three fields are floats. The order here is not
// the file's: the last field is stored at offset 24, ahead of the three floats.
WaveformRecordImage GoldenRecord(std::vector<int16_t> samples = {1, -1, 32767, -32768})
{
    return {6, 1718100000.5, std::move(samples), 50.0f, -1.5f, 0.1f, 0.125};
}

uint64_t BigEndian(const std::string& bytes, size_t offset, size_t size)
{
    uint64_t value = 0;
    // The cast to uint8_t keeps a byte such as 0xFF from being sign-extended and setting all
    // higher bits. Reading past the end throws through at() and fails the test.
    for (size_t i = 0; i < size; ++i) value = value << 8 | static_cast<uint8_t>(bytes.at(offset + i));
    return value;
}

double LittleEndianDouble(const std::string& bytes, size_t offset)
{
    uint64_t bits = 0;
    // Starts at the last byte, the most significant one. Testing before decrementing lets the
    // unsigned index end at 0 without wrapping. The file's two doubles are little-endian, while
    // its integers and floats are big-endian.
    for (size_t i = 8; i-- > 0;) bits = bits << 8 | static_cast<uint8_t>(bytes.at(offset + i));
    return std::bit_cast<double>(bits);
}

TEST(WaveformRecordFile, GoldenFileHoldsEachFieldAtItsOffset)
{
    const std::string golden = Fixture("waveform_golden.0002.dat");
    // Four samples give 50 + 2 * 4 = 58 bytes. This is an ASSERT because the table below takes the
    // first 56 bytes of the file without a further check.
    ASSERT_EQ(golden.size(), 58u);
    const struct {
        const char* name;
        size_t offset, size;
        // Values are compared as raw bits: a float by its 32-bit pattern, sample -1 as 0xFFFF and
        // -32768 as 0x8000. The length, 56, leaves out the two CRC bytes that follow it.
        uint64_t value;
    } fields[] = {
        {"magic", 0, 4, 0x66203DF3},
        {"version", 4, 4, 1},
        {"length before the CRC", 8, 4, 56},
        {"record number", 12, 4, 6},
        {"second field", 32, 4, std::bit_cast<uint32_t>(50.0f)},
        {"third field", 36, 4, std::bit_cast<uint32_t>(-1.5f)},
        {"fourth field", 40, 4, std::bit_cast<uint32_t>(0.1f)},
        {"sample count", 44, 4, 4},
        {"sample 0", 48, 2, 1},
        {"sample 1", 50, 2, 0xFFFF},
        {"sample 2", 52, 2, 0x7FFF},
        {"sample 3", 54, 2, 0x8000},
        {"CRC", 56, 2, RecorderFileBytes::Crc16(AsBytes(golden).first(56))},
    };
    for (const auto& field : fields) EXPECT_EQ(BigEndian(golden, field.offset, field.size), field.value) << field.name;
    EXPECT_EQ(LittleEndianDouble(golden, 16), 1718100000.5);
    EXPECT_EQ(LittleEndianDouble(golden, 24), 0.125);
}

TEST(WaveformRecordFile, WriterMakesTheGoldenFilesAndReaderTakesThemBack)
{
    const struct {
        const char* file;
        std::vector<int16_t> samples;
    } cases[] = {{"waveform_golden.0002.dat", {1, -1, 32767, -32768}}, {"waveform_two_samples.0002.dat", {7, -7}}};
    for (const auto& c : cases) {
        const std::string golden = Fixture(c.file);
        // The encoder returns an optional, and an empty one compares unequal to the string, so a
        // refusal fails here as well.
        EXPECT_EQ(EncodeWaveformRecord(GoldenRecord(c.samples)), golden) << c.file;
        EXPECT_EQ(ParseWaveformRecord(AsBytes(golden)), GoldenRecord(c.samples)) << c.file;
    }
}

TEST(WaveformRecordFile, EveryRecordTheWriterWritesReadsBack)
{
    ScratchDir dir;
    // The counts include both ends of the allowed range: no samples, which gives the smallest file
    // of 50 bytes, and the largest number a file holds.
    for (const uint32_t count : {0u, 1u, 2u, 3u, 1000u, kWaveformMaxSamples}) {
        const WaveformRecordImage record = GoldenRecord(std::vector<int16_t>(count, -3));
        const std::optional<std::string> bytes = EncodeWaveformRecord(record);
        // Must stop the test on failure, since the lines below dereference the optional.
        ASSERT_TRUE(bytes) << count;
        EXPECT_EQ(bytes->size(), 50 + 2 * size_t{count});
        EXPECT_EQ(ReadWaveformRecordFile(dir.Write("w.dat", *bytes)), record) << count;
    }
    // One sample above the limit gives an empty result, not an exception as the recorder gives.
    EXPECT_FALSE(EncodeWaveformRecord(GoldenRecord(std::vector<int16_t>(kWaveformMaxSamples + 1))));
}

void Put32(std::string& bytes, size_t offset, uint32_t value)
{
    // Most significant byte first: 58 is written as 00 00 00 3A. The index is unchecked, so offset
    // + 4 must lie within the string.
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The CRC made to match the first length bytes again after a change.
void FixCrc(std::string& bytes)
{
    // Takes the last two bytes as the CRC, so it fits only an image with nothing after the CRC and
    // at least two bytes long.
    const size_t length = bytes.size() - 2;
    const uint16_t crc = RecorderFileBytes::Crc16(AsBytes(bytes).first(length));
    bytes[length] = static_cast<char>(crc >> 8);
    bytes[length + 1] = static_cast<char>(crc);
}

struct CorruptCase {
    const char* name;
    std::function<void(std::string&)> change;
    bool read;
};

// Variants that call FixCrc keep a valid CRC, so the altered field itself must cause the refusal.
// Length 58 would need 60 bytes with the CRC, and length 40 ends before the sample count at offset
// 44. Three samples mean length 54, not 56. Doubling the huge count would wrap in 32 bits.
// Appended bytes are accepted because the length field, not the file size, says where the CRC is.
const CorruptCase kCorrupt[] = {
    {"Intact", [](std::string&) {}, true},
    {"BelowSmallestSize", [](std::string& b) { b.resize(49); }, false},
    {"AboveLargestSize", [](std::string& b) { b.resize(kWaveformRecordMaxFileSize + 1); }, false},
    {"BadMagic", [](std::string& b) { b[3] = 0; FixCrc(b); }, false},
    {"BadVersion", [](std::string& b) { Put32(b, 4, 2); FixCrc(b); }, false},
    {"BadCrc", [](std::string& b) { b[48] ^= 1; }, false},
    {"LengthBeyondTheFile", [](std::string& b) { Put32(b, 8, 58); }, false},
    {"LengthBelowTheFields", [](std::string& b) { Put32(b, 8, 40); }, false},
    {"CountDisagreesWithLength", [](std::string& b) { Put32(b, 44, 3); FixCrc(b); }, false},
    {"HugeCount", [](std::string& b) { Put32(b, 44, 0xFFFFFFFF); FixCrc(b); }, false},
    {"ShortRead", [](std::string& b) { b.resize(57); }, false},
    {"BytesAfterTheCrcIgnored", [](std::string& b) { b += "xyz"; }, true},
};

class WaveformCorrupt : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(WaveformCorrupt, GivesTheReadersOutcome)
{
    std::string bytes = Fixture("waveform_golden.0002.dat");
    GetParam().change(bytes);
    const std::optional<WaveformRecordImage> record = ParseWaveformRecord(AsBytes(bytes));
    EXPECT_EQ(record.has_value(), GetParam().read);
    // An accepted variant must also give the unchanged record, so bytes after the CRC may not leak
    // into the samples.
    if (record) {
        EXPECT_EQ(*record, GoldenRecord());
    }
}

// The case name becomes part of the test name, so names in kCorrupt must be unique and made of
// letters, digits or underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Variants, WaveformCorrupt, ::testing::ValuesIn(kCorrupt),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaveformRecordFile, SamplesTruncateAndSaturate)
{
    // Values on both sides of each limit: 32767.9 still truncates into range, while 32768.0 has to
    // be saturated. Converting an out-of-range double or NaN to an integer directly is undefined
    // in C++, so these need a defined result.
    const struct {
        double in;
        int16_t out;
    } cases[] = {{1.9, 1},        {-1.9, -1},       {32767.9, 32767},   {32768.0, 32767},
                 {1e300, 32767},  {-32768.9, -32768}, {-1e300, -32768}, {std::numeric_limits<double>::infinity(), 32767},
                 {-std::numeric_limits<double>::infinity(), -32768}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(WaveformSampleFromDouble(c.in), c.out) << c.in;
}

}  // namespace
