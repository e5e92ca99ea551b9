// The string-object scanner's keywords: each keyword gives its own token, and the texts one
// step from a keyword (a character more, one less, the first letter in the other case) scan
// as the identifiers, numbers and keywords that the longest-match rule makes of them.
#include "soscanner.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

struct Keyword {
    const char* text;
    int token;
};

const Keyword kKeywords[] = {
    {"FixedPointType", SOToken::KwFixedPointType},
    {"Char08Array", SOToken::KwChar08Array},
    {"CharArrayType", SOToken::KwCharArrayType},
    {"StringType", SOToken::KwStringType},
    {"true", SOToken::BOOL_LITERAL},
    {"false", SOToken::BOOL_LITERAL},
    {"void", SOToken::KwVoid},
    {"HandleType", SOToken::KwHandleType},
    {"HandleArrayType", SOToken::KwHandleArrayType},
    {"NODE", SOToken::KwNODE},
    {"BooleanType", SOToken::KwBooleanType},
    {"UnsignedArrayArrayType", SOToken::KwUnsignedArrayArrayType},
    {"UnsignedType", SOToken::KwUnsignedType},
    {"SignedType", SOToken::KwSignedType},
    {"RangeType", SOToken::KwRangeType},
    {"UnsignedArrayType", SOToken::KwUnsignedArrayType},
    {"SignedArrayType", SOToken::KwSignedArrayType},
    {"ExtendedHandleArrayType", SOToken::KwExtendedHandleArrayType},
    {"ExtendedHandleType", SOToken::KwExtendedHandleType},
    {"LogHeaderType", SOToken::KwLogHeaderType},
    {"int8", SOToken::KwInt8},
    {"int16", SOToken::KwInt16},
    {"int32", SOToken::KwInt32},
    {"uint8", SOToken::KwUint8},
    {"uint16", SOToken::KwUint16},
    {"uint32", SOToken::KwUint32},
    {"char8", SOToken::KwChar8},
    {"char16", SOToken::KwChar16},
    {"char32", SOToken::KwChar32},
    {"float32", SOToken::KwFloat32},
    {"float64", SOToken::KwFloat64},
    {"float80", SOToken::KwFloat80},
    {"SizeType", SOToken::KwSizeType},
    {"IndexType", SOToken::KwIndexType},
    {"TimeType", SOToken::KwTimeType},
    {"MethodType", SOToken::KwMethodType},
    {"ClassType", SOToken::KwClassType},
    {"PriorityType", SOToken::KwPriorityType},
    {"SecurityType", SOToken::KwSecurityType},
    {"CounterType", SOToken::KwCounterType},
    {"RealType", SOToken::KwRealType},
    {"WaveformType", SOToken::KwWaveformType},
    {"AlarmType", SOToken::KwAlarmType},
    {"AlarmArray", SOToken::KwAlarmArray},
    {"LogRecordType", SOToken::KwLogRecordType},
    {"LogArrayType", SOToken::KwLogArrayType},
    {"EventType", SOToken::KwEventType},
    {"MethodSecurityType", SOToken::KwMethodSecurityType},
    {"StringArrayType", SOToken::KwStringArrayType},
    {"NodeHandleType", SOToken::KwNodeHandleType},
    {"ExceptionType", SOToken::KwExceptionType},
    {"DateType", SOToken::KwDateType},
    {"CalendarDaysType", SOToken::KwCalendarDaysType},
    {"CalendarType", SOToken::KwCalendarType},
    {"ProfileTableType", SOToken::KwProfileTableType},
    {"ActivityListType", SOToken::KwActivityListType},
    {"ProfileType", SOToken::KwProfileType},
    {"ProfileNamesType", SOToken::KwProfileNamesType},
    {"Float32Array", SOToken::KwFloat32Array},
    {"NUVTypeContainer", SOToken::KwNUVTypeContainer},
    {"EscapedChar08Array", SOToken::KwEscapedChar08Array},
};

// The tokens of text: a keyword by its text ("true" and "false" give one token, told apart by
// its number), an identifier or dotted name with its text, anything else by its code.
std::string Tokens(const char* text)
{
    stringobj_scanner scanner(text);
    std::string out;
    for (int code = scanner.scan(); code > 0; code = scanner.scan()) {
        const SOTokenValue& value = scanner.Value();
        std::string name = "#" + std::to_string(code);
        for (const Keyword& keyword : kKeywords)
            if (keyword.token == code) name = keyword.text;
        if (code == SOToken::BOOL_LITERAL) name = value.number ? "true" : "false";
        if (code == SOToken::IDENTIFIER) name = "ID";
        if (code == SOToken::DOTTED_NAME) name = "DOTTED";
        if (code == SOToken::DEC || code == SOToken::OCT) name = "N" + std::to_string(value.number);
        if (value.hasText) name += "'" + value.text + "'";
        out += out.empty() ? name : " " + name;
    }
    return scanner.Failed() ? out + " <failed>" : out;
}

