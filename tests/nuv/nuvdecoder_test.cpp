// Tests of the NUV binary decoder: the failure code of each kind of bad input, the parser stack
// bound, the decoding of sample encodings and edge cases, the blob the decode builds
// in, the trace switch and decodes on several threads.
#include "nuvdecoder.h"

#include "arraytype.h"
#include "eventtype.h"
#include "exceptiontype.h"
#include "memoryblob.h"
#include "nuvdecoderconvert.h"
#include "nuvdecoderlexer.h"
#include "nuvprogram.h"
#include "nuvstrucarray.h"
#include "nuvtypecontainer.h"
#include "nuvtypelist.h"
#include "nuvwriter.h"
#include "stringarraytype.h"
#include "statement.h"
#include "voidtype.h"
#include "wirehex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <cstring>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The input in a heap block of exactly its size, so that a read past the end is caught by the
// address sanitizer.
struct ExactInput {
    // The bytes are copied out of the vector because a vector may own more memory than its size,
    // and a read just past the end could then go unnoticed. An empty input still gets a one-byte
    // block, so the pointer is not null while the length stays 0.
    explicit ExactInput(const std::string& hex)
    {
        const std::vector<uint8_t> bytes = FromHex(hex);
        length = static_cast<uint32_t>(bytes.size());
        data.reset(new uint8_t[bytes.size() ? bytes.size() : 1]);
        // An empty vector may give a null data pointer, which memcpy must not be handed even for a
        // size of 0.
        if (!bytes.empty()) std::memcpy(data.get(), bytes.data(), bytes.size());
    }
    std::unique_ptr<uint8_t[]> data;
    uint32_t length = 0;
};

// Runs the parser through its entry function, which returns the failure as a number where
// NuvBinaryDecode throws. The blob is local, so whatever the parse built dies on return and only
// the code leaves the function; 0 means success.
int32_t CodeOf(const std::string& hex)
{
    RegisteredMemoryBlob blob(4096);
    ExactInput input(hex);
    // A value the caller held before: a failed parse must not leave it (or a part of the
    // failed value) in the result.
    NUVType* result = new (&blob) VoidType(&blob);
    const int32_t code = NuvBinaryParseEntry(input.data.get(), input.length, &result, &blob);
    if (code != 0) {
        // The check does not stop the function, so the caller still compares the code after a
        // stale result has been reported.
        EXPECT_EQ(result, nullptr) << hex;
    }
    return code;
}

// Callers put a trailing space in the piece, so the copies stay separate bytes and further hex can
// be appended directly. Zero times gives an empty string.
std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Each test gets its own blob, so the values of one test never mix with those of another. Values
// decoded by the helpers belong to that blob and may be used until the test ends; no test deletes
// them.
class NuvDecode : public ::testing::Test {
protected:
    // Lets the decoder's exceptions through, for the tests that expect them. The input is stored
    // before the call, so it outlives the decode whether that returns or throws, and no test
    // depends on a value being independent of its input bytes.
    NUVType* Decode(const std::string& hex)
    {
        inputs.emplace_back(std::make_unique<ExactInput>(hex));
        return NuvBinaryDecode(inputs.back()->data.get(), inputs.back()->length, &slot);
    }
    // A value of the wrong class is reported without ending the test, and null is returned, so
    // callers assert on the pointer before they use it. The message names the class that did come
    // back.
    template <class T>
    T* DecodeAs(const std::string& hex)
    {
        NUVType* value = Decode(hex);
        auto* typed = dynamic_cast<T*>(value);
        EXPECT_NE(typed, nullptr) << hex << " gave " << (value ? value->ClassName().c_str() : "null");
        return typed;
    }
    // The single value of a body of values.
    NUVType* DecodeOne(const std::string& hex)
    {
        // Input without a leading F6 decodes to a container even if it holds one value, so the
        // value has to be taken out. Any other count is reported and gives null, which a caller's
        // dynamic_cast passes on as null to its own assertion.
        auto* body = DecodeAs<NUVTypeContainer>(hex);
        if (!body || body->Count() != 1) {
            ADD_FAILURE() << hex << " is not one value";
            return nullptr;
        }
        return body->At(0);
    }

    RegisteredMemoryBlob blob{4096};
    // The decoder takes the address of this pointer. As it is not null, values are built in the
    // fixture's blob; it must be declared after the blob whose address it takes.
    MemoryBlob* slot = &blob;
    std::vector<std::unique_ptr<ExactInput>> inputs;
};

// ---- Failure codes --------------------------------------------------------------------------

struct FaultCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    const char* hex;
    int32_t code;
};

