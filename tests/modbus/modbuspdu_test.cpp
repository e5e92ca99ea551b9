/*
 * Checks the Modbus PDU codec in both directions against byte strings written out by hand. Table
 * rows describe a request or an answer; parameterised tests run each row once whole and then,
 * where the row allows it, with the buffer or answer cut at successive lengths. Single tests add
 * the limits that a row cannot express: missing data areas, the longest answers and the bit cap.
 * The builder changes the PDU and may change the data words it is given, so the tests work on
 * copies of the shared rows. Canary values around the buffers reveal writes outside the permitted
 * room.
 */
#include "modbuspdu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Turns a string such as "03 00 09" into bytes. Digits must come in pairs, with spaces only
// between pairs; std::stoul throws on text that does not start with a hex number, which fails the
// test that uses it.
std::vector<uint8_t> Bytes(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') { ++i; continue; }
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

std::string Hex(const uint8_t* bytes, size_t size)
{
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        // Four characters are exactly enough for a space, two digits and the terminating null.
        char byte[4];
        std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += byte;
    }
    return text;
}

// No word expected in ParseCases equals this value, so an untouched word cannot pass for a stored
// one.
constexpr uint16_t Canary = 0xA5A5;

// The caller's data area of 128 words, followed by canary words that no parse may touch.
struct DataArea {
    // The extra eight words belong to the array, so a parse that runs slightly past its area is
    // detected without undefined behaviour in the test itself.
    std::array<uint16_t, ModbusPduDataWords + 8> words;
    DataArea() { words.fill(Canary); }
    bool GuardIntact() const
    {
        return std::all_of(words.begin() + ModbusPduDataWords, words.end(), [](uint16_t w) { return w == Canary; });
    }
};

// Parses a whole answer, function code first.
int Parse(const std::vector<uint8_t>& answer, ModbusPdu& pdu)
{
    // The copy provides the writable pointer that BoundedBuffer holds, while callers can pass a
    // constant answer.
    std::vector<uint8_t> bytes = answer;
    pdu.functionCode = bytes.empty() ? 0 : bytes[0];
    // Reading starts at position 1 because the function code has already been handed over in the
    // PDU. The length still counts the whole answer, function code included.
    BoundedBuffer buffer{static_cast<uint32_t>(bytes.size()), 1, bytes.data()};
    return ParseModbusPdu(pdu, buffer);
}

// Fills in a request the way a row needs it and leaves the data pointer to the test. The flags are
// assigned before SetKind, because the kind is stored in the same word and a later assignment
// would erase it.
ModbusPdu Planned(ModbusMessageKind kind, uint16_t selector, uint16_t start, uint16_t count, uint32_t flags = 0)
{
    ModbusPdu pdu;
    pdu.flags = flags;
    pdu.SetKind(kind);
    pdu.selector = selector;
    pdu.start = start;
    pdu.count = count;
    return pdu;
}

// One build request with its expected bytes. The data words live in their own vector, and the
// PDU's pointer is set only in the test, since a pointer stored here would not follow the row when
// it is copied.
struct BuildCase {
    const char* name;
    ModbusPdu pdu;
    std::vector<uint16_t> data;
    const char* expected; // hex, or nullptr when the build fails with -3
    // Compared with the kind bits masked out, so it lists only the single and register data bits.
    uint32_t flagsAfter = 0;
};

// GoogleTest finds this by argument type and prints the name for a failed row in place of a dump
// of its bytes.
void PrintTo(const BuildCase& c, std::ostream* out) { *out << c.name; }

using K = ModbusMessageKind;
constexpr uint32_t Single = ModbusPduSingle;
constexpr uint32_t RegisterData = ModbusPduRegisterData;

