// The string-object scanner's rules and keywords.
#include "soscanrules.h"

#include "sotokens.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

using Form = SONumberForm;

// A number pattern's exponent and the characters of a dotted name, spelled once.
#define SO_EXP "[eE][+-]?[0-9]+"
#define SO_NAME "[A-Za-z0-9_]*\\.[A-Za-z0-9_]*"
// The node name after a handle's "@": letters, digits, underscores and dots, at least one dot
// or a letter or underscore first (so "0x1f@5" stays a number and a number).
#define SO_NODE "([A-Za-z0-9_]*\\.[A-Za-z0-9_.]*|[A-Za-z_][A-Za-z0-9_]*)"

const SOScanRule kRules[] = {
    {"0[xX][0-9a-fA-F]+([lL][uU]?|[uU][lL])", SOToken::HEX_LONG, Form::Integer},
    {"0[xX][0-9a-fA-F]+[uU]?", SOToken::HEX, Form::Integer},
    {"0[0-7]*[lL][uU]?", SOToken::OCT_LONG, Form::Integer},
    {"0[0-7]*[uU]?", SOToken::OCT, Form::Integer},
    {"[0-9]+([uU][lL]|[lL][uU])", SOToken::DEC_LONG, Form::Integer},
    {"[0-9]+[uU]", SOToken::DEC, Form::Integer},
    {"\\+?[0-9]+[lL]", SOToken::DEC_LONG, Form::Integer},
    {"-[0-9]+[lL]", SOToken::NEG_LONG, Form::Integer},
    {"\\+?[0-9]+", SOToken::DEC, Form::Integer},
    {"-[0-9]+", SOToken::NEG, Form::Integer},
    {"[+-]?[0-9]+" SO_EXP "[lL]", SOToken::REAL_LONG, Form::RealStream},
    {"[+-]?[0-9]*\\.[0-9]+(" SO_EXP ")?[lL]", SOToken::REAL_LONG, Form::RealStream},
    {"[+-]?[0-9]+" SO_EXP, SOToken::REAL, Form::RealStream},
    {"[+-]?[0-9]*\\.[0-9]+(" SO_EXP ")?", SOToken::REAL, Form::RealText},
    {"[+-]?[0-9]+" SO_EXP "[fF]", SOToken::REAL_FLOAT, Form::RealText},
    {"[+-]?[0-9]*\\.[0-9]+(" SO_EXP ")?[fF]", SOToken::REAL_FLOAT, Form::RealText},
    {SO_NAME, SOToken::DOTTED_NAME, Form::None},
    // A stream with showbase prints a zero handle without its "0x".
    {"(0[xX][0-9a-fA-F]+|0)@" SO_NODE, SOToken::HANDLE_AT_NODE, Form::Integer},
    // Keywords rank here.
    {"=", SOToken::EQUALS, Form::None},
    {"\\{", SOToken::LBRACE, Form::None},
    {"\\}", SOToken::RBRACE, Form::None},
    {"\\(", SOToken::LPAREN, Form::None},
    {"\\)", SOToken::RPAREN, Form::None},
    {"'([^'\\\\]|\\\\[^\\n])'", SOToken::CHAR_LITERAL, Form::None},
    {"L'([^'\\\\]|\\\\[^\\n])+'", SOToken::WIDE_CHAR_LITERAL, Form::None},
    {"\"([^\"\\\\]|\\\\[^\\n])*\"", SOToken::STRING_LITERAL, Form::None},
    // Before IDENTIFIER, which matches them as long.
    {"[+-]?(inf|nan)", SOToken::REAL, Form::NotFinite},
    {"[A-Za-z_]+", SOToken::IDENTIFIER, Form::None},
    {"[ \\t\\n]+", 0, Form::None},
    {"#[^\\n]*\\n", 0, Form::None},
    {".", 0, Form::None},
};

#undef SO_EXP
#undef SO_NAME
#undef SO_NODE

constexpr size_t kKeywordRank = 17; // the HANDLE_AT_NODE rule