// An input that ends between two tokens fails in the grammar, one that ends inside a token fails
// in the lexer. F6 01 23 has a whole handle but no method and gives 1; F6 01 has half a handle and
// gives 11. The size byte of an array holds the count in its high nibble and the byte length in
// its low one: FE 31 01 claims three elements in one byte, FE 13 one element of three bytes, and
// both give 20.
const FaultCase kFaults[] = {
    // 1: no production accepts the token
    {"EndStructAtTop", "F3", 1},
    {"EndStructureArrayAtTop", "F9", 1},
    {"ProgramKeyAfterValues", "61 05 F6", 1},
    {"ValueAfterProgramKey", "F6 61 05", 1},
    {"MethodByteZero", "F6 01 23 00", 1},
    {"HandleWithoutMethod", "F6 01 23", 1},
    {"StructureKeyReserved1", "76 F3", 1},
    {"StructureKeyNibble13", "7D F3", 1},
    {"StructureKeyNibble14", "7E F3", 1},
    {"StructureArrayKeyReserved1", "86 F9", 1},
    {"AlarmFieldIsStructure", "71 73 61 07 F3 61 01 61 02 F3", 1},
    {"AlarmWithoutEndStruct", "71 61 07 61 01 61 02", 1},
    {"AlarmWithFiveFields", "71 61 07 61 01 61 02 61 03 61 04 F3", 1},
    {"EventHandleIsAlarm", "72 61 01 61 02 71 61 01 61 02 61 03 F3 41 FF 61 11 F2 F3", 1},
    {"LogRecordTimeIsArray", "70 61 09 FA 00 F3", 1},
    {"CalendarDateIsRange", "7B 74 61 01 61 02 F3 FE 14 00 00 00 05 F3", 1},
    {"ProfileFieldIsSigned", "7C FD 00 FE 00 F3", 1},
    {"StringArrayHoldsNumber", "7F 05 61 01 F3", 1},
    {"ArrayKeyAtEnd", "FA", 1},
    {"ExceptionWithoutEndStruct", "77 61 03 60", 1},
    {"StructureArrayWithoutEnd", "84 61 01 61 02 F3", 1},
    {"ListEndsWithEndStructureArray", "75 61 01 F9", 1},
    // 8: integers of more than 4 bytes
    {"UnsignedOfFiveBytes", "65 01 02 03 04 05", 8},
    {"SignedOfFiveBytes", "45 01 02 03 04 05", 8},
    {"CharOfFiveBytes", "15 01 02 03 04 05", 8},
    // 9: arrays without a class
    {"ComplexArray", "FF 00 11 00", 9},
    {"FixedPointArray", "FF 01 14 00 00 00 01", 9},
    {"EmptyFixedPointArray", "FF 01 00", 9},
    // 10: unknown type keys
    {"TypeKeyNibble0", "00", 10},
    {"TypeKeyNibble9", "90", 10},
    {"TypeKeyNibbleE", "E0", 10},
    {"TypeKeyF0", "F0", 10},
    {"TypeKeyF7", "F7", 10},
    {"TypeKeyFF03", "FF 03", 10},
    // 11: lengths, values past the end, method escape FFFF, truncated tokens
    {"SignedKeyF4LeavesLengthOnHighNibble", "F4 10", 11},
    {"FixedPointKeyF5LeavesLengthOnHighNibble", "F5 40 00 00 00 01", 11},
    {"LengthNibble15", "6F", 11},
    {"ValuePastEnd", "62 12", 11},
    {"ByteLengthPastEnd", "6D 0D 01 02", 11},
    {"LengthEscapeByteMissing", "6D", 11},
    {"LengthEscapeWordTruncated", "6E 00 00", 11},
    {"LongLengthPastEnd", "6E 00 00 01 00 01 02", 11},
    {"HugeLengthPastEnd", "6E FF FF FF FF 01", 11},
    {"ArrayBodyPastEnd", "FE 33 01 02", 11},
    {"ArrayCountEscapeTruncated", "FE E1", 11},
    {"ArrayCountWordTruncated", "FE F0 00 00", 11},
    {"MethodEscapeFFFF", "F6 01 23 FF FF FF", 11},
    {"MethodEscapeTruncated", "F6 01 23 FF 00", 11},
    {"HandleTruncated", "F6 01", 11},
    {"ExtendedHandleTruncated", "F6 FF FF 00 00", 11},
    {"TypeKeyEscapeTruncated", "FF", 11},
    {"StructureKeyEscapeTruncated", "7F", 11},
    // 13 and 14: the reserved handle and the escaped method 0
    {"HandleFFFFFFFF", "F6 FF FF FF FF FF FF", 13},
    {"EscapedMethodZero", "F6 01 23 FF 00 00", 14},
    // 20: element sizes
    {"BytesWithoutElements", "FE 03 01 02 03", 20},
    {"ElementsWithoutBytes", "FE 20", 20},
    {"CountBeyondBytes", "FE 31 01", 20},
    {"HugeCountFewBytes", "FE FF FF FF FF 01 01", 20},
    {"UnsignedElementSize3", "FE 13 01 02 03", 20},
    {"CharElementSize8", "FA 18 00 00 00 00 00 00 00 41", 20},
    {"BooleanElementSize3", "FB 13 00 00 01", 20},
    {"FloatElementSize2", "FC 12 3F 80", 20},
    {"FloatElementSize1", "FC 11 3F", 20},
    {"FloatElementsWithoutBytes", "FC 10", 20},
    // 21 and 22: floating and fixed-point lengths
    {"FloatOfFiveBytes", "35 01 02 03 04 05", 21},
    {"FloatOfNoBytes", "30", 21},
    {"FixedPointOfThreeBytes", "53 01 02 03", 22},
    {"FixedPointOfNoBytes", "50", 22},
};

// The test framework finds this function by the argument's namespace. Without it a failing
// parameter would be printed as the raw bytes of the struct, which are mostly pointers.
void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.hex;
}

// Needs no members, because CodeOf makes its own blob and input for each row.
class NuvDecodeFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(NuvDecodeFault, FailsWithItsCode)
{
    EXPECT_EQ(CodeOf(GetParam().hex), GetParam().code) << GetParam().hex;
}

INSTANTIATE_TEST_SUITE_P(Table, NuvDecodeFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             // Tests are named after the row instead of its index, so adding a row
                             // in the middle does not rename the others, and a single row can be
                             // chosen by a filter.
                             return std::string(info.param.name);
                         });

// Follows the same codes through NuvBinaryDecode, which turns them into exceptions. 62 12
// announces two bytes and has one, hence 11; the second input has the extended handle FFFFFFFF,
// hence 13, written as decimal digits.
TEST_F(NuvDecode, FailureCodeBecomesParseErrorWithDecimalText)
{
    try {
        Decode("62 12");
        // Leaves the test at once, so the second input is tried only if the first one threw.
        FAIL() << "no exception";
    } catch (const NUVType::ParseError& error) {
        EXPECT_EQ(error.Message().str(), "Parse Error 11");
    }
    try {
        Decode("F6 FF FF FF FF FF FF");
        FAIL() << "no exception";
    } catch (const NUVType::ParseError& error) {
        EXPECT_EQ(error.Message().str(), "Parse Error 13");
    }
}

TEST(NuvDecodeLexer, StateOutOfRangeFailsWithCode5)
{
    const uint8_t input[] = {0x61, 0x05};
    NuvBinaryLexer lexer(input, sizeof input);
    try {
        // The states run from 0 to 5, as the next test uses them, so 6 is the first value past
        // them. The lexer is called directly here, and its own NuvError arrives instead of a
        // ParseError.
        lexer.Next(static_cast<NuvLexState>(6));
        FAIL() << "no exception";
    } catch (const NuvError& error) {
        EXPECT_EQ(error.Code(), NuvBadLexerState);
    }
}

