// Bounded big-endian reads and writes, the CRC-16 and CloseFile.
#include "bigendian.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(BoundedBuffer, ReadsMostSignificantByteFirst)
{
    uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78};
    BoundedBuffer in{4, 0, bytes};
    uint16_t v16 = 0;
    ASSERT_TRUE(ReadUInt16BE(v16, in));
    EXPECT_EQ(v16, 0x1234);
    in.position = 0;
    uint32_t v32 = 0;
    ASSERT_TRUE(ReadUInt32BE(v32, in));
    EXPECT_EQ(v32, 0x12345678u);
    EXPECT_EQ(in.position, 4u);
}

TEST(BoundedBuffer, ReadsRefusedPastTheBoundLeaveEverythingUnchanged)
{
    uint8_t bytes[5] = {1, 2, 3, 4, 5};
    BoundedBuffer in{5, 2, bytes};
    uint32_t v32 = 0xDEADBEEF;
    EXPECT_FALSE(ReadUInt32BE(v32, in));
    EXPECT_EQ(v32, 0xDEADBEEFu);
    uint16_t v16 = 0;
    EXPECT_TRUE(ReadUInt16BE(v16, in));
    EXPECT_EQ(in.position, 4u);
    EXPECT_FALSE(ReadUInt16BE(v16, in));
    EXPECT_EQ(in.position, 4u);
    // A position past the size (a damaged record) refuses every read.
    BoundedBuffer broken{2, 7, bytes};
    EXPECT_FALSE(ReadUInt16BE(v16, broken));
}

TEST(BoundedBuffer, WritesRefusedWhenTheyDoNotFitWriteNothing)
{
    uint8_t bytes[5] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    BoundedBuffer out{5, 2, bytes};
    EXPECT_FALSE(WriteUInt32BE(0x01020304, out));
    EXPECT_EQ(out.position, 2u);
    EXPECT_EQ(bytes[2], 0xAA);
    EXPECT_TRUE(WriteUInt16BE(0x0102, out));
    EXPECT_EQ(bytes[2], 0x01);
    EXPECT_EQ(bytes[3], 0x02);
    EXPECT_EQ(out.position, 4u);
}

TEST(Crc16Modbus, MatchesCheckValueAndEmptyRun)
{
    const char* check = "123456789";
    EXPECT_EQ(Crc16Modbus(9, reinterpret_cast<const uint8_t*>(check)), 0x4B37);
    EXPECT_EQ(Crc16Modbus(0, nullptr), 0xFFFF);
}

TEST(Crc16Modbus, StoredHighByteFirstVerifiesARecord)
{
    uint8_t record[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    BoundedBuffer out{12, 10, record};
    ASSERT_TRUE(WriteUInt16BE(Crc16Modbus(10, record), out));
    BoundedBuffer in{12, 10, record};
    uint16_t stored = 0;
    ASSERT_TRUE(ReadUInt16BE(stored, in));
    EXPECT_EQ(stored, Crc16Modbus(10, record));
    EXPECT_EQ(record[10], Crc16Modbus(10, record) >> 8);
}

TEST(CloseFile, ClosesAndNullsOpenFileAndIgnoresNull)
{
    FILE* none = nullptr;
    EXPECT_EQ(CloseFile(none), 0);
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(CloseFile(file), 0);
    EXPECT_EQ(file, nullptr);
}

} // namespace