constexpr SOKeyword kKeywords[] = {
    {"FixedPointType", SOToken::KwFixedPointType, 0},
    {"Char08Array", SOToken::KwChar08Array, 0},
    {"CharArrayType", SOToken::KwCharArrayType, 0},
    {"StringType", SOToken::KwStringType, 0},
    {"true", SOToken::BOOL_LITERAL, 1},
    {"false", SOToken::BOOL_LITERAL, 0},
    {"void", SOToken::KwVoid, 0},
    {"HandleType", SOToken::KwHandleType, 0},
    {"HandleArrayType", SOToken::KwHandleArrayType, 0},
    {"NODE", SOToken::KwNODE, 0},
    {"BooleanType", SOToken::KwBooleanType, 0},
    {"UnsignedArrayArrayType", SOToken::KwUnsignedArrayArrayType, 0},
    {"UnsignedType", SOToken::KwUnsignedType, 0},
    {"SignedType", SOToken::KwSignedType, 0},
    {"RangeType", SOToken::KwRangeType, 0},
    {"UnsignedArrayType", SOToken::KwUnsignedArrayType, 0},
    {"SignedArrayType", SOToken::KwSignedArrayType, 0},
    {"ExtendedHandleArrayType", SOToken::KwExtendedHandleArrayType, 0},
    {"ExtendedHandleType", SOToken::KwExtendedHandleType, 0},
    {"LogHeaderType", SOToken::KwLogHeaderType, 0},
    {"int8", SOToken::KwInt8, 0},
    {"int16", SOToken::KwInt16, 0},
    {"int32", SOToken::KwInt32, 0},
    {"uint8", SOToken::KwUint8, 0},
    {"uint16", SOToken::KwUint16, 0},
    {"uint32", SOToken::KwUint32, 0},
    {"char8", SOToken::KwChar8, 0},
    {"char16", SOToken::KwChar16, 0},
    {"char32", SOToken::KwChar32, 0},
    {"float32", SOToken::KwFloat32, 0},
    {"float64", SOToken::KwFloat64, 0},
    {"float80", SOToken::KwFloat80, 0},
    {"SizeType", SOToken::KwSizeType, 0},
    {"IndexType", SOToken::KwIndexType, 0},
    {"TimeType", SOToken::KwTimeType, 0},
    {"MethodType", SOToken::KwMethodType, 0},
    {"ClassType", SOToken::KwClassType, 0},
    {"PriorityType", SOToken::KwPriorityType, 0},
    {"SecurityType", SOToken::KwSecurityType, 0},
    {"CounterType", SOToken::KwCounterType, 0},
    {"RealType", SOToken::KwRealType, 0},
    {"WaveformType", SOToken::KwWaveformType, 0},
    {"AlarmType", SOToken::KwAlarmType, 0},
    {"AlarmArray", SOToken::KwAlarmArray, 0},
    {"LogRecordType", SOToken::KwLogRecordType, 0},
    {"LogArrayType", SOToken::KwLogArrayType, 0},
    {"EventType", SOToken::KwEventType, 0},
    {"MethodSecurityType", SOToken::KwMethodSecurityType, 0},
    {"StringArrayType", SOToken::KwStringArrayType, 0},
    {"NodeHandleType", SOToken::KwNodeHandleType, 0},
    {"ExceptionType", SOToken::KwExceptionType, 0},
    {"DateType", SOToken::KwDateType, 0},
    {"CalendarDaysType", SOToken::KwCalendarDaysType, 0},
    {"CalendarType", SOToken::KwCalendarType, 0},
    {"ProfileTableType", SOToken::KwProfileTableType, 0},
    {"ActivityListType", SOToken::KwActivityListType, 0},
    {"ProfileType", SOToken::KwProfileType, 0},
    {"ProfileNamesType", SOToken::KwProfileNamesType, 0},
    {"Float32Array", SOToken::KwFloat32Array, 0},
    {"NUVTypeContainer", SOToken::KwNUVTypeContainer, 0},
    {"EscapedChar08Array", SOToken::KwEscapedChar08Array, 0},
};

