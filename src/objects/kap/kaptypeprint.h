// The line helpers shared by the tree-text writers of the KAP value and its payloads.
#pragma once

#include "kaptype.h"
#include "zmstring.h"

#include <cstdint>
#include <iosfwd>
#include <ostream>

// The counted form of a text: "<", the length in decimal, ">", every byte of the text. Leaves
// the stream's base decimal.
void WriteKAPCountedString(std::ostream& out, const ZMString& text);

// tabs TABs, the word, a line break.
void PrintDatWordLine(uint32_t tabs, std::ostream& out, const char* word);

// tabs TABs, the number in the stream's current base, a line break.
template <class Number>
void PrintDatNumberLine(uint32_t tabs, std::ostream& out, Number number)
{
    PrintDatIndent(tabs, out);
    out << number << '\n';
}