// Coils are packed lowest bit first: in TenCoils the words 1 0 1 1 0 0 1 1 give 0xCD, and 7 0 give
// 0x01, since any nonzero word counts as set. A register write fails at 128 registers because 256
// data bytes do not fit the one-byte count.
const std::vector<BuildCase>& BuildCases()
{
    // A scattered read counts two bytes more than its addresses, so two addresses give 06. A
    // device-specific read sends its second data word first, then the low byte of the count:
    // 0x3344, 0x1122 and 0x0105 become 11 22 33 44 05.
    static const std::vector<BuildCase> cases{
        {"HoldingRead", Planned(K::Read, 4, 9, 2), {}, "03 00 09 00 02", RegisterData},
        {"InputRead", Planned(K::Read, 3, 0x0108, 0x007D), {}, "04 01 08 00 7D", RegisterData},
        {"CoilRead", Planned(K::Read, 0, 0x0013, 0x0013), {}, "01 00 13 00 13", RegisterData},
        {"DiscreteRead", Planned(K::Read, 1, 0x00C4, 0x0016), {}, "02 00 C4 00 16", RegisterData},
        {"ReadClearsTheSingleBit", Planned(K::Read, 4, 0xFFFF, 0xFFFF, Single), {}, "03 FF FF FF FF", RegisterData},
        {"ReadOfClass2Fails", Planned(K::Read, 2, 0, 1), {}, nullptr},
        {"ReadOfClass5Fails", Planned(K::Read, 5, 0, 1), {}, nullptr},
        {"WriteToInputRegistersFails", Planned(K::Write, 3, 0, 1), {1}, nullptr},
        {"WriteToDiscreteInputsFails", Planned(K::Write, 1, 0, 1, Single), {1}, nullptr},
        {"SingleCoilOn", Planned(K::Write, 0, 0x00AC, 1, Single), {1}, "05 00 AC FF 00", Single | RegisterData},
        {"SingleCoilAnyNonzeroIsOn", Planned(K::Write, 0, 0x00AC, 1, Single), {0x0100}, "05 00 AC FF 00", Single | RegisterData},
        {"SingleCoilOff", Planned(K::Write, 0, 0x00AC, 1, Single), {0}, "05 00 AC 00 00", Single | RegisterData},
        {"SingleRegister", Planned(K::Write, 4, 0x0001, 1, Single), {0x0003}, "06 00 01 00 03", Single | RegisterData},
        {"TenCoils", Planned(K::Write, 0, 0x0013, 10), {1, 0, 1, 1, 0, 0, 1, 1, 7, 0}, "0F 00 13 00 0A 02 CD 01", 0},
        {"EightCoilsFillOneByte", Planned(K::Write, 0, 0, 8), {1, 1, 1, 1, 1, 1, 1, 0xFFFF}, "0F 00 00 00 08 01 FF", 0},
        {"NoCoils", Planned(K::Write, 0, 5, 0), {}, "0F 00 05 00 00 00", 0},
        {"TwoRegisters", Planned(K::Write, 4, 0x0001, 2), {0x000A, 0x0102}, "10 00 01 00 02 04 00 0A 01 02", RegisterData},
        {"RegistersWhoseByteCountPassesOneByteFail", Planned(K::Write, 4, 0, 128), std::vector<uint16_t>(128), nullptr},
        {"Diagnostics", Planned(K::Diagnostics, 0x0000, 0xA537, 0), {}, "08 00 00 A5 37", RegisterData},
        {"FileRecordSendsTheLow16BitsOfTheRecord",
         [] { auto p = Planned(K::ReadFileRecord, 4, 0, 2); p.recordNumber = 0x00010001; return p; }(), {},
         "14 07 06 00 04 00 01 00 02", RegisterData},
        {"ScatteredRead", Planned(K::ScatteredRead, 7, 0, 2), {100, 200}, "64 06 04 07 00 64 00 C8", RegisterData},
        {"ScatteredReadSendsTheLowByteOfTheTransmission", Planned(K::ScatteredRead, 0x1234, 0, 1), {0xBEEF},
         "64 04 04 34 BE EF", RegisterData},
        {"DeviceSpecificRead", Planned(K::DeviceSpecificRead, 0x0102, 0, 0x0105), {0x3344, 0x1122},
         "65 01 02 11 22 33 44 05", RegisterData},
        {"UnknownKindFails", Planned(static_cast<K>(6), 4, 0, 1), {}, nullptr},
    };
    return cases;
}

