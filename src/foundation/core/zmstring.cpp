// ZMString operations, the tokenizer, the hash and the stream reads and writes.
#include "zmstring.h"

#include "zmxmsg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>

namespace {

// Implements byte-level editing, searching, comparing, hashing and stream transfer on top of
// std::string. Positional edits such as Insert, Prepend and Remove end in the Replace overload
// that takes a pointer and a count, which limits the range before touching the text. Searches
// answer NPOS for no match, and ReplaceMatchesWithBlank uses that to end its loop. Case mapping
// folds ASCII letters only, whatever the locale. The tokenizer returns views into its own copy of
// the text, so a token must not outlive its tokenizer.
inline unsigned char AsciiLower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }
inline unsigned char AsciiUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }
inline uint32_t RotateLeft5(uint32_t h) { return (h << 5) | (h >> 27); }
inline bool IsStreamSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

ZMString::ZMString(const ZMSubString& sub)
{
    // A null substring leaves the new string empty. Otherwise the characters are copied, so the
    // result no longer depends on the viewed string.
    if (!sub.isNull()) mText.assign(sub.data(), sub.length());
}

void ZMString::AssertElement(size_t i) const
{
    // The last valid index is length - 1: index 3 of a 3-character string throws "[INDEX] Index
    // (3) out of range [0->2]".
    if (i == NPOS || i >= mText.size()) {
        char message[96];
        std::snprintf(message, sizeof message, "[INDEX] Index (%u) out of range [0->%u]",
                      static_cast<unsigned>(i), static_cast<unsigned>(mText.size() - 1));
        throw ZMXmsg(message);
    }
}

ZMString& ZMString::Replace(size_t pos, size_t oldCount, const char* text, size_t newCount)
{
    const size_t len = mText.size();
    // pos is limited first so that len - pos cannot wrap below zero. With length 5, pos 9 and
    // oldCount NPOS become 5 and 0, which makes the edit an append.
    pos = std::min(pos, len);
    oldCount = std::min(oldCount, len - pos);
    if (!text) newCount = 0;
    // std::string::replace copes with a source inside the string itself.
    mText.replace(pos, oldCount, text ? text : "", newCount);
    return *this;
}

ZMString& ZMString::Replace(size_t pos, size_t oldCount, const ZMString& text)
{
    if (&text == this) {
        const ZMString copy(text);
        return Replace(pos, oldCount, copy.data(), copy.length());
    }
    return Replace(pos, oldCount, text.data(), text.length());
}

// A null text counts as zero characters, so the string stays as it is.
ZMString& ZMString::Append(const char* text) { return Append(text, text ? std::strlen(text) : 0); }
ZMString& ZMString::Prepend(const char* text) { return Prepend(text, text ? std::strlen(text) : 0); }
ZMString& ZMString::Insert(size_t pos, const char* text)
{
    return Insert(pos, text, text ? std::strlen(text) : 0);
}

ZMString& ZMString::ToLower()
{
    for (char& c : mText) c = static_cast<char>(AsciiLower(static_cast<unsigned char>(c)));
    return *this;
}

ZMString& ZMString::ToUpper()
{
    for (char& c : mText) c = static_cast<char>(AsciiUpper(static_cast<unsigned char>(c)));
    return *this;
}

ZMString ZMString::SubString(size_t start, size_t n) const
{
    const size_t len = mText.size();
    // This test also keeps the subtraction below from wrapping. In "abcdef", start 4 with n 10 is
    // cut to 2 characters and gives "ef".
    if (start >= len) return ZMString();
    n = std::min(n, len - start);
    return ZMString(mText.data() + start, n);
}

size_t ZMString::Index(const char* pattern, size_t patternLength, size_t start, bool ignoreCase) const
{
    const size_t len = mText.size();
    // Written as a subtraction because start + patternLength could overflow; the first test
    // guarantees that len - start does not wrap.
    if (start > len || patternLength > len - start) return NPOS;
    // Must come before the case-blind search, which reads pattern[0].
    if (patternLength == 0) return start;
    if (!ignoreCase) {
        const size_t found = std::string_view(mText).find(std::string_view(pattern, patternLength), start);
        return found == std::string_view::npos ? NPOS : found;
    }
    // The first byte is folded once and used as a quick filter, so the inner loop runs only at
    // positions where it already matches.
    const unsigned char first = AsciiLower(static_cast<unsigned char>(pattern[0]));
    for (size_t i = start; i + patternLength <= len; ++i) {
        if (AsciiLower(static_cast<unsigned char>(mText[i])) != first) continue;
        size_t k = 1;
        while (k < patternLength && AsciiLower(static_cast<unsigned char>(mText[i + k])) ==
                                        AsciiLower(static_cast<unsigned char>(pattern[k])))
            ++k;
        if (k == patternLength) return i;
    }
    return NPOS;
}

