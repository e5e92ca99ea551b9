// The quoting functions of the tree text.
#include "datquote.h"

#include <ostream>

namespace {

// A blank or TAB stored at this position or later ends its piece after it.
constexpr size_t kBreakPosition = 61;

} // namespace

// Positions count stored characters, so an escaped character takes two places: after 31 double
// quotes the piece holds 62 characters and the next blank ends it. A run without blanks, TABs or
// line feeds is not split, however long. No character is dropped, so JoinDatStrings gives the text
// back.
TextPieceList QuoteDatText(const ZMString& text)
{
    TextPieceList pieces;
    std::string piece;
    piece.reserve(2 * kBreakPosition + 4);
    for (const char c : text.view()) {
        switch (c) {
        case '\n':
            piece += "\\n";
            pieces.Append(std::move(piece));
            piece.clear();
            break;
        case '"': piece += "\\\""; break;
        case '\\': piece += "\\\\"; break;
        case ' ':
        case '\t': {
            // Taken before the append: a blank at position 60 lets the piece go on, one at 61
            // closes it at 62 characters.
            const size_t position = piece.size();
            piece += c;
            if (position >= kBreakPosition) {
                pieces.Append(std::move(piece));
                piece.clear();
            }
            break;
        }
        default: piece += c; break;
        }
    }
    // After a final line feed nothing is left over, so "a" and a line feed give one piece, not
    // two.
    if (!piece.empty()) pieces.Append(std::move(piece));
    return pieces;
}

void PrintQuotedDatField(const char* key, const ZMString& text, uint16_t, std::ostream& out)
{
    const std::string_view keyText(key);
    out << keyText;
    const TextPieceList pieces = QuoteDatText(text);
    if (pieces.IsEmpty()) {
        // The bare key would leave the reader without the string it requires.
        out << "\"\"\n";
        return;
    }
    bool first = true;
    for (const std::string& piece : pieces) {
        if (!first) {
            for (size_t i = 0; i < keyText.size(); ++i) out << ' ';
        }
        first = false;
        out << '"' << piece << "\"\n";
    }
}

void WriteDatString(std::ostream& out, const ZMString& text)
{
    // WriteDatBackReference leaves the stream in hexadecimal, while ReadCount takes the length as
    // decimal.
    out << std::dec << '<' << text.length() << '>';
    out.write(text.data(), static_cast<std::streamsize>(text.length()));
}

bool ReadsBackQuoted(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') return false;
        if (text[i] == '\\') {
            // The escaped character must lie inside the text, not be the closing quote.
            if (i + 1 >= text.size()) return false;
            // Skipping the pair keeps a second backslash from starting an escape: in two
            // backslashes and a double quote, the quote is unescaped and gives false.
            ++i;
        }
    }
    return true;
}

void WriteDatPlainText(std::ostream& out, const ZMString& text)
{
    if (ReadsBackQuoted(text.view())) {
        out << '"';
        out.write(text.data(), static_cast<std::streamsize>(text.length()));
        out << '"';
    } else {
        WriteDatString(out, text);
    }
}

NotQuotable::NotQuotable() : ZMXmsg("Tree text piece cannot be unquoted") {}

std::string UnquoteDatText(std::string_view piece)
{
    std::string text;
    text.reserve(piece.size());
    for (size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c == '\n') throw NotQuotable();
        if (c != '\\') {
            text += c;
            continue;
        }
        // ScanQuoted yields such a piece when the text stops right after a backslash.
        if (i + 1 >= piece.size()) throw NotQuotable();
        const char escaped = piece[++i];
        switch (escaped) {
        case '\\': text += '\\'; break;
        case '"': text += '"'; break;
        case 'n': text += '\n'; break;
        default: throw NotQuotable();
        }
    }
    return text;
}

std::string JoinDatStrings(const TextPieceList& pieces)
{
    // Resolving escapes only shortens a piece, so the raw sizes add up to an upper bound.
    size_t total = 0;
    for (const std::string& piece : pieces) total += piece.size();
    std::string text;
    text.reserve(total);
    for (const std::string& piece : pieces) text += UnquoteDatText(piece);
    return text;
}
