// Decoding register words, one case per row: every number and text format, the boundaries of
// signs, sums, masks and not-available values, and the formats without a decoder.
#include "modbusformatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using XLTEQ::ModbusFormatter;

// Runs a table of register words through the Modbus decoder and compares the resulting record with
// the row's expectation. The test fills in format, mask and not-available value, presets the
// number and the valid flag so that a decoder that writes nothing is noticed, and then checks the
// fields the outcome calls for. The return value tells whether the format has a decoder at all,
// while the valid flag tells whether these registers gave a usable value. A second test covers the
// register limit of text answers.
constexpr double kUnset = 12345.0;  // Number before the decode: a not-valid decode leaves it
// In the number column NaN means that a valid NaN is expected, as for the 64-bit float format 43.
// The 32-bit float formats 14 and 49 turn a NaN into a not-valid result instead.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr uint32_t kAll = 0xFFFFFFFF;

// NoDecoder means that Decode returns false. The two not-valid outcomes return true with the flag
// cleared and differ in the record's kind: number formats report kModbusNumber, and the ASCII
// format given no registers reports kModbusText.
enum class Outcome { Number, Text, NotValid, NotValidText, NoDecoder };

// The trailing members have defaults, so a row states just what departs from them. The table
// initialises by position, so moving a member changes the meaning of the rows.
struct DecodeCase {
    const char* what;
    int32_t format;
    // Words in the order they are handed over. Which one is the high part depends on the format:
    // {1, 2} is 1 * 10000 + 2 = 10002 in format 10 and 2 * 10000 + 1 = 20001 in format 12.
    std::vector<uint16_t> registers;
    Outcome outcome;
    // Masks select bits without shifting them down, so 0x1234 under 0x00F0 is expected as 0x30 and
    // not as 3.
    double number = 0.0;    // Number (NaN: a NaN)
    // Texts with zero bytes need the constructor that takes a length, since a plain literal would
    // end at the first zero.
    std::string text = {};  // Text
    // For 16-bit integers the low half counts and the sign is read after masking: 0x80FF under
    // 0x7FFF is 255, not a negative number. The ASCII formats use the mask to drop bytes: 0xFF00
    // drops the last and 0x00FF the first, while 0xFFFF00FF keeps them all.
    uint32_t mask = kAll;
    // Wider than the 32-bit patterns it carries, so that -1 can mean no check while 0 and
    // 0xFFFFFFFF remain real values. Integer formats compare after masking and byte swapping:
    // 0x12FF under 0x00FF matches 0xFF. Signed results match by bit pattern, -10001 against
    // 0xFFFFD8EF.
    int64_t notAvailable = -1; // -1: no not-available check
    // Lets a row hand over fewer registers than it lists. The BCD and text formats work from the
    // count, and a count of 0 gives 0 for BCD but a not-valid result for ASCII.
    int count = -1;            // -1: the register count
};