size_t ZMString::Index(const char* pattern, size_t start, bool ignoreCase) const
{
    // A null pattern is searched as an empty one, so it matches at start instead of giving NPOS.
    return Index(pattern ? pattern : "", pattern ? std::strlen(pattern) : 0, start, ignoreCase);
}

size_t ZMString::Last(char c) const
{
    // strrchr would also find the terminating NUL, which is not a character of the text.
    if (c == '\0') return NPOS;
    const char* found = std::strrchr(mText.c_str(), c);
    return found ? static_cast<size_t>(found - mText.c_str()) : NPOS;
}

int ZMString::CompareTo(const char* text, bool ignoreCase) const
{
    if (!text || *text == '\0') return mText.empty() ? 0 : 1;
    const size_t len = mText.size();
    for (size_t i = 0;; ++i) {
        // The end of text is tested before the end of this string, so equal lengths give 0. "abc"
        // against "ab" stops here at i = 2 with 1, and "ab" against "abc" stops at the next test
        // with -1.
        if (text[i] == '\0') return i < len ? 1 : 0;
        if (i >= len) return -1;
        // Signed bytes put 0xE9 (-23) before 'a' (97), whereas the ZMString overload compares
        // unsigned bytes and puts it after. One ordered sequence must not mix the two overloads.
        signed char mine = static_cast<signed char>(mText[i]);
        signed char theirs = static_cast<signed char>(text[i]);
        if (ignoreCase) {
            mine = static_cast<signed char>(AsciiLower(static_cast<unsigned char>(mine)));
            theirs = static_cast<signed char>(AsciiLower(static_cast<unsigned char>(theirs)));
        }
        if (mine != theirs) return mine > theirs ? 1 : -1;
    }
}

bool operator==(const ZMString& a, const char* b)
{
    // A null pointer equals the empty string.
    if (!b) return a.mText.empty();
    const size_t n = a.mText.size();
    // strlen stops at the first NUL, so a string holding a NUL byte inside its length never equals
    // a C text.
    return std::strlen(b) == n && std::memcmp(a.mText.data(), b, n) == 0;
}

ZMString operator+(const ZMString& a, const ZMString& b)
{
    std::string joined;
    joined.reserve(a.length() + b.length());
    joined.append(a.view()).append(b.view());
    return ZMString(std::move(joined));
}

ZMString operator+(const char* a, const ZMString& b) { return ZMString(a) + b; }
ZMString operator+(const ZMString& a, const char* b) { return a + ZMString(b); }

const ZMString* ZMString::NullString()
{
    // Created once on first use and never deleted, so the pointer stays valid even while static
    // objects are being destroyed.
    static const ZMString* const empty = new ZMString();
    return empty;
}

uint32_t ZMStringHash(const ZMString& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t len = text.length();
    uint32_t h = static_cast<uint32_t>(len);
    size_t i = 0;
    for (; i + 4 <= len; i += 4) {
        // The word is assembled byte by byte, lowest first, so the hash does not depend on the
        // machine's byte order or on alignment.
        const uint32_t word = uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 | uint32_t(bytes[i + 2]) << 16 |
                              uint32_t(bytes[i + 3]) << 24;
        h = RotateLeft5(h) ^ word;
    }
    // The last one to three bytes are gathered highest first and widened as signed values, so 0xE9
    // enters as 0xFFFFFFE9. For "abc", h starts at 3, t becomes 0x616263, and the result is 0x60 ^
    // 0x616263 = 0x616203. Changing either detail changes hash values and so the order of
    // string-keyed tables.
    if (i < len) {
        uint32_t t = 0;
        for (; i < len; ++i)
            t = (t << 8) | static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(bytes[i])));
        h = RotateLeft5(h) ^ t;
    }
    return h;
}

