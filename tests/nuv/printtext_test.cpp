// The text form of values: the stored form (NUVType::PrintText) of every family, labels and
// braces of PrintQualifiedValue, the squeezed printed string, the stream state that PrintText
// gives back, and the stored form's floating numbers and quoted texts that read back.
#include "printqualified.h"
#include "storedform.h"
#include "structfixture.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>

namespace {

using T = StructTest;
using Builder = std::function<NUVType*(MemoryBlob*)>;

// Prints through PrintText and not PrintToString. The two differ in detail: the stored form starts
// a range with {1u where the printed string has { 1u.
std::string Stored(const NUVType& value)
{
    std::ostringstream out;
    value.PrintText(out);
    return out.str();
}

// F is named by the caller and V is deduced, so the tables can write Real<Float64Type>(b, 0.5) for
// any class built from a blob and one number.
template <class F, class V>
F* Real(MemoryBlob* b, V v)
{
    return new (b) F(b, v);
}

// Both the stored and the squeezed table use this log, so a change here means changing the
// expected texts of both.
LogArrayType* OneRecordLog(MemoryBlob* b)
{
    auto* log = new (b) LogArrayType(b);
    log->Append(new (b) LogRecordType(b, T::U(b, 1), Real<Float64Type>(b, 0.5), T::Items(b, {T::U(b, 7), T::S(b, -2)})));
    return log;
}

// Two statements are needed to see whether the hexadecimal state lasts from one to the next. The
// stream state test prints the same program.
Program* TwoStatements(MemoryBlob* b)
{
    auto* program = new (b) Program(b);
    program->Append(T::Call(b, 0x10, 1, new (b) VoidType(b)));
    program->Append(T::Call(b, 0x11, 2, T::U(b, 3)));
    return program;
}

struct TextCase {
    const char* name;
    Builder build;
    // Compared character by character, including the newlines, tabs and blanks before a closing
    // brace.
    const char* text;
};

// The stored form of each family: first one value of each layout the text form has (scalar,
// character text, array, structure, handle, range, log, statement), then the number texts.
const TextCase kStored[] = {
    {"Unsigned", [](MemoryBlob* b) { return T::U(b, 5); }, "\n\t5u"},
    {"Signed", [](MemoryBlob* b) { return T::S(b, -3); }, "\n\t-3"},
    {"Char08Array", [](MemoryBlob* b) { return NewCharArray(b, "AB"); }, "\n\t\n\t\t\"AB\""},
    {"Uint32Array", [](MemoryBlob* b) { return T::Arr<Uint32Array>(b, {1, 2}); },
     "\n\tUnsignedArrayType\n\t{\n\t\t1u 2u \n\t}"},
    {"Alarm", [](MemoryBlob* b) { return T::Alarm(b, 1, 2, 3); },
     "\n\tAlarmType\n\t{\n\t\t1u\n\t\t2u\n\t\t3u\n\t\n\t}"},
    {"ExtendedHandle", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 0x1A, "N1"); }, "\n\t\n\t\t0x1a@N1"},
    {"ExtendedHandleZeroLosesItsBase", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 0, "a.b"); },
     "\n\t\n\t\t0@a.b"},
    // Names that would not scan back after the at sign are quoted in the braced form.
    {"ExtendedHandleNameWithBlankIsBraced", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 0x1A, "a b"); },
     "\n\t\n\t\tExtendedHandleType { \"a b\" 0x1a }"},
    {"ExtendedHandleNameOfDigitsIsBraced", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 7, "12"); },
     "\n\t\n\t\tExtendedHandleType { \"12\" 0x7 }"},
    {"ExtendedHandleNameWithQuoteIsEscaped",
     [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 7, "a\"b"); },
     "\n\t\n\t\tExtendedHandleType { EscapedChar08Array { \"a\\\"b\" } 0x7 }"},
    {"Range", [](MemoryBlob* b) { return new (b) RangeType(b, 1, 2); }, "\n\tRangeType\n\t{1u 2u \n\t}"},
    {"LogArray", OneRecordLog,
     "\n\tLogArrayType\n\t{\n\t\tLogRecordType\n\t\t{ \n\t\t\t1u\n\t\t\t0.5\n\t\t\t7u\n\t\t\t-2\n\t\t\n\t\t}\n\t\n\t}"},
    {"StatementNumbersAreHexadecimal", [](MemoryBlob* b) { return T::Call(b, 123, 5, T::U(b, 7)); },
     "\n\t0x7b 0x5  0x7u"},

    {"Boolean", [](MemoryBlob* b) { return new (b) BooleanType(b, 7); }, "\n\ttrue"},
    {"CharPrintsItsNumber", [](MemoryBlob* b) { return new (b) CharType(b, 65); }, "\n\t65"},
    {"Float32SixteenDigits", [](MemoryBlob* b) { return Real<Float32Type>(b, 0.1f); }, "\n\t0.1000000014901161"},
    {"FixedPoint", [](MemoryBlob* b) { return new (b) FixedPointType(b, FixedPoint(0.5)); }, "\n\t0.5"},
    // Sixteen digits lose the last bit of this double; seventeen read back.
    {"Float64KeepsEveryBit", [](MemoryBlob* b) { return Real<Float64Type>(b, 0.1 + 0.2); }, "\n\t0.30000000000000004"},
    // A whole number beyond 32 bits would read back as an integer literal.
    {"Float64WholeBeyond32Bits", [](MemoryBlob* b) { return Real<Float64Type>(b, 1e10); }, "\n\t1e+10"},
    {"Void", [](MemoryBlob* b) { return new (b) VoidType(b); }, "\n\t\n\tvoid\n\t"},
    {"DeltaPrintsNothing", [](MemoryBlob* b) { return new (b) DeltaType(b); }, "\n\t"},
    {"SignedArray", [](MemoryBlob* b) { return T::Arr<Sint16Array>(b, {-1, 2}); },
     "\n\tSignedArrayType\n\t{\n\t\t-1 2 \n\t}"},
    {"BooleanArrayIsBare", [](MemoryBlob* b) { return T::Arr<Boolean08Array>(b, {1, 0}); }, "\n\t\n\t\t1 0 "},
    {"Float32Array", [](MemoryBlob* b) { return T::Arr<Float32Array>(b, {0.5f}); },
     "\n\tFloat32Array\n\t{\n\t\t0.5 \n\t}"},
    {"ContainerNestsNamedItems",
     [](MemoryBlob* b) { return T::Items(b, {T::U(b, 1), new (b) RangeType(b, 1, 2)}); },
     "\n\tNUVTypeContainer\n\t{\n\t\t1u\n\t\tRangeType\n\t\t{ 1u 2u \n\t\t}\n\t\n\t}"},
    {"List", [](MemoryBlob* b) { return new (b) NUVTypeList(b, T::Items(b, {T::U(b, 1)})); },
     "\n\tNUVTypeList\n\t{\n\t\t1u\n\t\n\t}"},
    {"ExceptionWithMessage", [](MemoryBlob* b) { return new (b) ExceptionType(b, 3, *T::S(b, -1), "no"); },
     "\n\tExceptionType\n\t{\n\t\t3u\n\t\t-1\n\t\t\n\t\t\t\"no\"\n\t\n\t}"},
    {"EventNumbersAfterAHandleStayDecimal",
     [](MemoryBlob* b) {
         // The handle prints as 0x1a, and the numbers after it must be decimal again: if the base
         // leaked, 10u and 11u would come out as a and b. The empty name also drops the at sign.
         return new (b) EventType(b, T::U(b, 1), T::U(b, 2), new (b) ExtendedHandleType(b, 0x1A, ""), T::S(b, -5),
                                  T::U(b, 10), T::U(b, 11));
     },
     "\n\tEventType\n\t{\n\t\t1u\n\t\t2u\n\t\t\n\t\t\t0x1a\n\t\t-5\n\t\t10u\n\t\t11u\n\t\n\t}"},
    {"Calendar",
     [](MemoryBlob* b) { return new (b) CalendarType(b, T::Date(b, 1, 2, 3), T::Arr<Uint32Array>(b, {4})); },
     "\n\tCalendarType\n\t{\n\t\tDateType\n\t\t{ \n\t\t\t1u\n\t\t\t2u\n\t\t\t3u\n\t\t\n\t\t}"
     "\n\t\tUnsignedArrayType\n\t\t{ \n\t\t\t4u \n\t\t}\n\t\n\t}"},
    {"MethodSecurity", [](MemoryBlob* b) { return new (b) MethodSecurityType(b, T::U(b, 5), T::U(b, 3)); },
     "\n\tMethodSecurityType\n\t{\n\t\t5u\n\t\t3u\n\t\n\t}"},
    {"WaveformParametersThenSamples",
     [](MemoryBlob* b) {
         // The four parameters print as plain numbers, while the samples form a nested array with
         // its own label and one more tab of indent.
         return new (b) WaveformType(b, T::U(b, 1), T::U(b, 2), T::U(b, 3), Real<Float64Type>(b, 0.25),
                                     T::Arr<Sint32Array>(b, {-1, 2}));
     },
     "\n\tWaveformType\n\t{\n\t\t1u\n\t\t2u\n\t\t3u\n\t\t0.25\n\t\tSignedArrayType\n\t\t{ \n\t\t\t-1 2 \n\t\t}\n\t\n\t}"},
    {"StringArray",
     [](MemoryBlob* b) {
         auto* strings = new (b) StringArrayType(b);
         strings->Strings()->Append(NewCharArray(b, "ab"));
         // An empty text still prints as a pair of quotes, so the number of strings can be seen in
         // the stored form.
         strings->Strings()->Append(NewCharArray(b, ""));
         return strings;
     },
     "\n\tStringArrayType\n\t{\n\t\t\"ab\"\n\t\t\"\"\n\t\n\t}"},
    {"UnsignedArrayArray",
     [](MemoryBlob* b) {
         auto* arrays = new (b) UnsignedArrayArrayType(b);
         // The label is UnsignedArrayType for this 8-bit array and for the 32-bit one above alike,
         // so the text does not tell the element width.
         arrays->Arrays()->Append(T::Arr<Uint08Array>(b, {1}));
         return arrays;
     },
     "\n\tUnsignedArrayArrayType\n\t{\n\t\tUnsignedArrayType\n\t\t{ \n\t\t\t1u \n\t\t}\n\t\n\t}"},
    {"AlarmArray",
     [](MemoryBlob* b) {
         auto* alarms = new (b) AlarmArray(b);
         // A nested named value has a blank after its opening brace, which the outermost one lacks
         // in the stored form.
         alarms->Append(T::Alarm(b, 1, 2, 3));
         return alarms;
     },
     "\n\tAlarmArray\n\t{\n\t\tAlarmType\n\t\t{ \n\t\t\t1u\n\t\t\t2u\n\t\t\t3u\n\t\t\n\t\t}\n\t\n\t}"},
    {"ExtendedHandleArray",
     [](MemoryBlob* b) {
         auto* handles = new (b) ExtendedHandleArrayType(b);
         handles->Append(new (b) ExtendedHandleType(b, 0x1A, "a.b"));
         return handles;
     },
     "\n\tExtendedHandleArrayType\n\t{\n\t\t\n\t\t\t0x1a@a.b\n\t\n\t}"},
    {"ProgramStaysHexadecimalFromStatementToStatement", TwoStatements,
     "\n\t\n\t\t0x10 0x1   void \n\t\t0x11 0x2  0x3u\n\t"},
    {"StatementWithNamedArgument", [](MemoryBlob* b) { return T::Call(b, 0x10, 1, new (b) RangeType(b, 1, 2)); },
     "\n\t0x10 0x1  RangeType { 0x1u 0x2u  }"},
};