TEST(NuvDecodeLexer, EndOfInputIsTokenZeroInEveryState)
{
    // The array has one byte because C++ has no empty arrays, but the lexer is told a length of 0.
    // Were the byte read as a type key, 00 would fail with code 10, so the test also shows that
    // the length is respected.
    const uint8_t input[] = {0x00};
    for (int state = 0; state <= 5; ++state) {
        // A new lexer for each state keeps the result of one state from depending on the one
        // before.
        NuvBinaryLexer lexer(input, 0);
        EXPECT_EQ(lexer.Next(static_cast<NuvLexState>(state)), END_OF_INPUT) << state;
    }
}

// ---- Value-model failures ----------------------------------------------------------------------

TEST_F(NuvDecode, ValuesOfTheWrongClassFailWithInvalidType)
{
    // The grammar accepts each of these; the refusal comes when the value is built, hence
    // InvalidType and no numbered ParseError. In the profile, FE 14 gives a Uint32Array but the
    // empty FE 00 a Uint08Array, which is refused. The calendar's FE 12 gives a Uint16Array where
    // FE 14 would be accepted.
    const char* cases[] = {
        "87 61 01 60 F3 F9",                                // an exception array with elements
        "8F 07 61 05 F3 F9",                                // an unknown-structure array with elements
        "7B 7A 61 01 61 02 61 03 F3 FE 12 00 05 F3",        // calendar entries of 2-byte elements
        "7C FE 14 00 00 00 01 FE 00 F3",                    // profile with an empty (8-bit) array
        // A complex number decodes as a list, which is no number: not a log record's time, nor
        // a waveform's parameter.
        "70 61 09 20 61 04 41 FC F3",
        "78 20 61 02 61 03 38 3F F0 00 00 00 00 00 00 FD 24 00 01 FF FF F3",
        "78 61 01 61 02 61 03 20 FD 24 00 01 FF FF F3",
    };
    // The inputs share the fixture's blob, so each decode after the first also shows that an
    // earlier failure leaves the blob usable.
    for (const char* hex : cases) EXPECT_THROW(Decode(hex), NUVType::InvalidType) << hex;
}

// The type of the exception shows the order: had the parser gone on to look for the F9, the early
// end would have been a syntax error, a ParseError with code 1.
TEST_F(NuvDecode, ElementFailsBeforeTheArrayEndIsRead)
{
    // The element is refused as soon as it is complete, before the F9 that would end the input
    // too early.
    EXPECT_THROW(Decode("87 61 01 60 F3"), NUVType::InvalidType);
}

// ---- Parser stack bound -------------------------------------------------------------------------

TEST(NuvDecodeNesting, TenNestedListsAndEventsDecode)
{
    // Ten levels need 3 * 10 + 4 = 34 entries, far below the bound.
    EXPECT_EQ(CodeOf(Repeat("75 ", 10) + Repeat("F3 ", 10)), 0);
    // An event whose effect value is an event: each level keeps thirteen entries on the stack
    // below the next one, so eleven levels fit and twelve do not.
    const std::string open = "72 61 01 61 02 61 03 41 FF 61 04 ";
    // The opening text supplies five of an event's six fields, and the next event takes the place
    // of the sixth. F8 is the sixth field of the innermost event, then one F3 closes each level.
    EXPECT_EQ(CodeOf(Repeat(open, 10) + "F8 " + Repeat("F3 ", 10)), 0);
    EXPECT_EQ(CodeOf(Repeat(open, 11) + "F8 " + Repeat("F3 ", 11)), 0);
    // Twelve levels would hold 12 * 13 = 156 entries below the innermost value, more than 150,
    // while eleven hold 143. The failure is a plain syntax error, code 1, although the input is
    // well formed.
    EXPECT_EQ(CodeOf(Repeat(open, 12) + "F8 " + Repeat("F3 ", 12)), 1);
}

TEST(NuvDecodeNesting, ListsNestFortyEightDeepButNotFortyNine)
{
    // Each list level takes three stack entries; the innermost empty list five more, on top of
    // the initial state and the first marker: 3n + 4 entries of at most 150.
    EXPECT_EQ(CodeOf(Repeat("75 ", 48) + Repeat("F3 ", 48)), 0);
    // With the formula above, 48 levels need 148 entries and 49 need 151, so the bound falls
    // between them. Both inputs are correctly closed, so only the depth can make the second one
    // fail.
    EXPECT_EQ(CodeOf(Repeat("75 ", 49) + Repeat("F3 ", 49)), 1);
}

// Depth in the input must end in an ordinary failure code, however large it is. The three inputs
// nest lists, arrays of lists and, inside the argument of a program statement (method byte 81),
// events, so the bound is met by different paths through the grammar.
TEST(NuvDecodeNesting, DeepInputFailsWithSyntaxError)
{
    EXPECT_EQ(CodeOf(Repeat("75 ", 100000)), 1);
    EXPECT_EQ(CodeOf(Repeat("85 ", 100000)), 1);
    EXPECT_EQ(CodeOf("F6 00 01 81 " + Repeat("72 61 01 61 02 61 03 41 FF 61 04 ", 5000)), 1);
}

// The two codes tell which check came first: 1 is the parser's full stack, 11 the lexer's refusal
// of 6F. Changing when the parser fetches its next token could swap them for the same input.
TEST(NuvDecodeNesting, BoundComesBeforeALexerFailureOfTheDeeperToken)
{
    // At 49 levels the stack is full before the bad value length of the innermost item is
    // read; at 10 levels the same input fails on the length.
    EXPECT_EQ(CodeOf(Repeat("75 ", 49) + "6F"), 1);
    EXPECT_EQ(CodeOf(Repeat("75 ", 10) + "6F"), 11);
}

// ---- Decoding -----------------------------------------------------------------------------------

TEST_F(NuvDecode, EmptyBodyIsAnEmptyContainer)
{
    // No bytes at all is valid input and gives a container, not null and not a failure.
    auto* body = DecodeAs<NUVTypeContainer>("");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Count(), 0);
}

