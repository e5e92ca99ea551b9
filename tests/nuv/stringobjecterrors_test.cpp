// The string-object parser's failures: each gives null with its diagnostic, never an exception;
// the nesting bound of the parser's stack; lists far beyond the old element limit; parses on
// several threads at once.
#include "stringobjectdescribe.h"
#include "stringobjectparser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct FailureCase {
    std::string text;
    std::string diagnostics;
};

class ParseFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ParseFailure, GivesNullWithItsDiagnostic)
{
    RegisteredMemoryBlob blob(4096);
    std::ostringstream diagnostics;
    NUVType* value = nullptr;
    EXPECT_NO_THROW(value = ParseStringObject(&blob, ZMString(GetParam().text.c_str()), diagnostics));
    EXPECT_EQ(Describe(value), "null") << "text: " << GetParam().text;
    EXPECT_EQ(diagnostics.str(), GetParam().diagnostics) << "text: " << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, ParseFailure,
    ::testing::Values(FailureCase{"", "1: Syntax error\n"}, FailureCase{"   ", "1: Syntax error\n"},
                      FailureCase{"\n\n", "3: Syntax error\n"}, FailureCase{"5 6", "1: Syntax error\n"},
                      FailureCase{"5 void", "1: Syntax error\n"}, FailureCase{"5 7 { }", "1: Syntax error\n"},
                      FailureCase{"5\n7\n{\n}", "4: Syntax error\n"},
                      FailureCase{"5 (float32) 1 void", "1: Syntax error\n"},
                      FailureCase{"SignedType { 5 }", "1: Syntax error\n"},
                      FailureCase{"UnsignedType { -5 }", "1: Syntax error\n"},
                      FailureCase{"(uint32 5", "1: Syntax error\n"},
                      FailureCase{"(RealType) 5", "1: Syntax error\n"},
                      FailureCase{"CalendarDaysType { }", "1: Syntax error\n"},
                      FailureCase{"ProfileTableType { }", "1: Syntax error\n"},
                      FailureCase{"ProfileNamesType { }", "1: Syntax error\n"},
                      FailureCase{"LogRecordType { 1 2 }", "1: Syntax error\n"},
                      FailureCase{"AlarmType { 1 2 }", "1: Syntax error\n"},
                      FailureCase{"ExceptionType { 1 }", "1: Syntax error\n"},
                      FailureCase{"ExceptionType { 1 2 3 }", "1: Syntax error\n"},
                      FailureCase{"MethodSecurityType { 1 UnsignedType { 2 } }", "1: Syntax error\n"},
                      FailureCase{"ExtendedHandleArrayType { UnsignedType { 1 } }", "1: Syntax error\n"},
                      FailureCase{"SignedArrayType { (int32) 1 }", "1: Syntax error\n"},
                      FailureCase{"UnsignedArrayArrayType { ActivityListType { } }", "1: Syntax error\n"},
                      FailureCase{"CalendarType { 1 CalendarDaysType { 1 } }", "1: Syntax error\n"},
                      FailureCase{"WaveformType { 1 2 3 4 UnsignedArrayType { } }", "1: Syntax error\n"},
                      FailureCase{"UnsignedArrayType { 1 2", "1: Syntax error\n"},
                      FailureCase{"UnsignedArrayType {\n1\n2\n", "4: Syntax error\n"},
                      FailureCase{"a.b", "1: Syntax error\n"}, FailureCase{"name", "1: Syntax error\n"},
                      FailureCase{"= 5", "1: Syntax error\n"}, FailureCase{"NODE", "1: Syntax error\n"},
                      FailureCase{"LogHeaderType { }", "1: Syntax error\n"},
                      FailureCase{"L'ab'", "1: Syntax error\n"},
                      FailureCase{"\n\tFloat64Array\n\t{\n\t\t1.5 \n\t}", "2: Syntax error\n"}));

INSTANTIATE_TEST_SUITE_P(Methods, ParseFailure,
                         ::testing::Values(FailureCase{"5 -1 void", "1: Invalid method.\n\n"},
                                           FailureCase{"5 (int32) 0 void", "1: Invalid method.\n\n"},
                                           FailureCase{"5 SignedType { -2 } void", "1: Invalid method.\n\n"},
                                           FailureCase{"5 NoSuchMethod void", "1: Invalid method.\n\n"},
                                           // The check comes before the argument is read.
                                           FailureCase{"5\nNoSuchMethod\nvoid", "2: Invalid method.\n\n"},
                                           FailureCase{"5 -1", "1: Invalid method.\n\n"}));

