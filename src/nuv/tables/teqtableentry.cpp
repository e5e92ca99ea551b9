// Row name and case-blind comparison of the name tables.
#include "teqtableentry.h"

void TeqEntryName(ZMString& text, const TeqTableEntry* row)
{
    text = ZMString(row ? row->name : nullptr);
}

int CompareTeqNameNoCase(const char* a, const char* b)
{
    if (!a) a = "";
    if (!b) b = "";
    auto upper = [](signed char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<signed char>(c - ('a' - 'A')) : c;
    };
    for (size_t i = 0;; ++i) {
        // Characters are signed 8-bit values whatever the platform's char.
        const auto x = static_cast<signed char>(a[i]);
        const auto y = static_cast<signed char>(b[i]);
        if (upper(x) != upper(y)) return x - y;
        if (x == 0) return 0;
    }
}