class BuildModbusPduTest : public testing::TestWithParam<BuildCase> {};

TEST_P(BuildModbusPduTest, WritesTheRequestLayoutOfItsFunction)
{
    // Row and data are copied because the build fills in the function code and flags and can
    // rewrite a coil word; the rows are shared with the next test.
    BuildCase c = GetParam();
    std::vector<uint16_t> data = c.data;
    // Rows without data pass a null pointer, which shows that reads, diagnostics and a write of no
    // coils do not need a data area.
    c.pdu.data = data.empty() ? nullptr : data.data();
    std::array<uint8_t, 300> bytes{};
    BoundedBuffer buffer{256, 0, bytes.data()};
    const int rc = BuildModbusPdu(c.pdu, buffer);
    if (c.expected == nullptr) {
        EXPECT_EQ(rc, ModbusPduCannotBuild);
        // A refused build must leave the position alone, so that the caller's buffer still ends
        // where it did.
        EXPECT_EQ(buffer.position, 0u);
        return;
    }
    ASSERT_EQ(rc, ModbusPduOk);
    EXPECT_EQ(Hex(bytes.data(), buffer.position), Hex(Bytes(c.expected).data(), Bytes(c.expected).size()));
    EXPECT_EQ(c.pdu.functionCode, Bytes(c.expected)[0]);
    EXPECT_EQ(c.pdu.flags & ~ModbusPduKindMask, c.flagsAfter);
}

// Every capacity short of the whole PDU fails, leaves the position where it was and writes
// nothing past the capacity.
TEST_P(BuildModbusPduTest, FailsWithoutOverrunWhenTheRoomEndsAtAnyByte)
{
    const BuildCase& c = GetParam();
    // A row that cannot be built has no length to cut, so there is nothing to try.
    if (c.expected == nullptr) return;
    const size_t length = Bytes(c.expected).size();
    for (uint32_t capacity = 0; capacity < length; ++capacity) {
        ModbusPdu pdu = c.pdu;
        std::vector<uint16_t> data = c.data;
        pdu.data = data.data();
        // The longest expected PDU has 10 bytes, so with the offset of 2 the array leaves plenty
        // of marked bytes behind every limit tried.
        std::array<uint8_t, 32> bytes;
        bytes.fill(0xEE);
        // The buffer begins at position 2, so its limit is raised by 2 to leave exactly the tried
        // capacity. A five-byte read is tried with room for 0 to 4 bytes.
        BoundedBuffer buffer{capacity + 2, 2, bytes.data()};
        EXPECT_EQ(BuildModbusPdu(pdu, buffer), ModbusPduCannotBuild) << "capacity " << capacity;
        EXPECT_EQ(buffer.position, 2u);
        // Only bytes from the limit on are checked, because a failed build may have written part
        // of the PDU within its room.
        EXPECT_TRUE(std::all_of(bytes.begin() + capacity + 2, bytes.end(), [](uint8_t b) { return b == 0xEE; }));
    }
}

// The row name becomes part of the test name, so it must be unique and consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Requests, BuildModbusPduTest, testing::ValuesIn(BuildCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildModbusPduTest, AppendsAfterWhatTheBufferHolds)
{
    ModbusPdu pdu = Planned(K::Read, 4, 9, 2);
    std::array<uint8_t, 8> bytes{0x11, 0x22};
    // The limit of 7 is an exact fit, two bytes already held plus five for the read, so a build
    // that demands spare room would fail here.
    BoundedBuffer buffer{7, 2, bytes.data()};
    ASSERT_EQ(BuildModbusPdu(pdu, buffer), ModbusPduOk);
    EXPECT_EQ(Hex(bytes.data(), buffer.position), "11 22 03 00 09 00 02");
}

