// Encoding values and texts into register words, one case per row: every format code, the
// range ends, saturation of values that no integer holds, and the text-length limits.
#include "modbusformatter.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using XLTEQ::ModbusFormatter;

// Feeds numbers and texts to the Modbus encoder and compares the returned count and the register
// words it writes. Numbers go in through the value field of the request and texts through its data
// field. Both table tests write into a buffer filled with a marker word, so that a write just past
// the returned count shows up. Formats without an encoder return 0, while texts of a refused
// length throw, and EncodeFailure turns that exception into its message for comparison.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Marker for words the encoder must not write. It occurs in no expected result, so a leftover
// cannot pass for output.
constexpr uint16_t kUntouched = 0xAAAA;

struct EncodeCase {
    const char* what;
    int32_t format;
    // A double even for the integer formats, which truncate toward zero and then keep the low
    // bits: 70000 is 0x11170 and leaves 0x1170 in one register.
    double value;
    std::vector<uint16_t> words; // empty: Encode returns 0
};

// Values beyond the 64-bit integer range are clamped to it before the split, so positive infinity
// leaves 0xFFFF in the low word and negative infinity leaves 0 in the low half. Base-10000 formats
// split into quotient and remainder. In format 11 the remainder keeps the sign, so -5 gives 0 and
// 0xFFFB. Format 10 takes -5 as the unsigned 4294967291: the quotient 429496 is 0x68DB8 and leaves
// 0x8DB8, and the remainder 7291 is 0x1C7B.
const EncodeCase kCases[] = {
    {"u16", 0, 4660, {0x1234}},
    {"u16 truncates toward zero", 0, 1.9, {0x0001}},
    {"u16 negative fraction truncates to -1", 0, -1.9, {0xFFFF}},
    {"u16 writes the low 16 bits", 0, 70000, {0x1170}},
    {"u16 NaN gives 0", 0, kNaN, {0x0000}},
    {"s16 lowest", 1, -32768, {0x8000}},
    {"s16 positive infinity saturates", 1, kInf, {0xFFFF}},
    {"u16 bytes swapped", 2, 0x1234, {0x3412}},
    {"s16 bytes swapped", 3, -2, {0xFEFF}},
    {"masked bool", 32, 1, {0x0001}},
    {"inverted masked bool", 33, 0x8001, {0x8001}},
    {"u32 4321", 4, 0x12345678, {0x1234, 0x5678}},
    {"u32 highest", 4, 4294967295.0, {0xFFFF, 0xFFFF}},
    {"u32 -1 as its bit pattern", 4, -1, {0xFFFF, 0xFFFF}},
    {"u32 beyond 64 bits saturates", 4, 1e300, {0xFFFF, 0xFFFF}},
    {"u32 negative infinity saturates", 4, -kInf, {0x0000, 0x0000}},
    {"u32 NaN gives 0", 4, kNaN, {0x0000, 0x0000}},
    {"s32 lowest", 5, -2147483648.0, {0x8000, 0x0000}},
    {"u32 2143", 6, 0x12345678, {0x5678, 0x1234}},
    {"s32 2143", 7, -2, {0xFFFE, 0xFFFF}},
    {"u32 1234", 8, 0x12345678, {0x7856, 0x3412}},
    {"s32 1234", 9, -2, {0xFEFF, 0xFFFF}},
    {"u32 m10k 4321", 10, 10002, {0x0001, 0x0002}},
    {"u32 m10k largest", 10, 99999999, {9999, 9999}},
    {"u32 m10k of a negative value as unsigned", 10, -5, {0x8DB8, 0x1C7B}},
    {"s32 m10k 4321", 11, -10001, {0xFFFF, 0xFFFF}},
    {"s32 m10k remainder with the sign of v", 11, -5, {0x0000, 0xFFFB}},
    {"u32 m10k 2143", 12, 10002, {0x0002, 0x0001}},
    {"s32 m10k 2143", 13, -9995, {0xD8F5, 0x0000}},
    {"f32 4321", 14, 1.5, {0x3FC0, 0x0000}},
    {"f32 beyond its range is infinite", 14, 1e39, {0x7F80, 0x0000}},
    {"f32 NaN", 14, kNaN, {0x7FC0, 0x0000}},
    {"f32 2143", 15, 1.5, {0x0000, 0x3FC0}},
    {"f32 2143 negative zero", 15, -0.0, {0x0000, 0x8000}},
    {"u64 m10k", 16, 123456789, {6789, 2345, 1, 0}},
    {"u64 m10k limit", 16, 9999999999999998.0, {9998, 9999, 9999, 9999}},
    {"u64 m10k NaN", 16, kNaN, {0, 0, 0, 0}},
    {"s64 m10k", 17, -123456789, {0xE57B, 0xF6D7, 0xFFFF, 0x0000}},
    {"s64 m10k limit", 17, -9999999999999998.0, {0xD8F2, 0xD8F1, 0xD8F1, 0xD8F1}},
    {"u48 m10k", 18, 300020001, {1, 2, 3}},
    {"u48 m10k largest the registers hold", 18, 6553599999999.0, {9999, 9999, 0xFFFF}},
    {"s48 m10k", 19, -300020001, {0xFFFF, 0xFFFE, 0xFFFD}},
    {"s48 m10k beyond 32 bits", 19, 999999999999.0, {9999, 9999, 9999}},
    {"u64 87-21", 20, 123456789, {0x0000, 0x0000, 0x075B, 0xCD15}},
    {"u64 87-21 above 2^32", 20, 4294967296.0 * 3 + 5, {0x0000, 0x0003, 0x0000, 0x0005}},
    {"u64 87-21 above the 64-bit integer saturates", 20, 1e19, {0x7FFF, 0xFFFF, 0xFFFF, 0xFFFF}},
    {"s64 87-21 -1", 21, -1, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
    {"s64 87-21 negative infinity saturates", 21, -kInf, {0x8000, 0x0000, 0x0000, 0x0000}},
    {"u64 21-87", 22, 123456789, {0xCD15, 0x075B, 0x0000, 0x0000}},
    {"s64 21-87", 23, -2, {0xFFFE, 0xFFFF, 0xFFFF, 0xFFFF}},
    {"f64 87-21", 43, 1.5, {0x3FF8, 0, 0, 0}},
    {"f64 87-21 NaN", 43, kNaN, {0x7FF8, 0, 0, 0}},
    {"f64 12-78", 44, 1.5, {0, 0, 0, 0x3FF8}},
    {"f64 12-78 smallest subnormal", 44, 4.9406564584124654e-324, {1, 0, 0, 0}},
    {"no encoder 24", 24, 5, {}},
    {"no encoder 25", 25, 0.5, {}},
    {"no encoder 26", 26, 1234, {}},
    {"no encoder 27", 27, 1234, {}},
    {"no encoder 37", 37, 1, {}},
    {"no encoder 39", 39, 1, {}},
    {"no encoder 42", 42, 1, {}},
    {"no encoder 45", 45, 1e9, {}},
    {"no encoder 46", 46, 1e9, {}},
    {"no encoder 47", 47, 1e9, {}},
    {"no encoder 48", 48, 1e9, {}},
    {"no encoder 49", 49, 50, {}},
    {"no encoder 1000", 1000, 1, {}},
    {"no encoder 50", 50, 1, {}},
    {"no encoder -1", -1, 1, {}},
};

// Formats 24 to 27 and 49 can be decoded but have no encoder, so their rows expect 0 words, just
// like codes such as 1000 and -1.
TEST(ModbusFormatEncode, EveryFormatEncodesAsTabled)
{
    ModbusFormatter& formatter = *ModbusFormatter::GetInstance();
    for (const EncodeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        ModbusRequestSpec spec;
        spec.format = c.format;
        spec.value = c.value;
        // One word more than the largest request, so the marker check behind the result stays
        // inside the buffer even when a request is full.
        std::vector<uint16_t> words(XLTEQ::kMaxWriteRegisters + 1, kUntouched);
        const int32_t n = formatter.Encode(spec, words.data());
        // Fatal because n then serves as the end of a range and as an index.
        ASSERT_EQ(n, static_cast<int32_t>(c.words.size()));
        EXPECT_EQ(std::vector<uint16_t>(words.begin(), words.begin() + n), c.words);
        EXPECT_EQ(words[n], kUntouched);
    }
}

struct TextCase {
    const char* what;
    int32_t format;
    // Raw bytes in which zeros are data, so rows that contain them give an explicit length.
    std::string data;
    std::vector<uint16_t> words;
};

// The byte order depends on the format: "AB" becomes 0x4142 in format 28 and 0x4241 in format 29.
// The longest row has 246 bytes, exactly 123 registers.
const TextCase kTexts[] = {
    {"ascii high byte first", 28, "ABCD", {0x4142, 0x4344}},
    {"ascii reverse low byte first", 29, "ABCD", {0x4241, 0x4443}},
    {"array 21 low byte first", 30, std::string("\x01\x00\xFF\x80", 4), {0x0001, 0x80FF}},
    {"array 12 high byte first", 31, std::string("\x01\x00\xFF\x80", 4), {0x0100, 0xFF80}},
    {"empty text writes nothing", 28, "", {}},
    {"123 registers", 31, std::string(246, 'x'), std::vector<uint16_t>(123, 0x7878)},
};

TEST(ModbusFormatEncode, TextsAndArraysWriteTwoBytesARegister)
{
    ModbusFormatter& formatter = *ModbusFormatter::GetInstance();
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.what);
        ModbusRequestSpec spec;
        spec.format = c.format;
        spec.data = ZMString(c.data);
        std::vector<uint16_t> words(XLTEQ::kMaxWriteRegisters + 1, kUntouched);
        const int32_t n = formatter.Encode(spec, words.data());
        ASSERT_EQ(n, static_cast<int32_t>(c.words.size()));
        EXPECT_EQ(std::vector<uint16_t>(words.begin(), words.begin() + n), c.words);
        // For the empty text n is 0, so this also shows that the first word was left alone.
        EXPECT_EQ(words[n], kUntouched);
    }
}

