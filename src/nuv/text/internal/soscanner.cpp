// SO_scan and stringobj_scanner: the token loop over the rule automaton with its memory of
// dead ends, the keyword check, the token values and the diagnostics.
#include "soscanner.h"

#include "sonumbers.h"
#include "soscanrules.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <string_view>

SO_scan::SO_scan() : mAutomaton(SOScanAutomaton()), mInMemory(false), mDiagnostics(&std::cerr) {}

SO_scan::SO_scan(std::string_view text)
    : mAutomaton(SOScanAutomaton()), mInMemory(true), mData(text.data()), mAvailable(text.size()),
      mDiagnostics(&std::cerr)
{
}

SO_scan::~SO_scan() = default;

void SO_scan::error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int needed = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string message(needed > 0 ? static_cast<size_t>(needed) : 0, '\0');
    if (needed > 0) std::vsnprintf(message.data(), message.size() + 1, format, again);
    va_end(again);
    *mDiagnostics << std::to_string(mLine) << ": " << message << '\n';
    mDiagnostics->flush();
}

void SO_scan::fatal(const char* message)
{
    error("%s", message);
    mErrorFlag = true;
}

int SO_scan::ReadInput()
{
    if (mInMemory) return -1;
    const int c = input();
    if (c < 0) return -1;
    mBuffer.push_back(static_cast<char>(c));
    mData = mBuffer.data();
    mAvailable = mBuffer.size();
    return c & 0xff;
}

bool SO_scan::Longest(Match& match, size_t& explored)
{
    const PatternDfa& automaton = mAutomaton;
    const PatternDfa::Step* step = &automaton.StartStep();
    size_t count = 0;
    // Kept in locals while the loop runs, so that the stores do not make the compiler read the
    // scanner's position again for every character.
    Match longest = match;
    bool overflow = false;
    mTrail.clear();
    // Like a generated scanner, read on while some rule could still lengthen its match; the
    // character that ends every rule is read too and stays buffered for the next token. A
    // state that an earlier read-ahead found to lead nowhere ends the reading at once: the
    // automaton is deterministic, so it would lead nowhere again. One step read per character
    // gives the next state, whether it accepts and whether it moves on.
    while (step->row >= 0) {
        if (count == static_cast<size_t>(kBufferLimit)) {
            overflow = true;
            break;
        }
        const int c = CharAt(count);
        if (c < 0) break;
        ++count;
        const PatternDfa::Step& next = automaton.StepAfter(*step, static_cast<unsigned char>(c));
        if (next.state == PatternDfa::kNoState) break;
        step = &next;
        if (IsDeadEnd(count, next.state)) break;
        if (next.accepts >= 0) {
            longest = {count, next.accepts};
            mTrail.clear();
        } else {
            mTrail.push_back(next.state);
        }
    }
    mExamined += count;
    if (overflow) {
        fatal("Token buffer overflow");
        return false;
    }
    match = longest;
    RememberDeadEnds(match.length);
    explored = count;
    return true;
}

bool SO_scan::IsDeadEnd(size_t offset, int16_t state) const
{
    if (mDeadEnds.empty()) return false;
    const uint64_t position = mBufferBase + mStart + offset;
    return mDeadEnds.count(position << 16 | static_cast<uint16_t>(state)) != 0;
}

void SO_scan::RememberDeadEnds(size_t matched)
{
    // Every state read after the last accepting one reached no accepting state before the
    // reading stopped, and from the same place it never will.
    uint64_t position = mBufferBase + mStart + matched;
    for (const int16_t state : mTrail) {
        ++position;
        mDeadEnds.insert(position << 16 | static_cast<uint16_t>(state));
    }
    if (!mTrail.empty()) mDeadEndsUpTo = std::max(mDeadEndsUpTo, position);
    mTrail.clear();
}

