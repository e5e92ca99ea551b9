// The string-object scanner: SO_scan, which cuts the characters of its input operation into
// the tokens of the string-object grammar, and stringobj_scanner, which reads a text in memory.
//
// Each token is the longest lexeme that a rule (soscanrules.cpp) matches, the earlier rule
// winning a tie; white space, comments and characters that start no token are skipped. Every
// scanner owns all its state, so scanners on different threads never meet.
//
// A scan takes time linear in the length of its input: where a rule could still lengthen its
// match (a run of letters and digits for the dotted-name rule, an unclosed comment) the
// scanner reads ahead to find the longest match, and it remembers every automaton state it
// met there from which no rule can be reached again, so no later token reads that stretch
// once more.
//
// A scanner over a text in memory reads its tokens straight from the text; one fed by input()
// keeps the characters it has read but not consumed in a buffer that grows with them, at most
// about twice the token limit.
#pragma once

#include "sotokens.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class PatternDfa;
struct SOKeyword;

class SO_scan {
public:
    // The most characters one token may buffer, the character read behind it included.
    static constexpr int kBufferLimit = 10240;

    // Reads its characters with input(). Writes diagnostics to standard error until
    // SetDiagnostics names another stream.
    SO_scan();
    SO_scan(const SO_scan&) = delete;
    SO_scan& operator=(const SO_scan&) = delete;
    virtual ~SO_scan();

    // The next token code (SOToken), 0 at the end of input, -2 once the scanner has failed
    // (a token beyond kBufferLimit characters, a number beyond its type's range); the token's
    // value is then in Value(). std::bad_alloc when the characters read cannot be kept.
    int scan();
    const SOTokenValue& Value() const { return mValue; }
    // The current line: 1 plus the newlines of every token before the current one.
    int64_t LineNumber() const { return mLine; }
    bool Failed() const { return mErrorFlag; }
    // How many characters the automaton has been fed so far, over every token: at most a
    // fixed multiple of the input's length.
    uint64_t CharactersExamined() const { return mExamined; }

    // Where error writes; standard error unless set.
    void SetDiagnostics(std::ostream& stream) { mDiagnostics = &stream; }

    // The next input character (0 to 255), or -1 at the end of input and from then on.
    virtual int input() = 0;
    // Writes the line number and ": ", the printf-formatted message and a newline to the
    // diagnostics stream.
    virtual void error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // error with the message, then the scanner fails.
    virtual void fatal(const char* message);

protected:
    // Scans text, which must stay unchanged while the scanner is used, and never calls input().
    explicit SO_scan(std::string_view text);

private:
    struct Match {
        size_t length = 0;
        int rule = -1;
    };

    // The character at offset ahead of the current token's start: in the text or buffered, or
    // read now.
    int CharAt(size_t offset)
    {
        const size_t at = mStart + offset;
        return at < mAvailable ? static_cast<unsigned char>(mData[at]) : ReadInput();
    }
    // The next character of input(), appended to the buffer; -1 at the end of input.
    int ReadInput();
    // Runs the automaton from the token start; false after "Token buffer overflow". explored
    // is 0 only at the end of input.
    bool Longest(Match& match, size_t& explored);
    // Whether state, reached offset characters after the token start, is known to lead to
    // no accepting state.
    bool IsDeadEnd(size_t offset, int16_t state) const;
    // Remembers the states of mTrail as dead ends; the first lies one character behind the
    // longest match of length matched.
    void RememberDeadEnds(size_t matched);
    void ApplyKeyword(Match& match, const SOKeyword*& keyword);
    void DropToken();
    // Sets mValue for the token; false when its number is out of range.
    bool TokenValue(const Match& match, const SOKeyword* keyword);

    const PatternDfa& mAutomaton;
    const bool mInMemory;
    // The characters from the input position mBufferBase on: the text in memory, or mBuffer.
    // Those not yet consumed start at mStart.
    const char* mData = nullptr;
    size_t mAvailable = 0;
    std::string mBuffer;
    uint64_t mBufferBase = 0;
    size_t mStart = 0;
    size_t mTokenLength = 0;
    bool mErrorFlag = false;
    int64_t mLine = 1;
    uint64_t mExamined = 0;
    SOTokenValue mValue;
    std::ostream* mDiagnostics;
    // The states a read-ahead met after its last accepting state, in order.
    std::vector<int16_t> mTrail;
    // Dead ends as input position * 2^16 + state, all at positions up to mDeadEndsUpTo.
    std::unordered_set<uint64_t> mDeadEnds;
    uint64_t mDeadEndsUpTo = 0;
};

// A scanner over a NUL-terminated text in memory, which must stay unchanged while it is used.
class stringobj_scanner : public SO_scan {
public:
    explicit stringobj_scanner(const char* text) : SO_scan(text), mPosition(text) {}

    // The character at the read position as an unsigned byte, or -1 at the terminating NUL
    // (the position then stays). The scanner itself reads the text directly.
    int input() override;

private:
    const char* mPosition;
};