class StoredText : public StructTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(StoredText, PrintsTheStoredForm)
{
    // The value is built in the fixture's blob, which B() returns, and stays there while it is
    // printed.
    EXPECT_EQ(Stored(*GetParam().build(B())), GetParam().text);
}

// The table of floating numbers further down instantiates this same suite again, so the two
// prefixes must differ.
INSTANTIATE_TEST_SUITE_P(Families, StoredText, ::testing::ValuesIn(kStored),
                         [](const auto& info) { return std::string(info.param.name); });

struct SqueezeCase {
    const char* name;
    Builder build;
    const char* printed;   // PrintToString(0, 6, false)
    const char* squeezed;  // PrintToString(0, 6, true)
};

// In the squeezed texts a run of blanks, tabs and newlines shrinks to half its length, rounded up.
// The two characters before AlarmType become one blank, the three between 1u and 2u become two,
// and the five before the 1u of the log record become three. The statement also shows that a
// printed string leaves out the 0x that the stored form has.
const SqueezeCase kSqueezed[] = {
    {"Alarm", [](MemoryBlob* b) { return T::Alarm(b, 1, 2, 3); },
     "\n\tAlarmType\n\t{ \n\t\t1u\n\t\t2u\n\t\t3u\n\t\n\t}", " AlarmType {  1u  2u  3u  }"},
    {"Range", [](MemoryBlob* b) { return new (b) RangeType(b, 1, 2); }, "\n\tRangeType\n\t{ 1u 2u \n\t}",
     " RangeType { 1u 2u  }"},
    {"LogArray", OneRecordLog,
     "\n\tLogArrayType\n\t{ \n\t\tLogRecordType\n\t\t{ \n\t\t\t1u\n\t\t\t0.5\n\t\t\t7u\n\t\t\t-2\n\t\t\n\t\t}\n\t\n\t}",
     " LogArrayType {  LogRecordType  {   1u  0.5  7u  -2   }  }"},
    {"StatementWithoutBase", [](MemoryBlob* b) { return T::Call(b, 123, 5, T::U(b, 7)); }, "\n\t7b 5  7u",
     " 7b 5 7u"},
};

