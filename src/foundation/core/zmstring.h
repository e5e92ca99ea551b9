// ZMString: the byte string of every interface, with the substring view, the comma tokenizer,
// the string hash of every string-keyed table and the stream reads and writes of strings.
//
// Strings are values: copying one never lets an edit show through another copy. Characters are
// always NUL-terminated (data()), and a string may hold NUL bytes inside its length.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

class ZMSubString;

class ZMString {
public:
    static constexpr size_t NPOS = static_cast<size_t>(-1);

    ZMString() = default;
    ZMString(const char* text) : mText(text ? text : "") {}
    ZMString(const char* text, size_t n) : mText(text ? std::string(text, n) : std::string()) {}
    explicit ZMString(std::string_view text) : mText(text) {}
    explicit ZMString(std::string&& text) : mText(std::move(text)) {}
    ZMString(const ZMSubString& sub);

    size_t length() const { return mText.size(); }
    const char* data() const { return mText.c_str(); }
    const char* c_str() const { return mText.c_str(); }
    bool isNull() const { return mText.empty(); }
    std::string_view view() const { return mText; }
    const std::string& str() const { return mText; }

    // Element access; an index at or past the end throws ZMXmsg with the bounds message.
    void AssertElement(size_t i) const;
    char operator[](size_t i) const { AssertElement(i); return mText[i]; }
    char& operator[](size_t i) { AssertElement(i); return mText[i]; }

    // The base of every edit: replaces oldCount characters at pos with newCount characters of
    // text. oldCount is limited to the characters after pos; a null text inserts nothing.
    ZMString& Replace(size_t pos, size_t oldCount, const char* text, size_t newCount);
    ZMString& Replace(size_t pos, size_t oldCount, const ZMString& text);

    ZMString& Append(const char* text, size_t n) { return Replace(length(), 0, text, n); }
    ZMString& Append(const char* text);
    ZMString& Append(const ZMString& text) { return Replace(length(), 0, text); }
    ZMString& Append(char c) { mText.push_back(c); return *this; }
    ZMString& Prepend(const char* text, size_t n) { return Replace(0, 0, text, n); }
    ZMString& Prepend(const char* text);
    ZMString& Prepend(const ZMString& text) { return Replace(0, 0, text); }
    ZMString& Insert(size_t pos, const char* text, size_t n) { return Replace(pos, 0, text, n); }
    ZMString& Insert(size_t pos, const char* text);
    ZMString& Insert(size_t pos, const ZMString& text) { return Replace(pos, 0, text); }
    ZMString& Remove(size_t pos, size_t n) { return Replace(pos, n, nullptr, 0); }
    ZMString& Remove(size_t pos) { return Replace(pos, NPOS, nullptr, 0); }
    ZMString& AppendBlanks(size_t n) { mText.append(n, ' '); return *this; }
    ZMString& operator+=(const ZMString& text) { return Append(text); }
    ZMString& operator+=(const char* text) { return Append(text); }
    ZMString& operator+=(char c) { return Append(c); }

    // ASCII case mapping: only A-Z or a-z change.
    ZMString& ToLower();
    ZMString& ToUpper();

    // Characters [start, start + n), both limited to the string.
    ZMString SubString(size_t start, size_t n = NPOS) const;

    // First position at or after start where pattern occurs, or NPOS. An empty pattern matches
    // at start when start <= length.
    size_t Index(const char* pattern, size_t patternLength, size_t start, bool ignoreCase) const;
    size_t Index(const char* pattern, size_t start = 0, bool ignoreCase = false) const;
    size_t Index(const ZMString& pattern, size_t start = 0, bool ignoreCase = false) const
    {
        return Index(pattern.data(), pattern.length(), start, ignoreCase);
    }
    bool Contains(const char* pattern) const { return Index(pattern, 0, false) != NPOS; }
    // Position of the last c before the first NUL byte, or NPOS.
    size_t Last(char c) const;

