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

    // A state (0 is the start) with everything a scanner asks of it, so that one table read
    // per character gives the next state, whether it accepts and whether it moves on.
    struct Step {
        // Where the state's moves start in the step table; -1 when every character leads to
        // kNoState, so reading on could not lengthen a match (and for kNoState itself).
        int32_t row;
        int16_t state;
        // The index of the first pattern that matches a lexeme ending in the state, or -1.
        int16_t accepts;
    };
    const Step& StartStep() const { return mStartStep; }
    // The step after c from a step whose row is not -1; its state is kNoState when no
    // pattern's lexeme continues with c.
    const Step& StepAfter(const Step& from, unsigned char c) const
    {
        return mSteps[static_cast<size_t>(from.row) + mClassOf[c]];
    }

private:
    std::array<uint8_t, 256> mClassOf{};
    // The steps of state s start at s times the number of character classes.
    std::vector<Step> mSteps;
    Step mStartStep{};
};
