// Values printed in the stored text form (NUVType::PrintText) and read back by the string-object
// parser: which class every printed form reads back as, and the forms that keep their class.
#include "stringobjectdescribe.h"
#include "stringobjectparser.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

namespace {

using Build = std::function<NUVType*(MemoryBlob*)>;

struct RoundTripCase {
    const char* name;
    Build build;
    std::string readBack; // SODescribe's text of the value the printed text gives
};

NUVType* U(MemoryBlob* b, uint32_t v)
{
    return new (b) UnsignedType(b, v);
}
NUVType* S(MemoryBlob* b, int32_t v)
{
    return new (b) SignedType(b, v);
}

template <class A> A* Array(MemoryBlob* b, std::initializer_list<typename A::Element> elements)
{
    auto* array = new (b) A(b, static_cast<uint32_t>(elements.size()));
    uint32_t i = 0;
    for (auto e : elements)
        array->Elements()[i++] = e;
    return array;
}

NUVTypeContainer* Items(MemoryBlob* b, std::initializer_list<NUVType*> values)
{
    auto* container = new (b) NUVTypeContainer(b);
    for (NUVType* v : values)
        container->Append(v);
    return container;
}

NUVType* Record(MemoryBlob* b, uint32_t number, double time, std::initializer_list<NUVType*> values)
{
    return new (b) LogRecordType(b, U(b, number), new (b) Float64Type(b, time), Items(b, values));
}

NUVType* Call(MemoryBlob* b, uint32_t handle, uint32_t method, NUVType* argument)
{
    return new (b) Statement(b, handle, new (b) MethodInvocation(b, method, argument));
}

class StoredFormRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(StoredFormRoundTrip, PrintedValueReadsBackAsDocumented)
{
    RegisteredMemoryBlob source(4096);
    std::ostringstream printed;
    GetParam().build(&source)->PrintText(printed);
    RegisteredMemoryBlob target(4096);
    std::ostringstream diagnostics;
    EXPECT_EQ(Describe(ParseStringObject(&target, ZMString(printed.str().c_str()), diagnostics)),
              GetParam().readBack)
        << "printed: " << printed.str() << "\ndiagnostics: " << diagnostics.str();
}

INSTANTIATE_TEST_SUITE_P(
    Scalars, StoredFormRoundTrip,
    ::testing::Values(
        RoundTripCase{"Unsigned", [](MemoryBlob* b) { return U(b, 5); }, "U5"},
        RoundTripCase{"Negative", [](MemoryBlob* b) { return S(b, -3); }, "S-3"},
        RoundTripCase{"NonNegativeSigned", [](MemoryBlob* b) { return S(b, 3); }, "U3"},
        RoundTripCase{"Char", [](MemoryBlob* b) { return new (b) CharType(b, 65); }, "U65"},
        RoundTripCase{"Boolean", [](MemoryBlob* b) { return new (b) BooleanType(b, 7); }, "B1"},
        RoundTripCase{"Real", [](MemoryBlob* b) { return new (b) Float64Type(b, 0.1); },
                      "F64(0.10000000000000001)"},
        RoundTripCase{"WholeReal", [](MemoryBlob* b) { return new (b) Float64Type(b, 2); }, "U2"},
        RoundTripCase{"Float", [](MemoryBlob* b) { return new (b) Float32Type(b, 1.5f); }, "F64(1.5)"},
        RoundTripCase{"FixedPoint", [](MemoryBlob* b) { return new (b) FixedPointType(b, FixedPoint(-2.5)); },
                      "F64(-2.5)"},
        RoundTripCase{"Void", [](MemoryBlob* b) { return new (b) VoidType(b); }, "void"}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    TextsAndArrays, StoredFormRoundTrip,
    ::testing::Values(
        RoundTripCase{"Text", [](MemoryBlob* b) { return NewCharArray(b, "AB"); }, "Chars\"AB\\0\""},
        RoundTripCase{"TextWithQuoteAndTrailingBackslash",
                      [](MemoryBlob* b) { return NewCharArray(b, "say \"hi\" \\"); },
                      "Chars\"say \"hi\" \\\\0\""},
        RoundTripCase{"TextWithBackslashPairs", [](MemoryBlob* b) { return NewCharArray(b, "C:\\\\srv\\n"); },
                      "Chars\"C:\\\\srv\\n\\0\""},
        RoundTripCase{"Strings",
                      [](MemoryBlob* b) {
                          auto* strings = new (b) StringArrayType(b);
                          strings->Strings()->Append(NewCharArray(b, "a"));
                          strings->Strings()->Append(NewCharArray(b, "b\"c"));
                          return strings;
                      },
                      "StringArrayType{Chars\"a\\0\",Chars\"b\"c\\0\"}"},
        RoundTripCase{"Unsigned25",
                      [](MemoryBlob* b) {
                          return Array<Uint32Array>(b, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                        14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25});
                      },
                      "Uint32Array[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25]"},
        RoundTripCase{"Unsigned8",
                      [](MemoryBlob* b) {
                          return Array<Uint08Array>(b, {1, 255});
                      },
                      "Uint32Array[1,255]"},
        RoundTripCase{"Signed16",
                      [](MemoryBlob* b) {
                          return Array<Sint16Array>(b, {-1, 2});
                      },
                      "Sint32Array[-1,2]"},
        RoundTripCase{"Floats",
                      [](MemoryBlob* b) {
                          return Array<Float32Array>(b, {1.5f, 0.1f});
                      },
                      "Float32Array[1.5,0.10000000149011612]"},
        RoundTripCase{"Char16",
                      [](MemoryBlob* b) {
                          return Array<Char16Array>(b, {'h', 'i', 0});
                      },
                      "Chars\"hi\\0\""},
        RoundTripCase{"UnsignedArrays",
                      [](MemoryBlob* b) {
                          auto* arrays = new (b) UnsignedArrayArrayType(b);
                          arrays->Arrays()->Append(Array<Uint32Array>(b, {1}));
                          arrays->Arrays()->Append(Array<Uint32Array>(b, {}));
                          return arrays;
                      },
                      "UnsignedArrayArrayType{Uint32Array[1],Uint32Array[]}"},
        RoundTripCase{"Container",
                      [](MemoryBlob* b) {
                          return Items(b, {U(b, 1), S(b, -1), NewCharArray(b, "x")});
                      },
                      "Container{U1,S-1,Chars\"x\\0\"}"},
        RoundTripCase{"EmptyContainer", [](MemoryBlob* b) { return Items(b, {}); }, "Container{}"}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Structures, StoredFormRoundTrip,
    ::testing::Values(
        RoundTripCase{"Range", [](MemoryBlob* b) { return new (b) RangeType(b, 1, 2); }, "RangeType(U1,U2)"},
        RoundTripCase{"Date", [](MemoryBlob* b) { return new (b) DateType(b, U(b, 1), U(b, 2), U(b, 3)); },
                      "DateType(U1,U2,U3)"},
        RoundTripCase{"Calendar",
                      [](MemoryBlob* b) {
                          return new (b) CalendarType(b, new (b) DateType(b, U(b, 1), U(b, 2), U(b, 3)),
                                                      Array<Uint32Array>(b, {4, 5}));
                      },
                      "CalendarType(DateType(U1,U2,U3),Uint32Array[4,5])"},
        RoundTripCase{"Profile",
                      [](MemoryBlob* b) {
                          return new (b)
                              ProfileType(b, Array<Uint32Array>(b, {1}), Array<Uint32Array>(b, {}));
                      },
                      "ProfileType(Uint32Array[1],Uint32Array[])"},
        RoundTripCase{"MethodSecurity",
                      [](MemoryBlob* b) { return new (b) MethodSecurityType(b, U(b, 5), U(b, 3)); },
                      "MethodSecurityType(U5,U3)"},
        RoundTripCase{
            "Exception",
            [](MemoryBlob* b) { return new (b) ExceptionType(b, U(b, 5), S(b, -1), NewCharArray(b, "m")); },
            "ExceptionType(U5,S-1,Chars\"m\\0\")"},
        RoundTripCase{
            "ExceptionWithoutMessage",
            [](MemoryBlob* b) { return new (b) ExceptionType(b, U(b, 5), new (b) VoidType(b), nullptr); },
            "ExceptionType(U5,void,-)"},
        RoundTripCase{"Event",
                      [](MemoryBlob* b) {
                          return new (b)
                              EventType(b, U(b, 1), U(b, 2), U(b, 3), S(b, -4),
                                        new (b) ExtendedHandleType(b, 0x1a, ZMString("n.x")), U(b, 6));
                      },
                      "EventType(U1,U2,U3,S-4,EH(26@\"n.x\"),U6)"},
        RoundTripCase{"AlarmOfThree",
                      [](MemoryBlob* b) { return new (b) AlarmType(b, U(b, 1), U(b, 2), U(b, 3)); },
                      "AlarmType(U1,U2,U3,-)"},
        RoundTripCase{"AlarmOfFour",
                      [](MemoryBlob* b) { return new (b) AlarmType(b, U(b, 1), U(b, 2), U(b, 3), U(b, 4)); },
                      "AlarmType(U1,U2,U3,U4)"},
        RoundTripCase{"Waveform",
                      [](MemoryBlob* b) {
                          return new (b)
                              WaveformType(b, U(b, 1), U(b, 2), U(b, 3), new (b) Float64Type(b, 0.25),
                                           Array<Sint32Array>(b, {1, -1}));
                      },
                      "WaveformType(U1,U2,U3,F64(0.25),Sint32Array[1,-1])"},
        RoundTripCase{"DottedHandle",
                      [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 0x1a, ZMString("N1.x")); },
                      "EH(26@\"N1.x\")"},
        RoundTripCase{"HandleWithoutName",
                      [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, U(b, 26), nullptr); }, "U26"},
        RoundTripCase{"HandleArray",
                      [](MemoryBlob* b) {
                          auto* array = new (b) ExtendedHandleArrayType(b);
                          array->Append(new (b) ExtendedHandleType(b, U(b, 5), nullptr));
                          array->Append(new (b) ExtendedHandleType(b, 1, ZMString("a.b")));
                          return array;
                      },
                      "ExtendedHandleArrayType{EH(5@\"\"),EH(1@\"a.b\")}"},
        RoundTripCase{"Alarms",
                      [](MemoryBlob* b) {
                          auto* array = new (b) AlarmArray(b);
                          array->Append(new (b) AlarmType(b, U(b, 1), U(b, 2), U(b, 3)));
                          return array;
                      },
                      "AlarmArray{AlarmType(U1,U2,U3,-)}"}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    LogsAndStatements, StoredFormRoundTrip,
    ::testing::Values(RoundTripCase{"LogArray",
                                    [](MemoryBlob* b) {
                                        auto* logs = new (b) LogArrayType(b);
                                        logs->Append(Record(b, 1, 0.5, {U(b, 7), S(b, -2)}));
                                        logs->Append(
                                            Record(b, 2, 1700000000.25, {NewCharArray(b, "event \"x\"")}));
                                        logs->Append(Record(b, 3, 4, {new (b) Float64Type(b, 2.5), U(b, 0)}));
                                        return logs;
                                    },
                                    "LogArrayType{LogRecordType(U1,F64(0.5)){U7,S-2},"
                                    "LogRecordType(U2,F64(1700000000.25)){Chars\"event \"x\"\\0\"},"
                                    "LogRecordType(U3,F64(4)){F64(2.5),U0}}"},
                      RoundTripCase{"EmptyLogArray", [](MemoryBlob* b) { return new (b) LogArrayType(b); },
                                    "LogArrayType{}"},
                      RoundTripCase{"Statement", [](MemoryBlob* b) { return Call(b, 123, 5, U(b, 7)); },
                                    "Statement(123,5,U7)"},
                      RoundTripCase{"StatementOfNegative",
                                    [](MemoryBlob* b) { return Call(b, 1, 2, S(b, -2)); },
                                    "Statement(1,2,U4294967294)"},
                      RoundTripCase{"StatementOfRange",
                                    [](MemoryBlob* b) { return Call(b, 1, 2, new (b) RangeType(b, 10, 11)); },
                                    "Statement(1,2,RangeType(U10,U11))"}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

} // namespace
