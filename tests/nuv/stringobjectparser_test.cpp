// The string-object parser: every value form, casts and wrappers, statements, and the stored
// text form read back, each text against a class-exact description of the value it gives.
#include "stringobjectdescribe.h"
#include "stringobjectparser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

struct ParseCase {
    std::string text;
    std::string value; // SODescribe's text, or "null"
};

std::string Parsed(const std::string& text)
{
    RegisteredMemoryBlob blob(4096);
    std::ostringstream diagnostics;
    return Describe(ParseStringObject(&blob, ZMString(text.c_str()), diagnostics));
}

class ParseValue : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseValue, BuildsTheValueOfTheText)
{
    EXPECT_EQ(Parsed(GetParam().text), GetParam().value) << "text: " << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseValue,
    ::testing::Values(
        ParseCase{"5", "U5"}, ParseCase{"5u", "U5"}, ParseCase{"0x1f", "U31"}, ParseCase{"-5", "S-5"},
        ParseCase{"(int32) 5", "S5"}, ParseCase{"(int8) 300", "S300"}, ParseCase{"(uint8) 300", "U300"},
        ParseCase{"(uint16) 70000", "U70000"}, ParseCase{"(uint32) -1", "U4294967295"},
        ParseCase{"(uint32) 2.9", "U2"}, ParseCase{"(uint32) -2.9", "U4294967294"},
        ParseCase{"(uint32) 4294967296.5", "U0"}, ParseCase{"(uint32) 1e300", "U0"},
        ParseCase{"(uint32) 'A'", "U65"}, ParseCase{"(uint32) true", "U1"},
        ParseCase{"(int32) 4294967295", "S-1"}, ParseCase{"UnsignedType { 7 }", "U7"},
        ParseCase{"SignedType { -7 }", "S-7"}, ParseCase{"1.5", "F64(1.5)"}, ParseCase{"1e3", "F64(1000)"},
        ParseCase{"8.8e888", "F64(inf)"}, ParseCase{"-8.8e888", "F64(-inf)"},
        ParseCase{"1.5L", "F64(1.5)"}, ParseCase{"1.5f", "F32(1.5)"}, ParseCase{"(float32) 1.5", "F32(1.5)"},
        ParseCase{"(float32) 0.1", "F32(0.10000000149011612)"}, ParseCase{"(float32) 1e300", "F32(inf)"},
        ParseCase{"(float64) 7", "F64(7)"}, ParseCase{"(float80) 2", "F64(2)"},
        ParseCase{"(FixedPointType) 1.5", "FP(1.5)"}, ParseCase{"(FixedPointType) -2", "FP(-2)"},
        ParseCase{"'A'", "C65"}, ParseCase{"'\xe9'", "C4294967273"}, ParseCase{"(char8) 65", "C65"},
        ParseCase{"(char16) 200", "C4294967240"}, ParseCase{"(char32) 321", "C65"},
        ParseCase{"(char8) -1", "C4294967295"}, ParseCase{"true", "B1"}, ParseCase{"false", "B0"},
        ParseCase{"BooleanType { 7 }", "B7"}, ParseCase{"BooleanType { -1 }", "B4294967295"},
        ParseCase{"void", "void"}, ParseCase{"TimeType { 1.25 }", "F64(1.25)"},
        ParseCase{"TimeType { 3 }", "F64(3)"}));

