// The golden cases of the wire form, a value of each family and its edges: each a value builder
// and the bytes it encodes to, and what the reader is expected to give back for those bytes.
#pragma once

#include "alarmtype.h"
#include "arraytype.h"
#include "datetypes.h"
#include "eventtype.h"
#include "exceptiontype.h"
#include "extendedhandletype.h"
#include "logrecordtype.h"
#include "numerictypes.h"
#include "nuvstrucarray.h"
#include "nuvtypecontainer.h"
#include "nuvprogram.h"
#include "nuvtypelist.h"
#include "pairtypes.h"
#include "statement.h"
#include "stringarraytype.h"
#include "voidtype.h"
#include "waveformtype.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace golden {

using Builder = std::function<NUVType*(MemoryBlob*)>;

// What decoding the bytes gives back.
enum class Back {
    Same,      // a value equal to the one built
    Other,     // a value, but not the one built (e.g. Float80 comes back as Float64)
    Refused,   // the reader refuses the bytes
    NotTried,  // no decode check (the body is not a value the reader takes at top level)
};

// How the value is written: through NUVType::write, or (statements and programs, which
// refuse to be written as values) through their own Encode.
enum class Entry { Write, Encode };

struct Case {
    const char* name;
    Builder build;
    const char* hex;
    Back back = Back::Same;
    Entry entry = Entry::Write;
    // For Back::Other: the bytes the decoded value encodes to, when not hex itself.
    const char* again = nullptr;
};

inline NUVType* U(MemoryBlob* b, uint32_t v) { return new (b) UnsignedType(b, v); }
inline NUVType* S(MemoryBlob* b, int32_t v) { return new (b) SignedType(b, v); }
inline NUVType* C(MemoryBlob* b, uint32_t v) { return new (b) CharType(b, v); }
inline NUVType* B(MemoryBlob* b, uint32_t v) { return new (b) BooleanType(b, v); }
inline NUVType* F32(MemoryBlob* b, float v) { return new (b) Float32Type(b, v); }
inline NUVType* F64(MemoryBlob* b, double v) { return new (b) Float64Type(b, v); }
inline NUVType* F80(MemoryBlob* b, double v) { return new (b) Float80Type(b, v); }
inline NUVType* FX(MemoryBlob* b, int32_t hi, uint32_t lo) { return new (b) FixedPointType(b, FixedPoint(hi, lo)); }
inline NUVType* Void(MemoryBlob* b) { return new (b) VoidType(b); }
inline NUVType* Delta(MemoryBlob* b) { return new (b) DeltaType(b); }

template <class A>
NUVType* Arr(MemoryBlob* b, std::initializer_list<typename A::Element> elements)
{
    auto* array = new (b) A(b, static_cast<uint32_t>(elements.size()));
    uint32_t i = 0;
    for (auto e : elements) array->Elements()[i++] = e;
    return array;
}

inline NUVType* Text(MemoryBlob* b, const char* text)
{
    auto* array = new (b) Char08Array(b, static_cast<uint32_t>(std::char_traits<char>::length(text)));
    for (uint32_t i = 0; text[i]; ++i) array->Elements()[i] = static_cast<uint8_t>(text[i]);
    return array;
}

inline NUVTypeContainer* Items(MemoryBlob* b, std::initializer_list<NUVType*> values)
{
    auto* container = new (b) NUVTypeContainer(b);
    for (NUVType* v : values) container->Append(v);
    return container;
}

inline NUVType* Handle(MemoryBlob* b, uint32_t handle, const char* node = nullptr)
{
    return new (b) ExtendedHandleType(b, U(b, handle), node ? Text(b, node) : nullptr);
}

inline NUVType* Date(MemoryBlob* b, uint32_t y, uint32_t m, uint32_t d)
{
    return new (b) DateType(b, U(b, y), U(b, m), U(b, d));
}

inline NUVType* Range(MemoryBlob* b, uint32_t first, uint32_t last) { return new (b) RangeType(b, first, last); }

