// Helpers shared by the class and method table tests: a digest of a table's rows and the plain
// scans from the first row that the indexed lookups must agree with.
#pragma once

#include "teqtableentry.h"

#include <cstdint>
#include <string>

inline uint64_t Digest(const TeqTableEntry* rows, size_t n)
{
    uint64_t h = 0xcbf29ce484222325u;
    for (size_t i = 0; i < n; ++i) {
        const std::string line = std::to_string(rows[i].id) + ":" + rows[i].name + "\n";
        for (unsigned char c : line) h = (h ^ c) * 0x100000001b3u;
    }
    return h;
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