INSTANTIATE_TEST_SUITE_P(
    Wrappers, ParseValue,
    ::testing::Values(ParseCase{"SizeType { 4 }", "U4"}, ParseCase{"SecurityType { (uint8) 3 }", "U3"},
                      ParseCase{"PriorityType { 2 }", "U2"}, ParseCase{"MethodType { 21 }", "U21"},
                      ParseCase{"IndexType { 9 }", "U9"},
                      ParseCase{"CounterType { UnsignedType { 1 } }", "U1"},
                      ParseCase{"ClassType { 23 }", "U23"}, ParseCase{"HandleType { 5 }", "U5"},
                      ParseCase{"HandleType { 0x5@n.x }", "EH(5@\"n.x\")"},
                      ParseCase{"NodeHandleType { 6 }", "U6"},
                      ParseCase{"NodeHandleType { \"n.x\" }", "Chars\"n.x\\0\""},
                      // A wrapped number is no statement handle: the rest stays unread.
                      ParseCase{"SizeType { 4 } 2 void", "U4"}));

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseValue,
    ::testing::Values(
        ParseCase{"\"abc\"", "Chars\"abc\\0\""}, ParseCase{"\"\"", "Chars\"\\0\""},
        ParseCase{"StringType { \"a\" }", "Chars\"a\\0\""},
        ParseCase{"CharArrayType { \"a\" }", "Chars\"a\\0\""},
        ParseCase{"Char08Array { \"a\" }", "Chars\"a\\0\""},
        ParseCase{"\"a\\nb\\\\\"", "Chars\"a\\nb\\\\\\0\""},
        ParseCase{"\"line\nbreak\"", "Chars\"line\nbreak\\0\""},
        ParseCase{"EscapedChar08Array { \"say \\\"hi\\\" \\\\\" }", "Chars\"say \"hi\" \\\\0\""},
        ParseCase{"EscapedChar08Array { \"\" }", "Chars\"\\0\""},
        ParseCase{"StringArrayType { }", "StringArrayType{}"},
        ParseCase{"StringArrayType { \"a\" \"\" StringType { \"b\" } }",
                  "StringArrayType{Chars\"a\\0\",Chars\"\\0\",Chars\"b\\0\"}"},
        ParseCase{"StringArrayType { EscapedChar08Array { \"\\\"\" } }", "StringArrayType{Chars\"\"\\0\"}"},
        ParseCase{"ProfileNamesType { \"p\" }", "StringArrayType{Chars\"p\\0\"}"}));

INSTANTIATE_TEST_SUITE_P(
    NumberArrays, ParseValue,
    ::testing::Values(
        ParseCase{"UnsignedArrayType { }", "Uint32Array[]"},
        ParseCase{"UnsignedArrayType { 1u 2u 3u }", "Uint32Array[1,2,3]"},
        ParseCase{"UnsignedArrayType { 1 UnsignedType { 2 } (uint16) 3.5 }", "Uint32Array[1,2,3]"},
        ParseCase{"ActivityListType { }", "Uint32Array[]"},
        ParseCase{"ActivityListType { 4 }", "Uint32Array[4]"},
        ParseCase{"CalendarDaysType { 4 5 }", "Uint32Array[4,5]"},
        ParseCase{"ProfileTableType { 6 }", "Uint32Array[6]"},
        ParseCase{"SignedArrayType { }", "Sint32Array[]"},
        ParseCase{"SignedArrayType { 1 -2 4294967295 }", "Sint32Array[1,-2,-1]"},
        ParseCase{"Float32Array { }", "Float32Array[]"},
        ParseCase{"Float32Array { 1.5 2 -3 'A' 0.1 }", "Float32Array[1.5,2,-3,65,0.10000000149011612]"},
        ParseCase{"UnsignedArrayArrayType { }", "UnsignedArrayArrayType{}"},
        ParseCase{"UnsignedArrayArrayType { UnsignedArrayType { 1 } UnsignedArrayType { } }",
                  "UnsignedArrayArrayType{Uint32Array[1],Uint32Array[]}"},
        ParseCase{"HandleArrayType { }", "Uint32Array[]"},
        ParseCase{"HandleArrayType { UnsignedArrayType { 7 } }", "Uint32Array[7]"}));

INSTANTIATE_TEST_SUITE_P(
    Handles, ParseValue,
    ::testing::Values(ParseCase{"ExtendedHandleType { 7 }", "EH(7@\"\")"},
                      ParseCase{"ExtendedHandleType { 7 \"a.b\" }", "EH(7@\"a.b\")"},
                      ParseCase{"ExtendedHandleType { \"a.b\" 7 }", "EH(7@\"a.b\")"},
                      ParseCase{"ExtendedHandleType { 7 \"\" }", "EH(7@\"\")"},
                      ParseCase{"ExtendedHandleType { 7 8 }", "EH(8@\"\")"},
                      ParseCase{"ExtendedHandleType { NodeHandleType { \"x.y\" } 7 }", "EH(7@\"x.y\")"},
                      ParseCase{"ExtendedHandleType { NodeHandleType { 3 } 7 }", "EH(7@\"\")"},
                      ParseCase{"ExtendedHandleType { StringType { \"s.t\" } 7 }", "EH(7@\"s.t\")"},
                      ParseCase{"0x1a@N1.x", "EH(26@\"N1.x\")"},
                      ParseCase{"ExtendedHandleArrayType { }", "ExtendedHandleArrayType{}"},
                      ParseCase{"ExtendedHandleArrayType { 5 0x1@a.b ExtendedHandleType { 2 } }",
                                "ExtendedHandleArrayType{EH(5@\"\"),EH(1@\"a.b\"),EH(2@\"\")}"},
                      ParseCase{"HandleArrayType { ExtendedHandleArrayType { 5 } }",
                                "ExtendedHandleArrayType{EH(5@\"\")}"}));