TEST(BuildModbusPduTest, NormalisesTheCoilWordAndRefusesAMissingDataArea)
{
    uint16_t word = 0x1234;
    ModbusPdu pdu = Planned(K::Write, 0, 1, 1, Single);
    pdu.data = &word;
    std::array<uint8_t, 16> bytes{};
    BoundedBuffer buffer{16, 0, bytes.data()};
    ASSERT_EQ(BuildModbusPdu(pdu, buffer), ModbusPduOk);
    // The builder stores the wire value back into the caller's word: the nonzero 0x1234 becomes
    // 0xFF00. A caller that needs its original word has to keep a copy.
    EXPECT_EQ(word, 0xFF00);

    // The device-specific read is refused even with a count of 0, because its two leading words
    // come from the data area whatever the count is.
    for (ModbusPdu missing : {Planned(K::Write, 0, 1, 1, Single), Planned(K::Write, 4, 1, 2),
                              Planned(K::ScatteredRead, 1, 0, 1), Planned(K::DeviceSpecificRead, 1, 0, 0)}) {
        BoundedBuffer empty{16, 0, bytes.data()};
        EXPECT_EQ(BuildModbusPdu(missing, empty), ModbusPduCannotBuild) << int(missing.functionCode);
        EXPECT_EQ(empty.position, 0u);
    }
}

// One answer with the fields expected after parsing. Rows that expect a negative result leave the
// remaining fields at their defaults, because the test stops at the result code for them.
struct ParseCase {
    const char* name;
    const char* answer;
    int rc;
    ModbusMessageKind kind = K::Read;
    uint32_t flags = 0; // single and register-data bits after parsing
    // For an exception answer this is the exception code, as in "83 02", which gives 2.
    uint16_t selector = 0;
    uint16_t start = 0;
    uint16_t count = 0;
    std::vector<uint16_t> words{};
    // False where a shorter answer is itself well formed. For example, "83 02" cut to "83" still
    // parses, and "65 03" cut to "65" is a row of its own.
    bool strict = true; // every shorter answer is malformed
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name << ": " << c.answer; }