class SqueezedText : public StructTest, public ::testing::WithParamInterface<SqueezeCase> {};

TEST_P(SqueezedText, NamedValuesPrintABlankAfterTheBraceAndSqueezeToBlanks)
{
    const NUVType* value = GetParam().build(B());
    // The last argument alone differs between the two calls, so the second text is the squeezed
    // form of the first.
    EXPECT_EQ(value->PrintToString(0, 6, false), GetParam().printed);
    EXPECT_EQ(value->PrintToString(0, 6, true), GetParam().squeezed);
}

INSTANTIATE_TEST_SUITE_P(Named, SqueezedText, ::testing::ValuesIn(kSqueezed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StructTest, QualifiedValueFramesOnlyNamedValuesWithTheSeparator)
{
    std::ostringstream out;
    // A null value prints nothing, not even the separator.
    PrintQualifiedValue(nullptr, out, "|");
    EXPECT_EQ(out.str(), "");
    PrintQualifiedValue(new (B()) RangeType(B(), 1, 2), out, "|");
    // The separator stands before the name, before the opening brace and before the closing one.
    // Inside the braces the range separates its numbers with blanks.
    EXPECT_EQ(out.str(), "|RangeType|{ 1u 2u |}");

    std::ostringstream bare;
    PrintQualifiedValue(NewCharArray(B(), "ab"), bare, "|");
    PrintQualifiedValue(U(4), bare, nullptr);
    // Neither value gets a label or braces. The two bars and the tab come from the character
    // array's own layout, and with a null separator the number prints with nothing before it.
    EXPECT_EQ(bare.str(), "||\t\"ab\"4u");
}

TEST_F(StructTest, NamedTypesAreThoseLabelledNeitherNonameNorString)
{
    // Numbers, character arrays, boolean arrays, handles, statements, programs and void print
    // bare. The element type decides for arrays: Char32Array is not named, but Uint08Array is.
    // Empty containers and empty alarm arrays are named too.
    const std::pair<NUVType*, bool> cases[] = {
        {U(1), false},
        {NewCharArray(B(), "x"), false},
        {Arr<Char32Array>(B(), {65}), false},
        {Arr<Boolean16Array>(B(), {1}), false},
        {new (B()) ExtendedHandleType(B(), 1, ""), false},
        {Call(B(), 1, 1, Void()), false},
        {new (B()) Program(B()), false},
        {Void(), false},
        {Arr<Uint08Array>(B(), {1}), true},
        {Arr<Sint08Array>(B(), {1}), true},
        {Arr<Float64Array>(B(), {1}), true},
        {Items({}), true},
        {new (B()) AlarmArray(B()), true},
        {new (B()) RangeType(B(), 1, 2), true},
    };
    // The rows have no names of their own, so the class name in the message tells which one
    // failed.
    for (const auto& [value, named] : cases) EXPECT_EQ(IsNamedType(*value), named) << value->ClassName().str();
}

// A value whose body changes the stream, then fails.
class FailingValue : public NUVType {
public:
    explicit FailingValue(MemoryBlob* blob) : NUVType(blob) {}
    const ZMString& ClassName() const override { return StaticClassNameRef(); }
    const ZMString& TypeName() const override { return StaticTypeNameRef(); }
    void Encode(NuvWriter&) const override {}
    NUVType* Clone(MemoryBlob*) const override { return nullptr; }
    bool operator==(const NUVType&) const override { return false; }
    void PrintValue(std::ostream& out, const char*) const override
    {
        // Sets flags without clearing others and also changes the precision, so a caller that does
        // not restore both is caught out.
        out.setf(std::ios_base::hex | std::ios_base::fixed);
        out.precision(2);
        // Leaves before the body could undo its changes. Only code in the caller that also runs on
        // an exception can restore the stream.
        throw ZMXmsg("print failed");
    }
};

// Digits grouped by dots and a decimal comma, as a user's locale might print them.
struct GroupingPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with the value 3, not the digit: groups of three digits counted from the
    // right, which turns 1234567 into 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

class TextStream : public StructTest {
public:
    std::ostringstream out;
    void SetUp() override
    {
        // The locale takes over the facet and deletes it with its last copy, so the test must not
        // delete it.
        out.imbue(std::locale(std::locale::classic(), new GroupingPunct));
        // Differs from the default of 6, so a precision that was merely reset to the default would
        // be noticed.
        out.precision(4);
    }
    // What the stream prints now for an integer and a double.
    std::string Probe()
    {
        // The probe prints to the real stream, as only that shows its present state. The text is
        // kept here so that it can be put back afterwards.
        const std::string before = out.str();
        out << 1234567 << ' ' << 0.5;
        const std::string probe = out.str().substr(before.size());
        out.str(before);
        // Setting the text moves the write position to the start. Without this step the next print
        // would overwrite the earlier text and not follow it.
        out.seekp(0, std::ios_base::end);
        return probe;
    }
};

TEST_F(TextStream, StoredFormIgnoresTheStreamsLocaleAndGivesBackItsState)
{
    const std::string callerText = Probe();
    EXPECT_EQ(callerText, "1.234.567 0,5");
    TwoStatements(B())->PrintText(out);
    // Printed right after the hexadecimal program. With the base left over, 1234567 would show as
    // 0x12d687, and with the caller's locale it would be grouped by dots.
    Items({Arr<Uint32Array>(B(), {1234567}), Real<Float64Type>(B(), 0.5)})->PrintText(out);
    EXPECT_EQ(out.str(),
              "\n\t\n\t\t0x10 0x1   void \n\t\t0x11 0x2  0x3u\n\t"
              "\n\tNUVTypeContainer\n\t{\n\t\tUnsignedArrayType\n\t\t{ \n\t\t\t1234567u \n\t\t}\n\t\t0.5\n\t\n\t}");
    EXPECT_EQ(Probe(), callerText) << "decimal, no base shown, the caller's locale";
    // The probe cannot show this, since 0.5 looks the same at precision 4 and 6.
    EXPECT_EQ(out.precision(), 4);
}

TEST_F(TextStream, AFailingBodyStillGivesBackTheStreamState)
{
    // Scientific is set first so that the fixed flag added by the failing body makes a visible
    // difference.
    out.setf(std::ios_base::scientific, std::ios_base::floatfield);
    const std::ios_base::fmtflags flags = out.flags();
    const FailingValue* failing = new (B()) FailingValue(B());
    EXPECT_THROW(failing->PrintText(out), ZMXmsg);
    EXPECT_EQ(out.flags(), flags);
    EXPECT_EQ(out.precision(), 4);
    // The stored form prints without the caller's grouping, so this shows that the caller's locale
    // is back even though the body threw.
    EXPECT_EQ(std::use_facet<std::numpunct<char>>(out.getloc()).thousands_sep(), '.');
    // The mark for the stored form must go as well, or later prints to this stream would still be
    // treated as stored.
    EXPECT_FALSE(IsStoredForm(out));
}

TEST_F(StructTest, DeeplyNestedValuesStopIndentingAtTheSeparatorLimit)
{
    NUVType* value = U(1);
    // Each round wraps the value in one more container. The checks below hold only if this depth
    // reaches the separator limit, so a larger limit needs more rounds.
    for (int depth = 0; depth < 300; ++depth) value = Items({value});
    const std::string text = Stored(*value);
    // The longest separator is a newline and kNestedSeparatorSize - 2 tabs. The first check finds
    // it before the innermost number, the second makes sure that no longer run of tabs occurs.
    const std::string deepest = "\n" + std::string(kNestedSeparatorSize - 2, '\t');
    EXPECT_NE(text.find(deepest + "1u"), std::string::npos);
    EXPECT_EQ(text.find(std::string(kNestedSeparatorSize - 1, '\t')), std::string::npos);
}

// --- Floating numbers of the stored form ------------------------------------------------

const TextCase kStoredReals[] = {
    {"SixDigitsKeptWhereTheyReadBack", [](MemoryBlob* b) { return T::Arr<Float64Array>(b, {0.1, 2.5e20, -1.5e-7}); },
     "\n\tFloat64Array\n\t{\n\t\t0.1 2.5e+20 -1.5e-07 \n\t}"},
    {"DoublesGetTheDigitsThatReadBack", [](MemoryBlob* b) { return T::Arr<Float64Array>(b, {1.0 / 3, 0.1 + 0.2}); },
     "\n\tFloat64Array\n\t{\n\t\t0.3333333333333333 0.30000000000000004 \n\t}"},
    {"FloatsReadBackAtSinglePrecision",
     [](MemoryBlob* b) { return T::Arr<Float32Array>(b, {0.1f, 16777215.0f, 1.0f / 3}); },
     "\n\tFloat32Array\n\t{\n\t\t0.1 16777215 0.33333334 \n\t}"},
    {"WholeNumbersBeyond32BitsKeepAnExponent",
     [](MemoryBlob* b) { return T::Arr<Float64Array>(b, {12345678901.0, -3000000001.0, 4294967295.0, 12345678901.5}); },
     "\n\tFloat64Array\n\t{\n\t\t1.2345678901e+10 -3.000000001e+09 4294967295 12345678901.5 \n\t}"},
    {"Float80ArrayToo", [](MemoryBlob* b) { return T::Arr<Float80Array>(b, {2.0 / 3}); },
     "\n\tFloat80Array\n\t{\n\t\t0.6666666666666666 \n\t}"},
    {"Float80Scalar", [](MemoryBlob* b) { return Real<Float80Type>(b, 2.0 / 3); }, "\n\t0.6666666666666666"},
    {"Float80ScalarShort", [](MemoryBlob* b) { return Real<Float80Type>(b, 0.1); }, "\n\t0.1"},
    {"NonFiniteAsTheStreamPrintsThem",
     [](MemoryBlob* b) { return T::Arr<Float64Array>(b, {std::numeric_limits<double>::infinity()}); },
     "\n\tFloat64Array\n\t{\n\t\tinf \n\t}"},
    {"NonFiniteScalars",
     [](MemoryBlob* b) {
         // These are scalars inside a container, where the case before has an infinity as an array
         // element. Both ways give the stream's own words for them.
         return T::Items(b, {Real<Float64Type>(b, -std::numeric_limits<double>::infinity()),
                             Real<Float64Type>(b, std::numeric_limits<double>::quiet_NaN())});
     },
     "\n\tNUVTypeContainer\n\t{\n\t\t-inf\n\t\tnan\n\t\n\t}"},
};

// Runs the same test body over the second table. The prefix keeps its test names apart from those
// of Families.
INSTANTIATE_TEST_SUITE_P(Reals, StoredText, ::testing::ValuesIn(kStoredReals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StructTest, PrintedStringsKeepTheStreamsPrecision)
{
    // Here the result may lose digits: the same value is stored as 0.6666666666666666. Only the
    // stored form adds the digits needed to read a number back.
    EXPECT_EQ(Real<Float80Type>(B(), 2.0 / 3)->PrintToString(0, 6, false), "\n\t0.666667");
    EXPECT_EQ(Arr<Float32Array>(B(), {16777215.0f})->PrintToString(0, 6, false),
              "\n\tFloat32Array\n\t{ \n\t\t1.67772e+07 \n\t}");
}

TEST_F(StructTest, StoredFormOnAFixedStreamKeepsFixedWhereItReadsBack)
{
    std::ostringstream out;
    out.setf(std::ios_base::fixed, std::ios_base::floatfield);
    Arr<Float64Array>(B(), {0.5, 1e-9})->PrintText(out);
    // In fixed form with six decimals 0.5 is 0.500000 and reads back, so it stays. 1e-9 would
    // become 0.000000 and read back as zero, so it gets another text.
    EXPECT_EQ(out.str(), "\n\tFloat64Array\n\t{\n\t\t0.500000 1e-09 \n\t}");
}

// The text of the only element of a stored one-element floating array.
std::string ElementText(const std::string& stored)
{
    // Skips the brace, the newline and two tabs, four characters in all. The number then runs up
    // to the blank that follows each element, so the text must come from an array at the outermost
    // level.
    const size_t start = stored.find("{\n\t\t") + 4;
    return stored.substr(start, stored.find(' ', start) - start);
}

TEST_F(StructTest, EveryStoredFloatingElementReadsBackAsItsValue)
{
    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 2000; ++i) {
        const uint64_t bits = random();
        double d;
        // Copies the raw bits, so the test covers very large, very small and subnormal numbers and
        // not just an even spread over one range.
        std::memcpy(&d, &bits, sizeof d);
        const auto f32 = static_cast<uint32_t>(bits);
        float f;
        std::memcpy(&f, &f32, sizeof f);
        // Infinities and NaNs print as words and not as number literals, so they are left out
        // here.
        if (std::isfinite(d)) {
            const std::string text = ElementText(Stored(*Arr<Float64Array>(B(), {d})));
            // If the text cannot be parsed, from_chars leaves this zero as it is, and the
            // comparison fails unless d is zero as well.
            double back = 0;
            std::from_chars(text.data(), text.data() + text.size(), back);
            EXPECT_EQ(back, d) << text;
            EXPECT_TRUE(RealTextReadsBack(text, d, false)) << text;
        }
        if (std::isfinite(f)) {
            const std::string text = ElementText(Stored(*Arr<Float32Array>(B(), {f})));
            // Only the nearest float has to match here, so the text may be shorter than the one
            // the same number needs as a double.
            EXPECT_TRUE(RealTextReadsBack(text, f, true)) << text;
        }
    }
}

TEST(RealTextReadsBack, AcceptsOnlyLiteralsTheParserReadsAsTheSameNumber)
{
    // Whole numbers must fit 32 bits: 4294967295 and -2147483648 are the last ones accepted, and
    // one step further is refused although a double holds it exactly. Also refused are a point
    // without digits after it, a leading zero as in 08, a missing mantissa, hexadecimal notation
    // and a decimal comma. 0.333333 is a proper literal, but not the same number as 1.0 / 3.
    const struct {
        const char* text;
        double value;
        bool readsBack;
    } cases[] = {
        {"1.5", 1.5, true},          {"+2.5", 2.5, true},         {".5", 0.5, true},
        {"1e5", 1e5, true},          {"1E+05", 1e5, true},        {"-0", 0.0, true},
        {"4294967295", 4294967295.0, true},                        {"4294967296", 4294967296.0, false},
        {"-2147483648", -2147483648.0, true},                      {"-2147483649", -2147483649.0, false},
        {"1.", 1.0, false},          {"1.e5", 1e5, false},        {"08", 8.0, false},
        {"e5", 0.0, false},          {"inf", std::numeric_limits<double>::infinity(), false},
        {"0x1p+0", 1.0, false},      {"0.333333", 1.0 / 3, false}, {"1,5", 1.5, false},
    };
    for (const auto& c : cases) EXPECT_EQ(RealTextReadsBack(c.text, c.value, false), c.readsBack) << c.text;
    EXPECT_TRUE(RealTextReadsBack("0.1", 0.1f, true));
    // Widened to a double, 0.1f is about 0.1000000015. The text 0.1 gives that number only when it
    // is rounded to a float, so the last argument decides.
    EXPECT_FALSE(RealTextReadsBack("0.1", 0.1f, false));
}

// --- Quoted texts of the stored form ----------------------------------------------------

struct QuotedCase {
    const char* name;
    std::string text;
    std::string stored;  // what follows "\n\t\n\t\t" in the stored form of the text's array
};

// In a plain literal a backslash forms a pair with the character after it. A quote that is not the
// second half of a pair would end the text early, and an unpaired backslash at the end would
// swallow the closing quote; such texts are escaped, as is a backslash before a newline. Once a
// text is escaped, its other backslashes are doubled too: \q" becomes \\q\".
const QuotedCase kQuoted[] = {
    {"PlainText", "AB", "\"AB\""},
    {"BackslashPairsKept", "C:\\dir\\file", "\"C:\\dir\\file\""},
    {"QuoteAfterABackslashKept", "a\\\"b", "\"a\\\"b\""},
    {"EvenBackslashesAtTheEndKept", "x\\\\", "\"x\\\\\""},
    {"NewlinesKept", "one\ntwo", "\"one\ntwo\""},
    {"Empty", "", "\"\""},
    {"DoubleQuoteEscaped", "a\"b", "EscapedChar08Array { \"a\\\"b\" }"},
    {"TrailingBackslashEscaped", "dir\\", "EscapedChar08Array { \"dir\\\\\" }"},
    {"BackslashBeforeNewlineEscaped", "a\\\nb", "EscapedChar08Array { \"a\\\\\nb\" }"},
    {"EveryBackslashOfAnEscapedTextDoubled", "\\q\"", "EscapedChar08Array { \"\\\\q\\\"\" }"},
};

class QuotedText : public StructTest, public ::testing::WithParamInterface<QuotedCase> {};

TEST_P(QuotedText, StoredFormEscapesOnlyTextsThatCannotBeAPlainLiteral)
{
    EXPECT_EQ(Stored(*Chars(GetParam().text)), "\n\t\n\t\t" + GetParam().stored);
    auto* strings = new (B()) StringArrayType(B());
    strings->Strings()->Append(NewCharArray(B(), GetParam().text.c_str()));
    // The same text as an element of a string array must be quoted or escaped in just the same
    // way; only the label and braces around it differ.
    EXPECT_EQ(Stored(*strings), "\n\tStringArrayType\n\t{\n\t\t" + GetParam().stored + "\n\t\n\t}");
}

INSTANTIATE_TEST_SUITE_P(Texts, QuotedText, ::testing::ValuesIn(kQuoted),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StructTest, PrintedStringsQuoteTextsUnescaped)
{
    // The printed string puts quotes around the raw text, so its inner quote and its last
    // backslash stand unescaped. The stored form would use EscapedChar08Array here.
    EXPECT_EQ(Chars("a\"b\\")->PrintToString(0, 6, false), "\n\t\n\t\t\"a\"b\\\"");
}

TEST_F(StructTest, ZeroElementsAreSkippedBeforeTheLiteralIsJudged)
{
    // The explicit length is needed because the string would otherwise end at the zero. Once the
    // zero is dropped, the backslash stands before b and forms a pair with it, so the text can
    // stay a plain literal.
    EXPECT_EQ(Stored(*Chars(std::string("a\\\0b", 4))), "\n\t\n\t\t\"a\\b\"");
}

} // namespace
