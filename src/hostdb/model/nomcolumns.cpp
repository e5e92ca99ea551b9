// Column conversions: integers must fit 32 bits, doubles round half to even as the host's
// numeric conversion does, booleans convert to -1 and 0, texts parse in the classic locale.
#include "nomcolumns.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace NOMColumns {

namespace {

[[noreturn]] void Mismatch(std::string_view column)
{
    throw DbError(ZMString("Type mismatch in column ") + ZMString(column));
}

[[noreturn]] void Overflow(std::string_view column)
{
    throw DbError(ZMString("Value out of range in column ") + ZMString(column));
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// A whole text as a double, or false.
bool ParseDouble(std::string_view text, double& out)
{
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

int32_t DoubleToLong(double value, std::string_view column)
{
    if (!std::isfinite(value)) Overflow(column);
    const double rounded = std::nearbyint(value); // the default rounding mode: half to even
    if (rounded < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<int32_t>::max()))
        Overflow(column);
    return static_cast<int32_t>(rounded);
}

} // namespace

int32_t ToLong(const DbValue& value, std::string_view column)
{
    if (value.IsInteger()) {
        const int64_t v = value.Integer();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) Overflow(column);
        return static_cast<int32_t>(v);
    }
    if (value.IsBool()) return value.Bool() ? -1 : 0;
    if (value.IsDouble()) return DoubleToLong(value.Double(), column);
    if (value.IsText()) {
        const std::string_view text = Trimmed(value.Text());
        int64_t whole = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
        if (!text.empty() && error == std::errc() && end == text.data() + text.size())
            return ToLong(DbValue(whole), column);
        double d = 0;
        if (ParseDouble(text, d)) return DoubleToLong(d, column);
    }
    Mismatch(column);
}

bool ToBool(const DbValue& value, std::string_view column)
{
    if (value.IsBool()) return value.Bool();
    if (value.IsInteger()) return value.Integer() != 0;
    if (value.IsDouble()) return value.Double() != 0.0;
    if (value.IsText()) {
        const std::string_view text = Trimmed(value.Text());
        if (EqualsIgnoringCase(text, "true")) return true;
        if (EqualsIgnoringCase(text, "false")) return false;
        double d = 0;
        if (ParseDouble(text, d)) return d != 0.0;
    }
    Mismatch(column);
}

ZMString ToText(const DbValue& value, std::string_view column)
{
    if (value.IsText()) return ZMString(std::string_view(value.Text()));
    char buffer[64];
    if (value.IsInteger()) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.Integer());
        return ZMString(buffer, static_cast<size_t>(result.ptr - buffer));
    }
    if (value.IsDouble()) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.Double());
        return ZMString(buffer, static_cast<size_t>(result.ptr - buffer));
    }
    if (value.IsBool()) return value.Bool() ? ZMString("True") : ZMString("False");
    Mismatch(column);
}

double ToDouble(const DbValue& value, std::string_view column)
{
    if (value.IsDouble()) return value.Double();
    if (value.IsInteger()) return static_cast<double>(value.Integer());
    if (value.IsBool()) return value.Bool() ? -1.0 : 0.0;
    double d = 0;
    if (value.IsText() && ParseDouble(value.Text(), d)) return d;
    Mismatch(column);
}

const DbValue& Field(const Recordset& rows, size_t row, std::string_view column)
{
    const auto index = rows.FindColumn(column);
    if (!index) throw DbError(ZMString("Column ") + ZMString(column) + " is not in the result");
    return rows.Field(row, *index);
}

ZMString TextOr(const DbValue& value, const char* whenNull, std::string_view column)
{
    return value.IsNull() ? ZMString(whenNull) : ToText(value, column);
}

} // namespace NOMColumns
