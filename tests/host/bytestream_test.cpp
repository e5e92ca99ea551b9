/*
 * Pins the byte order, bounds and failure behaviour of ByteReader and ByteWriter on small
 * hand-written buffers. The reader reports a shortage by throwing UnderflowStream, while the
 * writer latches a failed state that its caller has to query. The writer is exercised over a fixed
 * array, with a size limit and with no constructor argument.
 */
#include "bytereader.h"
#include "bytewriter.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

TEST(ByteReaderTest, ReadsEachWidthInItsByteOrderAndThrowsAtTheEnd)
{
    const std::array<uint8_t, 13> bytes{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE,
                                        0xF0, 0x01, 0x80, 0x01, 0x00, 0x02};
    // The reads use up the 13 bytes exactly: 2 + 2 + 4 + 1 + 4. The leading 0x80 of the last four
    // marks the long form, so 80 01 00 02 gives 0x00010002 once the top bit is dropped.
    ByteReader reader(bytes);
    EXPECT_EQ(reader.ReadU16BE(), 0x1234);
    EXPECT_EQ(reader.ReadU16LE(), 0x7856);
    EXPECT_EQ(reader.ReadU32BE(), 0x9ABCDEF0u);
    EXPECT_EQ(reader.ReadU8(), 0x01);
    EXPECT_EQ(reader.ReadVarLength(), 0x00010002u);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_THROW(reader.ReadU8(), UnderflowStream);
}

TEST(ByteReaderTest, AShortReadConsumesNothing)
{
    const std::array<uint8_t, 3> bytes{0x80, 0x01, 0x00};
    ByteReader reader(bytes);
    EXPECT_THROW(reader.ReadVarLength(), UnderflowStream); // the second half is cut short
    ByteReader second(bytes);
    EXPECT_THROW(second.ReadU32LE(), UnderflowStream);
    EXPECT_EQ(second.Position(), 0u);
    EXPECT_THROW(second.ReadBytes(4), UnderflowStream);
    // Taking all three bytes works only because neither failed read above moved the position.
    EXPECT_EQ(second.ReadBytes(3).size(), 3u);
}

TEST(ByteWriterTest, AFixedBufferFailsInsteadOfOverflowingAndIgnoresLaterWrites)
{
    std::array<uint8_t, 5> buffer{};
    ByteWriter writer(buffer);
    writer.WriteU32BE(0x01020304);
    writer.WriteU16BE(0x0506); // does not fit
    writer.WriteU8(0x07);      // would fit, but the writer has failed
    EXPECT_TRUE(writer.Failed());
    EXPECT_EQ(writer.Size(), 4u);
    EXPECT_EQ(buffer, (std::array<uint8_t, 5>{1, 2, 3, 4, 0}));
}

TEST(ByteWriterTest, VarLengthSwitchesToFourBytesAt0x8000)
{
    ByteWriter writer;
    writer.WriteVarLength(0x7FFF);
    writer.WriteVarLength(0x8000);
    // 0x7FFF is the largest value of the two-byte form; 0x8000 takes four big-endian bytes with
    // the top bit set, 80 00 80 00.
    const std::vector<uint8_t> expected{0x7F, 0xFF, 0x80, 0x00, 0x80, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(writer.Bytes().begin(), writer.Bytes().end()), expected);
}

TEST(ByteWriterTest, AGrowingWriterStopsAtItsLimit)
{
    ByteWriter writer(6);
    writer.WriteU32LE(0xAABBCCDD);
    writer.WriteU16LE(0x1122);
    EXPECT_FALSE(writer.Failed());
    writer.WriteU8(0);
    EXPECT_TRUE(writer.Failed());
    EXPECT_EQ(writer.Size(), 6u);
    EXPECT_EQ(writer.Bytes()[0], 0xDD);
    EXPECT_EQ(writer.Bytes()[5], 0x11);
}

TEST(ByteWriterTest, InsertOpensRoomInsideWhatWasWrittenAndFailsWhenFull)
{
    std::array<uint8_t, 5> buffer{};
    ByteWriter writer(buffer);
    writer.WriteU16BE(0x0102);
    writer.WriteU8(0x03);
    // Opens two bytes at offset 1, moving 02 03 to offset 3. The test fills the gap itself before
    // comparing.
    writer.Insert(1, 2);
    ASSERT_FALSE(writer.Failed());
    writer.WrittenBytes()[1] = 0xAA;
    writer.WrittenBytes()[2] = 0xBB;
    EXPECT_EQ(buffer, (std::array<uint8_t, 5>{0x01, 0xAA, 0xBB, 0x02, 0x03}));
    writer.Insert(0, 1); // no room left
    EXPECT_TRUE(writer.Failed());
    EXPECT_EQ(writer.Size(), 5u);
}