std::string FirstLetterFlipped(std::string text)
{
    const char c = text[0];
    text[0] = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c - 'A' + 'a');
    return text;
}

TEST(ScannerKeywords, EachKeywordGivesItsTokenAlsoBeforeADigit)
{
    for (const Keyword& keyword : kKeywords) {
        const std::string text = keyword.text;
        const std::string name = keyword.token == SOToken::BOOL_LITERAL ? text : Tokens(text.c_str());
        EXPECT_EQ(name, text);
        EXPECT_EQ(Tokens((text + "5").c_str()), name + " N5") << text;
        EXPECT_EQ(Tokens(("{" + text + "}").c_str()), "#257 " + name + " #258") << text;
    }
}

// Each keyword with what its text scans as when a letter is added, its last character is
// dropped, and its first letter changes case.
struct NearMiss {
    const char* keyword;
    const char* letterAdded;
    const char* lastDropped;
    const char* caseFlipped;
};

const NearMiss kNearMisses[] = {
    {"FixedPointType", "ID'FixedPointTypex'", "ID'FixedPointTyp'", "ID'fixedPointType'"},
    {"Char08Array", "Char08Array ID'x'", "ID'Char' N0 ID'Arra'", "ID'char' N0 ID'Array'"},
    {"CharArrayType", "ID'CharArrayTypex'", "ID'CharArrayTyp'", "ID'charArrayType'"},
    {"StringType", "ID'StringTypex'", "ID'StringTyp'", "ID'stringType'"},
    {"true", "ID'truex'", "ID'tru'", "ID'True'"},
    {"false", "ID'falsex'", "ID'fals'", "ID'False'"},
    {"void", "ID'voidx'", "ID'voi'", "ID'Void'"},
    {"HandleType", "ID'HandleTypex'", "ID'HandleTyp'", "ID'handleType'"},
    {"HandleArrayType", "ID'HandleArrayTypex'", "ID'HandleArrayTyp'", "ID'handleArrayType'"},
    {"NODE", "ID'NODEx'", "ID'NOD'", "ID'nODE'"},
    {"BooleanType", "ID'BooleanTypex'", "ID'BooleanTyp'", "ID'booleanType'"},
    {"UnsignedArrayArrayType", "ID'UnsignedArrayArrayTypex'", "ID'UnsignedArrayArrayTyp'",
     "ID'unsignedArrayArrayType'"},
    {"UnsignedType", "ID'UnsignedTypex'", "ID'UnsignedTyp'", "ID'unsignedType'"},
    {"SignedType", "ID'SignedTypex'", "ID'SignedTyp'", "ID'signedType'"},
    {"RangeType", "ID'RangeTypex'", "ID'RangeTyp'", "ID'rangeType'"},
    {"UnsignedArrayType", "ID'UnsignedArrayTypex'", "ID'UnsignedArrayTyp'", "ID'unsignedArrayType'"},
    {"SignedArrayType", "ID'SignedArrayTypex'", "ID'SignedArrayTyp'", "ID'signedArrayType'"},
    {"ExtendedHandleArrayType", "ID'ExtendedHandleArrayTypex'", "ID'ExtendedHandleArrayTyp'",
     "ID'extendedHandleArrayType'"},
    {"ExtendedHandleType", "ID'ExtendedHandleTypex'", "ID'ExtendedHandleTyp'", "ID'extendedHandleType'"},
    {"LogHeaderType", "ID'LogHeaderTypex'", "ID'LogHeaderTyp'", "ID'logHeaderType'"},
    {"int8", "int8 ID'x'", "ID'int'", "ID'Int' N8"},
    {"int16", "int16 ID'x'", "ID'int' N1", "ID'Int' N16"},
    {"int32", "int32 ID'x'", "ID'int' N3", "ID'Int' N32"},
    {"uint8", "uint8 ID'x'", "ID'uint'", "ID'Uint' N8"},
    {"uint16", "uint16 ID'x'", "ID'uint' N1", "ID'Uint' N16"},
    {"uint32", "uint32 ID'x'", "ID'uint' N3", "ID'Uint' N32"},
    {"char8", "char8 ID'x'", "ID'char'", "ID'Char' N8"},
    {"char16", "char16 ID'x'", "ID'char' N1", "ID'Char' N16"},
    {"char32", "char32 ID'x'", "ID'char' N3", "ID'Char' N32"},
    {"float32", "float32 ID'x'", "ID'float' N3", "ID'Float' N32"},
    {"float64", "float64 ID'x'", "ID'float' N6", "ID'Float' N64"},
    {"float80", "float80 ID'x'", "ID'float' N8", "ID'Float' N80"},
    {"SizeType", "ID'SizeTypex'", "ID'SizeTyp'", "ID'sizeType'"},
    {"IndexType", "ID'IndexTypex'", "ID'IndexTyp'", "ID'indexType'"},
    {"TimeType", "ID'TimeTypex'", "ID'TimeTyp'", "ID'timeType'"},
    {"MethodType", "ID'MethodTypex'", "ID'MethodTyp'", "ID'methodType'"},
    {"ClassType", "ID'ClassTypex'", "ID'ClassTyp'", "ID'classType'"},
    {"PriorityType", "ID'PriorityTypex'", "ID'PriorityTyp'", "ID'priorityType'"},
    {"SecurityType", "ID'SecurityTypex'", "ID'SecurityTyp'", "ID'securityType'"},
    {"CounterType", "ID'CounterTypex'", "ID'CounterTyp'", "ID'counterType'"},
    {"RealType", "ID'RealTypex'", "ID'RealTyp'", "ID'realType'"},
    {"WaveformType", "ID'WaveformTypex'", "ID'WaveformTyp'", "ID'waveformType'"},
    {"AlarmType", "ID'AlarmTypex'", "ID'AlarmTyp'", "ID'alarmType'"},
    {"AlarmArray", "ID'AlarmArrayx'", "ID'AlarmArra'", "ID'alarmArray'"},
    {"LogRecordType", "ID'LogRecordTypex'", "ID'LogRecordTyp'", "ID'logRecordType'"},
    {"LogArrayType", "ID'LogArrayTypex'", "ID'LogArrayTyp'", "ID'logArrayType'"},
    {"EventType", "ID'EventTypex'", "ID'EventTyp'", "ID'eventType'"},
    {"MethodSecurityType", "ID'MethodSecurityTypex'", "ID'MethodSecurityTyp'", "ID'methodSecurityType'"},
    {"StringArrayType", "ID'StringArrayTypex'", "ID'StringArrayTyp'", "ID'stringArrayType'"},
    {"NodeHandleType", "ID'NodeHandleTypex'", "ID'NodeHandleTyp'", "ID'nodeHandleType'"},
    {"ExceptionType", "ID'ExceptionTypex'", "ID'ExceptionTyp'", "ID'exceptionType'"},
    {"DateType", "ID'DateTypex'", "ID'DateTyp'", "ID'dateType'"},
    {"CalendarDaysType", "ID'CalendarDaysTypex'", "ID'CalendarDaysTyp'", "ID'calendarDaysType'"},
    {"CalendarType", "ID'CalendarTypex'", "ID'CalendarTyp'", "ID'calendarType'"},
    {"ProfileTableType", "ID'ProfileTableTypex'", "ID'ProfileTableTyp'", "ID'profileTableType'"},
    {"ActivityListType", "ID'ActivityListTypex'", "ID'ActivityListTyp'", "ID'activityListType'"},
    {"ProfileType", "ID'ProfileTypex'", "ID'ProfileTyp'", "ID'profileType'"},
    {"ProfileNamesType", "ID'ProfileNamesTypex'", "ID'ProfileNamesTyp'", "ID'profileNamesType'"},
    {"Float32Array", "Float32Array ID'x'", "ID'Float' N32 ID'Arra'", "float32 ID'Array'"},
    {"NUVTypeContainer", "ID'NUVTypeContainerx'", "ID'NUVTypeContaine'", "ID'nUVTypeContainer'"},
    {"EscapedChar08Array", "EscapedChar08Array ID'x'", "ID'EscapedChar' N0 ID'Arra'",
     "ID'escapedChar' N0 ID'Array'"},
};

TEST(ScannerKeywords, TextsOneStepFromAKeywordScanByTheLongestMatch)
{
    ASSERT_EQ(std::size(kNearMisses), std::size(kKeywords));
    for (const NearMiss& miss : kNearMisses) {
        const std::string text = miss.keyword;
        EXPECT_EQ(Tokens((text + "x").c_str()), miss.letterAdded) << text;
        EXPECT_EQ(Tokens(text.substr(0, text.size() - 1).c_str()), miss.lastDropped) << text;
        EXPECT_EQ(Tokens(FirstLetterFlipped(text).c_str()), miss.caseFlipped) << text;
    }
}

} // namespace