TEST_F(NuvDecode, ProgramKeyAloneIsAnEmptyProgram)
{
    // The leading F6 alone decides the class: with it the result is a Program, without it a
    // container, even when nothing follows.
    auto* program = DecodeAs<Program>("F6");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->Count(), 0);
}

TEST_F(NuvDecode, ProgramStatementsComeBackInWireOrder)
{
    // Handle 0123 with method 05 has no argument. Handle 0003 with method 84 has the top bit set,
    // so it is method 4 with an argument, 41 FE, which is -2. FF FF announces a four-byte handle,
    // 00012345; FF announces a two-byte method, 812C, whose top bit again means an argument and
    // whose rest, 012C, is 300.
    auto* program = DecodeAs<Program>("F6 01 23 05 00 03 84 41 FE FF FF 00 01 23 45 FF 81 2C 61 01");
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->Count(), 3);
    const auto* first = program->Element(0);
    EXPECT_EQ(first->handle, 0x0123u);
    EXPECT_EQ(first->invocation->methodId, 5u);
    // A statement without an argument holds a VoidType rather than a null pointer, so code that
    // walks a program can use the argument without a null check.
    EXPECT_EQ(first->invocation->argument->ClassName().str(), "VoidType");
    const auto* second = program->Element(1);
    EXPECT_EQ(second->handle, 3u);
    EXPECT_EQ(second->invocation->methodId, 4u);
    auto* argument = dynamic_cast<SignedType*>(second->invocation->argument);
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(argument->GetRaw(), -2);
    const auto* third = program->Element(2);
    EXPECT_EQ(third->handle, 0x12345u);
    EXPECT_EQ(third->invocation->methodId, 300u);
}

TEST_F(NuvDecode, MethodIdsOfEveryForm)
{
    // In one byte the top bit means an argument and the other seven are the method: FE is 126 with
    // an argument, 7E is 126 without. 7F is the exception, -1 with an argument. After FF the same
    // holds for two bytes: 80 7F is 127 with an argument, and 7F FF is again -1. FF FF is no valid
    // method there and fails with code 11.
    struct {
        const char* hex;
        uint32_t method;
        bool withArgument;
    } cases[] = {
        {"F6 00 01 7E", 126, false},
        {"F6 00 01 7F 61 05", 0xFFFFFFFFu, true},   // 7F takes an argument and is method -1
        {"F6 00 01 80 61 05", 0, true},
        {"F6 00 01 FE 61 05", 126, true},
        {"F6 00 01 FF 00 7F", 127, false},
        {"F6 00 01 FF 7F FE", 0x7FFE, false},
        {"F6 00 01 FF 7F FF 61 05", 0xFFFFFFFFu, true},
        {"F6 00 01 FF 80 7F 61 05", 127, true},
        {"F6 00 01 FF FF FE 61 05", 0x7FFE, true},
    };
    for (const auto& c : cases) {
        auto* program = DecodeAs<Program>(c.hex);
        ASSERT_NE(program, nullptr) << c.hex;
        ASSERT_EQ(program->Count(), 1) << c.hex;
        const MethodInvocation* invocation = program->Element(0)->invocation;
        EXPECT_EQ(invocation->methodId, c.method) << c.hex;
        // The argument in these rows is a number on purpose: an explicit F8 also decodes to a
        // VoidType and could not be told from an absent argument.
        EXPECT_EQ(invocation->argument->ClassName().str() != "VoidType", c.withArgument) << c.hex;
    }
}

TEST_F(NuvDecode, HandlesOfBothForms)
{
    // The statements are FFFE with method 1, then FF FF followed by 0000FFFF, then FF FF followed
    // by FFFFFFFE. FFFE is the greatest handle of two bytes, so FFFF needs the long form; FFFFFFFE
    // is the greatest accepted at all, as FFFFFFFF fails with code 13.
    auto* program = DecodeAs<Program>("F6 FF FE 01 FF FF 00 00 FF FF 01 FF FF FF FF FF FE 01");
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->Count(), 3);
    EXPECT_EQ(program->Element(0)->handle, 0xFFFEu);
    EXPECT_EQ(program->Element(1)->handle, 0xFFFFu);
    EXPECT_EQ(program->Element(2)->handle, 0xFFFFFFFEu);
}

TEST_F(NuvDecode, BodyOfValuesIsAContainerInOrder)
{
    auto* body = DecodeAs<NUVTypeContainer>("61 05 41 FF");
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->Count(), 2);
    // The class name is asserted first because the static_cast below does not check the type.
    ASSERT_EQ(body->At(0)->ClassName().str(), "UnsignedType");
    EXPECT_EQ(static_cast<UnsignedType*>(body->At(0))->GetRaw(), 5u);
    ASSERT_EQ(body->At(1)->ClassName().str(), "SignedType");
    EXPECT_EQ(static_cast<SignedType*>(body->At(1))->GetRaw(), -1);
}

TEST_F(NuvDecode, ScalarsReadTheirPayloads)
{
    // The low nibble of the key is the number of payload bytes, most significant first. 43 80 00
    // 00 is three bytes with the top bit set and is extended to -8388608, while the unsigned 64 89
    // AB CD EF stays positive. No payload means zero for integers and characters, but floating and
    // fixed-point values refuse it with codes 21 and 22.
    struct {
        const char* hex;
        const char* className;
        double value;
    } cases[] = {
        {"60", "UnsignedType", 0},            // a zero-length payload
        {"40", "SignedType", 0},
        {"10", "CharType", 0},
        {"64 89 AB CD EF", "UnsignedType", 0x89ABCDEF},
        {"41 80", "SignedType", -128},
        {"43 80 00 00", "SignedType", -8388608},
        {"44 80 00 00 00", "SignedType", -2147483648.0},
        {"42 7F FF", "SignedType", 32767},
        {"11 41", "CharType", 'A'},
        {"34 3F 80 00 00", "Float32Type", 1.0},
        {"38 C0 04 00 00 00 00 00 00", "Float64Type", -2.5},
        {"F2", "BooleanType", 1},
        {"F1", "BooleanType", 0},
    };
    for (const auto& c : cases) {
        auto* value = dynamic_cast<NumericType*>(DecodeOne(c.hex));
        ASSERT_NE(value, nullptr) << c.hex;
        EXPECT_EQ(value->ClassName().str(), c.className) << c.hex;
        // Exact comparison is right here: a double holds every 32-bit integer and each of the
        // listed fractions without rounding.
        EXPECT_EQ(value->AsDouble(), c.value) << c.hex;
    }
}