    // Three-way comparison (-1, 0, 1) of unsigned bytes, shorter first on a common prefix.
    // Inline, as ordered tables call it for every probe.
    int CompareTo(const ZMString& other) const
    {
        const size_t mine = mText.size();
        const size_t theirs = other.mText.size();
        const int diff = std::memcmp(mText.data(), other.mText.data(), mine < theirs ? mine : theirs);
        if (diff != 0) return (diff > 0) - (diff < 0);
        return (mine > theirs) - (mine < theirs);
    }
    // Three-way comparison with a NUL-terminated text, bytes compared as signed 8-bit values.
    int CompareTo(const char* text, bool ignoreCase = false) const;

    friend bool operator==(const ZMString& a, const ZMString& b) { return a.mText == b.mText; }
    friend bool operator==(const ZMString& a, const char* b);
    friend bool operator!=(const ZMString& a, const char* b) { return !(a == b); }
    friend bool operator<(const ZMString& a, const ZMString& b) { return a.CompareTo(b) < 0; }

    // Replaces the string by one white-space-delimited word of the stream (honours width).
    std::istream& ReadToken(std::istream& in);
    // Replaces the string by the rest of the stream, up to (and consuming) a NUL byte.
    std::istream& ReadFile(std::istream& in);

    // One process-wide empty string, the constant for an absent name.
    static const ZMString* NullString();

private:
    std::string mText;
};

ZMString operator+(const ZMString& a, const ZMString& b);
ZMString operator+(const char* a, const ZMString& b);
ZMString operator+(const ZMString& a, const char* b);

// Writes every byte (NUL bytes too), padded to the stream's width.
std::ostream& operator<<(std::ostream& out, const ZMString& text);
inline std::istream& operator>>(std::istream& in, ZMString& text) { return text.ReadToken(in); }

// 32-bit hash of the characters; the iteration order of string-keyed tables depends on it.
uint32_t ZMStringHash(const ZMString& text);

struct ZMStringHasher {
    size_t operator()(const ZMString& s) const { return ZMStringHash(s); }
};

// A view of part of a string; start NPOS means a null substring.
class ZMSubString {
public:
    ZMSubString() = default;
    ZMSubString(const ZMString* text, uint32_t start, uint32_t length)
        : mText(text), mStart(start), mLength(length) {}
    bool isNull() const { return mStart == kNull; }
    uint32_t start() const { return mStart; }
    uint32_t length() const { return isNull() ? 0 : mLength; }
    const char* data() const { return mText ? mText->data() + mStart : ""; }
    static constexpr uint32_t kNull = 0xFFFFFFFFu;

private:
    const ZMString* mText = nullptr;
    uint32_t mStart = kNull;
    uint32_t mLength = 0;
};

// Splits a text at commas (and NUL bytes), never returning empty tokens.
class ZMStringTokenizer {
public:
    explicit ZMStringTokenizer(const ZMString& text) : mText(text) {}
    // The next token, or a null substring when the text is exhausted.
    ZMSubString NextCommaToken();

private:
    ZMString mText;
    size_t mCursor = 0;
};

// A set of bytes, matching one byte or a run of bytes of the set: the pattern by which log and
// value texts are flattened.
class ZMCharClass {
public:
    ZMCharClass(std::string_view members, bool matchRuns = false);
    static ZMCharClass Range(unsigned char first, unsigned char last, bool matchRuns = false);
    ZMCharClass& Add(unsigned char c) { mSet.set(c); return *this; }
    // Position of the first match at or after start (NPOS if none) and its length.
    size_t Search(const ZMString& text, size_t start, size_t& matchLength) const;

private:
    ZMCharClass() = default;
    std::bitset<256> mSet;
    bool mMatchRuns = false;
};

// Replaces every match of the pattern by one blank.
void ReplaceMatchesWithBlank(const ZMCharClass& pattern, ZMString& text);