inline NUVType* Alarm(MemoryBlob* b, uint32_t h, uint32_t x, uint32_t y)
{
    return new (b) AlarmType(b, U(b, h), U(b, x), U(b, y));
}

template <class T>
NUVType* StrucArray(MemoryBlob* b, std::initializer_list<NUVType*> elements)
{
    auto* array = new (b) NUVStrucArray<T>(b);
    for (NUVType* e : elements) array->Append(e);
    return array;
}

inline NUVType* Strings(MemoryBlob* b, std::initializer_list<NUVType*> arrays)
{
    auto* value = new (b) StringArrayType(b);
    for (NUVType* a : arrays) value->Strings()->Append(a);
    return value;
}

inline NUVType* Invoke(MemoryBlob* b, uint32_t handle, uint32_t method, NUVType* argument)
{
    return new (b) Statement(b, handle, new (b) MethodInvocation(b, method, argument));
}

inline std::vector<Case> ScalarCases()
{
    return {
        {"Unsigned0", [](MemoryBlob* b) { return U(b, 0); }, "60"},
        {"Unsigned5", [](MemoryBlob* b) { return U(b, 5); }, "61 05"},
        {"Unsigned1234", [](MemoryBlob* b) { return U(b, 0x1234); }, "62 12 34"},
        {"Unsigned123456", [](MemoryBlob* b) { return U(b, 0x123456); }, "63 12 34 56"},
        {"Unsigned89ABCDEF", [](MemoryBlob* b) { return U(b, 0x89ABCDEF); }, "64 89 AB CD EF"},
        {"Unsigned256", [](MemoryBlob* b) { return U(b, 256); }, "62 01 00"},
        {"UnsignedFFFFFFFF", [](MemoryBlob* b) { return U(b, 0xFFFFFFFF); }, "64 FF FF FF FF"},
        {"CharA", [](MemoryBlob* b) { return C(b, 'A'); }, "11 41"},
        {"Char0", [](MemoryBlob* b) { return C(b, 0); }, "10"},
        {"Signed0", [](MemoryBlob* b) { return S(b, 0); }, "41 00"},
        {"SignedMinus1", [](MemoryBlob* b) { return S(b, -1); }, "41 FF"},
        {"Signed200", [](MemoryBlob* b) { return S(b, 200); }, "42 00 C8"},
        {"SignedMinus8388609", [](MemoryBlob* b) { return S(b, -8388609); }, "44 FF 7F FF FF"},
        {"Signed127", [](MemoryBlob* b) { return S(b, 127); }, "41 7F"},
        {"Signed128", [](MemoryBlob* b) { return S(b, 128); }, "42 00 80"},
        {"SignedMinus128", [](MemoryBlob* b) { return S(b, -128); }, "41 80"},
        {"SignedMinus129", [](MemoryBlob* b) { return S(b, -129); }, "42 FF 7F"},
        {"Signed8388607", [](MemoryBlob* b) { return S(b, 8388607); }, "43 7F FF FF"},
        {"Signed8388608", [](MemoryBlob* b) { return S(b, 8388608); }, "44 00 80 00 00"},
        {"Float32One", [](MemoryBlob* b) { return F32(b, 1.0f); }, "34 3F 80 00 00"},
        {"Float64One", [](MemoryBlob* b) { return F64(b, 1.0); }, "38 3F F0 00 00 00 00 00 00"},
        {"Float80MinusTwoAndHalf", [](MemoryBlob* b) { return F80(b, -2.5); }, "38 C0 04 00 00 00 00 00 00", Back::Other},
        {"FixedPointLow1", [](MemoryBlob* b) { return FX(b, 0, 1); }, "54 00 00 00 01"},
        {"FixedPointHigh1", [](MemoryBlob* b) { return FX(b, 1, 0); }, "58 00 00 00 01 00 00 00 00"},
        {"FixedPointLowTopBit", [](MemoryBlob* b) { return FX(b, 0, 0x80000000); }, "58 00 00 00 00 80 00 00 00"},
        {"FixedPointNegativeShort", [](MemoryBlob* b) { return FX(b, -1, 0x80000000); }, "54 80 00 00 00"},
        {"BooleanTrue", [](MemoryBlob* b) { return B(b, 1); }, "F2"},
        {"BooleanFalse", [](MemoryBlob* b) { return B(b, 0); }, "F1"},
        {"BooleanTwoIsTrue", [](MemoryBlob* b) { return B(b, 2); }, "F2", Back::Other},
        {"Void", [](MemoryBlob* b) { return Void(b); }, "F8"},
        {"Delta", [](MemoryBlob* b) { return Delta(b); }, "FF 02"},
    };
}