// Bits are unpacked lowest first and counted as whole bytes: 05 gives 1 0 1 0 0 0 0 0 and a count
// of 8, since the answer does not say how many were asked for. A file record's length includes its
// type byte, so length 03 holds one register.
const std::vector<ParseCase>& ParseCases()
{
    // A device-specific answer under 8 bytes gives one word with the status in the high byte and 1
    // in the low byte, so 03 gives 0x0301. From 8 bytes on, the length byte and the data are
    // stored low byte first, and an odd last byte is padded with zero, as in 0x00A6.
    static const std::vector<ParseCase> cases{
        {"CoilBits", "01 01 05", 1, K::Read, 0, 0, 0, 8, {1, 0, 1, 0, 0, 0, 0, 0}},
        {"DiscreteInputBits", "02 03 AC DB 35", 1, K::Read, 0, 1, 0, 24,
         {0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1, 0, 0}},
        {"NoBits", "01 00", 1, K::Read, 0, 0, 0, 0},
        {"HoldingRegisters", "03 04 02 2B 00 00", 1, K::Read, RegisterData, 4, 0, 2, {0x022B, 0}},
        {"InputRegisters", "04 02 FF 0A", 1, K::Read, RegisterData, 3, 0, 1, {0xFF0A}},
        {"NoRegisters", "03 00", 1, K::Read, RegisterData, 4, 0, 0},
        {"OddRegisterByteCount", "03 03 00 01 02", -2},
        {"OddInputByteCount", "04 01 00", -2},
        {"SingleCoil", "05 00 AC FF 00", 1, K::Write, Single | RegisterData, 0, 0xAC, 1, {0xFF00}},
        {"SingleRegister", "06 00 01 00 03", 1, K::Write, Single | RegisterData, 4, 1, 1, {3}},
        {"MultipleCoils", "0F 00 13 00 0A", 1, K::Write, RegisterData, 0, 0x13, 10},
        {"MultipleRegisters", "10 00 01 00 02", 1, K::Write, RegisterData, 4, 1, 2},
        {"Diagnostics", "08 00 00 A5 37", 1, K::Diagnostics, RegisterData, 0, 0xA537, 0},
        {"FileRecordReadsTheFirstSubResponse", "14 0C 05 06 0D FE 00 20 05 06 33 CD 00 40", 1, K::ReadFileRecord,
         RegisterData, 0, 0, 2, {0x0DFE, 0x0020}, false},
        {"FileRecordOfOneRegister", "14 04 03 06 12 34", 1, K::ReadFileRecord, RegisterData, 0, 0, 1, {0x1234}},
        {"FileRecordOddLength", "14 05 04 06 00 01 02", -2},
        {"FileRecordZeroLength", "14 02 00 06", -2},
        {"ScatteredRead", "64 06 04 07 00 0A 00 0B", 1, K::ScatteredRead, RegisterData, 7, 0, 2, {10, 11}},
        {"ScatteredReadWithoutRegisters", "64 02 04 09", 1, K::ScatteredRead, RegisterData, 9, 0, 0},
        {"ScatteredReadOddByteCount", "64 05 04 07 00 0A 00", -2},
        {"ScatteredReadByteCountBelowTwo", "64 00 04 07", -2},
        {"DeviceSpecificStatusByte", "65 03", 1, K::DeviceSpecificRead, RegisterData, 0, 0, 1, {0x0301}, false},
        {"DeviceSpecificWithoutStatusByte", "65", 1, K::DeviceSpecificRead, RegisterData, 0, 0, 1, {0x0001}},
        {"DeviceSpecificSevenBytesIsShort", "65 03 A1 A2 A3 A4 A5", 1, K::DeviceSpecificRead, RegisterData, 0, 0, 1,
         {0x0301}, false},
        {"DeviceSpecificLengthAndBytes", "65 06 A1 A2 A3 A4 A5 A6", 1, K::DeviceSpecificRead, RegisterData, 0, 0, 4,
         {0xA106, 0xA3A2, 0xA5A4, 0x00A6}, false},
        {"DeviceSpecificOddLength", "65 07 A1 A2 A3 A4 A5 A6 A7", 1, K::DeviceSpecificRead, RegisterData, 0, 0, 4,
         {0xA107, 0xA3A2, 0xA5A4, 0xA7A6}, false},
        {"DeviceSpecificLengthBeyondTheAnswer", "65 0A A1 A2 A3 A4 A5 A6", -2},
        {"Exception", "83 02", 1, K::Read, RegisterData, 2, 0, 0, {}, false},
        {"ExceptionOfAnUnknownFunction", "C7 0B", 1, K::Read, RegisterData, 0x0B, 0, 0, {}, false},
        {"UnknownFunction7", "07 00 00", -1},
        {"UnknownFunction0", "00", -1},
        {"UnknownFunction23", "17 02 00 01", -1},
        {"UnknownFunction127", "7F", -1},
    };
    return cases;
}

class ParseModbusPduTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseModbusPduTest, ReadsTheAnswerLayoutOfItsFunction)
{
    const ParseCase& c = GetParam();
    DataArea area;
    ModbusPdu pdu;
    pdu.flags = Single; // the parser clears a single bit left from the request
    pdu.data = area.words.data();
    ASSERT_EQ(Parse(Bytes(c.answer), pdu), c.rc);
    // Checked before the early return, so that refused answers also have to stay inside the data
    // area.
    EXPECT_TRUE(area.GuardIntact());
    if (c.rc != ModbusPduOk) return;
    EXPECT_EQ(pdu.Kind(), c.kind);
    EXPECT_EQ(pdu.flags & ~ModbusPduKindMask, c.flags);
    EXPECT_EQ(pdu.selector, c.selector);
    EXPECT_EQ(pdu.start, c.start);
    EXPECT_EQ(pdu.count, c.count);
    EXPECT_EQ(std::vector<uint16_t>(area.words.begin(), area.words.begin() + c.words.size()), c.words);
    // Nothing past the stored words is touched.
    EXPECT_EQ(area.words[std::max<size_t>(c.words.size(), c.count)], Canary);
}

