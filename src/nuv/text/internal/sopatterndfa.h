// PatternDfa: the deterministic automaton of a list of lexical patterns, built once from the
// patterns' text, for a longest-match scanner in which the earlier pattern wins a tie.
//
// Pattern language (bytes, no locale): a literal character; "\" followed by n (newline),
// t (tab) or any other character taken literally; "." any byte but the newline; a class
// "[...]" of characters and ranges "a-z", "[^...]" its complement (a "-" first or last is
// literal, "\" escapes inside as outside); grouping "( )"; alternation "|"; the postfix
// operators "?", "*" and "+".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class PatternDfa {
public:
    static constexpr int16_t kNoState = -1;

    // Builds the automaton; std::invalid_argument for a malformed pattern.
    explicit PatternDfa(const std::vector<const char*>& patterns);

    int16_t Start() const { return 0; }
    // The state after c, or kNoState when no pattern's lexeme continues with c.
    int16_t Next(int16_t state, unsigned char c) const
    {
        return mNext[static_cast<size_t>(state) * mClassCount + mClassOf[c]];
    }
    // The index of the first pattern that matches a lexeme ending in state, or -1.
    int16_t Accepts(int16_t state) const { return mAccepts[static_cast<size_t>(state)]; }
    // False when every character leads to kNoState, so reading on could not lengthen a match.
    bool Moves(int16_t state) const { return mMoves[static_cast<size_t>(state)] != 0; }

private:
    std::array<uint8_t, 256> mClassOf{};
    size_t mClassCount = 0;
    std::vector<int16_t> mNext;
    std::vector<int16_t> mAccepts;
    std::vector<uint8_t> mMoves;
};
