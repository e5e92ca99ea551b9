// The tree text scanner. Each token is matched by hand along the states a longest-match
// automaton of the lexical rules would pass through, so that the token limit applies where it
// would: before each further character of a match that could still grow.
#include "datscanner.h"

#include "asciidigits.h"
#include "datreal.h"
#include "teqclasstable.h"
#include "teqmethodtable.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <istream>
#include <limits>
#include <ostream>

// Turns the tree text into numbered tokens with their values. Lex asks MatchToken for the longest
// match at mPos, moves past it, drops blanks and comments, and hands the rest to Action, which
// converts the token. For strings only the opening quote or the counted head is matched;
// ScanQuoted and ScanCounted then move mPos over the body, which the token limit does not cover.
// All of them keep the line count and mPrevChar current, since error messages and the recognition
// of comments depend on these.
enum class xlator_scan::Rule : uint8_t {
    kNone,
    kHex,
    kInteger,
    kNegative,
    kReal,
    kSpecialReal,
    kPunctuation,
    kNotAvailable,
    kQuote,
    kWord,
    kNode,
    kCountedHead,
    kEndMarker,
    kSpace,
    kComment,
    kOther,
};

// The longest token accepted so far in one attempt. With overflow set, Lex ignores the rule and
// length and aborts.
struct xlator_scan::Match {
    Rule rule = Rule::kNone;
    size_t length = 0;
    bool overflow = false;
};