TEST_F(NuvDecode, FixedPointOfFourBytesSignExtendsTheLowWord)
{
    // The four bytes are the low word, and its top bit fills the high word: FFFFFFFE gives (-1,
    // FFFFFFFE), 7F000001 gives (0, 7F000001). With eight bytes both words are on the wire, so the
    // set top bit of 80000000 leaves the high word at 1.
    auto* negative = dynamic_cast<FixedPointType*>(DecodeOne("54 FF FF FF FE"));
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->GetRaw(), FixedPoint(-1, 0xFFFFFFFEu));
    auto* positive = dynamic_cast<FixedPointType*>(DecodeOne("54 7F 00 00 01"));
    ASSERT_NE(positive, nullptr);
    EXPECT_EQ(positive->GetRaw(), FixedPoint(0, 0x7F000001u));
    auto* wide = dynamic_cast<FixedPointType*>(DecodeOne("58 00 00 00 01 80 00 00 00"));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetRaw(), FixedPoint(1, 0x80000000u));
}

TEST_F(NuvDecode, VoidDeltaAndComplexValues)
{
    EXPECT_EQ(DecodeOne("F8")->ClassName().str(), "VoidType");
    EXPECT_EQ(DecodeOne("FF 02")->ClassName().str(), "DeltaType");
    // A complex number's bytes are skipped: it comes back as an empty list.
    auto* complex = dynamic_cast<NUVTypeList*>(DecodeOne("28 3F F0 00 00 00 00 00 00"));
    ASSERT_NE(complex, nullptr);
    EXPECT_EQ(complex->Items()->Count(), 0);
}

TEST_F(NuvDecode, ArrayClassFollowsTheElementSize)
{
    // The element size is the byte length divided by the count. FA 24 has four bytes for two
    // elements, so two each and a Char16Array. In FC 2D 10 the length nibble D takes the length
    // from the next byte: 16 bytes for two elements, eight each, a Float64Array.
    struct {
        const char* hex;
        const char* className;
        uint32_t count;
    } cases[] = {
        {"FA 22 41 42", "Char08Array", 2},
        {"FA 24 00 41 00 42", "Char16Array", 2},
        {"FA 14 00 00 00 41", "Char32Array", 1},
        {"FB 33 01 00 01", "Boolean08Array", 3},
        {"FB 12 00 01", "Boolean16Array", 1},
        {"FB 28 00 00 00 00 00 00 00 01", "Boolean32Array", 2},
        {"FD 22 FF 02", "Sint08Array", 2},
        {"FD 24 FF FE 00 03", "Sint16Array", 2},
        {"FD 14 FF FF FF FF", "Sint32Array", 1},
        {"FE 33 01 02 03", "Uint08Array", 3},
        {"FE 12 12 34", "Uint16Array", 1},
        {"FE 28 00 00 00 01 00 00 00 02", "Uint32Array", 2},
        {"FC 14 3F 80 00 00", "Float32Array", 1},
        {"FC 2D 10 3F F0 00 00 00 00 00 00 40 00 00 00 00 00 00 00", "Float64Array", 2},
        {"FC 1A 3F FF 80 00 00 00 00 00 00 00", "Float80Array", 1},
        // An empty array is the 8-bit class of its kind; a floating one a Float32Array.
        {"FA 00", "Char08Array", 0},
        {"FB 00", "Boolean08Array", 0},
        {"FD 00", "Sint08Array", 0},
        {"FE 00", "Uint08Array", 0},
        {"FC 00", "Float32Array", 0},
    };
    for (const auto& c : cases) {
        auto* array = dynamic_cast<SimpleArray*>(DecodeOne(c.hex));
        ASSERT_NE(array, nullptr) << c.hex;
        EXPECT_EQ(array->ClassName().str(), c.className) << c.hex;
        EXPECT_EQ(array->Count(), c.count) << c.hex;
    }
}

TEST_F(NuvDecode, ArrayElementsComeBackInMachineOrder)
{
    auto* sint16 = dynamic_cast<Sint16Array*>(DecodeOne("FD 24 FF FE 00 03"));
    ASSERT_NE(sint16, nullptr);
    // The wire has the most significant byte first. FF FE taken unswapped on a little-endian
    // machine would be -257 instead of -2.
    EXPECT_EQ(sint16->RawElement(0), -2);
    EXPECT_EQ(sint16->RawElement(1), 3);
    auto* uint32 = dynamic_cast<Uint32Array*>(DecodeOne("FE 28 00 00 00 01 89 AB CD EF"));
    ASSERT_NE(uint32, nullptr);
    // The four bytes differ from one another, so a wrong swap of any kind changes the value.
    EXPECT_EQ(uint32->RawElement(1), 0x89ABCDEFu);
    auto* float64 = dynamic_cast<Float64Array*>(
        DecodeOne("FC 2D 10 3F F0 00 00 00 00 00 00 40 00 00 00 00 00 00 00"));
    ASSERT_NE(float64, nullptr);
    EXPECT_EQ(float64->RawElement(0), 1.0);
    EXPECT_EQ(float64->RawElement(1), 2.0);
}

TEST_F(NuvDecode, BytesBeyondTheElementsAreIgnored)
{
    // Five 2-byte elements: with L = 10 and with L = 11 a Sint16Array of five.
    for (const char* hex :
         {"FD 5A 00 01 00 02 00 03 00 04 FF FF", "FD 5B 00 01 00 02 00 03 00 04 FF FF 77"}) {
        // 5B means five elements in 11 bytes; 11 / 5 rounds down to a size of 2 and leaves one
        // byte over. That 77 must be skipped with the array: read as the next token it would open
        // an exception, and the body would no longer be one value.
        auto* array = dynamic_cast<Sint16Array*>(DecodeOne(hex));
        ASSERT_NE(array, nullptr) << hex;
        ASSERT_EQ(array->Count(), 5u);
        EXPECT_EQ(array->RawElement(4), -1);
    }
}

