// The stored form read back: every form whose class survives the text parses into an equal
// value, and the floating numbers the stored form widens read back exactly.
#include "stringobjectparser.h"
#include "structfixture.h"

#include <functional>
#include <limits>
#include <sstream>
#include <string>

namespace {

using T = StructTest;

// A new stream for each call keeps the result free of flags or precision that an earlier print
// might have set.
std::string Stored(const NUVType& value)
{
    std::ostringstream out;
    value.PrintText(out);
    return out.str();
}

struct ReadBackCase {
    const char* name;
    // Builds the value in the blob it is given, so the value lives in the memory of the test that
    // runs the case and the table itself holds no values.
    std::function<NUVType*(MemoryBlob*)> build;
    // An alarm's fourth value compares by identity, so such an alarm equals no copy of it.
    bool comparable = true;
};

// The values are chosen for what text tends to lose. 4000000000 does not fit a signed 32-bit
// number, 16777215 has more digits than the six a stream prints by default, and 3e-39 lies below
// the smallest normal float.
const ReadBackCase kReadBack[] = {
    {"Unsigned", [](MemoryBlob* b) { return T::U(b, 4000000000u); }},
    {"Text", [](MemoryBlob* b) { return NewCharArray(b, "C:\\dir\\file with blanks"); }},
    {"EmptyText", [](MemoryBlob* b) { return NewCharArray(b, ""); }},
    {"Uint32Array", [](MemoryBlob* b) { return T::Arr<Uint32Array>(b, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}); }},
    {"Sint32Array", [](MemoryBlob* b) { return T::Arr<Sint32Array>(b, {-1, 2}); }},
    {"Float32Array", [](MemoryBlob* b) { return T::Arr<Float32Array>(b, {0.5f, 16777215.0f, 1.0f / 3, 3e-39f}); }},
    {"Void", [](MemoryBlob* b) { return new (b) VoidType(b); }},
    {"Container", [](MemoryBlob* b) { return T::Items(b, {T::U(b, 1), T::S(b, -1), new (b) RangeType(b, 1, 2)}); }},
    {"StringArray",
     [](MemoryBlob* b) {
         // The holder is made first and filled through Strings(). The second text has a blank in
         // it, which must not split it in two.
         auto* strings = new (b) StringArrayType(b);
         strings->Strings()->Append(NewCharArray(b, "ab"));
         strings->Strings()->Append(NewCharArray(b, "c d"));
         return strings;
     }},
    {"UnsignedArrayArray",
     [](MemoryBlob* b) {
         auto* arrays = new (b) UnsignedArrayArrayType(b);
         // The inner arrays differ in length, two and one, so the reader has to keep their borders
         // and cannot merge them.
         arrays->Arrays()->Append(T::Arr<Uint32Array>(b, {1, 2}));
         arrays->Arrays()->Append(T::Arr<Uint32Array>(b, {3}));
         return arrays;
     }},
    {"Range", [](MemoryBlob* b) { return new (b) RangeType(b, 1, 2); }},
    {"Date", [](MemoryBlob* b) { return T::Date(b, 2024, 6, 11); }},
    {"Calendar",
     [](MemoryBlob* b) { return new (b) CalendarType(b, T::Date(b, 1, 2, 3), T::Arr<Uint32Array>(b, {4, 5})); }},
    {"Profile",
     [](MemoryBlob* b) {
         return new (b) ProfileType(b, T::Arr<Uint32Array>(b, {1}), T::Arr<Uint32Array>(b, {2, 3}));
     }},
    {"MethodSecurity", [](MemoryBlob* b) { return new (b) MethodSecurityType(b, T::U(b, 5), T::U(b, 3)); }},
    {"Exception", [](MemoryBlob* b) { return new (b) ExceptionType(b, 3, *T::S(b, -1), "no entry"); }},
    {"Event",
     [](MemoryBlob* b) {
         // The handle stands in the middle and is printed in hexadecimal, so the numbers behind it
         // also show whether the reader takes them as decimal again.
         return new (b) EventType(b, T::U(b, 1), T::U(b, 2), new (b) ExtendedHandleType(b, 0x1A, "a.b"), T::S(b, -5),
                                  T::U(b, 10), T::U(b, 11));
     }},
    {"AlarmWithFourth",
     [](MemoryBlob* b) { return new (b) AlarmType(b, T::U(b, 1), T::U(b, 2), T::U(b, 3), T::U(b, 4)); }, false},
    {"Waveform",
     [](MemoryBlob* b) {
         return new (b) WaveformType(b, T::U(b, 1), T::U(b, 2), T::U(b, 3), new (b) Float64Type(b, 0.25),
                                     T::Arr<Sint32Array>(b, {-1, 2}));
     }},
    {"AlarmArray",
     [](MemoryBlob* b) {
         auto* alarms = new (b) AlarmArray(b);
         alarms->Append(T::Alarm(b, 1, 2, 3));
         alarms->Append(T::Alarm(b, 4, 5, 6));
         return alarms;
     }},
    {"ExtendedHandleArray",
     [](MemoryBlob* b) {
         auto* handles = new (b) ExtendedHandleArrayType(b);
         handles->Append(new (b) ExtendedHandleType(b, 0x1A, "node.one"));
         return handles;
     }},
    {"LogArray",
     [](MemoryBlob* b) {
         auto* log = new (b) LogArrayType(b);
         // The third part is a container, and its items print straight into the record without
         // braces of their own. The reader has to collect 7 and -2 into a container again.
         log->Append(new (b) LogRecordType(b, T::U(b, 1), new (b) Float64Type(b, 0.5),
                                           T::Items(b, {T::U(b, 7), T::S(b, -2)})));
         // The time stamp 1718100000.25 needs twelve digits. With six it would come back as
         // another number and the records would differ.
         log->Append(new (b) LogRecordType(b, T::U(b, 2), new (b) Float64Type(b, 1718100000.25),
                                           T::Items(b, {NewCharArray(b, "x")})));
         return log;
     }},
    {"DottedExtendedHandle", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 0x1A, "a.b"); }},
    // The stream prints a zero handle without its "0x".
    {"ZeroExtendedHandle", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 0u, "a.b"); }},
    {"ExtendedHandleNamedWithoutDot", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 0x1A, "N1"); }},
    {"ExtendedHandleNamedWithDots", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 0x1A, "site.N1.x"); }},
    {"ExtendedHandleNameWithBlank", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 7, "node 1"); }},
    {"ExtendedHandleNameOfDigits", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 7, "12"); }},
    {"ExtendedHandleNameWithQuote", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 7, "a\"}b"); }},
    {"EventWithBracedHandle",
     [](MemoryBlob* b) {
         // Two handles in one event cover the braced form, for the name with a blank, next to the
         // form with the at sign, which the name N2 allows.
         return new (b) EventType(b, T::U(b, 1), T::U(b, 2), new (b) ExtendedHandleType(b, 0u, "n 1"), T::S(b, -5),
                                  new (b) ExtendedHandleType(b, 3, "N2"), T::U(b, 11));
     }},
    // A real beyond the double range (8.8e888) reads as an infinity, which prints as the
    // stream prints it.
    {"Infinity", [](MemoryBlob* b) { return new (b) Float64Type(b, std::numeric_limits<double>::infinity()); }},
    {"NegativeInfinity", [](MemoryBlob* b) { return new (b) Float64Type(b, -std::numeric_limits<double>::infinity()); }},
    {"InfinitiesInAnArray",
     [](MemoryBlob* b) {
         return T::Arr<Float32Array>(b, {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()});
     }},
    // A NaN equals nothing, itself included.
    {"NotANumber", [](MemoryBlob* b) { return new (b) Float64Type(b, std::numeric_limits<double>::quiet_NaN()); },
     false},
    {"Statement", [](MemoryBlob* b) { return T::Call(b, 123, 5, T::Items(b, {T::U(b, 7), T::U(b, 8)})); }},
};