INSTANTIATE_TEST_SUITE_P(
    ValuesThatCannotBeBuilt, ParseFailure,
    ::testing::Values(FailureCase{"(FixedPointType) 3e9", "1: FixedPoint::FloatOutOfRange\n"},
                      FailureCase{"NUVTypeContainer {\n(FixedPointType) -2147483648.0 }",
                                  "2: FixedPoint::FloatOutOfRange\n"},
                      FailureCase{"UnsignedArrayType { 4294967296 }", "1: Number out of range\n"},
                      FailureCase{"\n-2147483649", "2: Number out of range\n"},
                      FailureCase{"RangeType { 1e999 2 }", "1: Number out of range\n"},
                      FailureCase{"\"" + std::string(10239, 'x') + "\"", "1: Token buffer overflow\n"},
                      FailureCase{std::string(10240, ' ') + "5", "1: Token buffer overflow\n"}));

TEST(ParseStringObjectEntry, NullBlobGivesNullWithoutDiagnostic)
{
    std::ostringstream diagnostics;
    EXPECT_EQ(ParseStringObject(nullptr, ZMString("5"), diagnostics), nullptr);
    EXPECT_EQ(diagnostics.str(), "");
}

TEST(ParseStringObjectEntry, DiagnosticsGoToStandardError)
{
    RegisteredMemoryBlob blob(256);
    ::testing::internal::CaptureStderr();
    NUVType* value = ParseStringObject(&blob, ZMString("5 void"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "1: Syntax error\n");
    EXPECT_EQ(value, nullptr);
}

// While blobs are checked, a value built in a blob outside the registry is refused by its
// constructor: that failure, too, is a null result.
TEST(ParseStringObjectEntry, RefusedConstructionGivesNullInsteadOfThrowing)
{
    ASSERT_TRUE(BlobCheckEnabled.load());
    MemoryBlob unregistered(4096);
    std::ostringstream diagnostics;
    NUVType* value = nullptr;
    EXPECT_NO_THROW(value = ParseStringObject(&unregistered, ZMString("5"), diagnostics));
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(diagnostics.str(), "1: MixinRegisteredBlob must be created fromthe blob it contains\n");
}

TEST(ParseStringObjectEntry, ValuesLiveInTheCallersBlob)
{
    RegisteredMemoryBlob blob(4096);
    NUVType* value = ParseStringObject(&blob, ZMString("NUVTypeContainer { 1 \"a\" RangeType { 1 2 } }"));
    ASSERT_NE(value, nullptr);
    auto* container = dynamic_cast<NUVTypeContainer*>(value);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(value->OwningBlob(), &blob);
    container->ForEach([&](NUVType* item) {
        EXPECT_EQ(item->OwningBlob(), &blob);
        EXPECT_TRUE(RegisteredMemoryBlob::check_blob(item, &blob));
    });
}

std::string Nested(const std::string& open, int levels, const std::string& inner, const std::string& close)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

struct NestingCase {
    const char* name;
    std::string prefix; // once, before the nested levels
    std::string open;
    std::string inner;
    std::string close;
    int deepestAccepted; // one level more overflows the stack
};

class ParseNesting : public ::testing::TestWithParam<NestingCase> {};

TEST_P(ParseNesting, StackOfOneHundredFiftyStatesBoundsTheDepth)
{
    const NestingCase& c = GetParam();
    auto text = [&](int levels) { return c.prefix + Nested(c.open, levels, c.inner, c.close) + " }"; };
    RegisteredMemoryBlob blob(4096);
    std::ostringstream diagnostics;
    EXPECT_NE(ParseStringObject(&blob, ZMString(text(c.deepestAccepted).c_str()), diagnostics), nullptr);
    EXPECT_EQ(diagnostics.str(), "");
    EXPECT_EQ(ParseStringObject(&blob, ZMString(text(c.deepestAccepted + 1).c_str()), diagnostics), nullptr);
    EXPECT_EQ(diagnostics.str(), "1: Parser stack overflow\n");
}

// Each container level holds two states (keyword and brace), three after a first element
// (the list too), and the innermost closing brace one more; an exception level holds three
// (keyword, brace, code) and its omitted message one.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseNesting,
    ::testing::Values(NestingCase{"Containers", "NUVTypeContainer { ", "NUVTypeContainer { ", "5", " }", 72},
                      NestingCase{"ContainersAfterAnElement", "NUVTypeContainer { ", "NUVTypeContainer { 1 ",
                                  "5", " }", 48},
                      NestingCase{"Exceptions", "NUVTypeContainer { ", "ExceptionType { 1 ", "void", " }",
                                  48},
                      NestingCase{"StatementArguments", "5 2 { ", "NUVTypeContainer { ", "5", " }", 72}),
    [](const ::testing::TestParamInfo<NestingCase>& info) { return info.param.name; });

