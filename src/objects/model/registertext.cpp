// Register-kind tests and the extraction of numbers and quoted texts from value texts.
#include "registertext.h"

#include "asciidigits.h"
#include "registerobj.h"
#include "zmxmsg.h"

#include <string_view>

namespace {

bool StartsNumber(char c)
{
    return IsDigit(c) || c == '-' || c == '.';
}

bool ContinuesNumber(char c)
{
    return IsDigit(c) || c == '.' || c == 'e' || c == '+' || c == '-';
}

bool KeptInQuotedText(unsigned char c)
{
    return (c >= 0x20 && c <= 0x7E) || c == '\t' || c == '\n' || c == '\r';
}

const ZMString& ValueTextOf(const RegisterObj& reg)
{
    return *NonNull(reg.ValueText());
}

}  // namespace

bool IsNumericRegisterClass(const ZMString& className)
{
    const std::string_view name = className.view();
    return name == "Numeric_Register" || name == "NumericBounded_Register" ||
           name == "NumericVariable_Register" || name == "Pulse_Register";
}

bool IsBooleanRegisterClass(const ZMString& className)
{
    return className.view() == "Boolean_Register";
}

bool IsStringRegisterClass(const ZMString& className)
{
    const std::string_view name = className.view();
    return name == "String_Register" || name == "Enumerated_Register";
}

void ExtractNumberText(const RegisterObj& reg, ZMString& out)
{
    const std::string_view text = ValueTextOf(reg).view();
    size_t start = 0;
    while (start < text.size() && !StartsNumber(text[start])) ++start;
    if (start == text.size()) return;
    size_t end = start + 1;
    while (end < text.size() && ContinuesNumber(text[end])) ++end;
    out = ZMString(text.substr(start, end - start));
}

void ExtractQuotedText(const RegisterObj& reg, ZMString& out)
{
    const std::string_view text = ValueTextOf(reg).view();
    const size_t first = text.find('"');
    const size_t last = text.rfind('"');
    if (first == std::string_view::npos || last <= first + 1) {
        out = ZMString();
        return;
    }
    ZMString kept;
    for (size_t i = first + 1; i < last; ++i) {
        if (KeptInQuotedText(static_cast<unsigned char>(text[i]))) kept.Append(text[i]);
    }
    out = kept;
}
