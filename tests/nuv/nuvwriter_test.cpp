// NuvWriter primitives: nibble packing, length and count escapes, keys, handles, method ids
// and the bounds of the output area.
#include "nuvwriter.h"
#include "wirehex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

namespace {

using Emit = std::function<void(NuvWriter&)>;

// Runs emit on a fresh writer that grows as needed and returns the stored bytes as hex text. A
// pending nibble is not yet among those bytes, so a case ending on half a byte would silently lose
// it from the text. The check turns that into a failure, which is why several cases add a closing
// nibble.
std::string Written(const Emit& emit)
{
    NuvWriter writer;
    emit(writer);
    EXPECT_FALSE(writer.HalfPending());
    return ToHex(writer.Bytes());
}

// The code thrown by emit on writer, or 0 when it succeeds.
int32_t ErrorIn(NuvWriter& writer, const Emit& emit)
{
    // The writer belongs to the caller, who can still look at its bytes after the failure. Only
    // NuvError is turned into a code; another exception leaves this function and fails the test.
    try {
        emit(writer);
    } catch (const NuvError& error) {
        return error.Code();
    }
    // Zero means that nothing was thrown, so a case that expects a refusal has to name a nonzero
    // code.
    return 0;
}

// The same on a fresh growing writer.
int32_t ErrorOf(const Emit& emit)
{
    NuvWriter writer;
    return ErrorIn(writer, emit);
}

// The name becomes the last part of the gtest name, so within one table it must be unique and made
// of letters, digits and underscores.
struct PrimitiveCase {
    const char* name;
    Emit emit;
    // Two uppercase digits for each byte with a blank between bytes, or an empty string when
    // nothing is stored.
    const char* hex;
};

class NuvWriterPrimitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(NuvWriterPrimitives, WritesExpectedBytes)
{
    EXPECT_EQ(Written(GetParam().emit), GetParam().hex);
}

// A leading nibble shifts a byte-sized field across two bytes.
void Lead(NuvWriter& w) { w.EmitNibble(0xA); }

// Many rows sit on both sides of a limit. A value length up to 12 is one nibble, 13 to 255 is D
// and one byte, and from 256 on it is E and four bytes. An array count switches one later: 14 is E
// and the byte 0E, which the closing zero nibble fills up to E0 E0. Signed numbers take the fewest
// bytes that keep their sign: 127 is 41 7F, but 128 is 42 00 80, because 80 alone means -128.
const PrimitiveCase kPrimitiveCases[] = {
    {"NibblesPackHighFirst", [](NuvWriter& w) { w.EmitNibble(1); w.EmitNibble(0x2F); }, "1F"},
    {"ByteStraddlesAfterNibble", [](NuvWriter& w) { Lead(w); w.EmitByte(0xBC); w.EmitNibble(0xD); }, "AB CD"},
    {"BigEndianStraddles", [](NuvWriter& w) { Lead(w); w.EmitBigEndian(3, 0x123456); w.EmitNibble(0); }, "A1 23 45 60"},
    {"BigEndianZeroCountWritesNothing", [](NuvWriter& w) { w.EmitBigEndian(0, 0xFF); }, ""},
    {"BigEndian64", [](NuvWriter& w) { w.EmitBigEndian64(0x0102030405060708ull); }, "01 02 03 04 05 06 07 08"},
    {"Code12", [](NuvWriter& w) { w.EmitCode12(0xF05); w.EmitNibble(3); }, "F0 53"},
    {"Code16", [](NuvWriter& w) { w.EmitCode16(0xFF02); }, "FF 02"},
    {"ValueLength12IsOneNibble", [](NuvWriter& w) { Lead(w); w.EmitValueLength(12); }, "AC"},
    {"ValueLength13TakesEscapeD", [](NuvWriter& w) { Lead(w); w.EmitValueLength(13); }, "AD 0D"},
    {"ValueLength255", [](NuvWriter& w) { Lead(w); w.EmitValueLength(255); }, "AD FF"},
    {"ValueLength256TakesEscapeE", [](NuvWriter& w) { Lead(w); w.EmitValueLength(256); }, "AE 00 00 01 00"},
    {"ArrayCount13IsOneNibble", [](NuvWriter& w) { w.EmitArraySize(13); w.EmitNibble(0); }, "D0"},
    {"ArrayCount14TakesEscapeE", [](NuvWriter& w) { w.EmitArraySize(14); w.EmitNibble(0); }, "E0 E0"},
    {"ArrayCount256TakesEscapeF", [](NuvWriter& w) { w.EmitArraySize(256); w.EmitNibble(0); }, "F0 00 00 10 00"},
    {"ArrayCountFFFFFFFE", [](NuvWriter& w) { w.EmitArraySize(0xFFFFFFFE); w.EmitNibble(0); }, "FF FF FF FF E0"},
    {"ElementsStraddleAfterCount", [](NuvWriter& w) {
         // Two elements of two bytes make a length of 4, so the count and the length share the
         // byte 24 and the elements start on a byte boundary.
         const uint16_t e[] = {0x1234, 0xABCD};
         w.EmitByte(0xFE); w.EmitArraySize(2); w.EmitArrayElements(e, 2, 2);
     }, "FE 24 12 34 AB CD"},
    {"EmptyElementsWriteLengthZero", [](NuvWriter& w) { w.EmitByte(0xFE); w.EmitArraySize(0); w.EmitArrayElements(nullptr, 0, 4); }, "FE 00"},
    {"HandleFFFEIsTwoBytes", [](NuvWriter& w) { w.EmitHandle(0xFFFE); }, "FF FE"},
    {"HandleFFFFTakesEscape", [](NuvWriter& w) { w.EmitHandle(0xFFFF); }, "FF FF 00 00 FF FF"},
    {"HandleFFFFFFFE", [](NuvWriter& w) { w.EmitHandle(0xFFFFFFFE); }, "FF FF FF FF FF FE"},
    {"Method126WithoutValue", [](NuvWriter& w) { w.EmitMethodWithoutValue(126); }, "7E"},
    {"Method127WithoutValue", [](NuvWriter& w) { w.EmitMethodWithoutValue(127); }, "FF 00 7F"},
    {"Method7FFEWithoutValue", [](NuvWriter& w) { w.EmitMethodWithoutValue(0x7FFE); }, "FF 7F FE"},
    {"Method126WithValue", [](NuvWriter& w) { w.EmitMethodWithValue(126); }, "FE"},
    {"Method127WithValue", [](NuvWriter& w) { w.EmitMethodWithValue(127); }, "FF 80 7F"},
    {"Method7FFEWithValue", [](NuvWriter& w) { w.EmitMethodWithValue(0x7FFE); }, "FF FF FE"},
    {"MethodMinusOneWithValue", [](NuvWriter& w) { w.EmitMethodWithValue(0xFFFFFFFF); }, "FF 7F FF"},
    {"Signed127", [](NuvWriter& w) { w.EmitSigned(127); }, "41 7F"},
    {"Signed128", [](NuvWriter& w) { w.EmitSigned(128); }, "42 00 80"},
    {"SignedMinus128", [](NuvWriter& w) { w.EmitSigned(-128); }, "41 80"},
    {"SignedMinus129", [](NuvWriter& w) { w.EmitSigned(-129); }, "42 FF 7F"},
    {"Signed8388607", [](NuvWriter& w) { w.EmitSigned(8388607); }, "43 7F FF FF"},
    {"Signed8388608", [](NuvWriter& w) { w.EmitSigned(8388608); }, "44 00 80 00 00"},
    {"SignedMinimum", [](NuvWriter& w) { w.EmitSigned(std::numeric_limits<int32_t>::min()); }, "44 80 00 00 00"},
    {"Unsigned256", [](NuvWriter& w) { w.EmitUnsigned(256); }, "62 01 00"},
    {"UnsignedMaximum", [](NuvWriter& w) { w.EmitUnsigned(0xFFFFFFFF); }, "64 FF FF FF FF"},
    {"UnsignedFFFFFF", [](NuvWriter& w) { w.EmitUnsigned(0xFFFFFF); }, "63 FF FF FF"},
    {"CharZero", [](NuvWriter& w) { w.EmitChar(0); }, "10"},
    {"FixedPointLowTopBitTakesLongForm", [](NuvWriter& w) { w.EmitFixedPoint(0, 0x80000000); }, "58 00 00 00 00 80 00 00 00"},
    {"FixedPointNegativeShortForm", [](NuvWriter& w) { w.EmitFixedPoint(-1, 0x80000000); }, "54 80 00 00 00"},
    {"FixedPointMinusOneWithPositiveLowTakesLongForm", [](NuvWriter& w) { w.EmitFixedPoint(-1, 1); }, "58 FF FF FF FF 00 00 00 01"},
    {"Float32Nan", [](NuvWriter& w) { w.EmitFloat32(std::numeric_limits<float>::quiet_NaN()); }, "34 7F C0 00 00"},
    {"Float64NegativeZero", [](NuvWriter& w) { w.EmitFloat64(-0.0); }, "38 80 00 00 00 00 00 00 00"},
    {"ReversedBytesOfObject", [](NuvWriter& w) { const uint8_t b[] = {1, 2, 3}; w.EmitReversedBytes(3, b); }, "03 02 01"},
};

INSTANTIATE_TEST_SUITE_P(Table, NuvWriterPrimitives, ::testing::ValuesIn(kPrimitiveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NuvWriterKeys, EveryTypeKeyRowWritesItsCode)
{
    // A key takes one nibble, one byte or two bytes. One-nibble keys are listed with their
    // padding: SIGNED_KEY is the nibble 4 and appears as 40. The two-byte keys start with FF,
    // which is not the code of a one-byte key in this table.
    const struct { int32_t id; const char* hex; } rows[] = {
        {CHAR_KEY, "10"}, {COMPLEX_KEY, "20"}, {FLOAT_KEY, "30"}, {SIGNED_KEY, "40"},
        {FIXED_POINT_KEY, "50"}, {UNSIGNED_KEY, "60"}, {STRUCTURE_KEY, "70"},
        {STRUCTURE_ARRAY_KEY, "80"}, {BOOLEAN_FALSE_KEY, "F1"}, {BOOLEAN_TRUE_KEY, "F2"},
        {END_STRUCT, "F3"}, {PROGRAM_KEY, "F6"}, {VOID_KEY, "F8"}, {END_STRUCTURE_ARRAY, "F9"},
        {CHAR_ARRAY_KEY, "FA"}, {BOOLEAN_ARRAY_KEY, "FB"}, {FLOAT_ARRAY_KEY, "FC"},
        {SIGNED_ARRAY_KEY, "FD"}, {UNSIGNED_ARRAY_KEY, "FE"}, {COMPLEX_ARRAY_KEY, "FF 00"},
        {FIXED_POINT_ARRAY_KEY, "FF 01"}, {DELTA_KEY, "FF 02"},
    };
    for (const auto& row : rows) {
        // One-nibble keys are padded with a zero nibble so the byte is stored.
        EXPECT_EQ(Written([&](NuvWriter& w) {
                      w.EmitTypeKey(row.id);
                      // The padding has to depend on the pending state. After a one-byte key such
                      // as F1 an extra nibble would itself stay pending and fail the check in
                      // Written.
                      if (w.HalfPending()) w.EmitNibble(0);
                  }),
                  row.hex)
            << "id " << row.id;
    }
}

TEST(NuvWriterKeys, EveryStructureKeyRowWritesItsCode)
{
    // Structure codes are one nibble or three. Together with the leading 7 both fill whole bytes,
    // 7 and 1 giving 71, 7 and F05 giving 7F 05, so this loop needs no padding.
    const struct { int32_t id; const char* hex; } rows[] = {
        {LOG_RECORD_KEY, "70"}, {ALARM_KEY, "71"}, {EVENT_KEY, "72"}, {EXTENDED_HANDLE_KEY, "73"},
        {RANGE_KEY, "74"}, {LIST_KEY, "75"}, {RESERVED1, "76"}, {EXCEPTION_KEY, "77"},
        {WAVEFORM_KEY, "78"}, {METHOD_SECURITY_KEY, "79"}, {DATE_KEY, "7A"}, {CALENDAR_KEY, "7B"},
        {PROFILE_KEY, "7C"}, {STRING_ARRAY_KEY, "7F 05"}, {UNSIGNED_ARRAY_ARRAY_KEY, "7F 06"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Written([&](NuvWriter& w) {
                      // This is the nibble that STRUCTURE_KEY writes in the type key table.
                      // Without it a one-nibble structure code would be left pending.
                      w.EmitNibble(7);
                      w.EmitStructureKey(row.id);
                  }),
                  row.hex)
            << "id " << row.id;
    }
}

struct ErrorCase {
    const char* name;
    Emit emit;
    NUVErrors code;
};

class NuvWriterErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(NuvWriterErrors, FailsWithCode)
{
    // ErrorOf gives 0 when nothing is thrown, so a value that is accepted by mistake shows up as a
    // mismatch with the expected code.
    EXPECT_EQ(ErrorOf(GetParam().emit), GetParam().code);
}

// Each emit starts on a fresh writer and so on a byte boundary. That alone makes
// EmitValueLength(1) fail, because a length must complete a byte whose first half is pending.
// Several range rows are the neighbours of values that the primitive table writes: count FFFFFFFF
// is refused here and FFFFFFFE is written there, and the same holds for methods 7FFF and 7FFE.
const ErrorCase kErrorCases[] = {
    {"TypeKeyWithoutRow", [](NuvWriter& w) { w.EmitTypeKey(UNKNOWN_STRUCTURE_KEY); }, NuvUnknownKeyId},
    {"TypeKeyOfStructureTable", [](NuvWriter& w) { w.EmitTypeKey(ALARM_KEY); }, NuvUnknownKeyId},
    {"StructureKeyUnknownStructure", [](NuvWriter& w) { w.EmitStructureKey(UNKNOWN_STRUCTURE_KEY); }, NuvUnknownKeyId},
    {"StructureKeyOfTypeTable", [](NuvWriter& w) { w.EmitStructureKey(PROGRAM_KEY); }, NuvUnknownKeyId},
    {"ValueLengthOnByteBoundary", [](NuvWriter& w) { w.EmitValueLength(1); }, NuvLengthNotPending},
    {"ElementsOnByteBoundary", [](NuvWriter& w) { const uint8_t e = 1; w.EmitArrayElements(&e, 1, 1); }, NuvLengthNotPending},
    {"ArrayCountFFFFFFFF", [](NuvWriter& w) { w.EmitArraySize(0xFFFFFFFF); }, NuvBadArraySize},
    {"HandleFFFFFFFF", [](NuvWriter& w) { w.EmitHandle(0xFFFFFFFF); }, NuvWriteBadHandle},
    {"MethodZeroWithoutValue", [](NuvWriter& w) { w.EmitMethodWithoutValue(0); }, NuvBadMethodId},
    {"MethodZeroWithValue", [](NuvWriter& w) { w.EmitMethodWithValue(0); }, NuvBadMethodId},
    // These ids would be read back as method -1 with an argument, as a bad length, or as
    // method 0: refused instead of written.
    {"Method7FFFWithoutValue", [](NuvWriter& w) { w.EmitMethodWithoutValue(0x7FFF); }, NuvBadMethodId},
    {"MethodMinusOneWithoutValue", [](NuvWriter& w) { w.EmitMethodWithoutValue(0xFFFFFFFF); }, NuvBadMethodId},
    {"Method7FFFWithValue", [](NuvWriter& w) { w.EmitMethodWithValue(0x7FFF); }, NuvBadMethodId},
    {"Method8000WithValue", [](NuvWriter& w) { w.EmitMethodWithValue(0x8000); }, NuvBadMethodId},
    {"Method10000WithValue", [](NuvWriter& w) { w.EmitMethodWithValue(0x10005); }, NuvBadMethodId},
};

INSTANTIATE_TEST_SUITE_P(Table, NuvWriterErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A refusal is the system's exception: caught as ZMXmsg (or std::exception) it names its code.
TEST(NuvWriterErrorsAre, NuvErrorCarryingTheCodeInItsMessage)
{
    NuvWriter writer(nullptr, 0);
    try {
        writer.EmitByte(0x12);
        // Without this line a writer that stored the byte without complaint would skip the handler
        // and pass the test.
        FAIL() << "no error";
    } catch (const ZMXmsg& error) {
        // The error is caught by reference, so its dynamic type survives and the cast can find
        // NuvError. The pointer form gives null on a mismatch, which the next check stops at.
        const auto* codec = dynamic_cast<const NuvError*>(&error);
        ASSERT_NE(codec, nullptr);
        EXPECT_EQ(codec->Code(), NuvOutputExhausted);
        // The text holds the number of the code, so renumbering NuvOutputExhausted also changes
        // these two literals.
        EXPECT_EQ(error.Message(), "NUV codec error 6");
        EXPECT_STREQ(error.what(), "NUV codec error 6");
    }
}

TEST(NuvWriterMethods, RefusedMethodWritesNothing)
{
    NuvWriter writer;
    writer.EmitHandle(1);
    // The id must be checked before its first byte goes out. Otherwise the escape byte FF would
    // already stand behind the handle when the exception leaves.
    EXPECT_THROW(writer.EmitMethodWithoutValue(0x8000), NuvError);
    EXPECT_EQ(ToHex(writer.Bytes()), "00 01");
}

TEST(NuvWriterBounded, ExactRoomSucceedsAndOneByteLessFails)
{
    const auto emit = [](NuvWriter& w) { w.EmitUnsigned(0x123456); };
    // The writer is told of four bytes only. The fifth is a guard that shows a store past the end.
    uint8_t area[5] = {0, 0, 0, 0, 0xEE};
    NuvWriter exact(area, 4);
    emit(exact);
    EXPECT_EQ(ToHex(exact.Bytes()), "63 12 34 56");
    EXPECT_EQ(area[4], 0xEE);

    uint8_t small[4] = {0, 0, 0, 0xEE};
    NuvWriter tight(small, 3);
    try {
        emit(tight);
        // Reached only when three bytes are wrongly enough for the four-byte output 63 12 34 56.
        FAIL() << "no error";
    } catch (const NuvError& error) {
        EXPECT_EQ(error.Code(), NuvOutputExhausted);
    }
    // What fitted stays; nothing is stored at or past the end.
    EXPECT_EQ(tight.Size(), 3u);
    EXPECT_EQ(ToHex(tight.Bytes()), "63 12 34");
    EXPECT_EQ(small[3], 0xEE);
}

// Fields stored in one piece when they fit: in every area too small for the whole field, the
// writer stores exactly the bytes that fit (the whole output's prefix) and fails, straddling a
// leading nibble or not.
TEST(NuvWriterBounded, EveryShortAreaKeepsThePrefixThatFits)
{
    const struct {
        const char* name;
        Emit emit;
    } cases[] = {
        {"Unsigned", [](NuvWriter& w) { w.EmitUnsigned(0x89ABCDEF); }},
        {"Signed", [](NuvWriter& w) { w.EmitSigned(-0x123456); }},
        {"Float32", [](NuvWriter& w) { w.EmitFloat32(-1.5f); }},
        {"Float64", [](NuvWriter& w) { w.EmitFloat64(230.001); }},
        {"FixedPointWide", [](NuvWriter& w) { w.EmitFixedPoint(7, 0x80000001u); }},
        {"LongHandle", [](NuvWriter& w) { w.EmitHandle(0x12345678); }},
        {"HandleAndMethod", [](NuvWriter& w) { w.EmitHandleAndMethod(0x0102, 5, true); }},
        {"HandleAndLongMethod", [](NuvWriter& w) { w.EmitHandleAndMethod(0x0102, 300, false); }},
        {"LongMethod", [](NuvWriter& w) { w.EmitMethodWithValue(0x1234); }},
        {"BigEndianAfterNibble", [](NuvWriter& w) { Lead(w); w.EmitBigEndian(4, 0x11223344); w.EmitNibble(5); }},
        {"BigEndian64AfterNibble", [](NuvWriter& w) { Lead(w); w.EmitBigEndian64(0x0102030405060708ull); w.EmitNibble(9); }},
    };
    for (const auto& c : cases) {
        // The output of an unbounded writer serves as the reference, so these cases need no hex
        // literals. Unsigned, for example, gives the five bytes 64 89 AB CD EF and is then tried
        // with room for 0 to 4.
        NuvWriter whole;
        c.emit(whole);
        const std::vector<uint8_t> full = whole.Bytes();
        for (size_t room = 0; room < full.size(); ++room) {
            // The area is as large as the full output although the writer may use only room bytes.
            // As room stays below that size, the guard at area[room] always exists.
            std::vector<uint8_t> area(full.size(), 0xEE);
            NuvWriter writer(area.data(), room);
            EXPECT_EQ(ErrorIn(writer, c.emit), NuvOutputExhausted) << c.name << " room " << room;
            EXPECT_EQ(ToHex(writer.Bytes()), ToHex({full.begin(), full.begin() + room})) << c.name;
            EXPECT_EQ(area[room], 0xEE) << c.name << " room " << room;
        }
        std::vector<uint8_t> exact(full.size());
        NuvWriter writer(exact.data(), exact.size());
        EXPECT_EQ(ErrorIn(writer, c.emit), 0) << c.name;
        // Compares the caller's memory and not writer.Bytes(), which proves that the output landed
        // in the area itself.
        EXPECT_EQ(ToHex(exact), ToHex(full)) << c.name;
    }
}

// A scalar begun behind a pending nibble stores its key's byte, then its length is refused.
TEST(NuvWriterScalars, ScalarAfterNibbleStoresKeyThenRefusesLength)
{
    const Emit scalars[] = {
        [](NuvWriter& w) { w.EmitUnsigned(1); }, [](NuvWriter& w) { w.EmitSigned(-1); },
        [](NuvWriter& w) { w.EmitChar(65); },    [](NuvWriter& w) { w.EmitFloat32(1); },
        [](NuvWriter& w) { w.EmitFloat64(1); },  [](NuvWriter& w) { w.EmitFixedPoint(0, 1); },
    };
    for (const Emit& scalar : scalars) {
        NuvWriter writer;
        writer.EmitNibble(0xA);
        EXPECT_EQ(ErrorIn(writer, scalar), NuvLengthNotPending);
        // With A pending, the key nibble 6 of an unsigned completes the byte A6. The length then
        // finds itself on a byte boundary and is refused, which leaves one stored byte and no
        // pending half.
        EXPECT_EQ(writer.Size(), 1u);
        EXPECT_FALSE(writer.HalfPending());
    }
}

TEST(NuvWriterBounded, ArrayBodyLargerThanAreaStoresWhatFitsThenFails)
{
    std::vector<uint32_t> elements(100, 0x01020304);
    uint8_t area[64];
    std::memset(area, 0xEE, sizeof area);
    // The writer gets 40 of the 64 bytes; the rest keeps its 0xEE filling. The elements need 400
    // bytes, so the failure falls inside the body.
    NuvWriter writer(area, 40);
    writer.EmitByte(0xFE);
    writer.EmitArraySize(100);
    EXPECT_THROW(writer.EmitArrayElements(elements.data(), 100, 4), NuvError);
    EXPECT_EQ(writer.Size(), 40u);
    // Key FE, count E 64, length E 00 00 01 90: the elements start at byte 7.
    EXPECT_EQ(ToHex({area, area + 12}), "FE E6 4E 00 00 01 90 01 02 03 04 01");
    // Seven header bytes leave room for 33 element bytes: eight whole elements and the first byte
    // of the ninth, at index 7 + 32 = 39.
    EXPECT_EQ(area[39], 0x01);
    EXPECT_EQ(area[40], 0xEE);
}

TEST(NuvWriterBounded, ZeroSizedAreaFailsOnFirstStore)
{
    NuvWriter writer(nullptr, 0);
    writer.EmitNibble(6); // a pending nibble needs no room yet
    // The second nibble completes the byte, and only then is room needed.
    EXPECT_THROW(writer.EmitNibble(0), NuvError);
    EXPECT_EQ(writer.Size(), 0u);
}

TEST(NuvWriterGrowing, GrowsPastInitialBufferAndKeepsEarlierBytes)
{
    NuvWriter writer;
    std::vector<uint8_t> elements(100000);
    for (size_t i = 0; i < elements.size(); ++i) elements[i] = static_cast<uint8_t>(i);
    // This small value comes first so that the check of the leading bytes can tell whether 61 05
    // survives the growth.
    writer.EmitUnsigned(5);
    writer.EmitByte(0xFE);
    writer.EmitArraySize(100000);
    writer.EmitArrayElements(elements.data(), 100000, 1);
    const std::vector<uint8_t> bytes = writer.Bytes();
    // Count and length straddle: F + 4 bytes, then E + 4 bytes.
    ASSERT_EQ(bytes.size(), 2u + 1 + 9 + 100000);
    EXPECT_EQ(ToHex({bytes.begin(), bytes.begin() + 12}), "61 05 FE F0 00 18 6A 0E 00 01 86 A0");
    // The pattern wraps every 256 elements, so the last byte is 99999 - 390 * 256 = 159.
    EXPECT_EQ(bytes.back(), static_cast<uint8_t>(99999));
}

TEST(NuvWriterGrowing, LimitActsAsBound)
{
    NuvWriter writer(3);
    // The bytes 62 12 34 use up the limit of three exactly, so the next byte is the first one
    // refused.
    writer.EmitUnsigned(0x1234);
    EXPECT_THROW(writer.EmitByte(0), NuvError);
    EXPECT_EQ(writer.Size(), 3u);
}

TEST(NuvWriterElements, WidthsAreBigEndianWhateverTheAlignment)
{
    // Elements are given as numbers in the machine's own byte order, and the output must start
    // with the highest byte on any machine.
    const uint64_t wide[] = {0x0102030405060708ull};
    EXPECT_EQ(Written([&](NuvWriter& w) { w.EmitByte(0xFC); w.EmitArraySize(1); w.EmitArrayElements(wide, 1, 8); }),
              "FC 18 01 02 03 04 05 06 07 08");
    const uint32_t narrow[] = {0xAABBCCDD, 0x11223344};
    EXPECT_EQ(Written([&](NuvWriter& w) { w.EmitByte(0xFE); w.EmitArraySize(2); w.EmitArrayElements(narrow, 2, 4); }),
              "FE 28 AA BB CC DD 11 22 33 44");
}

TEST(NuvWriterElements, WidthOtherThanOneTwoFourEightIsRefused)
{
    const uint8_t e[3] = {};
    // The leading nibble puts the writer where a length may follow. Without it the call would fail
    // with NuvLengthNotPending, as the error table shows, before the width of 3 could be told
    // apart.
    EXPECT_EQ(ErrorOf([&](NuvWriter& w) { w.EmitNibble(0xF); w.EmitArrayElements(e, 1, 3); }), NuvBadArraySize);
}

} // namespace
