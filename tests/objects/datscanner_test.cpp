// The tree text scanner: token forms and values, the token limit, strings, comments and lines.
#include "datscanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Scanned {
    int32_t token;
    DatValue value;
};

// Every token up to and including the end (0), end marker (-1) or abort (-2).
std::vector<Scanned> ScanAll(std::string_view text, std::string* errors = nullptr, uint32_t* line = nullptr)
{
    std::ostringstream err;
    LexConfigFile scanner(text, err);
    std::vector<Scanned> tokens;
    for (;;) {
        DatValue value;
        const int32_t token = scanner.Lex(value);
        tokens.push_back({token, value});
        if (token <= 0) break;
    }
    if (errors) *errors = err.str();
    if (line) *line = scanner.Line();
    return tokens;
}

std::vector<int32_t> Tokens(std::string_view text)
{
    std::vector<int32_t> numbers;
    for (const Scanned& s : ScanAll(text)) numbers.push_back(s.token);
    return numbers;
}

} // namespace

TEST(DatScannerTokens, FormsGiveTheirTokenNumbers)
{
    struct Case {
        const char* text;
        std::vector<int32_t> tokens;
    };
    const Case cases[] = {
        {"0X1F", {kTokInteger, kTokOther, kTokInteger, kTokOther, kTokEnd}},
        {"0x1F", {kTokInteger, kTokEnd}},
        {"1. .5 1e3 1.5E-2 -.5 +2.e1", {kTokReal, kTokReal, kTokReal, kTokReal, kTokReal, kTokReal, kTokEnd}},
        {". + - 1e", {kTokOther, kTokOther, kTokOther, kTokInteger, kTokOther, kTokEnd}},
        {"-INF +NAN INF", {kTokReal, kTokReal, kTokOther, kTokEnd}},
        {"(p)12", {kTokP, kTokInteger, kTokEnd}},
        {"not available", {kTokNotAvailable, kTokEnd}},
        {"not  available", {kTokOther, kTokOther, kTokEnd}},
        {"not avail", {kTokOther, kTokOther, kTokEnd}},
        {"abc12", {kTokOther, kTokInteger, kTokEnd}},
        {"EN50160_Module", {kTokOther, kTokInteger, kTokOther, kTokEnd}},
        {"Numeric_Register TEQ_read_name value ProfileLabels", {kTokClass, kTokMethod, kTokValue, kTokProfileLabels, kTokEnd}},
        {"{}=,", {kTokLBrace, kTokRBrace, kTokEquals, kTokComma, kTokEnd}},
        {"0x1a@NODE_1.a-b @ <3", {kTokInteger, kTokNode, kTokOther, kTokOther, kTokInteger, kTokEnd}},
        {"saved_as_TEQ $ saved_as_TEQ", {kTokSavedAsTEQ, kTokEndMarker}},
        {"\xc3\xa9", {kTokOther, kTokOther, kTokEnd}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(DatScannerTokens, NumbersCarryTheirValues)
{
    const auto tokens = ScanAll("0x1F +7 -7 4294967295 -2147483648 0x123456789 99999999999 2e3 -1.5E-2 +INF -NAN");
    EXPECT_EQ(tokens[0].value.integer, 31u);
    EXPECT_EQ(tokens[1].value.integer, 7u);
    EXPECT_EQ(static_cast<int32_t>(tokens[2].value.integer), -7);
    EXPECT_TRUE(tokens[2].value.negative);
    EXPECT_FALSE(tokens[1].value.negative);
    EXPECT_EQ(tokens[3].value.integer, 4294967295u);
    EXPECT_EQ(static_cast<int32_t>(tokens[4].value.integer), INT32_MIN);
    // Beyond 32 bits a number saturates.
    EXPECT_EQ(tokens[5].value.integer, 0xFFFFFFFFu);
    EXPECT_EQ(tokens[6].value.integer, 0xFFFFFFFFu);
    EXPECT_EQ(tokens[7].value.real, 2000.0);
    EXPECT_EQ(tokens[8].value.real, -0.015);
    EXPECT_TRUE(std::isinf(tokens[9].value.real) && tokens[9].value.real > 0);
    EXPECT_TRUE(std::isnan(tokens[10].value.real) && std::signbit(tokens[10].value.real));
}

TEST(DatScannerTokens, WordsCarryKeywordNumbersAndIds)
{
    const auto tokens = ScanAll("capacity Manager_Module Module_read_state");
    EXPECT_EQ(tokens[0].value.integer, static_cast<uint32_t>(kTokCapacity));
    EXPECT_EQ(tokens[1].value.integer, 2000u);
    EXPECT_EQ(tokens[2].value.integer, 1030u);
}

TEST(DatScannerStrings, QuotedStringKeepsEscapesAndEndsAtUnescapedQuote)
{
    const auto tokens = ScanAll("\"a\\\\\" \"b\\\"c\nd\xff\" \"open");
    ASSERT_EQ(tokens[0].token, kTokString);
    EXPECT_EQ(tokens[0].value.text, "a\\\\");
    EXPECT_EQ(tokens[1].value.text, "b\\\"c\nd\xff");
    // An unterminated string runs to the end of the text.
    EXPECT_EQ(tokens[2].value.text, "open");
    EXPECT_EQ(tokens[3].token, kTokEnd);
}

TEST(DatScannerStrings, LongStringsHaveNoLimit)
{
    const std::string body(5000, 'x');
    // Token texts are views into the scanned text, which must outlive them.
    const std::string quotedText = "\"" + body + "\"";
    const auto quoted = ScanAll(quotedText);
    EXPECT_EQ(quoted[0].value.text, body);
    const std::string countedText = "<5000>" + body + "}";
    const auto counted = ScanAll(countedText);
    EXPECT_EQ(counted[0].value.text, body);
    EXPECT_EQ(counted[1].token, kTokRBrace);
}

TEST(DatScannerStrings, CountedStringTakesRawBytes)
{
    const auto tokens = ScanAll("<3>a\\\"b <0>} <010>12345678");
    EXPECT_EQ(tokens[0].value.text, "a\\\"");
    EXPECT_EQ(tokens[1].token, kTokOther);  // the b
    EXPECT_EQ(tokens[2].value.text, "");
    EXPECT_EQ(tokens[3].token, kTokRBrace);
    // A leading 0 reads the count in octal.
    EXPECT_EQ(tokens[4].value.text, "12345678");
}

TEST(DatScannerStrings, CountedStringPastTheEndFailsTheScan)
{
    std::string errors;
    const auto tokens = ScanAll("\n<10>abc", &errors);
    EXPECT_EQ(tokens.back().token, kTokAbort);
    EXPECT_EQ(errors, "Syntax error on line 2\n");
}

TEST(DatScannerLimit, TokenReachingTheLimitFailsWithLine)
{
    struct Case {
        std::string text;
        bool overflow;
    };
    const Case cases[] = {
        {std::string(999, 'a') + " x", false},
        {std::string(1000, 'a') + " x", true},
        {std::string(999, '7'), false},
        {std::string(1000, '7'), true},
        {"x" + std::string(998, ' ') + "x", false},
        {"x" + std::string(1000, '\n') + "x", true},
        {"#" + std::string(998, 'c') + "\nx", false},
        {"#" + std::string(999, 'c') + "\nx", true},
        {"@" + std::string(1000, 'n'), true},
        // Digits read ahead for an exponent that never comes count as well.
        {std::string(999, '7') + "e", true},
    };
    for (const Case& c : cases) {
        std::string errors;
        const auto tokens = ScanAll(c.text, &errors);
        EXPECT_EQ(tokens.back().token == kTokAbort, c.overflow) << c.text.size();
        if (c.overflow) {
            EXPECT_EQ(errors.rfind("Token buffer overflow on line ", 0), 0u) << errors;
        }
    }
}

TEST(DatScannerLimit, OverflowReportsTheLineOfTheToken)
{
    std::string errors;
    ScanAll("a\nb\n" + std::string(1200, 'w'), &errors);
    EXPECT_EQ(errors, "Token buffer overflow on line 3\n");
}

TEST(DatScannerComments, HashIsACommentOnlyAtLineStart)
{
    EXPECT_EQ(Tokens("# comment\n{"), (std::vector<int32_t>{kTokLBrace, kTokEnd}));
    EXPECT_EQ(Tokens("{\n# comment\n}"), (std::vector<int32_t>{kTokLBrace, kTokRBrace, kTokEnd}));
    EXPECT_EQ(Tokens("{ # x\n"), (std::vector<int32_t>{kTokLBrace, kTokOther, kTokOther, kTokEnd}));
    EXPECT_EQ(Tokens("\n  # x\n"), (std::vector<int32_t>{kTokOther, kTokOther, kTokEnd}));
    // Without its line feed the last line is no comment.
    EXPECT_EQ(Tokens("{\n#x"), (std::vector<int32_t>{kTokLBrace, kTokOther, kTokOther, kTokEnd}));
    // A counted string whose body ends in a line feed leaves the next line's start.
    EXPECT_EQ(Tokens("<2>a\n# x\n}"), (std::vector<int32_t>{kTokString, kTokRBrace, kTokEnd}));
}

TEST(DatScannerLines, LineCounterCountsEveryLineFeed)
{
    std::string errors;
    uint32_t line = 0;
    ScanAll("a\n\"x\ny\"\n<3>\n\n\n# c\nb\n", &errors, &line);
    // Eight line feeds after line 1.
    EXPECT_EQ(line, 9u);
}