// Some rows follow from a small sum. Format 25 gives (2000 - 1500) / 1000 = 0.5 for 1500 and (4000
// - 3999) / 1000 = 0.001 for 3999; 4000 is not valid. Format 49 mirrors 1.5 about 2, (2 - 1.5) *
// 100 = 50, while 1 and 2.5 are kept as 100 and 250. Format 26 takes the low nibble of each byte
// as a digit without a range check, so 0x0A0B is 10 * 10 + 11 = 111. Format 14 compares its
// not-available value with the second word on top, so 0x3FC0, 0x0000 matches 0x00003FC0.
const DecodeCase kCases[] = {
    {"u16", 0, {0x1234}, Outcome::Number, 4660},
    {"u16 masked", 0, {0x1234}, Outcome::Number, 0x30, {}, 0x00F0},
    {"u16 NA on the masked word", 0, {0x12FF}, Outcome::NotValid, 0, {}, 0x00FF, 0xFF},
    {"u16 NA by low 16 bits of 0xFFFFFFFF", 0, {0xFFFF}, Outcome::NotValid, 0, {}, kAll, 0xFFFFFFFF},
    {"u16 unmasked differs from NA", 0, {0x12FF}, Outcome::Number, 0x12FF, {}, kAll, 0xFF},
    {"u16 uses the mask's low 16 bits", 0, {0xFFFF}, Outcome::Number, 0, {}, 0xFFFF0000},
    {"masked bool", 32, {0x0006}, Outcome::Number, 4, {}, 0x0004},
    {"inverted masked bool NA", 33, {0x0000}, Outcome::NotValid, 0, {}, 0xFFFF, 0},
    {"s16 lowest", 1, {0x8000}, Outcome::Number, -32768},
    {"s16 highest", 1, {0x7FFF}, Outcome::Number, 32767},
    {"s16 sign after mask", 1, {0x80FF}, Outcome::Number, 255, {}, 0x7FFF},
    {"u16 bytes swapped", 2, {0x3412}, Outcome::Number, 0x1234},
    {"s16 bytes swapped", 3, {0x0080}, Outcome::Number, -32768},
    {"s16 swapped NA after swap", 3, {0x3412}, Outcome::NotValid, 0, {}, kAll, 0x1234},
    {"u32 4321", 4, {0x1234, 0x5678}, Outcome::Number, 0x12345678},
    {"u32 highest", 4, {0xFFFF, 0xFFFF}, Outcome::Number, 4294967295.0},
    {"u32 masked", 4, {0x1234, 0x5678}, Outcome::Number, 0x00345600, {}, 0x00FFFF00},
    {"u32 NA", 4, {0xFFFF, 0xFFFF}, Outcome::NotValid, 0, {}, kAll, 0xFFFFFFFF},
    {"s32 lowest", 5, {0x8000, 0x0000}, Outcome::Number, -2147483648.0},
    {"s32 NA on the bit pattern of -1", 5, {0xFFFF, 0xFFFF}, Outcome::NotValid, 0, {}, kAll, 0xFFFFFFFF},
    {"s32 -2", 5, {0xFFFF, 0xFFFE}, Outcome::Number, -2},
    {"u32 2143", 6, {0x5678, 0x1234}, Outcome::Number, 0x12345678},
    {"s32 2143", 7, {0xFFFE, 0xFFFF}, Outcome::Number, -2},
    {"u32 1234 inverse of its encoding", 8, {0x7856, 0x3412}, Outcome::Number, 0x12345678},
    {"s32 1234", 9, {0xFEFF, 0xFFFF}, Outcome::Number, -2},
    {"s32 1234 NA", 9, {0xFFFF, 0xFFFF}, Outcome::NotValid, 0, {}, kAll, 0xFFFFFFFF},
    {"u32 m10k 4321", 10, {0x0001, 0x0002}, Outcome::Number, 10002},
    {"u32 m10k registers unsigned", 10, {0xFFFF, 0xFFFF}, Outcome::Number, 655415535},
    {"u32 m10k NA on the sum", 10, {0x0001, 0x0002}, Outcome::NotValid, 0, {}, kAll, 10002},
    {"u32 m10k 2143", 12, {0x0001, 0x0002}, Outcome::Number, 20001},
    {"s32 m10k 4321", 11, {0xFFFF, 0xFFFF}, Outcome::Number, -10001},
    {"s32 m10k NA by bit pattern", 11, {0xFFFF, 0xFFFF}, Outcome::NotValid, 0, {}, kAll, 0xFFFFD8EF},
    {"s32 m10k 2143", 13, {0x0005, 0xFFFF}, Outcome::Number, -9995},
    {"f32 4321", 14, {0x3FC0, 0x0000}, Outcome::Number, 1.5},
    {"f32 4321 NaN", 14, {0x7FC0, 0x0000}, Outcome::NotValid},
    {"f32 4321 infinity", 14, {0xFF80, 0x0000}, Outcome::Number, -INFINITY},
    {"f32 4321 NA compares R1 << 16 | R0", 14, {0x3FC0, 0x0000}, Outcome::NotValid, 0, {}, kAll, 0x00003FC0},
    {"f32 4321 NA not on R0 << 16 | R1", 14, {0x3FC0, 0x0000}, Outcome::Number, 1.5, {}, kAll, 0x3FC00000},
    {"f32 2143", 15, {0x0000, 0x3FC0}, Outcome::Number, 1.5},
    {"f32 2143 NA", 15, {0x0000, 0x3FC0}, Outcome::NotValid, 0, {}, kAll, 0x3FC00000},
    {"u64 m10k", 16, {6789, 2345, 1, 0}, Outcome::Number, 123456789},
    {"u64 m10k limit", 16, {9998, 9999, 9999, 9999}, Outcome::Number, 9999999999999998.0},
    {"u64 m10k above limit", 16, {9999, 9999, 9999, 9999}, Outcome::NotValid},
    {"u64 m10k no NA check", 16, {0xFFFF, 0, 0, 0}, Outcome::Number, 65535, {}, kAll, 0xFFFF},
    {"s64 m10k lower limit", 17, {0xD8F2, 0xD8F1, 0xD8F1, 0xD8F1}, Outcome::Number, -9999999999999998.0},
    {"s64 m10k below limit", 17, {0xD8F1, 0xD8F1, 0xD8F1, 0xD8F1}, Outcome::NotValid},
    {"s64 m10k signed registers", 17, {0xE57B, 0xF6D7, 0xFFFF, 0}, Outcome::Number, -123456789},
    {"u48 m10k", 18, {1, 2, 3}, Outcome::Number, 300020001},
    {"u48 m10k largest", 18, {0xFFFF, 0xFFFF, 0xFFFF}, Outcome::Number, 6554155415535.0},
    {"s48 m10k", 19, {1, 2, 3}, Outcome::Number, 300020001},
    {"s48 m10k negative", 19, {0xFFFF, 0xFFFF, 0xFFFF}, Outcome::Number, -100010001},
    {"u64 87-21", 20, {0x0000, 0x0000, 0x075B, 0xCD15}, Outcome::Number, 123456789},
    {"u64 87-21 highest", 20, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, Outcome::Number, 18446744073709551615.0},
    {"u64 87-21 no mask", 20, {0, 0, 0, 0xFFFF}, Outcome::Number, 65535, {}, 0x00FF},
    {"s64 87-21 -1", 21, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, Outcome::Number, -1},
    {"s64 87-21 lowest", 21, {0x8000, 0, 0, 0}, Outcome::Number, -9223372036854775808.0},
    {"s64 87-21 low half unsigned", 21, {0x0000, 0x0001, 0xFFFF, 0xFFFF}, Outcome::Number, 8589934591.0},
    {"u64 21-87", 22, {0xCD15, 0x075B, 0, 0}, Outcome::Number, 123456789},
    {"s64 21-87", 23, {0xFFFE, 0xFFFF, 0xFFFF, 0xFFFF}, Outcome::Number, -2},
    {"sign magnitude negative", 24, {0x8005}, Outcome::Number, -5},
    {"sign magnitude positive", 24, {0x0005}, Outcome::Number, 5},
    {"sign magnitude negative zero", 24, {0x8000}, Outcome::Number, 0},
    {"sign magnitude masked", 24, {0x8005}, Outcome::Number, 5, {}, 0x7FFF},
    {"sign magnitude NA", 24, {0x8005}, Outcome::NotValid, 0, {}, kAll, 0x8005},
    {"pf 0", 25, {0}, Outcome::Number, 0},
    {"pf 500", 25, {500}, Outcome::Number, -0.5},
    {"pf 999", 25, {999}, Outcome::Number, -0.999},
    {"pf 1000", 25, {1000}, Outcome::Number, 1.0},
    {"pf 1500", 25, {1500}, Outcome::Number, 0.5},
    {"pf 2999", 25, {2999}, Outcome::Number, -0.999},
    {"pf 3000", 25, {3000}, Outcome::Number, 1.0},
    {"pf 3500", 25, {3500}, Outcome::Number, 0.5},
    {"pf 3999", 25, {3999}, Outcome::Number, 0.001},
    {"pf 4000", 25, {4000}, Outcome::NotValid},
    {"pf masked", 25, {0x1F40}, Outcome::Number, 0.096, {}, 0x0FFF},
    {"pf no NA check", 25, {500}, Outcome::Number, -0.5, {}, kAll, 500},
    {"bcd", 26, {0x0102, 0x0304}, Outcome::Number, 1234, {}, kAll, -1, 2},
    {"bcd high nibbles ignored", 26, {0xF1F2}, Outcome::Number, 12, {}, kAll, -1, 1},
    {"bcd digits above 9", 26, {0x0A0B}, Outcome::Number, 111, {}, kAll, -1, 1},
    {"bcd no registers", 26, {0x0102}, Outcome::Number, 0, {}, kAll, -1, 0},
    {"packed bcd", 27, {0x1234}, Outcome::Number, 1234, {}, kAll, -1, 1},
    {"packed bcd two registers", 27, {0x1234, 0x5678}, Outcome::Number, 12345678, {}, kAll, -1, 2},
    {"ascii last byte dropped", 28, {0x4142, 0x4300}, Outcome::Text, 0, std::string("ABC"), 0xFF00, -1, 2},
    {"ascii whole", 28, {0x4142, 0x4300}, Outcome::Text, 0, std::string("ABC\0", 4), kAll, -1, 2},
    {"ascii first byte dropped", 28, {0x4142, 0x4300}, Outcome::Text, 0, std::string("BC\0", 3), 0x00FF, -1,
     2},
    {"ascii other one-byte masks keep all", 28, {0x4142}, Outcome::Text, 0, "AB", 0xFFFF00FF, -1, 1},
    {"ascii no registers", 28, {0x4142}, Outcome::NotValidText, 0, {}, kAll, -1, 0},
    {"ascii reverse", 29, {0x4142, 0x4300}, Outcome::Text, 0, std::string("BA\0C", 4), kAll, -1, 2},
    {"ascii reverse last dropped", 29, {0x4142, 0x4300}, Outcome::Text, 0, std::string("BA\0", 3), 0xFF00, -1,
     2},
    {"array 21", 30, {0x0102, 0xFF80}, Outcome::Text, 0, "\x02\x01\x80\xFF", kAll, -1, 2},
    {"array 12", 31, {0x0102, 0xFF80}, Outcome::Text, 0, "\x01\x02\xFF\x80", kAll, -1, 2},
    {"array no NA check", 31, {0x0000}, Outcome::Text, 0, std::string("\0\0", 2), kAll, 0, 1},
    {"f64 87-21", 43, {0x3FF8, 0, 0, 0}, Outcome::Number, 1.5},
    {"f64 87-21 NaN is valid", 43, {0x7FF8, 0, 0, 0}, Outcome::Number, kNaN},
    {"f64 87-21 no NA check", 43, {0, 0, 0, 0}, Outcome::Number, 0, {}, kAll, 0},
    {"f64 12-78", 44, {0, 0, 0, 0x3FF8}, Outcome::Number, 1.5},
    {"f64 12-78 smallest subnormal", 44, {1, 0, 0, 0}, Outcome::Number, 4.9406564584124654e-324},
    {"pf32 1.5", 49, {0x3FC0, 0x0000}, Outcome::Number, 50},
    {"pf32 -1.5", 49, {0xBFC0, 0x0000}, Outcome::Number, -50},
    {"pf32 0.9", 49, {0x3F66, 0x6666}, Outcome::Number, static_cast<double>(0.9f) * 100},
    {"pf32 2", 49, {0x4000, 0x0000}, Outcome::Number, 0},
    {"pf32 -2", 49, {0xC000, 0x0000}, Outcome::Number, 0},
    {"pf32 1 kept", 49, {0x3F80, 0x0000}, Outcome::Number, 100},
    {"pf32 -1 kept", 49, {0xBF80, 0x0000}, Outcome::Number, -100},
    {"pf32 2.5 kept", 49, {0x4020, 0x0000}, Outcome::Number, 250},
    {"pf32 NaN", 49, {0x7FC0, 0x0000}, Outcome::NotValid},
    {"pf32 NA as f32", 49, {0x3FC0, 0x0000}, Outcome::NotValid, 0, {}, kAll, 0x3FC0},
    {"no decoder 37", 37, {0, 0, 0, 0}, Outcome::NoDecoder},
    {"no decoder 39", 39, {0, 0, 0}, Outcome::NoDecoder},
    {"no decoder 42", 42, {0, 0, 0, 0, 0, 0}, Outcome::NoDecoder},
    {"no decoder 50", 50, {0}, Outcome::NoDecoder},
    {"no decoder 1000", 1000, {0}, Outcome::NoDecoder, 0, {}, kAll, -1, 1},
    {"no decoder -1", -1, {0}, Outcome::NoDecoder},
};

