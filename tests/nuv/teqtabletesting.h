// Helpers shared by the class and method table tests: a table's rows as the lines of its golden
// file and the plain scans from the first row that the indexed lookups must agree with.
#pragma once

#include "teqtableentry.h"

#include <cstdint>
#include <string>
#include <vector>

// One line "id:name" per row, in the table's order.
template <class Table>
std::vector<std::string> TableLines(const Table& table)
{
    std::vector<std::string> lines;
    for (const auto& row : table) lines.push_back(std::to_string(row.id) + ":" + row.name);
    return lines;
}

template <class Table>
const TeqTableEntry* ScanTableByName(const Table& table, const std::string& name)
{
    for (const auto& row : table)
        if (name == row.name) return &row;
    return nullptr;
}

template <class Table>
const TeqTableEntry* ScanTableById(const Table& table, uint32_t id)
{
    for (const auto& row : table)
        if (row.id == id) return &row;
    return nullptr;
}