inline std::vector<Case> ArrayCases()
{
    return {
        {"Char08AB", [](MemoryBlob* b) { return Arr<Char08Array>(b, {'A', 'B'}); }, "FA 22 41 42"},
        {"Char08Empty", [](MemoryBlob* b) { return Arr<Char08Array>(b, {}); }, "FA 00"},
        {"Char16AB", [](MemoryBlob* b) { return Arr<Char16Array>(b, {'A', 'B'}); }, "FA 24 00 41 00 42"},
        {"Char32A", [](MemoryBlob* b) { return Arr<Char32Array>(b, {'A'}); }, "FA 14 00 00 00 41"},
        {"Boolean08", [](MemoryBlob* b) { return Arr<Boolean08Array>(b, {1, 0, 1}); }, "FB 33 01 00 01"},
        {"Boolean16", [](MemoryBlob* b) { return Arr<Boolean16Array>(b, {1}); }, "FB 12 00 01"},
        {"Boolean32", [](MemoryBlob* b) { return Arr<Boolean32Array>(b, {0, 1}); }, "FB 28 00 00 00 00 00 00 00 01"},
        {"Sint08", [](MemoryBlob* b) { return Arr<Sint08Array>(b, {-1, 2}); }, "FD 22 FF 02"},
        {"Sint16", [](MemoryBlob* b) { return Arr<Sint16Array>(b, {-2, 3}); }, "FD 24 FF FE 00 03"},
        {"Sint32", [](MemoryBlob* b) { return Arr<Sint32Array>(b, {-1}); }, "FD 14 FF FF FF FF"},
        {"Uint08", [](MemoryBlob* b) { return Arr<Uint08Array>(b, {1, 2, 3}); }, "FE 33 01 02 03"},
        {"Uint16", [](MemoryBlob* b) { return Arr<Uint16Array>(b, {0x1234}); }, "FE 12 12 34"},
        {"Uint32", [](MemoryBlob* b) { return Arr<Uint32Array>(b, {1, 2}); }, "FE 28 00 00 00 01 00 00 00 02"},
        {"Uint08Of20", [](MemoryBlob* b) {
             return Arr<Uint08Array>(b, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
         }, "FE E1 4D 14 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13"},
        {"Uint08Of13IsOneCountNibble", [](MemoryBlob* b) {
             return Arr<Uint08Array>(b, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
         }, "FE DD 0D 00 01 02 03 04 05 06 07 08 09 0A 0B 0C"},
        {"Float32", [](MemoryBlob* b) { return Arr<Float32Array>(b, {1.0f}); }, "FC 14 3F 80 00 00"},
        {"Float64", [](MemoryBlob* b) { return Arr<Float64Array>(b, {1.0, 2.0}); },
         "FC 2D 10 3F F0 00 00 00 00 00 00 40 00 00 00 00 00 00 00"},
        {"Float80", [](MemoryBlob* b) { return Arr<Float80Array>(b, {1.0, 2.0}); },
         "FC 2D 10 3F F0 00 00 00 00 00 00 40 00 00 00 00 00 00 00", Back::Other},
        // No element size for the reader in an empty floating-point array.
        // No element size for the reader in an empty floating-point array: what it gives is open.
        {"Float64Empty", [](MemoryBlob* b) { return Arr<Float64Array>(b, {}); }, "FC 00", Back::NotTried},
    };
}

inline std::vector<Case> StructureCases()
{
    return {
        {"Alarm", [](MemoryBlob* b) { return Alarm(b, 7, 1, 2); }, "71 61 07 61 01 61 02 F3"},
        {"AlarmWithFourth", [](MemoryBlob* b) {
             return new (b) AlarmType(b, U(b, 7), U(b, 1), U(b, 2), U(b, 3));
         }, "71 61 07 61 01 61 02 61 03 F3", Back::Other}, // a fourth value compares by identity
        {"Event", [](MemoryBlob* b) {
             return new (b) EventType(b, U(b, 1), U(b, 2), U(b, 0x10), S(b, -1), Handle(b, 0x11), B(b, 1));
         }, "72 61 01 61 02 61 10 41 FF 73 61 11 F3 F2 F3"},
        {"ExceptionEmptyMessage", [](MemoryBlob* b) {
             return new (b) ExceptionType(b, U(b, 3), U(b, 0), Text(b, ""));
         }, "77 61 03 60 FA 00 F3"},
        {"ExceptionVoidValue", [](MemoryBlob* b) {
             return new (b) ExceptionType(b, U(b, 3), Void(b), Text(b, "ab"));
         }, "77 61 03 F8 FA 22 61 62 F3"},
        // An exception's value and an event's cause and effect values are read as one value each;
        // a container writing none or several goes as a void, one writing one as that value.
        {"ExceptionValueOfTwoValuesGoesAsVoid", [](MemoryBlob* b) {
             return new (b) ExceptionType(b, U(b, 3), Items(b, {U(b, 1), U(b, 2)}), Text(b, "ab"));
         }, "77 61 03 F8 FA 22 61 62 F3", Back::Other},
        {"ExceptionValueOfNoValueGoesAsVoid", [](MemoryBlob* b) {
             return new (b) ExceptionType(b, U(b, 3), Items(b, {Items(b, {})}), Text(b, "ab"));
         }, "77 61 03 F8 FA 22 61 62 F3", Back::Other},
        {"ExceptionValueOfOneNestedValue", [](MemoryBlob* b) {
             return new (b) ExceptionType(b, U(b, 3), Items(b, {Items(b, {}), Items(b, {U(b, 1)})}), Text(b, "ab"));
         }, "77 61 03 61 01 FA 22 61 62 F3", Back::Other},
        {"EventValuesOfSeveralOrNoValuesGoAsVoid", [](MemoryBlob* b) {
             return new (b) EventType(b, U(b, 1), U(b, 2), U(b, 0x10), Items(b, {S(b, -1), U(b, 1)}), Handle(b, 0x11),
                                      Items(b, {}));
         }, "72 61 01 61 02 61 10 F8 73 61 11 F3 F8 F3", Back::Other},
        {"ExceptionNoMessage", [](MemoryBlob* b) {
             return new (b) ExceptionType(b, U(b, 3), U(b, 0), nullptr);
         }, "77 61 03 60 F3", Back::Other, Entry::Write, "77 61 03 60 FA 00 F3"}, // comes back with an empty message
        {"ExtendedHandle", [](MemoryBlob* b) { return Handle(b, 7); }, "73 61 07 F3"},
        {"ExtendedHandleWithNode", [](MemoryBlob* b) { return Handle(b, 7, "N1"); }, "73 61 07 FA 22 4E 31 F3"},
        {"List", [](MemoryBlob* b) { return new (b) NUVTypeList(b, Items(b, {U(b, 1), S(b, -1)})); }, "75 61 01 41 FF F3"},
        {"ListEmpty", [](MemoryBlob* b) { return new (b) NUVTypeList(b, Items(b, {})); }, "75 F3"},
        {"LogRecord", [](MemoryBlob* b) {
             return new (b) LogRecordType(b, U(b, 9), F64(b, 0.5), Items(b, {U(b, 4), S(b, -4)}));
         }, "70 61 09 38 3F E0 00 00 00 00 00 00 61 04 41 FC F3"},
        {"MethodSecurity", [](MemoryBlob* b) { return new (b) MethodSecurityType(b, U(b, 5), U(b, 3)); }, "79 61 05 61 03 F3"},
        {"Range", [](MemoryBlob* b) { return Range(b, 1, 2); }, "74 61 01 61 02 F3"},
        {"StringArray", [](MemoryBlob* b) { return Strings(b, {Text(b, "A")}); }, "7F 05 FA 11 41 F3"},
        {"StringArrayEmpty", [](MemoryBlob* b) { return Strings(b, {}); }, "7F 05 F3"},
        {"UnsignedArrayArray", [](MemoryBlob* b) {
             auto* value = new (b) UnsignedArrayArrayType(b);
             value->Arrays()->Append(Arr<Uint32Array>(b, {1}));
             value->Arrays()->Append(Arr<Uint16Array>(b, {2, 3}));
             return value;
         }, "7F 06 FE 14 00 00 00 01 FE 24 00 02 00 03 F3"},
        {"Waveform", [](MemoryBlob* b) {
             return new (b) WaveformType(b, U(b, 1), U(b, 2), U(b, 3), F64(b, 1.0), Arr<Sint16Array>(b, {1, -1}));
         }, "78 61 01 61 02 61 03 38 3F F0 00 00 00 00 00 00 FD 24 00 01 FF FF F3"},
        {"Date", [](MemoryBlob* b) { return Date(b, 2024, 2, 29); }, "7A 62 07 E8 61 02 61 1D F3"},
        {"Calendar", [](MemoryBlob* b) {
             return new (b) CalendarType(b, Date(b, 1, 2, 3), Arr<Uint32Array>(b, {5}));
         }, "7B 7A 61 01 61 02 61 03 F3 FE 14 00 00 00 05 F3"},
        // The empty Uint32Array comes back as a Uint08Array, which a profile refuses.
        {"ProfileWithEmptyArray", [](MemoryBlob* b) {
             return new (b) ProfileType(b, Arr<Uint32Array>(b, {1}), Arr<Uint32Array>(b, {}));
         }, "7C FE 14 00 00 00 01 FE 00 F3", Back::Refused},
        // An alarm's handle written as a whole structure, which the reader refuses.
        {"AlarmWithExtendedHandle", [](MemoryBlob* b) {
             return new (b) AlarmType(b, Handle(b, 7), U(b, 1), U(b, 2));
         }, "71 73 61 07 F3 61 01 61 02 F3", Back::Refused},
        {"RangeArray", [](MemoryBlob* b) { return StrucArray<RangeType>(b, {Range(b, 1, 2)}); }, "84 61 01 61 02 F3 F9"},
        {"AlarmArrayEmpty", [](MemoryBlob* b) { return StrucArray<AlarmType>(b, {}); }, "81 F9"},
        {"ExtendedHandleArray", [](MemoryBlob* b) {
             return StrucArray<ExtendedHandleType>(b, {Handle(b, 1), Handle(b, 2, "a.b")});
         }, "83 61 01 F3 61 02 FA 33 61 2E 62 F3 F9"},
        {"StringArrayArray", [](MemoryBlob* b) {
             return StrucArray<StringArrayType>(b, {Strings(b, {Text(b, "A")})});
         }, "8F 05 FA 11 41 F3 F9"},
        {"Container", [](MemoryBlob* b) { return Items(b, {U(b, 5), S(b, -1)}); }, "61 05 41 FF"},
    };
}

inline std::vector<Case> StatementCases()
{
    return {
        {"StatementNoArgument", [](MemoryBlob* b) { return Invoke(b, 0x0123, 5, Void(b)); }, "01 23 05", Back::NotTried, Entry::Encode},
        {"StatementWithArgument", [](MemoryBlob* b) { return Invoke(b, 0x7B, 5, U(b, 7)); }, "00 7B 85 61 07", Back::NotTried, Entry::Encode},
        {"StatementHandleFFFE", [](MemoryBlob* b) { return Invoke(b, 0xFFFE, 0x7F, Void(b)); }, "FF FE FF 00 7F", Back::NotTried, Entry::Encode},
        {"StatementHandleFFFF", [](MemoryBlob* b) { return Invoke(b, 0xFFFF, 1, Void(b)); }, "FF FF 00 00 FF FF 01", Back::NotTried, Entry::Encode},
        {"StatementLongHandleAndMethod", [](MemoryBlob* b) { return Invoke(b, 0x12345, 300, U(b, 1)); },
         "FF FF 00 01 23 45 FF 81 2C 61 01", Back::NotTried, Entry::Encode},
        {"StatementUnsignedZeroArgument", [](MemoryBlob* b) { return Invoke(b, 1, 2, U(b, 0)); }, "00 01 82 60", Back::NotTried, Entry::Encode},
        // A container writes no framing of its own: one without values leaves the method
        // without value.
        {"StatementEmptyContainerArgument", [](MemoryBlob* b) { return Invoke(b, 9, 5, Items(b, {})); }, "00 09 05", Back::NotTried, Entry::Encode},
        {"StatementContainerOfEmptyContainerArgument", [](MemoryBlob* b) {
             return Invoke(b, 9, 5, Items(b, {Items(b, {})}));
         }, "00 09 05", Back::NotTried, Entry::Encode},
    };
}

inline NUVType* MakeProgram(MemoryBlob* b, std::initializer_list<NUVType*> statements)
{
    auto* program = new (b) Program(b);
    for (NUVType* s : statements) program->Append(s);
    return program;
}

inline std::vector<Case> ProgramCases()
{
    return {
        {"ProgramOneStatement", [](MemoryBlob* b) { return MakeProgram(b, {Invoke(b, 0x0123, 5, Void(b))}); },
         "F6 01 23 05", Back::Same, Entry::Encode},
        {"ProgramTwoStatements", [](MemoryBlob* b) {
             return MakeProgram(b, {Invoke(b, 1, 2, Void(b)), Invoke(b, 3, 4, S(b, -2))});
         }, "F6 00 01 02 00 03 84 41 FE", Back::Same, Entry::Encode},
        {"ProgramEmpty", [](MemoryBlob* b) { return MakeProgram(b, {}); }, "F6", Back::Same, Entry::Encode},
        {"ProgramMethodMinusOneWithArgument", [](MemoryBlob* b) {
             return MakeProgram(b, {Invoke(b, 2, 0xFFFFFFFF, U(b, 1))});
         }, "F6 00 02 FF 7F FF 61 01", Back::Same, Entry::Encode},
        {"ProgramLargestFaithfulMethods", [](MemoryBlob* b) {
             return MakeProgram(b, {Invoke(b, 0xFFFFFFFE, 0x7FFE, Void(b)), Invoke(b, 0x10000, 0x7FFE, B(b, 0))});
         }, "F6 FF FF FF FF FF FE FF 7F FE FF FF 00 01 00 00 FF FF FE F1", Back::Same, Entry::Encode},
        {"ProgramWithStructureArgument", [](MemoryBlob* b) {
             return MakeProgram(b, {Invoke(b, 9, 200, Range(b, 1, 2))});
         }, "F6 00 09 FF 80 C8 74 61 01 61 02 F3", Back::Same, Entry::Encode},
        // Read back with a void argument, and the same bytes again; the second statement
        // keeps its place.
        {"ProgramEmptyContainerArgument", [](MemoryBlob* b) {
             return MakeProgram(b, {Invoke(b, 9, 5, Items(b, {})), Invoke(b, 3, 4, S(b, -2))});
         }, "F6 00 09 05 00 03 84 41 FE", Back::Other, Entry::Encode},
        // A container of one value reads back as that value.
        {"ProgramOneValueContainerArgument", [](MemoryBlob* b) {
             return MakeProgram(b, {Invoke(b, 9, 5, Items(b, {U(b, 7)}))});
         }, "F6 00 09 85 61 07", Back::Other, Entry::Encode},
    };
}

inline std::vector<Case> AllCases()
{
    std::vector<Case> all;
    for (auto* group : {&ScalarCases, &ArrayCases, &StructureCases, &StatementCases, &ProgramCases}) {
        std::vector<Case> cases = group();
        all.insert(all.end(), cases.begin(), cases.end());
    }
    return all;
}

} // namespace golden
