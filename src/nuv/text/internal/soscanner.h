// The string-object scanner: SO_scan, which cuts the characters of its input operation into
// the tokens of the string-object grammar, and stringobj_scanner, which reads a text in memory.
//
// Each token is the longest lexeme that a rule (soscanrules.cpp) matches, the earlier rule
// winning a tie; white space, comments and characters that start no token are skipped. Every
// scanner owns all its state, so scanners on different threads never meet.
#pragma once

#include "sotokens.h"

#include <cstdint>
#include <iosfwd>
#include <string>

struct SOKeyword;

class SO_scan {
public:
    // The most characters one token may buffer, the character read behind it included.
    static constexpr int kBufferLimit = 10240;

    // Reads standard input, writes output to standard output and diagnostics to standard
    // error. std::bad_alloc when the token buffer cannot be allocated.
    SO_scan();
    SO_scan(const SO_scan&) = delete;
    SO_scan& operator=(const SO_scan&) = delete;
    virtual ~SO_scan();

    // The next token code (SOToken), 0 at the end of input, -2 once the scanner has failed
    // (a token beyond kBufferLimit characters, a number beyond its type's range); the token's
    // value is then in Value().
    int scan();
    const SOTokenValue& Value() const { return mValue; }
    // The current line: 1 plus the newlines of every token before the current one.
    int64_t LineNumber() const { return mLine; }
    bool Failed() const { return mErrorFlag; }

    // Where error writes; standard error unless set.
    void SetDiagnostics(std::ostream& stream) { mDiagnostics = &stream; }

    // The next input character (0 to 255) or -1 at the end of input.
    virtual int input();
    // Asked when input ends: 1, there is no further input.
    virtual int wrap();
    // Writes one character to the output stream.
    virtual void output(int c);
    // Writes the line number and ": ", the printf-formatted message and a newline to the
    // diagnostics stream.
    virtual void error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // error with the message, then the scanner fails.
    virtual void fatal(const char* message);
    // Writes the current token's text to the output stream.
    virtual void echo();

private:
    struct Match {
        size_t length = 0;
        int rule = -1;
    };

    // The character at offset ahead of the current token's start: buffered, or read now.
    int CharAt(size_t offset);
    // Runs the automaton from the token start; false after "Token buffer overflow".
    bool Longest(Match& match, size_t& explored);
    void ApplyKeyword(Match& match, size_t explored, const SOKeyword*& keyword) const;
    void DropToken();
    // Sets mValue for the token; false when its number is out of range.
    bool TokenValue(const Match& match, const SOKeyword* keyword);

    std::string mBuffer; // characters read but not yet consumed start at mStart
    size_t mStart = 0;
    size_t mTokenLength = 0;
    bool mErrorFlag = false;
    int64_t mLine = 1;
    SOTokenValue mValue;
    std::istream* mIn;
    std::ostream* mOut;
    std::ostream* mDiagnostics;
};

// A scanner over a NUL-terminated text in memory, which must stay unchanged while it is used.
class stringobj_scanner : public SO_scan {
public:
    explicit stringobj_scanner(const char* text) : mPosition(text) {}

    // The character at the read position as an unsigned byte, or -1 at the terminating NUL
    // (the position then stays).
    int input() override;

private:
    const char* mPosition;
};
