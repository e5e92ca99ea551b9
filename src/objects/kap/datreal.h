// Reals in the tree text: the reader's conversion of a real token, and the writer that keeps
// the stream's own formatting whenever that text reads back as the same value and otherwise
// adds digits until it does, so that no written real loses precision.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// The value of a real text (digits with a point and/or an exponent, optionally signed), as
// the C library converts it in the classic locale: overflow gives an infinity, underflow zero.
double ReadDatReal(std::string_view text);

// A double as a 32-bit float: a finite value beyond the float range gives the infinity of its
// sign (rounding to the largest float is not attempted), a NaN a quiet NaN of its sign.
float DatRealToSingle(double value);

// How the reader takes a written number back.
enum class DatRealForm {
    kReal,            // only a real token (after (f), (d) and (l))
    kRealOrInteger,   // a real, or an integer converted as a signed 32-bit number (bounds)
};

// The text the writer puts for value: NaN and infinity as "+NAN", "-NAN", "+INF", "-INF";
// any other value with the stream's flags and precision (in the classic locale) when that text
// reads back as value (as a 32-bit float when single is set), else with the fewest further
// significant digits that do, else the shortest exact text with a point.
std::string DatRealText(const std::ostream& format, double value, bool single, DatRealForm form);
// Writes DatRealText to out, formatted by out's own flags.
void WriteDatReal(std::ostream& out, double value, bool single, DatRealForm form);