TEST_F(NuvDecode, EscapedCountAndLengthCompleteTheirBytes)
{
    // Count 20 in its escape (E 14) and length 20 in its escape (D 14).
    std::string hex = "FA E1 4D 14";
    for (int i = 0; i < 20; ++i) hex += " 41";
    auto* array = dynamic_cast<Char08Array*>(DecodeOne(hex));
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->Count(), 20u);
    EXPECT_EQ(array->ToString(0, 0, false).str(), std::string(20, 'A'));
}

TEST(NuvDecodeArrays, ArraysOfEverySizeKeepTheirElements)
{
    // Arrays of many sizes, each followed by a number, in one body: every element and every
    // number comes back, and all of them lie in the decode's blob.
    const uint32_t counts[] = {150, 1, 13, 14, 63, 64, 65, 255, 256, 300, 600, 1000, 1030, 5000, 2};
    NuvWriter writer;
    for (uint32_t count : counts) {
        std::vector<uint32_t> elements(count);
        // The product wraps modulo 2^32, and as the multiplier is odd, different indices give
        // different values: element 1 is 2654435761, element 2 is 1013904226. A shifted or
        // repeated element therefore shows up.
        for (uint32_t i = 0; i < count; ++i) elements[i] = i * 2654435761u;
        writer.EmitTypeKey(UNSIGNED_ARRAY_KEY);
        // Key, size and elements must be written in this order, as the decoder reads them. The
        // number that follows repeats the count, so an array that consumed too many or too few
        // bytes spoils what comes after it.
        writer.EmitArraySize(count);
        writer.EmitArrayElements(elements.data(), count, 4);
        writer.EmitUnsigned(count);
    }
    const std::vector<uint8_t> bytes = writer.Bytes();
    RegisteredMemoryBlob blob(4096);
    MemoryBlob* slot = &blob;
    auto* body = dynamic_cast<NUVTypeContainer*>(
        NuvBinaryDecode(bytes.data(), static_cast<uint32_t>(bytes.size()), &slot));
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->Count(), static_cast<int32_t>(2 * std::size(counts)));
    for (uint32_t k = 0; k < std::size(counts); ++k) {
        // Arrays lie at even positions and their numbers at the odd ones after them, 30 values for
        // the 15 counts.
        auto* array = dynamic_cast<Uint32Array*>(body->At(2 * k));
        ASSERT_NE(array, nullptr) << counts[k];
        ASSERT_EQ(array->Count(), counts[k]);
        for (uint32_t i = 0; i < counts[k]; ++i)
            ASSERT_EQ(array->RawElement(i), i * 2654435761u) << counts[k] << " " << i;
        EXPECT_EQ(RegisteredMemoryBlob::find_blob(array->Elements()), &blob);
        // Both ends are looked up, since a large array must lie in the decode's blob to its last
        // element. Every count is at least 1, so the subtraction stays inside the array.
        EXPECT_EQ(RegisteredMemoryBlob::find_blob(array->Elements() + counts[k] - 1), &blob);
        auto* number = dynamic_cast<UnsignedType*>(body->At(2 * k + 1));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->GetRaw(), counts[k]);
    }
}

TEST(NuvDecodeExtended, TenByteElementsBecomeNearestDoubles)
{
    // The first two bytes are sign and exponent, biased by 16383; the other eight are the
    // significand with its leading 1 written out. C000 A0 is negative with exponent 1 and
    // significand 1.25, so -2.5. 3BCD is 15309, which gives 2^-1074. In the last bytes, 0800 is
    // exactly one unit of a double's last place, 0401 is just over half a unit and rounds up, 0400
    // is exactly half and goes to the even 1.0.
    struct {
        const char* hex;
        double value;
    } cases[] = {
        {"3F FF 80 00 00 00 00 00 00 00", 1.0},
        {"C0 00 A0 00 00 00 00 00 00 00", -2.5},
        {"00 00 00 00 00 00 00 00 00 00", 0.0},
        // 64 significand bits round to the nearest of 53, ties to even.
        {"3F FF 80 00 00 00 00 00 08 00", 1.0 + std::ldexp(1.0, -52)},
        {"3F FF 80 00 00 00 00 00 04 01", 1.0 + std::ldexp(1.0, -52)},
        {"3F FF 80 00 00 00 00 00 04 00", 1.0},
        {"40 0D 80 00 00 00 00 00 00 00", 16384.0},
        {"00 00 00 00 00 00 00 00 00 01", 0.0},          // far below the double range
        {"3B CD 80 00 00 00 00 00 00 00", std::ldexp(1.0, -1074)}, // the least subnormal
        {"7F FF 80 00 00 00 00 00 00 00", std::numeric_limits<double>::infinity()},
        {"FF FF 80 00 00 00 00 00 00 00", -std::numeric_limits<double>::infinity()},
        {"7F FE 80 00 00 00 00 00 00 00", std::numeric_limits<double>::infinity()},
        {"00 01 80 00 00 00 00 00 00 00", 0.0},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = FromHex(c.hex);
        // Compared exactly, because a comparison with tolerance would accept a result one unit off
        // and hide a rounding error.
        EXPECT_EQ(NuvExtendedToDouble(bytes.data()), c.value) << c.hex;
    }
    const std::vector<uint8_t> nan = FromHex("7F FF C0 00 00 00 00 00 00 00");
    // Checked apart from the table, since a NaN is not equal to itself. It has the exponent of an
    // infinity with a further bit set in the significand.
    EXPECT_TRUE(std::isnan(NuvExtendedToDouble(nan.data())));
}

