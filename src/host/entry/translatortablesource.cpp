// The Translator table's rows from the host database.
#include "translatortablesource.h"

#include "zmxmsg.h"

#include <cmath>
#include <limits>
#include <mutex>

namespace {

template <typename T>
T SixteenBits(const DbValue& value, const char* column)
{
    int64_t number = 0;
    if (value.IsInteger()) {
        number = value.Integer();
    } else if (value.IsBool()) {
        number = value.Bool() ? 1 : 0;
    } else if (value.IsDouble() && std::isfinite(value.Double()) && std::abs(value.Double()) < 1e9) {
        number = static_cast<int64_t>(std::llround(value.Double()));
    } else {
        throw ZMXmsg(ZMString("The Translator table's ") + column + " is not a number");
    }
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
        throw ZMXmsg(ZMString("The Translator table's ") + column + " is out of range");
    return static_cast<T>(number);
}

} // namespace

std::vector<std::pair<int16_t, TranslatorEntry>> TranslatorRowsOf(const Recordset& result)
{
    const auto id = result.FindColumn("ID"), name = result.FindColumn("Name"), protocol = result.FindColumn("ProtocolID");
    if (!id || !name || !protocol) throw ZMXmsg("The Translator table lacks a column");
    std::vector<std::pair<int16_t, TranslatorEntry>> rows;
    rows.reserve(result.RowCount());
    for (size_t row = 0; row < result.RowCount(); ++row) {
        const DbValue& text = result.Field(row, *name);
        if (!text.IsText()) throw ZMXmsg("The Translator table's Name is not a text");
        TranslatorEntry entry;
        entry.Name = ZMString(text.Text());
        entry.ProtocolID = SixteenBits<uint16_t>(result.Field(row, *protocol), "ProtocolID");
        rows.emplace_back(SixteenBits<int16_t>(result.Field(row, *id), "ID"), std::move(entry));
    }
    return rows;
}

void InstallTranslatorTableSource(HostDatabase& database)
{
    TranslatorTable::SetRowsSource(
        [&database] { return TranslatorRowsOf(*database.ExecuteQuery(kTranslatorTableQuery)); });
}

void EnsureTranslatorTableSource()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        TranslatorTable::SetRowsSourceIfNone(
            [] { return TranslatorRowsOf(*HostDatabase::Shared().ExecuteQuery(kTranslatorTableQuery)); });
    });
}