// Returns the message of the refusal, or "no failure" if Encode accepts the text, so that an
// accepted text fails the caller's comparison with a readable value.
std::string EncodeFailure(int32_t format, size_t length)
{
    ModbusRequestSpec spec;
    spec.format = format;
    spec.data = ZMString(std::string(length, 'A'));
    // Holds more than the longest text tried, 252 bytes or 126 registers, so a text accepted by
    // mistake is reported by the comparison and does not run past the buffer.
    std::vector<uint16_t> words(200, kUntouched);
    try {
        ModbusFormatter::GetInstance()->Encode(spec, words.data());
    } catch (const ZMXmsg& error) {
        // The length has to be checked ahead of the first write, or the caller would be left with
        // part of a request.
        EXPECT_EQ(words[0], kUntouched);
        return error.what();
    }
    return "no failure";
}

// Function 16 carries at most 123 registers: a longer text is refused before anything is written.
TEST(ModbusFormatEncode, TextOfOddLengthOrMoreThan123RegistersIsRefused)
{
    const std::string odd = "Multiple register write request contains odd number of bytes: ";
    const std::string tooMany = "Multiple register write request exceeds maximum number of registers allowed";
    for (int32_t format : {28, 29, 30, 31}) {
        EXPECT_EQ(EncodeFailure(format, 5), odd + "5");
        EXPECT_EQ(EncodeFailure(format, 1), odd + "1");
        // Both odd and too long: the message about odd length wins, so that check comes first.
        EXPECT_EQ(EncodeFailure(format, 247), odd + "247");
        // 248 bytes are 124 registers, the shortest even length above the limit.
        EXPECT_EQ(EncodeFailure(format, 248), tooMany);
        EXPECT_EQ(EncodeFailure(format, 250), tooMany);
        EXPECT_EQ(EncodeFailure(format, 252), tooMany);
    }
}

} // namespace
