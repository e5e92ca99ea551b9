// The lexical rules of the string-object scanner: the patterns in their order of priority with
// the token each gives, the keyword table, and the automaton built from the patterns.
#pragma once

#include "sopatterndfa.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// How a rule's lexeme becomes a number.
enum class SONumberForm : uint8_t {
    None,
    Integer,    // read in automatic base: "0x" hexadecimal, a leading "0" octal, else decimal
    RealStream, // a real whose overflow the scanner rejects
    RealText,   // a real that overflows to an infinity
    NotFinite,  // "inf" or "nan" with an optional sign, as a stream prints a number that is no finite real
};

struct SOScanRule {
    const char* pattern;
    int token; // 0: the lexeme is skipped
    SONumberForm number;
};

// The rules in their order of priority. Keywords are not among them: see SOFindKeyword.
size_t SOScanRuleCount();
const SOScanRule& SOScanRuleAt(size_t index);
// Keywords win a tie against the rules after this index (IDENTIFIER among them) and lose one
// against the rules up to it.
size_t SOKeywordRank();

// The automaton of the rules' patterns, built on first use.
const PatternDfa& SOScanAutomaton();

struct SOKeyword {
    std::string_view text;
    int token;
    uint32_t number; // the value of "true" and "false"
};

// The longest keyword that text starts with, or null. Case matters.
const SOKeyword* SOFindKeyword(std::string_view text);
// The length of the longest keyword. Keywords are made of letters and digits only.
size_t SOLongestKeyword();
