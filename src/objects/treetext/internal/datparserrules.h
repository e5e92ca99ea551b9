// The stack-depth bookkeeping of DatParser's rules, shared by its implementation files.
#pragma once

#include "datparser.h"

// One rule in progress: every symbol taken since its start is one stack entry; reducing
// replaces them by the rule's one symbol.
class DatParser::Production {
public:
    explicit Production(DatParser& parser) : mParser(parser), mBase(parser.mDepth) {}
    Production(const Production&) = delete;
    Production& operator=(const Production&) = delete;
    void Reduce()
    {
        mParser.mDepth = mBase;
        mParser.Push();
    }

private:
    DatParser& mParser;
    uint32_t mBase;
};

// A list, as a left-recursive rule holds it: one entry for the list so far (an empty list is
// one entry too when the list may be empty) plus the element in progress.
class DatParser::List {
public:
    List(DatParser& parser, bool mayBeEmpty) : mParser(parser), mBase(parser.mDepth)
    {
        if (mayBeEmpty) mParser.Push();
    }
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    // After each element.
    void Next() { mParser.mDepth = mBase + 1; }

private:
    DatParser& mParser;
    uint32_t mBase;
};

// True for the keywords that open an object block.
inline bool IsBlockStart(int32_t token)
{
    return token >= kTokSavedAsTEQ && token <= kTokSavedAsAddressRegister;
}