// The keywords by their first letter (A-Z, then a-z), each letter's longest first, built at
// compile time.
constexpr int LetterSlot(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    return -1;
}

constexpr bool IsLetterOrDigit(char c)
{
    return LetterSlot(c) >= 0 || (c >= '0' && c <= '9');
}

constexpr size_t kKeywordCount = std::size(kKeywords);

struct KeywordIndex {
    std::array<uint8_t, kKeywordCount> order{};
    // The keywords of letter slot s are those from order[first[s]] up to order[first[s + 1]].
    std::array<uint8_t, 53> first{};
};

constexpr KeywordIndex IndexKeywords()
{
    KeywordIndex index;
    for (size_t i = 0; i < kKeywordCount; ++i)
        index.order[i] = static_cast<uint8_t>(i);
    std::sort(index.order.begin(), index.order.end(), [](uint8_t a, uint8_t b) {
        const SOKeyword& x = kKeywords[a];
        const SOKeyword& y = kKeywords[b];
        if (LetterSlot(x.text[0]) != LetterSlot(y.text[0]))
            return LetterSlot(x.text[0]) < LetterSlot(y.text[0]);
        return x.text.size() > y.text.size();
    });
    size_t at = 0;
    for (int slot = 0; slot <= 52; ++slot) {
        while (at < kKeywordCount && LetterSlot(kKeywords[index.order[at]].text[0]) < slot)
            ++at;
        index.first[static_cast<size_t>(slot)] = static_cast<uint8_t>(at);
    }
    return index;
}

constexpr KeywordIndex kByLetter = IndexKeywords();

constexpr size_t kLongestKeyword = [] {
    size_t length = 0;
    for (const SOKeyword& keyword : kKeywords)
        length = std::max(length, keyword.text.size());
    return length;
}();

constexpr size_t kShortestKeyword = [] {
    size_t length = kLongestKeyword;
    for (const SOKeyword& keyword : kKeywords)
        length = std::min(length, keyword.text.size());
    return length;
}();

// The scanner looks keywords up in the run of letters and digits at a token that starts with a
// letter, so every keyword must be such a run; the lookup compares a second character first.
static_assert(kShortestKeyword >= 2);
static_assert(kKeywordCount < 256);
static_assert([] {
    for (const SOKeyword& keyword : kKeywords) {
        if (LetterSlot(keyword.text[0]) < 0) return false;
        for (const char c : keyword.text)
            if (!IsLetterOrDigit(c)) return false;
    }
    return true;
}());

} // namespace

size_t SOScanRuleCount()
{
    return std::size(kRules);
}
const SOScanRule& SOScanRuleAt(size_t index)
{
    return kRules[index];
}
size_t SOKeywordRank()
{
    return kKeywordRank;
}

const PatternDfa& SOScanAutomaton()
{
    static const PatternDfa automaton = [] {
        std::vector<const char*> patterns;
        for (const SOScanRule& rule : kRules)
            patterns.push_back(rule.pattern);
        return PatternDfa(patterns);
    }();
    return automaton;
}

size_t SOLongestKeyword()
{
    return kLongestKeyword;
}

const SOKeyword* SOFindKeyword(std::string_view text)
{
    if (text.size() < kShortestKeyword) return nullptr;
    const int slot = LetterSlot(text[0]);
    if (slot < 0) return nullptr;
    // Longest first, so the first keyword that text starts with is the longest one.
    for (size_t i = kByLetter.first[static_cast<size_t>(slot)];
         i < kByLetter.first[static_cast<size_t>(slot) + 1]; ++i) {
        const SOKeyword& keyword = kKeywords[kByLetter.order[i]];
        if (keyword.text.size() <= text.size() && keyword.text[1] == text[1] &&
            text.compare(0, keyword.text.size(), keyword.text) == 0)
            return &keyword;
    }
    return nullptr;
}
