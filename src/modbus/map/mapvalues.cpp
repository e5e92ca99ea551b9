// The attribute value syntax of map files and the texts the map writer gives back.
#include "mapvalues.h"

#include "domhelpers.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>

namespace {

// These are the six characters isspace accepts in the C locale, tested without depending on the
// current locale or on the sign of char.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view SkipBlanks(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    return text.substr(at);
}

} // namespace

int32_t ParseMapInteger(std::string_view text) { return ZMTDOMHelpers::ParseLongAutoBase(text); }

bool ScanLeadingReal(std::string_view text, double& value)
{
    text = SkipBlanks(text);
    bool negative = false;
    // from_chars accepts no leading plus, so the sign is taken off here and applied again at the
    // end: "-2.5" is parsed as 2.5 and then negated.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // A second sign is no number ("+-1").
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) return false;
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // No character consumed means no number, which also covers empty text and a sign alone; value
    // then keeps what the caller had in it.
    if (end == text.data()) return false;
    // Out of range: the closest representable value with the right sign, as strtod gives it.
    (void)error;
    value = negative ? -parsed : parsed;
    return true;
}

double ParseMapReal(std::string_view text)
{
    double value = 0.0;
    return ScanLeadingReal(text, value) ? value : 0.0;
}

uint32_t ParseMapMask(std::string_view text) { return ZMTDOMHelpers::ParseULong(text, 16); }

bool ParseMapValueOrRegister(const char* text, uint32_t& handle, double& value)
{
    if (!text || !*text) return false;
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The 'r' test comes first, so "r0x1F" loses its prefix and gives handle 31. Without the 'r',
    // "0x1F" gives handle 31 as well, while "12" is the real 12.0. The output that is not chosen
    // stays unchanged.
    if (lower[0] == 'r')
        handle = static_cast<uint32_t>(ParseMapInteger(std::string_view(lower).substr(1)));
    else if (lower.find('x') != std::string::npos)
        handle = static_cast<uint32_t>(ParseMapInteger(lower));
    else
        value = ParseMapReal(lower);
    return true;
}

// The signed form is needed because ParseMapInteger clamps at the signed limits: 4294967295 is
// written as "-1" and reads back to the same bits, whereas its unsigned text would come back as
// 2147483647.
ZMString MapIntegerText(uint32_t value) { return ZMString(std::to_string(static_cast<int32_t>(value))); }

ZMString MapRealText(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating null, so the length has to come from result.ptr.
    return ZMString(text, static_cast<size_t>(result.ptr - text));
}

ZMString MapMaskText(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return ZMString(text);
}

ZMString MapValueOrRegisterText(uint32_t handle, double value)
{
    if (handle != 0) return ZMString("r") + MapIntegerText(handle);
    return MapRealText(value);
}
