// The string-object scanner: tokens and their values by the longest-match rule, skipped input,
// number ranges, the token buffer limit and line counting.
#include "soscanner.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace {

// Turns a token code into the name used in the expected strings. A code outside the table comes
// back as "#" and its number, so an unexpected token shows up in the comparison instead of
// stopping the test.
std::string TokenName(int code)
{
    static const std::map<int, std::string> names = {
        {SOToken::LBRACE, "{"},
        {SOToken::RBRACE, "}"},
        {SOToken::LPAREN, "("},
        {SOToken::RPAREN, ")"},
        {SOToken::EQUALS, "="},
        {SOToken::DEC_LONG, "DEC_LONG"},
        {SOToken::DEC, "DEC"},
        {SOToken::NEG_LONG, "NEG_LONG"},
        {SOToken::NEG, "NEG"},
        {SOToken::HEX_LONG, "HEX_LONG"},
        {SOToken::HEX, "HEX"},
        {SOToken::OCT_LONG, "OCT_LONG"},
        {SOToken::OCT, "OCT"},
        {SOToken::REAL_LONG, "REAL_LONG"},
        {SOToken::REAL_FLOAT, "REAL_FLOAT"},
        {SOToken::REAL, "REAL"},
        {SOToken::CHAR_LITERAL, "CHAR"},
        {SOToken::WIDE_CHAR_LITERAL, "WIDE"},
        {SOToken::STRING_LITERAL, "STRING"},
        {SOToken::BOOL_LITERAL, "BOOL"},
        {SOToken::IDENTIFIER, "ID"},
        {SOToken::DOTTED_NAME, "DOTTED"},
        {SOToken::HANDLE_AT_NODE, "HANDLE"},
        {SOToken::KwUint8, "uint8"},
        {SOToken::KwVoid, "void"},
        {SOToken::KwChar08Array, "Char08Array"},
        {SOToken::KwAlarmType, "AlarmType"},
        {SOToken::KwEscapedChar08Array, "EscapedChar08Array"},
    };
    // The map is const, so operator[] is not available; find also leaves room for the fallback
    // name.
    const auto found = names.find(code);
    return found != names.end() ? found->second : "#" + std::to_string(code);
}

// Every token the scanner gives with the value its kind carries and, with lines, the line it
// is on; then the final code (0 or -2).
std::string Tokens(SO_scan& scanner, std::ostream& diagnostics, bool lines = false)
{
    // Set before the first scan, so that a message from the very first token also reaches the
    // caller's stream.
    scanner.SetDiagnostics(diagnostics);
    std::string out;
    for (;;) {
        const int code = scanner.scan();
        // Read after scan() and before the end test, so the final code gets a line number as well:
        // with lines, the text "a" gives "1:ID'a' 1:<0>".
        if (lines) out += std::to_string(scanner.LineNumber()) + ":";
        // Both end and failure leave the loop here, so a result closes with its code in angle
        // brackets and a comparison with the whole string also checks how the scan ended.
        if (code <= 0) return out + "<" + std::to_string(code) + ">";
        const SOTokenValue& value = scanner.Value();
        out += TokenName(code);
        switch (code) {
        // Negative integers are read from the signed member of the value; the other integer kinds
        // use number, below.
        case SOToken::NEG:
        case SOToken::NEG_LONG:
            out += "(" + std::to_string(value.negative) + ")";
            break;
        case SOToken::REAL:
        case SOToken::REAL_LONG:
        case SOToken::REAL_FLOAT: {
            // A stream prints the shortest form at six significant digits (1.5, 100000, inf),
            // where std::to_string would give 1.500000.
            std::ostringstream real;
            real << value.real;
            out += "(" + real.str() + ")";
            break;
        }
        default:
            // Relies on the integer kinds lying between DEC_LONG and OCT in the numbering of the
            // codes. The cases above have already taken the negative kinds, wherever they lie. A
            // new integer kind numbered outside this range would be printed without its value.
            if (code >= SOToken::DEC_LONG && code <= SOToken::OCT)
                out += "(" + std::to_string(value.number) + ")";
            // These two kinds also carry a number: 1 or 0 for a truth value, the handle number for
            // a handle. A handle has text too, so it prints both, as in HANDLE(31)'a.b'.
            if (code == SOToken::BOOL_LITERAL || code == SOToken::HANDLE_AT_NODE)
                out += "(" + std::to_string(value.number) + ")";
        }
        // Tests the flag and not the length of the text. The empty literal "" is expected as plain
        // STRING, without quotes after it, so it must arrive with the flag unset.
        if (value.hasText) out += "'" + value.text + "'";
        out += " ";
    }
}

