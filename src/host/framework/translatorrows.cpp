// The Translator table's rows from a recordset.
#include "translatorrows.h"

#include "zmxmsg.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace {

std::optional<int64_t> IntegerOf(const DbValue& value)
{
    if (value.IsInteger()) return value.Integer();
    if (value.IsBool()) return value.Bool() ? 1 : 0;
    if (value.IsDouble()) {
        const double d = value.Double();
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 1e9) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    if (value.IsText()) {
        const std::string& text = value.Text();
        int64_t parsed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return parsed;
    }
    return std::nullopt;
}

[[noreturn]] void Refuse(size_t row, const char* column, const char* what)
{
    throw ZMXmsg(ZMString("Translator row ") + std::to_string(row).c_str() + ": " + column + what);
}

uint16_t Pattern16(const Recordset& records, size_t row, size_t column, const char* name)
{
    const std::optional<int64_t> value = IntegerOf(records.Field(row, column));
    if (!value || *value < -32768 || *value > 65535) Refuse(row, name, " is not a 16-bit number");
    return static_cast<uint16_t>(*value);
}

} // namespace

TranslatorTable::Rows TranslatorRowsFrom(const Recordset& records)
{
    TranslatorTable::Rows rows;
    rows.reserve(records.RowCount());
    for (size_t row = 0; row < records.RowCount(); ++row) {
        if (records.RowAt(row).size() < 3) Refuse(row, "the record", " has fewer than 3 fields");
        TranslatorEntry entry;
        const DbValue& name = records.Field(row, 1);
        if (name.IsText())
            entry.Name = ZMString(name.Text().data(), name.Text().size());
        else if (!name.IsNull())
            Refuse(row, "Name", " is not text");
        entry.ProtocolID = Pattern16(records, row, 2, "ProtocolID");
        rows.emplace_back(Pattern16(records, row, 0, "ID"), std::move(entry));
    }
    return rows;
}