INSTANTIATE_TEST_SUITE_P(
    Structures, ParseValue,
    ::testing::Values(
        ParseCase{"RangeType { 1u 2u }", "RangeType(U1,U2)"},
        ParseCase{"DateType { 1 2 3 }", "DateType(U1,U2,U3)"},
        ParseCase{"CalendarType { DateType { 1 2 3 } CalendarDaysType { 4 5 } }",
                  "CalendarType(DateType(U1,U2,U3),Uint32Array[4,5])"},
        ParseCase{"CalendarType { DateType { 1 2 3 } UnsignedArrayType { } }",
                  "CalendarType(DateType(U1,U2,U3),Uint32Array[])"},
        ParseCase{"ProfileType { ProfileTableType { 1 } ActivityListType { } }",
                  "ProfileType(Uint32Array[1],Uint32Array[])"},
        ParseCase{"ProfileType { UnsignedArrayType { 1 } UnsignedArrayType { 2 } }",
                  "ProfileType(Uint32Array[1],Uint32Array[2])"},
        ParseCase{"MethodSecurityType { 5u 3u }", "MethodSecurityType(U5,U3)"},
        ParseCase{"MethodSecurityType { MethodType { 5 } SecurityType { 3 } }", "MethodSecurityType(U5,U3)"},
        ParseCase{"LogRecordType { 1u 0.5 7u -2 }", "LogRecordType(U1,F64(0.5)){U7,S-2}"},
        ParseCase{"LogRecordType { IndexType { 3 } TimeType { 2 } void }", "LogRecordType(U3,F64(2)){void}"},
        ParseCase{"LogRecordType { 1 2 3 }", "LogRecordType(U1,F64(2)){U3}"},
        ParseCase{"LogArrayType { }", "LogArrayType{}"},
        ParseCase{"ExceptionType { 5u void \"msg\" }", "ExceptionType(U5,void,Chars\"msg\\0\")"},
        ParseCase{"ExceptionType { 5u void }", "ExceptionType(U5,void,-)"},
        ParseCase{"ExceptionType { 5u \"value\" }", "ExceptionType(U5,Chars\"value\\0\",-)"},
        ParseCase{"EventType { 1u 2u 3u void ExtendedHandleType { 4 \"n.x\" } 5u }",
                  "EventType(U1,U2,U3,void,EH(4@\"n.x\"),U5)"},
        ParseCase{"EventType { PriorityType { 1 } 2 HandleType { 3 } -1 0x4@a.b 1.5 }",
                  "EventType(U1,U2,U3,S-1,EH(4@\"a.b\"),F64(1.5))"},
        ParseCase{"AlarmType { 1 2 3 }", "AlarmType(U1,U2,U3,-)"},
        ParseCase{"AlarmType { 1 2 3 4 }", "AlarmType(U1,U2,U3,U4)"},
        ParseCase{"AlarmType { HandleType { 9 } CounterType { 2 } PriorityType { 3 } }",
                  "AlarmType(U9,U2,U3,-)"},
        ParseCase{"AlarmArray { }", "AlarmArray{}"},
        ParseCase{"AlarmArray { AlarmType { 1 2 3 } AlarmType { 0x7@n.x 2 3 4 } }",
                  "AlarmArray{AlarmType(U1,U2,U3,-),AlarmType(EH(7@\"n.x\"),U2,U3,U4)}"},
        ParseCase{"NUVTypeContainer { }", "Container{}"},
        ParseCase{"NUVTypeContainer { 1 -1 \"s\" NUVTypeContainer { void } }",
                  "Container{U1,S-1,Chars\"s\\0\",Container{void}}"},
        ParseCase{"WaveformType { 1 2.7 -3 0.25 SignedArrayType { 1 -1 } }",
                  "WaveformType(U1,U2,U4294967293,F64(0.25),Sint32Array[1,-1])"}));