std::string Tokens(const std::string& text, std::ostream& diagnostics)
{
    // The scanner gets a pointer without a length, so a text with a NUL inside would end there.
    // The string outlives the scanner, which is gone when this call returns.
    stringobj_scanner scanner(text.c_str());
    return Tokens(scanner, diagnostics);
}

// For cases where just the tokens matter: the messages go to a stream that nobody reads.
std::string Tokens(const std::string& text)
{
    std::ostringstream ignored;
    return Tokens(text, ignored);
}

// A text and the complete result of Tokens for it, closing code included.
struct TokenCase {
    const char* text;
    const char* tokens;
};

class ScannerTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ScannerTokens, GivesLongestMatchWithEarlierRuleWinningTies)
{
    // The text is added to the failure message because the result alone does not always show what
    // was scanned, for instance where characters were skipped.
    EXPECT_EQ(Tokens(GetParam().text), GetParam().tokens) << "text: " << GetParam().text;
}

// Kind and value are settled separately. "08" is DEC because the octal rule stops before the 8,
// yet its value is read in base 8 up to that digit, giving 0; "019" gives 1 in the same way.
// "017ul" is DEC_LONG with the octal value 1*8 + 7 = 15. A sign belongs to a number just when it
// touches it: in "- 5" the minus is skipped. Hexadecimal takes no sign, so "-0x5" falls apart into
// -0, x and 5.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ScannerTokens,
    ::testing::Values(
        TokenCase{"0", "OCT(0) <0>"}, TokenCase{"08", "DEC(0) <0>"}, TokenCase{"019", "DEC(1) <0>"},
        TokenCase{"0777", "OCT(511) <0>"}, TokenCase{"0x1F", "HEX(31) <0>"},
        TokenCase{"0x1fUL", "HEX_LONG(31) <0>"}, TokenCase{"0x1fL", "HEX_LONG(31) <0>"},
        TokenCase{"0x1fLu", "HEX_LONG(31) <0>"}, TokenCase{"0x1fu", "HEX(31) <0>"},
        TokenCase{"0UL", "DEC_LONG(0) <0>"}, TokenCase{"0LU", "OCT_LONG(0) <0>"},
        TokenCase{"017ul", "DEC_LONG(15) <0>"}, TokenCase{"42u", "DEC(42) <0>"},
        TokenCase{"7L", "DEC_LONG(7) <0>"}, TokenCase{"+5", "DEC(5) <0>"}, TokenCase{"-5", "NEG(-5) <0>"},
        TokenCase{"-7l", "NEG_LONG(-7) <0>"}, TokenCase{"- 5", "DEC(5) <0>"},
        TokenCase{"-0x5", "NEG(0) ID'x' DEC(5) <0>"}, TokenCase{"-012", "NEG(-10) <0>"},
        TokenCase{"4294967295", "DEC(4294967295) <0>"}, TokenCase{"0xFFFFFFFF", "HEX(4294967295) <0>"},
        TokenCase{"037777777777", "OCT(4294967295) <0>"}, TokenCase{"-2147483648", "NEG(-2147483648) <0>"},
        TokenCase{"0x", "OCT(0) ID'x' <0>"}, TokenCase{"1.5", "REAL(1.5) <0>"},
        TokenCase{".5", "REAL(0.5) <0>"}, TokenCase{"-.5", "REAL(-0.5) <0>"},
        TokenCase{"+2.5e-1", "REAL(0.25) <0>"}, TokenCase{"1e5", "REAL(100000) <0>"},
        TokenCase{"1E+5f", "REAL_FLOAT(100000) <0>"}, TokenCase{"1.5f", "REAL_FLOAT(1.5) <0>"},
        TokenCase{"1.5L", "REAL_LONG(1.5) <0>"}, TokenCase{"1e5L", "REAL_LONG(100000) <0>"},
        TokenCase{"5F", "DEC(5) ID'F' <0>"}, TokenCase{"1e5x", "REAL(100000) ID'x' <0>"},
        TokenCase{"1.0e400", "REAL(inf) <0>"}, TokenCase{"-1e400f", "REAL_FLOAT(-inf) <0>"},
        TokenCase{"1e-400", "REAL(0) <0>"}, TokenCase{"2.5e-400L", "REAL_LONG(0) <0>"},
        // What a stream prints for a number that is no finite real.
        TokenCase{"inf", "REAL(inf) <0>"}, TokenCase{"-inf", "REAL(-inf) <0>"},
        TokenCase{"+inf", "REAL(inf) <0>"}, TokenCase{"nan", "REAL(nan) <0>"},
        TokenCase{"-nan", "REAL(-nan) <0>"}, TokenCase{"inf5", "REAL(inf) DEC(5) <0>"},
        TokenCase{"info Inf NAN", "ID'info' ID'Inf' ID'NAN' <0>"}, TokenCase{"inf.5", "DOTTED'inf.5' <0>"}));