namespace {

// The -1 that Feed returns at the end of the text is in neither this set nor the next, so the end
// stops a run.
bool IsSpace(int c) { return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ' || c == 7 || c == 8; }
bool IsNodeNameChar(int c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-' || c == '.';
}

// Feeds the characters of one match attempt and applies the token limit.
class Feed {
public:
    Feed(std::string_view text, size_t start) : mText(text), mStart(start) {}

    // The next character of the attempt, -1 at the end of the text; with the attempt already
    // holding the limit, sets the overflow flag instead.
    int Next()
    {
        // The look-ahead character counts too, even when it is the end of the text: with a limit
        // of N, a word of N - 1 letters passes, and one of N letters overflows although nothing
        // follows it.
        if (mFed == xlator_scan::kTokenBufferSize) {
            mOverflow = true;
            return -1;
        }
        const size_t at = mStart + mFed++;
        return at < mText.size() ? static_cast<unsigned char>(mText[at]) : -1;
    }
    size_t Fed() const { return mFed; }
    bool Overflow() const { return mOverflow; }

private:
    std::string_view mText;
    size_t mStart;
    size_t mFed = 0;
    bool mOverflow = false;
};

} // namespace

// Changes no scanner state. Each time the characters fed so far form a whole token, accept records
// them; when the match cannot grow, the last record is returned and anything read beyond it is
// left for the next call. For "12e+" followed by a blank the record is the integer "12", and
// scanning resumes at "e". Lex calls it only with at least one character left.
xlator_scan::Match xlator_scan::MatchToken(bool lineStart) const
{
    Feed feed(mText, mPos);
    const int first = feed.Next();
    Match match;
    // Every character that nothing longer takes is a token of its own.
    match.rule = Rule::kOther;
    match.length = 1;
    // The length includes the character just fed, so this may be called only once that character
    // is known to belong to the token.
    auto accept = [&](xlator_scan::Rule rule) {
        match.rule = rule;
        match.length = feed.Fed();
    };
    auto finish = [&]() {
        if (feed.Overflow()) match.overflow = true;
        return match;
    };

    if (IsDigit(first) || first == '+' || first == '-' || first == '.') {
        enum State { kSign, kZero, kInt, kHexX, kHex, kDot0, kDotInt, kFrac, kExp0, kExpSign, kExp, kN, kNA, kI, kIN };
        // Kept aside because the states do not remember the sign: "-5" becomes kNegative, while
        // "+5" stays kInteger.
        const bool negative = first == '-';
        State state = first == '.' ? kDot0 : first == '0' ? kZero : IsDigit(first) ? kInt : kSign;
        if (state == kZero || state == kInt) accept(Rule::kInteger);
        for (;;) {
            const int c = feed.Next();
            if (feed.Overflow()) return finish();
            switch (state) {
            case kSign:
                // A zero after a sign goes to kInt, not kZero, so hexadecimal takes no sign:
                // "-0x10" scans as "-0", the word "x" and "10". A sign alone stays kOther.
                if (IsDigit(c)) state = kInt;
                else if (c == '.') state = kDot0;
                else if (c == 'N') state = kN;
                else if (c == 'I') state = kI;
                else return finish();
                if (state == kInt) accept(negative ? Rule::kNegative : Rule::kInteger);
                continue;
            case kZero:
                // Nothing is accepted for the "x" itself. Without a hexadecimal digit after it,
                // the match falls back to the integer "0".
                if (c == 'x') {
                    state = kHexX;
                    continue;
                }
                [[fallthrough]];
            case kInt:
                if (IsDigit(c)) {
                    state = kInt;
                    accept(negative ? Rule::kNegative : Rule::kInteger);
                } else if (c == '.') {
                    state = kDotInt;
                    accept(Rule::kReal);
                } else if (c == 'e' || c == 'E') {
                    state = kExp0;
                } else {
                    return finish();
                }
                continue;
            case kHexX:
            case kHex:
                if (!IsHexDigit(c)) return finish();
                state = kHex;
                accept(Rule::kHex);
                continue;
            case kDot0:
            case kDotInt:
            case kFrac:
                if (IsDigit(c)) {
                    state = kFrac;
                    accept(Rule::kReal);
                } else if (state != kDot0 && (c == 'e' || c == 'E')) {
                    state = kExp0;
                } else {
                    return finish();
                }
                continue;
            case kExp0:
                if (c == '+' || c == '-') state = kExpSign;
                else if (IsDigit(c)) state = kExp;
                else return finish();
                if (state == kExp) accept(Rule::kReal);
                continue;
            case kExpSign:
            case kExp:
                if (!IsDigit(c)) return finish();
                state = kExp;
                accept(Rule::kReal);
                continue;
            // These states are reached only through a sign, so "+INF" is a special real and a bare
            // "INF" is scanned as a word.
            case kN:
                if (c != 'A') return finish();
                state = kNA;
                continue;
            case kI:
                if (c != 'N') return finish();
                state = kIN;
                continue;
            case kNA:
            case kIN:
                if (c != (state == kNA ? 'N' : 'F')) return finish();
                // Nothing extends the four special words: the match ends here.
                accept(Rule::kSpecialReal);
                return finish();
            }
        }
    }
    if (IsDatWordChar(static_cast<unsigned char>(first))) {
        accept(Rule::kWord);
        for (;;) {
            const int c = feed.Next();
            if (feed.Overflow()) return finish();
            // The cast turns -1 into 255, which is not a word character, so the end of the text
            // also ends the word.
            if (IsDatWordChar(static_cast<unsigned char>(c))) {
                accept(Rule::kWord);
                continue;
            }
            // Fed() is 4 only when the blank directly follows a three-letter word. The word "not"
            // is already recorded, so a failed comparison, as in "not avail", or a second blank,
            // returns just that word.
            if (c == ' ' && feed.Fed() == 4 && mText.compare(mPos, 3, "not") == 0) {
                for (const char expected : std::string_view("available")) {
                    const int next = feed.Next();
                    if (feed.Overflow()) return finish();
                    if (next != static_cast<unsigned char>(expected)) return finish();
                }
                accept(Rule::kNotAvailable);
            }
            return finish();
        }
    }
    if (IsSpace(first)) {
        accept(Rule::kSpace);
        for (;;) {
            const int c = feed.Next();
            // Blank runs fall under the token limit as well, so a long enough run ends the scan
            // with an overflow.
            if (feed.Overflow() || !IsSpace(c)) return finish();
            accept(Rule::kSpace);
        }
    }
    switch (first) {
    case '{':
    case '}':
    case '=':
    // Returned without a look-ahead, since nothing can extend these characters.
    case ',': accept(Rule::kPunctuation); return match;
    case '"': accept(Rule::kQuote); return match;
    case '$': accept(Rule::kEndMarker); return match;
    case '#':
        // Elsewhere than at the start of a line, "#" is a kOther token and the rest of the line is
        // scanned normally.
        if (!lineStart) return match;
        for (;;) {
            const int c = feed.Next();
            // A comment on the last line without its line feed is no comment: the "#" stands.
            if (feed.Overflow() || c < 0) return finish();
            if (c == '\n') {
                accept(Rule::kComment);
                return match;
            }
        }
    case '@':
        for (;;) {
            const int c = feed.Next();
            if (feed.Overflow() || !IsNodeNameChar(c)) return finish();
            accept(Rule::kNode);
        }
    case '<':
        for (;;) {
            const int c = feed.Next();
            if (feed.Overflow()) return finish();
            if (IsDigit(c)) continue;
            // More than two characters fed means at least one digit: "<5>" is a head, while in
            // "<>" the "<" is a token of its own, as it is in "<12" without the closing bracket.
            if (c == '>' && feed.Fed() > 2) accept(Rule::kCountedHead);
            return finish();
        }
    default: return match;
    }
}

namespace {

// Reads digits as an unsigned number of the base, saturating at 2^32 - 1.
uint32_t ReadUnsigned(std::string_view digits, uint32_t base)
{
    uint64_t value = 0;
    for (const char c : digits) {
        const uint32_t digit = static_cast<uint32_t>(DigitValue(c));
        value = value * base + digit;
        // Checked after every digit, so the value stays below 2^32 before each multiplication and
        // the 64-bit product cannot wrap, however many digits follow.
        if (value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    }
    return static_cast<uint32_t>(value);
}

// The count of a counted string, with the base told by its first digit (a leading 0 makes it
// octal, read up to the first digit that is not octal), saturating at 2^31 - 1.
uint32_t ReadCount(std::string_view digits)
{
    uint32_t base = 10;
    if (digits.size() > 1 && digits[0] == '0') {
        base = 8;
        size_t octal = 1;
        while (octal < digits.size() && digits[octal] <= '7') ++octal;
        // A count of "010" is 8, "019" is cut to "01" and gives 1, and "09" is cut to "0" and
        // gives 0.
        digits = digits.substr(0, octal);
    }
    uint64_t value = 0;
    for (const char c : digits) {
        value = value * base + static_cast<uint32_t>(c - '0');
        if (value > 0x7FFFFFFFull) return 0x7FFFFFFFu;
    }
    return static_cast<uint32_t>(value);
}

} // namespace

int32_t xlator_scan::Lex(DatValue& value)
{
    for (;;) {
        // Line feeds of the run just skipped are added before the end check and before any error,
        // so Line() is right in both cases.
        mLine += mPendingLines;
        mPendingLines = 0;
        if (mPos >= mText.size()) return kTokEnd;
        // mPrevChar also follows string bodies, so a "#" right after a counted string that ends in
        // a line feed starts a comment.
        const Match match = MatchToken(mPrevChar == '\n');
        if (match.overflow) {
            Error("Token buffer overflow");
            return kTokAbort;
        }
        const std::string_view token = mText.substr(mPos, match.length);
        // Moved before Action runs, because the string scanners expect mPos at the first byte of
        // the body.
        mPos += match.length;
        mPrevChar = static_cast<unsigned char>(token.back());
        if (match.rule == Rule::kSpace || match.rule == Rule::kComment) {
            for (const char c : token) mPendingLines += c == '\n';
            continue;
        }
        // Clears what the previous token left, as most cases of Action set only the members they
        // need.
        value = DatValue{};
        return Action(match, token, value);
    }
}

int32_t xlator_scan::Action(const Match& match, std::string_view token, DatValue& value)
{
    switch (match.rule) {
    case Rule::kHex: value.integer = ReadUnsigned(token.substr(2), 16); return kTokInteger;
    case Rule::kInteger: value.integer = ReadUnsigned(token[0] == '+' ? token.substr(1) : token, 10); return kTokInteger;
    case Rule::kNegative: {
        const uint32_t magnitude = ReadUnsigned(token.substr(1), 10);
        // Clamped at the smallest 32-bit value, so "-3000000000" gives -2147483648. Smaller
        // magnitudes are stored in two's complement: "-5" becomes 0xFFFFFFFB, with the negative
        // flag set.
        const int64_t signedValue = magnitude >= 0x80000000u ? INT32_MIN : -static_cast<int64_t>(magnitude);
        value.integer = static_cast<uint32_t>(static_cast<int32_t>(signedValue));
        value.negative = true;
        return kTokInteger;
    }
    case Rule::kReal: value.real = ReadDatReal(token); return kTokReal;
    case Rule::kSpecialReal: {
        const double sign = token[0] == '-' ? -1.0 : 1.0;
        const double magnitude = token[1] == 'N' ? std::numeric_limits<double>::quiet_NaN()
                                                 : std::numeric_limits<double>::infinity();
        // copysign sets the sign bit of a NaN too, which "-NAN" needs.
        value.real = std::copysign(magnitude, sign);
        return kTokReal;
    }
    case Rule::kPunctuation:
        switch (token[0]) {
        case '}': return kTokRBrace;
        case '{': return kTokLBrace;
        case '=': return kTokEquals;
        default: return kTokComma;
        }
    case Rule::kNotAvailable: value.integer = kTokNotAvailable; return kTokNotAvailable;
    case Rule::kQuote: return ScanQuoted(value);
    case Rule::kWord: {
        int32_t keyword;
        // The order decides for a word found in several tables: keyword first, then class, then
        // method. A word in none of them becomes kTokOther.
        if (LookupDatKeyword(token, keyword)) {
            value.integer = static_cast<uint32_t>(keyword);
            return keyword;
        }
        const ZMString word(token);
        uint32_t id = 0;
        if (FindTeqClassId(word, id)) {
            value.integer = id;
            return kTokClass;
        }
        if (FindTeqMethodId(word, id)) {
            value.integer = id;
            return kTokMethod;
        }
        return kTokOther;
    }
    case Rule::kNode: value.text = token.substr(1); return kTokNode;
    case Rule::kCountedHead: return ScanCounted(token, value);
    case Rule::kEndMarker: return kTokEndMarker;
    default: return kTokOther;
    }
}

// Counts line feeds directly in mLine, not in mPendingLines. At the end it returns -1 and moves
// nothing.
int xlator_scan::NextChar()
{
    if (mPos >= mText.size()) return -1;
    const int c = static_cast<unsigned char>(mText[mPos++]);
    if (c == '\n') ++mLine;
    mPrevChar = c;
    return c;
}

// Returns the raw characters between the quotes with their escapes left in; UnquoteDatText
// resolves them later.
int32_t xlator_scan::ScanQuoted(DatValue& value)
{
    const size_t start = mPos;
    for (;;) {
        const int c = NextChar();
        if (c < 0) {
            // Unterminated: the string runs to the end of the text.
            value.text = mText.substr(start);
            return kTokString;
        }
        if (c == '"') {
            // mPos is already past the closing quote: with the body starting at 10 and the quote
            // at 15, mPos is 16 and the length 5.
            value.text = mText.substr(start, mPos - 1 - start);
            return kTokString;
        }
        // The call consumes the escaped character, so an escaped double quote does not close the
        // string.
        if (c == '\\' && NextChar() < 0) {
            value.text = mText.substr(start);
            return kTokString;
        }
    }
}

int32_t xlator_scan::ScanCounted(std::string_view head, DatValue& value)
{
    const uint32_t count = ReadCount(head.substr(1, head.size() - 2));
    // The count is checked against what the text still holds before any byte is taken.
    if (count > mText.size() - mPos) {
        Error("Syntax error");
        return kTokAbort;
    }
    value.text = mText.substr(mPos, count);
    // The body is taken in one step without NextChar, so its line feeds and last character must be
    // recorded here.
    for (const char c : value.text) mLine += c == '\n';
    if (count > 0) mPrevChar = static_cast<unsigned char>(value.text.back());
    mPos += count;
    return kTokString;
}

namespace {

std::string ReadStream(std::istream& in)
{
    std::string text;
    if (!in.good()) return text;
    char buffer[16384];
    // The last, short block makes read fail but still leaves its bytes in gcount, so both are
    // tested; without the second test that block would be lost.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (!in) break;
    }
    return text;
}

} // namespace

// The base is constructed before mOwnedText exists, so it starts on an empty view and is bound to
// the text once that is filled.
LexConfigFile::LexConfigFile(std::istream& in, std::ostream& err) : xlator_scan(std::string_view()), mErr(err)
{
    mOwnedText = ReadStream(in);
    Rebind(mOwnedText);
}

LexConfigFile::LexConfigFile(std::string_view text, std::ostream& err) : xlator_scan(text), mErr(err) {}

void LexConfigFile::Error(const char* format, ...)
{
    // vsnprintf cuts a longer message to fit and still terminates it.
    char message[10000];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    mErr << message << " on line " << std::dec << Line() << '\n';
    mErr.flush();
}
