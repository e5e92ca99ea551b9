// The two printers of the text form: PrintQualifiedValue, which prints one value as it appears
// nested in another value or at the top of a printed string, and NUVType::PrintText (declared
// with NUVType), the stored form that the string-object parser reads back.
#pragma once

#include <iosfwd>

// The largest precision a value is printed with. The stream library formats a number in a
// stack buffer sized by the precision, so an unbounded precision could exhaust the stack;
// beyond this bound a double's text gains only trailing zeros.
constexpr int kMaxPrintPrecision = 1100;
inline int ClampPrecision(int precision)
{
    return precision > kMaxPrintPrecision ? kMaxPrintPrecision : precision;
}

class NUVType;

// True when the value's type label is neither "noname" nor "string": it prints as a named
// block (label and braces).
bool IsNamedType(const NUVType& value);

// Nothing for a null value. Otherwise the separator; for a named value its type label, the
// separator and "{ "; the value's PrintValue with the same separator; "u" when the class name
// is exactly "UnsignedType"; for a named value the separator and "}".
void PrintQualifiedValue(const NUVType* value, std::ostream& out, const char* separator);