// Cutting a well-formed answer after any byte makes it malformed.
TEST_P(ParseModbusPduTest, AnAnswerCutShortAtAnyByteIsMalformed)
{
    const ParseCase& c = GetParam();
    if (c.rc != ModbusPduOk || !c.strict) return;
    const std::vector<uint8_t> whole = Bytes(c.answer);
    // Cutting starts at one byte because the function code is needed to choose the layout. "06 00
    // 01 00 03" is tried with 1 to 4 bytes.
    for (size_t length = 1; length < whole.size(); ++length) {
        DataArea area;
        ModbusPdu pdu;
        pdu.data = area.words.data();
        EXPECT_EQ(Parse(std::vector<uint8_t>(whole.begin(), whole.begin() + length), pdu), ModbusPduMalformed)
            << "cut after " << length << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ParseModbusPduTest, testing::ValuesIn(ParseCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The exception code is optional. Without it there is nothing to store in the selector, so the
// value from the request must survive.
TEST(ParseModbusPduTest, AnExceptionWithoutItsCodeByteParsesAndKeepsTheSelector)
{
    ModbusPdu pdu;
    pdu.selector = 0x1234;
    EXPECT_EQ(Parse(Bytes("83"), pdu), ModbusPduOk);
    EXPECT_EQ(pdu.selector, 0x1234);
}

// A device-specific answer of 8 bytes or more that its length byte says is longer is refused
// at every length it may be cut to, instead of copying bytes past the answer.
TEST(ParseModbusPduTest, ADeviceSpecificAnswerShorterThanItsLengthIsMalformed)
{
    const std::vector<uint8_t> whole = Bytes("65 0A A1 A2 A3 A4 A5 A6 A7 A8 A9 AA");
    // The complete answer has 12 bytes: function code, length byte 0A and ten data bytes. Lengths
    // 8 to 11 must fail and 12 must pass; the loop starts at 8 because shorter answers are read as
    // a status byte and not by length.
    for (size_t length = 8; length <= whole.size(); ++length) {
        DataArea area;
        ModbusPdu pdu;
        pdu.data = area.words.data();
        EXPECT_EQ(Parse(std::vector<uint8_t>(whole.begin(), whole.begin() + length), pdu),
                  length == whole.size() ? ModbusPduOk : ModbusPduMalformed) << length;
    }
}

// The longest answers of every function stay within the caller's 256 bytes.
TEST(ParseModbusPduTest, TheLongestAnswersStayInsideTheDataArea)
{
    struct Longest { std::vector<uint8_t> head; size_t fill; uint16_t count; };
    // Expected counts follow from the length byte: (255 - 1) / 2 = 127 for function 0x14 and (254
    // - 2) / 2 = 126 for 0x64. For 0x65 the length byte is stored too, so FF gives 256 bytes or
    // 128 words, and FE gives 255 bytes, rounded up to 128.
    const std::vector<Longest> cases{
        {{0x01, 0xFF}, 255, ModbusMaxBitWords},
        {{0x02, 0x11}, 17, ModbusMaxBitWords}, // 136 bits
        {{0x03, 0xFE}, 254, 127},
        {{0x14, 0xFF, 0xFF, 0x06}, 254, 127},
        {{0x64, 0xFE, 0x04, 0x01}, 252, 126},
        {{0x65, 0xFF}, 255, 128},
        {{0x65, 0xFE}, 254, 128},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> answer = c.head;
        // Only the added bytes are set to 0xFF; the head keeps its values.
        answer.resize(answer.size() + c.fill, 0xFF);
        DataArea area;
        ModbusPdu pdu;
        pdu.data = area.words.data();
        EXPECT_EQ(Parse(answer, pdu), ModbusPduOk) << Hex(answer.data(), 2);
        EXPECT_EQ(pdu.count, c.count) << Hex(answer.data(), 2);
        EXPECT_TRUE(area.GuardIntact()) << Hex(answer.data(), 2);
    }
}

// The bit answer stops at 125 words: bytes after the cap are not read, so a byte count that
// claims more than follows is accepted once the cap is reached and malformed before.
TEST(ParseModbusPduTest, BitAnswersStopReadingAtTheCap)
{
    // The count byte claims 32 bytes but 16 follow. Those hold 128 bits, enough for the cap of
    // 125, which is reached within the last byte.
    std::vector<uint8_t> answer{0x01, 0x20};
    answer.resize(2 + 16, 0x01);
    DataArea area;
    ModbusPdu pdu;
    pdu.data = area.words.data();
    ASSERT_EQ(Parse(answer, pdu), ModbusPduOk);
    EXPECT_EQ(pdu.count, ModbusMaxBitWords);
    // Word 120 is the lowest bit of the sixteenth byte, set in 0x01; word 124 is its fifth bit,
    // the last one stored.
    EXPECT_EQ(area.words[120], 1);
    EXPECT_EQ(area.words[124], 0);
    EXPECT_EQ(area.words[125], Canary);
    // Fifteen bytes hold only 120 bits, so the parser needs another byte before reaching the cap
    // and finds none.
    answer.pop_back();
    EXPECT_EQ(Parse(answer, pdu), ModbusPduMalformed);
}

TEST(ParseModbusPduTest, AnswersThatStoreWordsNeedADataArea)
{
    // One answer for each way of storing words: bits, registers, a single write and a
    // device-specific status.
    for (const char* answer : {"01 01 05", "03 02 00 01", "05 00 01 FF 00", "65 03"}) {
        ModbusPdu pdu;
        EXPECT_EQ(Parse(Bytes(answer), pdu), ModbusPduMalformed) << answer;
    }
    ModbusPdu pdu;
    // A multiple write answer carries only start and count, so it needs no data area. An unknown
    // function keeps its own result code and is not reported as malformed.
    EXPECT_EQ(Parse(Bytes("10 00 01 00 02"), pdu), ModbusPduOk);
    EXPECT_EQ(Parse(Bytes("07"), pdu), ModbusPduUnknownFunction);
}

// What the builder writes for a write request, the device echoes back; the parser reads the
// same start and count.
TEST(ModbusPduRoundTripTest, WriteAnswersEchoTheRequestHead)
{
    std::array<uint16_t, 3> values{1, 2, 3};
    // The selector is not sent in a write; the parser recovers it from the function code, so both
    // writable classes are tried.
    for (uint16_t selector : {ModbusClassCoil, ModbusClassHoldingRegister}) {
        ModbusPdu request = Planned(K::Write, selector, 0x4321, 3);
        request.data = values.data();
        std::array<uint8_t, 32> bytes{};
        BoundedBuffer out{32, 0, bytes.data()};
        ASSERT_EQ(BuildModbusPdu(request, out), ModbusPduOk);
        ModbusPdu answer;
        // The first five bytes are function code, start and count, which is the whole answer to a
        // multiple write. The byte count and values behind them belong to the request alone.
        EXPECT_EQ(Parse(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 5), answer), ModbusPduOk);
        EXPECT_EQ(answer.functionCode, request.functionCode);
        EXPECT_EQ(answer.selector, selector);
        EXPECT_EQ(answer.start, 0x4321);
        EXPECT_EQ(answer.count, 3);
    }
}

} // namespace