INSTANTIATE_TEST_SUITE_P(
    Statements, ParseValue,
    ::testing::Values(ParseCase{"5 TEQ_read_name void", "Statement(5,2,void)"},
                      ParseCase{"5 teq_READ_name void", "Statement(5,2,void)"},
                      ParseCase{"5 2 { 1 2 }", "Statement(5,2,Container{U1,U2})"},
                      ParseCase{"5 0 void", "Statement(5,0,void)"}, ParseCase{"5 -3 void", "null"},
                      ParseCase{"5 (int32) 7 void", "Statement(5,7,void)"},
                      ParseCase{"5 (uint8) 0 void", "Statement(5,0,void)"},
                      ParseCase{"5 SignedType { -1 } void", "null"},
                      ParseCase{"5 UnsignedType { 21 } 1.5", "Statement(5,21,F64(1.5))"},
                      ParseCase{"(uint32) 5 2 void", "Statement(5,2,void)"},
                      ParseCase{"UnsignedType { 5 } 2 void", "Statement(5,2,void)"},
                      ParseCase{"5 2 3 4", "Statement(5,2,U3)"},
                      ParseCase{"5 2 RangeType { 1 2 }", "Statement(5,2,RangeType(U1,U2))"}));

// The rest of the text is never read once the grammar has recognised the value's end.
INSTANTIATE_TEST_SUITE_P(TrailingText, ParseValue,
                         ::testing::Values(ParseCase{"5 ,", "U5"}, ParseCase{"void 5", "void"},
                                           ParseCase{"UnsignedArrayType { 1u } 7 8", "Uint32Array[1]"},
                                           ParseCase{"-5 junk", "S-5"},
                                           ParseCase{"\"a\" 99999999999", "Chars\"a\\0\""},
                                           ParseCase{"void \"" + std::string(20000, 'x') + "\"", "void"}));

// Texts as the stored text form prints them.
INSTANTIATE_TEST_SUITE_P(
    StoredForm, ParseValue,
    ::testing::Values(
        ParseCase{"\n\t5u", "U5"}, ParseCase{"\n\t-3", "S-3"},
        ParseCase{"\n\t\n\t\t\"AB\"", "Chars\"AB\\0\""},
        ParseCase{"\n\tUnsignedArrayType\n\t{\n\t\t1u 2u \n\t}", "Uint32Array[1,2]"},
        ParseCase{"\n\tAlarmType\n\t{\n\t\t1u\n\t\t2u\n\t\t3u\n\t\n\t}", "AlarmType(U1,U2,U3,-)"},
        ParseCase{"\n\tRangeType\n\t{1u 2u \n\t}", "RangeType(U1,U2)"},
        ParseCase{
            "\n\tLogArrayType\n\t{\n\t\tLogRecordType\n\t\t{ \n\t\t\t1u\n\t\t\t0.5\n\t\t\t7u\n\t\t\t-2\n"
            "\t\t\n\t\t}\n\t\n\t}",
            "LogArrayType{LogRecordType(U1,F64(0.5)){U7,S-2}}"},
        ParseCase{"0x7b 0x5  0x7u", "Statement(123,5,U7)"}, ParseCase{"\n\t\n\tvoid\n\t", "void"},
        ParseCase{"\n\t\n\t\t0x1a@N1.x", "EH(26@\"N1.x\")"}, ParseCase{"\n\t\n\t\t0x1a@N1", "EH(26@\"N1\")"},
        ParseCase{"\n\t\n\t\t0x1a@N1.x.y", "EH(26@\"N1.x.y\")"}, ParseCase{"\n\t\n\t\t0@N1", "EH(0@\"N1\")"},
        ParseCase{"\n\tinf", "F64(inf)"}, ParseCase{"\n\t-inf", "F64(-inf)"},
        ParseCase{"\n\tFloat64Array\n\t{\n\t\t1.5 \n\t}", "null"}));

} // namespace
