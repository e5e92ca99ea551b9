// The tree text scanner: xlator_scan, the longest-match engine over the text with its token
// limit and line counter, and LexConfigFile, the scanner of one parse, which owns the text it
// read from the caller's stream and reports errors to the caller's error stream.
//
// Tokens (numbers in datkeywords.h) are the numbers, reals, strings, node names, punctuation
// and words of the tree text; white space and comment lines are skipped. Token texts are views
// into the scanned text and stay valid as long as the scanner.
#pragma once

#include "datkeywords.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// The value the scanner gives a token.
struct DatValue {
    uint32_t integer = 0;   // integers (a negative one as its 32-bit pattern), keyword numbers, ids
    double real = 0;
    std::string_view text;  // strings (escapes unresolved) and node names
    bool negative = false;  // an integer written with a minus sign
};

class xlator_scan {
public:
    // A token whose match reaches this many characters while it could still grow fails the
    // scan with "Token buffer overflow".
    static constexpr size_t kTokenBufferSize = 1000;

    explicit xlator_scan(std::string_view text) : mText(text) {}
    xlator_scan(const xlator_scan&) = delete;
    xlator_scan& operator=(const xlator_scan&) = delete;
    virtual ~xlator_scan() = default;

    // The next token's number, with its value in value: 0 at the end of the text, -1 for the
    // end marker "$", kTokAbort after an error that the scanner has reported.
    int32_t Lex(DatValue& value);
    // The next raw character after the current token, or -1 at the end; counts line feeds.
    int NextChar();
    uint32_t Line() const { return mLine; }

    // Reports a printf-style message.
    virtual void Error(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;

protected:
    void Rebind(std::string_view text) { mText = text; }

private:
    enum class Rule : uint8_t;
    struct Match;

    Match MatchToken(bool lineStart) const;
    int32_t Action(const Match& match, std::string_view token, DatValue& value);
    int32_t ScanQuoted(DatValue& value);
    int32_t ScanCounted(std::string_view head, DatValue& value);

    std::string_view mText;
    size_t mPos = 0;
    uint32_t mLine = 1;
    uint32_t mPendingLines = 0;
    // The last character consumed; a line feed before the first token makes it a line start.
    int mPrevChar = '\n';
};

class LexConfigFile : public xlator_scan {
public:
    // Reads the whole stream (nothing when it is not good) and scans it.
    LexConfigFile(std::istream& in, std::ostream& err);
    // Scans text, which must outlive the scanner.
    LexConfigFile(std::string_view text, std::ostream& err);

    // The message, " on line ", the line number and a line feed, on the error stream.
    void Error(const char* format, ...) override __attribute__((format(printf, 2, 3)));

private:
    std::string mOwnedText;
    std::ostream& mErr;
};