std::ostream& operator<<(std::ostream& out, const ZMString& text)
{
    const std::ostream::sentry guard(out);
    if (!guard) return out;
    const std::streamsize width = out.width();
    const std::streamsize len = static_cast<std::streamsize>(text.length());
    const std::streamsize pad = width > len ? width - len : 0;
    // The width applies to one output only, as with the standard inserters, so it is cleared once
    // the padding is known.
    out.width(0);
    // Any adjustment other than left puts the fill in front: "abc" in width 5 gets two fill
    // characters before it.
    const bool left = (out.flags() & std::ios::adjustfield) == std::ios::left;
    const char fill = out.fill();
    auto* buf = out.rdbuf();
    if (!left)
        for (std::streamsize i = 0; i < pad; ++i) buf->sputc(fill);
    if (buf->sputn(text.data(), len) != len) out.setstate(std::ios::badbit);
    if (left)
        for (std::streamsize i = 0; i < pad; ++i) buf->sputc(fill);
    return out;
}

std::istream& ZMString::ReadToken(std::istream& in)
{
    mText.clear();
    in >> std::ws;
    std::streamsize limit = in.width();
    in.width(0);
    // No width set means no limit. With width 3, "abcdef" yields "abc" and leaves "def" in the
    // stream.
    if (limit <= 0) limit = std::numeric_limits<std::streamsize>::max();
    auto* buf = in.rdbuf();
    while (static_cast<std::streamsize>(mText.size()) < limit) {
        if (!in.good()) break;
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Only eofbit is set here, so a stream whose last word ends at the end of input still
            // tests true after that read.
            in.setstate(std::ios::eofbit);
            break;
        }
        if (IsStreamSpace(c)) {
            // The delimiter goes back into the stream for the next read.
            buf->sputbackc(static_cast<char>(c));
            break;
        }
        mText.push_back(static_cast<char>(c));
    }
    return in;
}

std::istream& ZMString::ReadFile(std::istream& in)
{
    mText.clear();
    auto* buf = in.rdbuf();
    while (in.good()) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            break;
        }
        // The NUL is taken from the stream but not stored, so successive calls on "ab", NUL, "cd"
        // give "ab" and then "cd".
        if (c == '\0') break;
        mText.push_back(static_cast<char>(c));
    }
    return in;
}

ZMSubString ZMStringTokenizer::NextCommaToken()
{
    const size_t len = mText.length();
    const char* text = mText.data();
    while (mCursor < len) {
        while (mCursor < len && text[mCursor] == ',') ++mCursor;
        size_t run = 0;
        while (mCursor + run < len && text[mCursor + run] != ',' && text[mCursor + run] != '\0') ++run;
        if (run > 0) {
            const ZMSubString token(&mText, static_cast<uint32_t>(mCursor), static_cast<uint32_t>(run));
            mCursor += run;
            return token;
        }
        // Commas were skipped above, so an empty run before the end means a NUL byte; without this
        // step the loop would never advance. For "a", NUL, "b" the tokens are "a" and "b".
        if (mCursor < len) ++mCursor; // on a NUL byte
    }
    return ZMSubString();
}

ZMCharClass::ZMCharClass(std::string_view members, bool matchRuns) : mMatchRuns(matchRuns)
{
    // The cast maps bytes from 0x80 up to 128-255; a negative char would become an index outside
    // the bitset.
    for (char c : members) mSet.set(static_cast<unsigned char>(c));
}

ZMCharClass ZMCharClass::Range(unsigned char first, unsigned char last, bool matchRuns)
{
    ZMCharClass set;
    set.mMatchRuns = matchRuns;
    // The counter is wider than a byte so that the loop ends when last is 255. A first above last
    // gives an empty set.
    for (unsigned c = first; c <= last; ++c) set.mSet.set(c);
    return set;
}

size_t ZMCharClass::Search(const ZMString& text, size_t start, size_t& matchLength) const
{
    const size_t len = text.length();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = start; i < len; ++i) {
        if (!mSet.test(bytes[i])) continue;
        size_t end = i + 1;
        // With runs the match extends over all neighbouring members; otherwise its length is 1.
        if (mMatchRuns)
            while (end < len && mSet.test(bytes[end])) ++end;
        matchLength = end - i;
        return i;
    }
    matchLength = 0;
    return ZMString::NPOS;
}

void ReplaceMatchesWithBlank(const ZMCharClass& pattern, ZMString& text)
{
    size_t matchLength = 0;
    size_t p = pattern.Search(text, 0, matchLength);
    while (p != ZMString::NPOS && p < text.length()) {
        text.Replace(p, matchLength, " ", 1);
        // The search resumes after the inserted blank, since a set that contains the blank would
        // match it again without end. With runs of blank and tab, "a", blank, tab, "b" becomes "a
        // b"; without runs each of the two bytes becomes its own blank.
        p = pattern.Search(text, p + 1, matchLength);
    }
}