TEST_F(NuvDecode, StructuresOfEveryKind)
{
    // 7x opens one structure, closed by F3; 8x opens an array of the same kind, closed by F9.
    // Elements carry no key of their own: 84 61 01 61 02 F3 F9 is an array of one range, whose
    // single form is 74 61 01 61 02 F3. After 7F and 8F the next byte selects the kind, as 05 does
    // for string arrays.
    struct {
        const char* hex;
        const char* className;
    } cases[] = {
        {"71 61 07 61 01 61 02 F3", "AlarmType"},
        {"71 61 07 61 01 61 02 61 03 F3", "AlarmType"},
        {"72 61 01 61 02 61 10 41 FF 73 61 11 F3 F2 F3", "EventType"},
        {"77 61 03 F8 FA 22 61 62 F3", "ExceptionType"},
        {"73 61 07 FA 22 4E 31 F3", "ExtendedHandleType"},
        {"75 61 01 41 FF F3", "NUVTypeList"},
        {"70 61 09 38 3F E0 00 00 00 00 00 00 61 04 41 FC F3", "LogRecordType"},
        {"79 61 05 61 03 F3", "MethodSecurityType"},
        {"74 61 01 61 02 F3", "RangeType"},
        {"7F 05 FA 11 41 F3", "StringArrayType"},
        {"7F 05 F3", "StringArrayType"},
        {"7F 06 FE 14 00 00 00 01 FE 24 00 02 00 03 F3", "UnsignedArrayArrayType"},
        {"78 61 01 61 02 61 03 38 3F F0 00 00 00 00 00 00 FD 24 00 01 FF FF F3", "WaveformType"},
        {"7A 62 07 E8 61 02 61 1D F3", "DateType"},
        {"7B 7A 61 01 61 02 61 03 F3 FE 14 00 00 00 05 F3", "CalendarType"},
        {"7C FE 14 00 00 00 01 FE 14 00 00 00 02 F3", "ProfileType"},
        {"84 61 01 61 02 F3 F9", "RangeArray"},
        {"81 F9", "AlarmArray"},
        {"83 61 01 F3 61 02 FA 33 61 2E 62 F3 F9", "ExtendedHandleArrayType"},
        {"8F 05 FA 11 41 F3 F9", "StringArrayArrayType"},
        {"89 61 01 61 02 F3 61 03 61 04 F3 F9", "MethodSecurityArrayType"},
    };
    for (const auto& c : cases) {
        NUVType* value = DecodeOne(c.hex);
        ASSERT_NE(value, nullptr) << c.hex;
        EXPECT_EQ(value->ClassName().str(), c.className) << c.hex;
    }
}

// The message is optional on the wire but not in the value: readers get a Char08Array of no
// elements and need no null check.
TEST_F(NuvDecode, ExceptionWithoutMessageGetsAnEmptyOne)
{
    auto* exception = dynamic_cast<ExceptionType*>(DecodeOne("77 61 03 60 F3"));
    ASSERT_NE(exception, nullptr);
    ASSERT_NE(exception->Message(), nullptr);
    EXPECT_EQ(exception->Message()->ClassName().str(), "Char08Array");
    EXPECT_EQ(static_cast<const SimpleArray*>(exception->Message())->Count(), 0u);
}

// 87 F9 yields a single exception and not an array, with code 0, an unsigned value and an empty
// message. With elements the same key fails with InvalidType, so no array of exceptions comes out
// of either form.
TEST_F(NuvDecode, ExceptionArrayWithoutElementsIsOneDefaultException)
{
    auto* exception = dynamic_cast<ExceptionType*>(DecodeOne("87 F9"));
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(static_cast<const UnsignedType*>(exception->Code())->GetRaw(), 0u);
    EXPECT_EQ(exception->Value()->ClassName().str(), "UnsignedType");
    ASSERT_NE(exception->Message(), nullptr);
    EXPECT_EQ(static_cast<const SimpleArray*>(exception->Message())->Count(), 0u);
}

TEST_F(NuvDecode, UnknownStructureKeys)
{
    // A single unknown structure is the container of its values ...
    auto* items = dynamic_cast<NUVTypeContainer*>(DecodeOne("7F 07 61 05 F3"));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Count(), 1);
    EXPECT_EQ(items->At(0)->ClassName().str(), "UnsignedType");
    // ... and an array of them without elements an empty UnknownStructureArray.
    auto* array = dynamic_cast<UnknownStructureArray*>(DecodeOne("8F 07 F9"));
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->Count(), 0);
}

TEST_F(NuvDecode, UnsignedArrayArrayTakesEveryWidth)
{
    // The element sizes are 1, 2 and 4 bytes, and the fourth array is empty. Each entry keeps the
    // class of its own width; they are not widened to a common one.
    auto* arrays = dynamic_cast<UnsignedArrayArrayType*>(
        DecodeOne("7F 06 FE 11 01 FE 12 00 02 FE 14 00 00 00 03 FE 00 F3"));
    ASSERT_NE(arrays, nullptr);
    ASSERT_EQ(arrays->Arrays()->Count(), 4);
    EXPECT_EQ(arrays->Arrays()->At(0)->ClassName().str(), "Uint08Array");
    EXPECT_EQ(arrays->Arrays()->At(1)->ClassName().str(), "Uint16Array");
    EXPECT_EQ(arrays->Arrays()->At(2)->ClassName().str(), "Uint32Array");
}

TEST_F(NuvDecode, EventCauseHandleMayBeExtended)
{
    // The first inner F3 closes the cause handle, the one after 61 07 closes the handle that
    // stands as the effect value, and the last closes the event. The second handle has no name, so
    // the short form of an extended handle is covered as well.
    auto* event = dynamic_cast<EventType*>(
        DecodeOne("72 61 01 61 02 73 61 05 FA 22 4E 31 F3 F8 61 06 73 61 07 F3 F3"));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->CauseHandle()->ClassName().str(), "ExtendedHandleType");
    EXPECT_EQ(event->EffectValue()->ClassName().str(), "ExtendedHandleType");
}

// ---- The blob ---------------------------------------------------------------------------------

TEST(NuvDecodeBlob, NullSlotGetsANewBlobOwningTheValue)
{
    const uint8_t input[] = {0xF6, 0x01, 0x23, 0x05};
    MemoryBlob* slot = nullptr;
    // With a null slot the decoder creates the blob and stores it in the slot, and the caller
    // becomes its owner.
    NUVType* program = NuvBinaryDecode(input, sizeof input, &slot);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(program->OwningBlob(), slot);
    // The owner recorded in the value and the one found from its address must be the same blob.
    EXPECT_EQ(RegisteredMemoryBlob::find_blob(program), slot);
    // The program lies in this blob, so it must not be used after this line.
    delete slot;
}

