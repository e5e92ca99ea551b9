// PrintQualifiedValue: prints one value as it appears nested in another value or at the top of
// a printed string: the separator, the body and the "u" mark of an unsigned value.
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

// Nothing for a null value. Otherwise the separator, the value's PrintValue with the same
// separator, then "u" when the class name is exactly "UnsignedType".
void PrintQualifiedValue(const NUVType* value, std::ostream& out, const char* separator);