void SO_scan::ApplyKeyword(Match& match, const SOKeyword*& keyword)
{
    // Keywords are made of letters and digits, so the longest one the token's text starts with
    // lies within its first letters and digits.
    const auto isLetter = [](int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isLetter(static_cast<unsigned char>(mData[mStart]))) return;
    size_t run = 0;
    for (const size_t longest = SOLongestKeyword(); run < longest; ++run) {
        const int c = CharAt(run);
        if (!isLetter(c) && !(c >= '0' && c <= '9')) break;
    }
    keyword = SOFindKeyword(std::string_view(mData + mStart, run));
    if (!keyword) return;
    const size_t length = keyword->text.size();
    const bool wins =
        length > match.length || (length == match.length && match.rule > static_cast<int>(SOKeywordRank()));
    if (wins)
        match.length = length;
    else
        keyword = nullptr;
}

void SO_scan::DropToken()
{
    mLine += std::count(mData + mStart, mData + mStart + mTokenLength, '\n');
    mStart += mTokenLength;
    mTokenLength = 0;
    if (!mDeadEnds.empty() && mBufferBase + mStart >= mDeadEndsUpTo) mDeadEnds.clear();
    if (!mInMemory && mStart > static_cast<size_t>(kBufferLimit)) {
        mBuffer.erase(0, mStart);
        mBufferBase += mStart;
        mStart = 0;
        mData = mBuffer.data();
        mAvailable = mBuffer.size();
    }
}

bool SO_scan::TokenValue(const Match& match, const SOKeyword* keyword)
{
    mValue = SOTokenValue{};
    if (keyword) {
        mValue.number = keyword->number;
        return true;
    }
    const std::string_view lexeme(mData + mStart, match.length);
    const SOScanRule& rule = SOScanRuleAt(static_cast<size_t>(match.rule));
    auto setText = [this](std::string_view text) {
        mValue.text.assign(text);
        mValue.hasText = true;
    };
    switch (rule.token) {
    case SOToken::NEG:
    case SOToken::NEG_LONG:
        return SOReadNegative(lexeme, mValue.negative);
    case SOToken::HANDLE_AT_NODE:
        setText(lexeme.substr(lexeme.find('@') + 1));
        return SOReadUnsigned(lexeme, mValue.number);
    case SOToken::DOTTED_NAME:
    case SOToken::IDENTIFIER:
        setText(lexeme);
        return true;
    case SOToken::CHAR_LITERAL:
        setText(lexeme.substr(1, lexeme.find('\'', 1) - 1));
        return true;
    case SOToken::WIDE_CHAR_LITERAL:
        setText(lexeme.substr(2, lexeme.find('\'', 2) - 2));
        return true;
    case SOToken::STRING_LITERAL:
        if (lexeme.size() > 2) setText(lexeme.substr(1, lexeme.size() - 2));
        return true;
    default:
        break;
    }
    if (rule.number == SONumberForm::Integer) return SOReadUnsigned(lexeme, mValue.number);
    if (rule.number == SONumberForm::NotFinite) {
        mValue.real = SOReadNotFinite(lexeme);
        return true;
    }
    if (rule.number != SONumberForm::None)
        return SOReadReal(lexeme, rule.number == SONumberForm::RealStream, mValue.real);
    return true;
}

int SO_scan::scan()
{
    if (mErrorFlag) return SOToken::kFailed;
    for (;;) {
        DropToken();
        Match match;
        size_t explored = 0;
        if (!Longest(match, explored)) return SOToken::kFailed;
        if (explored == 0) {
            mValue = SOTokenValue{};
            return SOToken::kEnd;
        }
        const SOKeyword* keyword = nullptr;
        if (match.length == 0) match = {1, static_cast<int>(SOScanRuleCount() - 1)};
        ApplyKeyword(match, keyword);
        mTokenLength = match.length;
        const int token = keyword ? keyword->token : SOScanRuleAt(static_cast<size_t>(match.rule)).token;
        if (token == 0) continue;
        if (!TokenValue(match, keyword)) {
            fatal("Number out of range");
            return SOToken::kFailed;
        }
        return token;
    }
}

int stringobj_scanner::input()
{
    const unsigned char c = static_cast<unsigned char>(*mPosition);
    if (c == 0) return -1;
    ++mPosition;
    return c;
}