// A dotted name holds one dot, so "a.b.c" splits after "a.b", while the node name behind @ may
// hold several. A node name starts with a letter or underscore; otherwise the @ is skipped and the
// number stands alone. Identifiers stop at a digit: in "uint8x" the keyword matches five
// characters and the identifier four, so the keyword wins, and x follows as a name. "AlarmTypes"
// goes the other way, because the identifier is one character longer than the keyword.
INSTANTIATE_TEST_SUITE_P(
    NamesAndKeywords, ScannerTokens,
    ::testing::Values(TokenCase{"1.", "DOTTED'1.' <0>"}, TokenCase{"1.5x", "DOTTED'1.5x' <0>"},
                      TokenCase{"1.5e", "DOTTED'1.5e' <0>"}, TokenCase{".", "DOTTED'.' <0>"},
                      TokenCase{"a.b.c", "DOTTED'a.b' DOTTED'.c' <0>"},
                      TokenCase{"0x1f@a.b", "HANDLE(31)'a.b' <0>"},
                      TokenCase{"0x1f@node", "HANDLE(31)'node' <0>"},
                      TokenCase{"0x1f@_n1", "HANDLE(31)'_n1' <0>"},
                      TokenCase{"0x1f@a.b.c", "HANDLE(31)'a.b.c' <0>"},
                      TokenCase{"0x1f@5", "HEX(31) DEC(5) <0>"}, TokenCase{"0x1f@5x", "HEX(31) DEC(5) ID'x' <0>"},
                      TokenCase{"0x1f@a b", "HANDLE(31)'a' ID'b' <0>"},
                      TokenCase{"0@a.b", "HANDLE(0)'a.b' <0>"}, TokenCase{"0@node", "HANDLE(0)'node' <0>"},
                      TokenCase{"00@a.b", "OCT(0) DOTTED'a.b' <0>"},
                      TokenCase{"True TRUE true false", "ID'True' ID'TRUE' BOOL(1) BOOL(0) <0>"},
                      TokenCase{"AlarmTypes AlarmType", "ID'AlarmTypes' AlarmType <0>"},
                      TokenCase{"uint8x", "uint8 ID'x' <0>"}, TokenCase{"void5", "void DEC(5) <0>"},
                      TokenCase{"Char08Array", "Char08Array <0>"}, TokenCase{"int8.5", "DOTTED'int8.5' <0>"},
                      TokenCase{"under_score", "ID'under_score' <0>"},
                      TokenCase{"EscapedChar08Array", "EscapedChar08Array <0>"}));

// Literal text is passed on raw: a backslash and the character behind it stay two characters. The
// character literal '\'' ends at its second quote, giving a lone backslash, and the leftover quote
// is skipped. A string does step over an escaped quote. A comment needs its newline; in "#abc def"
// just the # is skipped and the words become tokens. Bytes from 0x80 up are skipped between tokens
// but kept inside a string.
INSTANTIATE_TEST_SUITE_P(
    LiteralsAndSkipped, ScannerTokens,
    ::testing::Values(TokenCase{"'a'", "CHAR'a' <0>"}, TokenCase{"'\\n'", "CHAR'\\n' <0>"},
                      TokenCase{"'\\''", "CHAR'\\' <0>"}, TokenCase{"'\n'", "CHAR'\n' <0>"},
                      TokenCase{"''", "<0>"}, TokenCase{"L'ab'", "WIDE'ab' <0>"},
                      TokenCase{"L''", "ID'L' <0>"}, TokenCase{"\"abc\"", "STRING'abc' <0>"},
                      TokenCase{"\"\"", "STRING <0>"}, TokenCase{"\"a\\\"b\"", "STRING'a\\\"b' <0>"},
                      TokenCase{"\"a\nb\"", "STRING'a\nb' <0>"},
                      // A backslash before a newline ends no literal: the quote is skipped alone.
                      TokenCase{"\"a\\\nb\"", "ID'a' ID'b' <0>"}, TokenCase{"\"abc", "ID'abc' <0>"},
                      TokenCase{"{}()=", "{ } ( ) = <0>"}, TokenCase{"5 , ; @ !", "DEC(5) <0>"},
                      TokenCase{"# comment 5\n6", "DEC(6) <0>"}, TokenCase{"#abc def", "ID'abc' ID'def' <0>"},
                      TokenCase{"\xe9 5 \xff", "DEC(5) <0>"}, TokenCase{"\"\xe9\"", "STRING'\xe9' <0>"},
                      TokenCase{"", "<0>"}, TokenCase{" \t\n\r", "<0>"}));

