// The quoting of the tree text: value texts split into quoted pieces with escapes, the counted
// string form, the unquoting of pieces read back, and the choice between a plain quoted text and
// the counted form for the texts that are written without escapes.
#pragma once

#include "textpiecelist.h"
#include "zmstring.h"
#include "zmxmsg.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// A piece that cannot be unquoted: a raw line feed, or a backslash before anything other than a
// backslash, a double quote or n. Message "Tree text piece cannot be unquoted".
class NotQuotable : public ZMXmsg {
public:
    NotQuotable();
};

// The text as quoted pieces: a line feed becomes backslash-n and ends its piece, a double quote
// and a backslash are escaped with a backslash, and a blank or TAB stored at position 61 or
// later ends its piece after it. An empty text gives no piece.
TextPieceList QuoteDatText(const ZMString& text);

// The key, then each piece between double quotes on its own line; continuation pieces are
// indented by as many blanks as the key is long. An empty text is written as one empty piece,
// so that the key is always followed by a string the reader can take.
void PrintQuotedDatField(const char* key, const ZMString& text, uint16_t level, std::ostream& out);

// The counted form: "<", the length in decimal, ">", every byte of the text. Leaves the
// stream's base decimal.
void WriteDatString(std::ostream& out, const ZMString& text);

// A text that the writers put between double quotes without escaping (descriptors, enumeration
// texts, the update period): between quotes when the reader takes it back exactly so, otherwise
// in the counted form, which carries any bytes.
void WriteDatPlainText(std::ostream& out, const ZMString& text);
// True when the reader, given a double quote, the text and a double quote, returns exactly the
// text: the text holds no unescaped double quote and does not end inside an escape.
bool ReadsBackQuoted(std::string_view text);

// The piece with its escapes resolved; throws NotQuotable.
std::string UnquoteDatText(std::string_view piece);
// Every piece unquoted, in list order, joined into one text; throws NotQuotable.
std::string JoinDatStrings(const TextPieceList& pieces);