// StructTest is already a gtest fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class StoredReadBack : public StructTest, public ::testing::WithParamInterface<ReadBackCase> {};

TEST_P(StoredReadBack, ParsesIntoAnEqualValueOfTheSameClass)
{
    const NUVType* original = GetParam().build(B());
    const std::string text = Stored(*original);
    // The parsed value gets a blob of its own, apart from the one the original was built in.
    RegisteredMemoryBlob target(4096);
    const NUVType* parsed = ParseStringObject(&target, ZMString(text.c_str()));
    ASSERT_NE(parsed, nullptr) << text;
    // The class is compared even where equality cannot be, so an alarm with a fourth value or a
    // NaN must still come back as its own type.
    EXPECT_EQ(parsed->ClassName(), original->ClassName()) << text;
    if (GetParam().comparable) {
        EXPECT_TRUE(*parsed == *original) << text;
    }
    // Printing the parsed value must give the same text again. For the cases that are not
    // comparable this is the check on their content.
    EXPECT_EQ(Stored(*parsed), text);
}

INSTANTIATE_TEST_SUITE_P(Forms, StoredReadBack, ::testing::ValuesIn(kReadBack),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts that no plain literal can hold are stored in the escaped form EscapedChar08Array { "..." },
// each backslash pair standing for its second character, and read back whole.
TEST_F(StructTest, EscapedTextsReadBack)
{
    // In turn: a bare quote, a backslash at the end that would take the closing quote with it, a
    // backslash before a newline, and a mix of quotes and a backslash.
    for (const char* text : {"a\"b", "dir\\", "a\\\nb", "\"\\\""}) {
        const std::string stored = Stored(*NewCharArray(B(), text));
        RegisteredMemoryBlob target(4096);
        const NUVType* parsed = ParseStringObject(&target, ZMString(stored.c_str()));
        ASSERT_NE(parsed, nullptr) << stored;
        // The expected array is built anew from the raw text, so a backslash left over from the
        // escaping would show as a difference.
        EXPECT_TRUE(*parsed == *NewCharArray(B(), text)) << stored;
    }
}

} // namespace
