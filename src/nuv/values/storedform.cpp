// The stored-form mark, floating numbers that read back and quoted texts.
#include "storedform.h"

#include "asciidigits.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>

namespace {

int StoredFormIndex()
{
    static const int index = std::ios_base::xalloc();
    return index;
}

// Counts the digits from pos on and moves pos behind them.
size_t SkipDigits(std::string_view text, size_t& pos)
{
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return pos - start;
}

enum class Lexeme { Real, Integer, Other };

// What the scanner makes of a printed number (its sign already taken off).
Lexeme Classify(std::string_view text)
{
    size_t pos = 0;
    const size_t whole = SkipDigits(text, pos);
    size_t fraction = 0;
    bool point = false;
    if (pos < text.size() && text[pos] == '.') {
        point = true;
        ++pos;
        fraction = SkipDigits(text, pos);
        if (fraction == 0) return Lexeme::Other;  // "1." is a dotted name
    }
    bool exponent = false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        exponent = true;
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
        if (SkipDigits(text, pos) == 0) return Lexeme::Other;
    }
    if (pos != text.size()) return Lexeme::Other;
    if (point || (exponent && whole > 0)) return Lexeme::Real;
    if (exponent || whole == 0) return Lexeme::Other;
    // A leading zero makes the scanner read octal.
    return (whole > 1 && text[0] == '0') ? Lexeme::Other : Lexeme::Integer;
}

std::string Format(double value, std::ios_base::fmtflags flags, std::streamsize precision)
{
    std::ostringstream scratch;
    scratch.imbue(std::locale::classic());
    scratch.flags(flags);
    scratch.precision(precision);
    scratch << value;
    return scratch.str();
}

// Writes value with the given floating-point notation and precision, then gives the stream its
// own settings back.
void WriteWith(std::ostream& out, double value, std::ios_base::fmtflags flags, std::streamsize precision)
{
    const std::ios_base::fmtflags savedFlags = out.flags(flags);
    const std::streamsize savedPrecision = out.precision(precision);
    out << value;
    out.precision(savedPrecision);
    out.flags(savedFlags);
}

} // namespace

StoredFormScope::StoredFormScope(std::ios_base& stream)
    : mStream(stream), mSaved(stream.iword(StoredFormIndex()))
{
    mStream.iword(StoredFormIndex()) = 1;
}

StoredFormScope::~StoredFormScope()
{
    mStream.iword(StoredFormIndex()) = mSaved;
}

bool IsStoredForm(std::ios_base& stream)
{
    return stream.iword(StoredFormIndex()) != 0;
}

bool RealTextReadsBack(std::string_view text, double value, bool singlePrecision)
{
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view body = negative ? text.substr(1) : text;
    const Lexeme kind = Classify(body);
    if (kind == Lexeme::Other) return false;
    double parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    // Integer literals are read into 32 bits: unsigned when positive, signed when negative.
    if (kind == Lexeme::Integer && (negative ? parsed < -2147483648.0 : parsed > 4294967295.0)) return false;
    if (singlePrecision) return static_cast<float>(parsed) == static_cast<float>(value);
    return parsed == value;
}

void PrintReal(std::ostream& out, double value, bool singlePrecision)
{
    if (!IsStoredForm(out) || !std::isfinite(value)) {
        out << value;
        return;
    }
    const std::ios_base::fmtflags flags = out.flags();
    if (RealTextReadsBack(Format(value, flags, out.precision()), value, singlePrecision)) {
        out << value;
        return;
    }
    const std::ios_base::fmtflags general = flags & ~std::ios_base::floatfield;
    for (std::streamsize digits = 1; digits <= 17; ++digits) {
        if (RealTextReadsBack(Format(value, general, digits), value, singlePrecision)) {
            WriteWith(out, value, general, digits);
            return;
        }
    }
    // Only a whole number too large for an integer literal is left: its digits with an exponent.
    const std::ios_base::fmtflags scientific = general | std::ios_base::scientific;
    std::streamsize places = 0;
    while (places < 16 && !RealTextReadsBack(Format(value, scientific, places), value, singlePrecision)) ++places;
    WriteWith(out, value, scientific, places);
}

bool TextScansAsLiteral(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') return false;
        if (text[i] == '\\') {
            // A backslash takes the next character with it, but never a newline.
            if (i + 1 == text.size() || text[i + 1] == '\n') return false;
            ++i;
        }
    }
    return true;
}

bool NodeNameScansAfterAt(std::string_view name)
{
    if (name.empty()) return false;
    bool dot = false;
    for (const char c : name) {
        if (c == '.') {
            dot = true;
        } else if (!IsDigit(c) && c != '_' && !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return false;
        }
    }
    return dot || !IsDigit(name.front());
}

void PrintQuotedText(std::ostream& out, std::string_view text)
{
    if (!IsStoredForm(out) || TextScansAsLiteral(text)) {
        out << '"' << text << '"';
        return;
    }
    out << kEscapedTextKeyword << " { \"";
    for (const char c : text) {
        if (c == '\\' || c == '"') out << '\\';
        out << c;
    }
    out << "\" }";
}