// The limits of the four-register base-10000 formats show why neighbouring rows differ in one
// word: 9998, 9999, 9999, 9999 sums to 9999999999999998 and is valid, and one more in the lowest
// register is not. The signed format has the same limit below zero.
TEST(ModbusFormatDecode, EveryFormatDecodesAsTabled)
{
    ModbusFormatter& formatter = *ModbusFormatter::GetInstance();
    for (const DecodeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // A fresh record per row, so that no text or flag from the row before can satisfy a check.
        ModbusDecodeRecord record;
        record.format = c.format;
        record.mask = c.mask;
        record.checkNotAvailable = c.notAvailable >= 0;
        // The conversion to double is exact for 32-bit patterns, so no two not-available values
        // fall together.
        record.notAvailableValue = c.notAvailable >= 0 ? static_cast<double>(c.notAvailable) : 0.0;
        record.number = kUnset;
        // Set against the expectation: false for number and text rows, true for NotValid rows, so
        // a decoder that leaves the flag alone fails either way.
        record.valid = c.outcome == Outcome::NotValid; // the decode must set it
        // An explicit 0 is a real count, so the default is recognised by its sign and not by a
        // truth test.
        const uint16_t count = static_cast<uint16_t>(c.count >= 0 ? c.count : c.registers.size());
        const bool decoded = formatter.Decode(c.registers.data(), count, record);
        // Fatal, so a wrong answer here ends the whole table, and the trace names the row. For a
        // NoDecoder row nothing else in the record is examined.
        ASSERT_EQ(decoded, c.outcome != Outcome::NoDecoder);
        switch (c.outcome) {
        case Outcome::Number:
            EXPECT_TRUE(record.valid);
            EXPECT_EQ(record.kind, kModbusNumber);
            // NaN is unequal to itself, so an equality assertion could not pass for it.
            if (std::isnan(c.number)) {
                EXPECT_TRUE(std::isnan(record.number));
            } else if (c.number == 0.0) {
                EXPECT_EQ(record.number, 0.0);
                // Equality treats -0.0 as 0.0, so the sign is checked on its own. It matters for
                // the word 0x8000 in format 24 and for -2 in format 49, which must both come out
                // as positive zero.
                EXPECT_FALSE(std::signbit(record.number));
            } else {
                // Tolerates four units in the last place, because fractions such as -0.999 have no
                // exact double.
                EXPECT_DOUBLE_EQ(record.number, c.number);
            }
            break;
        case Outcome::Text:
            EXPECT_TRUE(record.valid);
            EXPECT_EQ(record.kind, kModbusText);
            // Compares length as well as content, so zero bytes count: 0x4142, 0x4300 in format 28
            // gives four bytes under the full mask and three under 0xFF00.
            EXPECT_EQ(record.text.str(), c.text);
            break;
        case Outcome::NotValid:
            EXPECT_FALSE(record.valid);
            EXPECT_EQ(record.kind, kModbusNumber);
            // A result that is not available or out of range must leave the number as the caller
            // set it.
            EXPECT_EQ(record.number, kUnset);
            break;
        case Outcome::NotValidText:
            EXPECT_FALSE(record.valid);
            EXPECT_EQ(record.kind, kModbusText);
            break;
        case Outcome::NoDecoder: break;
        }
    }
}

// A text answer is read from at most 125 registers, whatever the count.
TEST(ModbusFormatDecode, TextReadsAtMost125Registers)
{
    // The fill spells "AB" in each register. Index 124, the last inside the limit, is changed to
    // "ZZ", and index 125, the first outside, to "CC", which must not show up.
    std::vector<uint16_t> registers(200, 0x4142);
    registers[124] = 0x5A5A;
    registers[125] = 0x4343;
    ModbusDecodeRecord record;
    record.format = 28;
    ASSERT_TRUE(ModbusFormatter::GetInstance()->Decode(registers.data(), 200, record));
    // 125 registers of two bytes. Fatal because substr throws when its start lies beyond the end
    // of the text.
    ASSERT_EQ(record.text.length(), 250u);
    EXPECT_EQ(record.text.view().substr(246), "ABZZ");
    // Drops the last byte, here the second "Z", leaving 249. The same record is decoded into
    // again, so the shorter tail also shows that the old text is replaced and not extended.
    record.mask = 0xFF00;
    ASSERT_TRUE(ModbusFormatter::GetInstance()->Decode(registers.data(), 125, record));
    EXPECT_EQ(record.text.view().substr(246), "ABZ");
}

} // namespace