TEST(NuvDecodeBlob, FailedDecodeIntoANewBlobDestroysIt)
{
    // 61 05 is a complete value and 62 12 is cut short, so the failure comes when the new blob
    // already holds something.
    const uint8_t input[] = {0x61, 0x05, 0x62, 0x12};
    MemoryBlob* slot = nullptr;
    EXPECT_THROW(NuvBinaryDecode(input, sizeof input, &slot), NUVType::ParseError);
    EXPECT_EQ(slot, nullptr);
    const uint8_t invalid[] = {0x87, 0x61, 0x01, 0x60, 0xF3, 0xF9};
    // The slot is used again as the first failure left it. It must be null by then: a pointer to
    // the destroyed blob would be taken as the caller's and decoded into. This time the failure is
    // a refused value, which has to clean up in the same way.
    EXPECT_THROW(NuvBinaryDecode(invalid, sizeof invalid, &slot), NUVType::InvalidType);
    EXPECT_EQ(slot, nullptr);
}

TEST(NuvDecodeBlob, CallersBlobSurvivesAFailure)
{
    RegisteredMemoryBlob blob(4096);
    MemoryBlob* slot = &blob;
    const uint8_t input[] = {0x61, 0x05, 0x62, 0x12};
    EXPECT_THROW(NuvBinaryDecode(input, sizeof input, &slot), NUVType::ParseError);
    // This blob is a local variable, so the decoder must neither delete it nor clear the slot; it
    // may destroy only a blob it created itself.
    EXPECT_EQ(slot, &blob);
    // The value built before the failure stays in the blob.
    EXPECT_GT(blob.Used(), 0u);
}

TEST(NuvDecodeBlob, NullInputWithBytesIsRefused)
{
    RegisteredMemoryBlob blob(4096);
    MemoryBlob* slot = &blob;
    EXPECT_THROW(NuvBinaryDecode(nullptr, 1, &slot), ZMXmsg);
    // Here the address of the slot is null, which is refused even for empty input, as there would
    // be nowhere to return the blob.
    EXPECT_THROW(NuvBinaryDecode(nullptr, 0, nullptr), ZMXmsg);
    // A null input is accepted when its length is 0 and counts as an empty body.
    EXPECT_NE(NuvBinaryDecode(nullptr, 0, &slot), nullptr);
}

// ---- Trace and threads ---------------------------------------------------------------------

TEST(NuvDecodeTrace, YydebugSwitchWritesTheParseToStandardError)
{
    ::setenv("YYDEBUG", "yes", 1);
    // The environment is read by this call, not by each decode, so the variable must be set before
    // it.
    NuvBinaryParserInit();
    ASSERT_TRUE(NuvBinaryTraceEnabled());
    const uint8_t input[] = {0xF6, 0x01, 0x23, 0x05};
    RegisteredMemoryBlob blob(4096);
    MemoryBlob* slot = &blob;
    ::testing::internal::CaptureStderr();
    NuvBinaryDecode(input, sizeof input, &slot);
    // Ends the capture before the checks, so that their own messages reach standard error again.
    const std::string trace = ::testing::internal::GetCapturedStderr();
    ::unsetenv("YYDEBUG");
    // Removing the variable does not turn the trace off by itself; the switch has to be read
    // again, or later tests would run with it on.
    NuvBinaryParserInit();
    EXPECT_FALSE(NuvBinaryTraceEnabled());
    EXPECT_NE(trace.find("read PROGRAM_KEY (11)\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("reduce program_start: PROGRAM_KEY lex_state_d\n"), std::string::npos);
    EXPECT_NE(trace.find("shift METHOD_WITHOUT_VALUE"), std::string::npos);
    EXPECT_NE(trace.find("reduce translation_unit: lex_state_a translation_unit_factor_2\n"),
              std::string::npos);
    // The end of the input appears in the trace as a token of its own, number 0, which is what
    // lets the parser complete the program.
    EXPECT_NE(trace.find("read $end (0)\n"), std::string::npos);
}

TEST(NuvDecodeTrace, SwitchNeedsAValueStartingWithY)
{
    for (const char* value : {"", "no", "1", "true"}) {
        ::setenv("YYDEBUG", value, 1);
        // Each call sets the switch anew from the current value, so one process can turn it on and
        // off several times. Only the first letter counts, in either case: yes and Y turn it on,
        // while 1 and true do not.
        NuvBinaryParserInit();
        EXPECT_FALSE(NuvBinaryTraceEnabled()) << value;
    }
    ::setenv("YYDEBUG", "Y", 1);
    NuvBinaryParserInit();
    EXPECT_TRUE(NuvBinaryTraceEnabled());
    ::unsetenv("YYDEBUG");
    // Leaves the trace off for the tests that run after this one.
    NuvBinaryParserInit();
}

TEST(NuvDecodeThreads, DecodesOnSeveralThreadsDoNotShareState)
{
    // One thread fails half-way through its inputs while the others decode: each decode sees
    // only its own input.
    const std::vector<uint8_t> good = FromHex("F6 00 7B 85 61 07 01 23 05");
    const std::vector<uint8_t> bad = FromHex("F6 00 7B 85 62 12");
    // The threads only count, and the single check is made after they have ended. The counter is
    // atomic because several threads may raise it at once.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value, as the loop changes it while the threads run.
        // The rest is captured by reference and lives until after the joins.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                // Every decode has its own blob and slot, so the threads share nothing but the
                // input bytes, which are only read, and the counter.
                RegisteredMemoryBlob blob(4096);
                MemoryBlob* slot = &blob;
                if (t == 0) {
                    try {
                        NuvBinaryDecode(bad.data(), static_cast<uint32_t>(bad.size()), &slot);
                        // Reached only if the truncated input decoded without an exception, which
                        // counts as an error.
                        ++wrong;
                    } catch (const NUVType::ParseError&) {
                    }
                    continue;
                }
                auto* program = dynamic_cast<Program*>(
                    NuvBinaryDecode(good.data(), static_cast<uint32_t>(good.size()), &slot));
                if (!program || program->Count() != 2 || program->Element(1)->handle != 0x0123u) ++wrong;
            }
        });
    }
    // All threads must be joined before the counter is read and before the vectors they refer to
    // go out of scope.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