// The expected diagnostics are the whole output: line number, colon, message and newline.
struct RejectCase {
    const char* text;
    const char* tokens;
    const char* diagnostics;
};

class ScannerRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(ScannerRejects, NumberBeyondItsRangeFailsTheScan)
{
    std::ostringstream diagnostics;
    EXPECT_EQ(Tokens(GetParam().text, diagnostics), GetParam().tokens);
    EXPECT_EQ(diagnostics.str(), GetParam().diagnostics);
}

// The first three are 2^32 in decimal, hexadecimal and octal (4 * 8^10), one more than the largest
// value that the number cases accept. -2147483649 is one below the smallest signed 32-bit value.
// It stands on the second line, which shows that the token before it is still delivered and that
// the message names the line of the bad number.
INSTANTIATE_TEST_SUITE_P(Ranges, ScannerRejects,
                         ::testing::Values(RejectCase{"4294967296", "<-2>", "1: Number out of range\n"},
                                           RejectCase{"0x100000000", "<-2>", "1: Number out of range\n"},
                                           RejectCase{"040000000000", "<-2>", "1: Number out of range\n"},
                                           RejectCase{"0x100000000@a.b", "<-2>", "1: Number out of range\n"},
                                           RejectCase{"5\n-2147483649", "DEC(5) <-2>",
                                                      "2: Number out of range\n"},
                                           RejectCase{"1e400", "<-2>", "1: Number out of range\n"},
                                           RejectCase{"-1.5e400L", "<-2>", "1: Number out of range\n"}));

// Failure is final: the valid 5 behind the number that is too large must not be delivered by the
// second call.
TEST(ScannerState, FailedScannerKeepsAnsweringFailure)
{
    std::ostringstream diagnostics;
    stringobj_scanner scanner("99999999999 5");
    scanner.SetDiagnostics(diagnostics);
    EXPECT_EQ(scanner.scan(), SOToken::kFailed);
    EXPECT_EQ(scanner.scan(), SOToken::kFailed);
    EXPECT_TRUE(scanner.Failed());
}

// Asking again after the end must give the end code again, and not a failure or the last token.
TEST(ScannerState, EndOfInputRepeats)
{
    stringobj_scanner scanner("5");
    EXPECT_EQ(scanner.scan(), SOToken::DEC);
    EXPECT_EQ(scanner.scan(), SOToken::kEnd);
    EXPECT_EQ(scanner.scan(), SOToken::kEnd);
}

TEST(ScannerState, LineCountsNewlinesBeforeTheCurrentToken)
{
    stringobj_scanner scanner("a\n\"x\ny\"\n# note\nb");
    EXPECT_EQ(scanner.scan(), SOToken::IDENTIFIER);
    EXPECT_EQ(scanner.LineNumber(), 1);
    EXPECT_EQ(scanner.scan(), SOToken::STRING_LITERAL);
    EXPECT_EQ(scanner.LineNumber(), 2);
    EXPECT_EQ(scanner.scan(), SOToken::IDENTIFIER);
    EXPECT_EQ(scanner.LineNumber(), 5);
}

// The limit counts every character the automaton reads for one token, including the one read
// behind it to find its end.
struct LimitCase {
    // Becomes part of the test's name, so it may hold letters and digits but no blanks or
    // punctuation.
    const char* name;
    // Owned, because these texts are put together at run time; a pointer into a temporary string
    // would dangle.
    std::string text;
    // Either exactly "<-2>" or the tail of the expected result; the long texts themselves are not
    // repeated here.
    const char* tokens;
};

class ScannerBufferLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ScannerBufferLimit, TokenBeyondTheBufferFails)
{
    std::ostringstream diagnostics;
    const std::string tokens = Tokens(GetParam().text, diagnostics);
    // The expected string also selects the check. For a failure the whole output must be "<-2>",
    // so no token may come before it; otherwise just the end is compared.
    const bool fails = std::string(GetParam().tokens) == "<-2>";
    if (fails) {
        EXPECT_EQ(tokens, "<-2>");
        EXPECT_EQ(diagnostics.str(), "1: Token buffer overflow\n");
    } else {
        // If the output were shorter than the expected tail, the subtraction would wrap round and
        // substr would throw std::out_of_range, which still fails the test.
        EXPECT_EQ(tokens.substr(tokens.size() - std::string(GetParam().tokens).size()), GetParam().tokens);
        EXPECT_EQ(diagnostics.str(), "");
    }
}

// The cases put the limit at 10240 characters. A string of 10238 letters and two quotes just fits.
// Blanks and names need one more read to find their end, so 10239 of them is the most, and the end
// of the input counts as that read. An unclosed string or comment fails although just its first
// character would be skipped, because the search for its end fills the buffer. In the last case
// the backslash before the newline stops that search early, so the short tokens are scanned.
INSTANTIATE_TEST_SUITE_P(
    Limits, ScannerBufferLimit,
    ::testing::Values(LimitCase{"StringOf10238Scans", "\"" + std::string(10238, 'a') + "\"", "' <0>"},
                      LimitCase{"StringOf10239Fails", "\"" + std::string(10239, 'a') + "\"", "<-2>"},
                      LimitCase{"BlanksOf10239Scan", std::string(10239, ' ') + "5", "DEC(5) <0>"},
                      LimitCase{"BlanksOf10240Fail", std::string(10240, ' ') + "5", "<-2>"},
                      LimitCase{"NameOf10240AtEndFails", std::string(10240, 'a'), "<-2>"},
                      LimitCase{"NameOf10239AtEndScans", std::string(10239, 'a'), "' <0>"},
                      LimitCase{"UnclosedStringReadsAhead", "\"" + std::string(10240, 'a'), "<-2>"},
                      LimitCase{"UnclosedCommentReadsAhead", "#" + std::string(10240, 'a'), "<-2>"},
                      LimitCase{"ShortTokensAfterAnUnclosedString",
                                "\"" + std::string(5000, 'a') + "\\\n" + std::string(5000, 'b') + " 7",
                                "DEC(7) <0>"}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// Runs of short tokens glued together, which one rule could lengthen to the end of the run (a
// dotted name through letters and digits, a comment without its newline): the tokens are those
// of the same pieces apart, and the automaton is fed each character a bounded number of times,
// not once for every token before it in the run.
struct GluedCase {
    const char* name;
    std::string piece;
};

class ScannerGluedRun : public ::testing::TestWithParam<GluedCase> {};

TEST_P(ScannerGluedRun, ReadsEachCharacterABoundedNumberOfTimes)
{
    constexpr size_t kLength = 10000; // below the token buffer, which a run must fit in
    const std::string& piece = GetParam().piece;
    std::string glued;
    std::string apart;
    // Adds whole pieces only, so the run never ends in a cut token: "0x1fUL" fits 1666 times,
    // which makes 9996 characters.
    while (glued.size() + piece.size() <= kLength) {
        glued += piece;
        // A newline is used and not a blank, because it also completes the comment when the piece
        // is "#". Line numbers then differ between the two texts, so the comparison uses the form
        // of Tokens that leaves them out.
        apart += piece + "\n";
    }
    EXPECT_EQ(Tokens(glued), Tokens(apart));
    // Scans a second time with a scanner of its own, since the one inside Tokens is gone and its
    // count of characters is needed.
    stringobj_scanner scanner(glued.c_str());
    while (scanner.scan() > 0) {
    }
    // The loop also stops on a failure, and a scan cut short would meet the bound below too
    // easily.
    EXPECT_FALSE(scanner.Failed());
    // Reading to the end of the run for each token would break this by far: 5000 pieces of "1u"
    // with about 5000 characters still ahead on average make some 25 million reads, against a
    // bound of 40000.
    EXPECT_LE(scanner.CharactersExamined(), 4 * glued.size()) << scanner.CharactersExamined();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ScannerGluedRun,
    ::testing::Values(GluedCase{"UnsignedLiterals", "1u"}, GluedCase{"NumbersAndNames", "9x"},
                      GluedCase{"KeywordsWithDigits", "int16"}, GluedCase{"LongLiterals", "0x1fUL"},
                      GluedCase{"UnclosedComments", "#"}, GluedCase{"HandlesWithoutNode", "0x1@"}),
    [](const ::testing::TestParamInfo<GluedCase>& info) { return info.param.name; });

// The same bound for a run in its natural place, inside the braces of an array. The text has 20 +
// 8000 + 2 = 8022 characters, so at most 32088 may be examined.
TEST(ScannerGluedRun, ArrayOfGluedLiteralsScansAsItsElements)
{
    std::string text = "UnsignedArrayType { ";
    for (int i = 0; i < 4000; ++i)
        text += "1u";
    text += " }";
    stringobj_scanner scanner(text.c_str());
    int literals = 0;
    int code = 0;
    // The code is kept outside the loop so that the check below can tell the end of the input from
    // a failure. The keyword and the braces pass through uncounted.
    while ((code = scanner.scan()) > 0)
        if (code == SOToken::DEC && scanner.Value().number == 1) ++literals;
    EXPECT_EQ(code, SOToken::kEnd);
    EXPECT_EQ(literals, 4000);
    EXPECT_LE(scanner.CharactersExamined(), 4 * text.size());
}

// A scanner fed one character at a time through input(), which keeps what it has read in its
// own buffer, unlike the scanner of a text in memory.
class StreamScanner : public SO_scan {
public:
    explicit StreamScanner(std::string text) : mText(std::move(text)) {}
    // The cast matters where char is signed: the byte 0xFF would otherwise become -1 and be taken
    // for the end of the input. At the end mNext stays put, so further calls keep returning -1.
    int input() override { return mNext < mText.size() ? static_cast<unsigned char>(mText[mNext++]) : -1; }

private:
    std::string mText;
    size_t mNext = 0;
};

struct StreamCase {
    const char* name;
    std::string text;
};

class ScannerStream : public ::testing::TestWithParam<StreamCase> {};

// Tokens longer than half the buffer and runs far longer than it make the buffered scanner drop
// what it has consumed several times over; it gives what the scanner of the text in memory gives.
TEST_P(ScannerStream, BufferedInputScansAsTheTextInMemory)
{
    const std::string& text = GetParam().text;
    std::ostringstream inMemory;
    stringobj_scanner direct(text.c_str());
    // Line numbers are included, so a newline lost or counted twice when the buffer is shifted
    // shows up as a difference.
    const std::string expected = Tokens(direct, inMemory, true);
    std::ostringstream buffered;
    StreamScanner stream(text);
    EXPECT_EQ(Tokens(stream, buffered, true), expected);
    EXPECT_EQ(buffered.str(), inMemory.str());
    // Equal counts show that shifting the buffer does not make the automaton read characters
    // again.
    EXPECT_EQ(stream.CharactersExamined(), direct.CharactersExamined());
}

// Repeats whole pieces until at least length characters are there, so the result can be longer by
// part of a piece: three characters and a length of 10 give 12. The piece must not be empty, or
// the loop would not end.
std::string Repeated(const std::string& piece, size_t length)
{
    std::string text;
    while (text.size() < length)
        text += piece;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ScannerStream,
    ::testing::Values(
        StreamCase{"ShortTokens", Repeated("LogRecordType(5u, -1.5e3, \"a\nb\") ", 40000)},
        StreamCase{"GluedRuns", Repeated("int16", 9000) + " " + Repeated("1u", 9000) + Repeated("#", 9000)},
        StreamCase{"LongTokensBetweenShortOnes",
                   Repeated("5 \"" + std::string(9000, 'a') + "\"\n x.y ", 60000)},
        StreamCase{"TokenAtTheLimitAfterALongOne",
                   "\"" + std::string(10238, 'a') + "\" \"" + std::string(10238, 'b') + "\" 7"},
        StreamCase{"TokenBeyondTheLimitLate", Repeated("7 ", 30000) + "\"" + std::string(10239, 'a') + "\""},
        StreamCase{"NumberOutOfRangeLate", Repeated("a\n", 25000) + "4294967296"}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return info.param.name; });

} // namespace
