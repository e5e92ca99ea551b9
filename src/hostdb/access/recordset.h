// Recordset: the complete, immutable result of one query, detached from any connection. Callers
// walk the rows and read fields by index or by column name; names compare ignoring ASCII case,
// since engines differ in how they spell them (PostgreSQL lower-cases unquoted names).
#pragma once

#include "dbvalue.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class Recordset {
public:
    using Row = std::vector<DbValue>;

    Recordset(std::vector<std::string> columnNames, std::vector<Row> rows)
        : mColumns(std::move(columnNames)), mRows(std::move(rows))
    {
    }

    size_t ColumnCount() const { return mColumns.size(); }
    const std::string& ColumnName(size_t index) const { return mColumns.at(index); }
    size_t RowCount() const { return mRows.size(); }
    const Row& RowAt(size_t row) const { return mRows.at(row); }

    // The column of that name (ASCII case ignored), none when there is no such column.
    std::optional<size_t> FindColumn(std::string_view name) const
    {
        for (size_t i = 0; i < mColumns.size(); ++i)
            if (EqualIgnoringAsciiCase(mColumns[i], name)) return i;
        return std::nullopt;
    }

    // Field access; an index or name outside the result throws std::out_of_range.
    const DbValue& Field(size_t row, size_t column) const { return mRows.at(row).at(column); }
    const DbValue& Field(size_t row, std::string_view column) const
    {
        const auto index = FindColumn(column);
        if (!index) throw std::out_of_range("no column " + std::string(column));
        return Field(row, *index);
    }

private:
    static bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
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

    std::vector<std::string> mColumns;
    std::vector<Row> mRows;
};

using RecordsetPtr = std::shared_ptr<const Recordset>;