TEST(ParseNestingLimit, FarDeeperNestingFailsCleanly)
{
    RegisteredMemoryBlob blob(4096);
    std::ostringstream diagnostics;
    const std::string text = Nested("NUVTypeContainer { ", 200000, "5", " }");
    EXPECT_EQ(ParseStringObject(&blob, ZMString(text.c_str()), diagnostics), nullptr);
    EXPECT_EQ(diagnostics.str(), "1: Parser stack overflow\n");
}

std::string Repeated(const std::string& item, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += item;
    return text;
}

constexpr int kLongList = 40000; // beyond the 32,768 elements of a 16-bit list index

TEST(ParseLongLists, UnsignedArrayHoldsEveryElement)
{
    RegisteredMemoryBlob blob(1 << 16);
    std::string text = "UnsignedArrayType {";
    for (int i = 0; i < kLongList; ++i)
        text += " " + std::to_string(i) + "u";
    text += " }";
    auto* array = dynamic_cast<Uint32Array*>(ParseStringObject(&blob, ZMString(text.c_str())));
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->Count(), static_cast<uint32_t>(kLongList));
    EXPECT_EQ(array->Elements()[0], 0u);
    EXPECT_EQ(array->Elements()[32768], 32768u);
    EXPECT_EQ(array->Elements()[kLongList - 1], static_cast<uint32_t>(kLongList - 1));
}

struct LongListCase {
    const char* name;
    std::string text;
    uint32_t count;
};

class ParseLongList : public ::testing::TestWithParam<LongListCase> {};

TEST_P(ParseLongList, ListBeyondTheOldLimitParses)
{
    RegisteredMemoryBlob blob(1 << 16);
    NUVType* value = ParseStringObject(&blob, ZMString(GetParam().text.c_str()));
    ASSERT_NE(value, nullptr);
    uint32_t count = 0;
    if (auto* array = dynamic_cast<SimpleArray*>(value)) count = array->Count();
    if (auto* container = dynamic_cast<NUVTypeContainer*>(value))
        count = static_cast<uint32_t>(container->Count());
    if (auto* strings = dynamic_cast<StringArrayType*>(value))
        count = static_cast<uint32_t>(strings->Strings()->Count());
    if (auto* structures = dynamic_cast<NUVStrucArrayBase*>(value))
        count = static_cast<uint32_t>(structures->Count());
    EXPECT_EQ(count, GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseLongList,
    ::testing::Values(
        LongListCase{"Signed", "SignedArrayType {" + Repeated(" -1", kLongList) + " }", kLongList},
        LongListCase{"Float", "Float32Array {" + Repeated(" 0.5", kLongList) + " }", kLongList},
        LongListCase{"Values", "NUVTypeContainer {" + Repeated(" void", kLongList) + " }", kLongList},
        LongListCase{"Strings", "StringArrayType {" + Repeated(" \"s\"", kLongList) + " }", kLongList},
        LongListCase{"Handles", "ExtendedHandleArrayType {" + Repeated(" 7", kLongList) + " }", kLongList},
        LongListCase{"LogRecords",
                     "LogArrayType {" + Repeated(" LogRecordType { 1 0.5 void }", kLongList) + " }",
                     kLongList}),
    [](const ::testing::TestParamInfo<LongListCase>& info) { return info.param.name; });

TEST(ParseConcurrently, ParsesOnSeveralThreadsDoNotMeet)
{
    const std::string good = "NUVTypeContainer { 1 RangeType { 2 3 } \"text\" }";
    const std::string bad = "NUVTypeContainer { 1 RangeType { 2 } }";
    std::vector<std::string> results(8);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            std::string seen;
            for (int i = 0; i < 200; ++i) {
                RegisteredMemoryBlob blob(1024);
                std::ostringstream diagnostics;
                const std::string& text = (i + static_cast<int>(t)) % 2 ? bad : good;
                seen = Describe(ParseStringObject(&blob, ZMString(text.c_str()), diagnostics));
                if (seen != ((i + static_cast<int>(t)) % 2
                                 ? "null"
                                 : "Container{U1,RangeType(U2,U3),Chars\"text\\0\"}"))
                    break;
                seen = "ok";
            }
            results[t] = seen;
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::string& result : results)
        EXPECT_EQ(result, "ok");
}

} // namespace
