// A compile-time index over a constant name table: rows ordered by name, by case-blind name and
// by id, so that lookups are binary searches that still give the first matching row of the
// table, as a scan from the first row would.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "teqtableentry.h"

template <size_t N>
class TeqTableIndex {
    static_assert(N > 0 && N <= 0xFFFF, "row numbers are kept in 16 bits");

public:
    consteval explicit TeqTableIndex(const TeqTableEntry (&table)[N]) : mTable(table)
    {
        for (size_t i = 0; i < N; ++i) {
            mByName[i] = mByNameNoCase[i] = mById[i] = static_cast<uint16_t>(i);
        }
        // Ties are broken by row number so that a lower bound finds the first row.
        std::sort(mByName.begin(), mByName.end(), [&](uint16_t a, uint16_t b) {
            const int c = NameOf(table[a]).compare(NameOf(table[b]));
            return c != 0 ? c < 0 : a < b;
        });
        std::sort(mByNameNoCase.begin(), mByNameNoCase.end(), [&](uint16_t a, uint16_t b) {
            const int c = CompareNoCase(NameOf(table[a]), NameOf(table[b]));
            return c != 0 ? c < 0 : a < b;
        });
        std::sort(mById.begin(), mById.end(), [&](uint16_t a, uint16_t b) {
            return table[a].id != table[b].id ? table[a].id < table[b].id : a < b;
        });
    }

    static constexpr size_t rows() { return N; }
    constexpr const TeqTableEntry* table() const { return mTable; }

    // The first row whose name equals name exactly, or null.
    constexpr const TeqTableEntry* FirstByName(std::string_view name) const
    {
        const auto it = std::lower_bound(mByName.begin(), mByName.end(), name,
            [&](uint16_t row, std::string_view key) { return NameOf(mTable[row]) < key; });
        if (it == mByName.end() || NameOf(mTable[*it]) != name) return nullptr;
        return &mTable[*it];
    }

    // The first row whose name equals name with a to z upper-cased on both sides, or null.
    constexpr const TeqTableEntry* FirstByNameNoCase(std::string_view name) const
    {
        const auto it = std::lower_bound(mByNameNoCase.begin(), mByNameNoCase.end(), name,
            [&](uint16_t row, std::string_view key) {
                return CompareNoCase(NameOf(mTable[row]), key) < 0;
            });
        if (it == mByNameNoCase.end() || CompareNoCase(NameOf(mTable[*it]), name) != 0) {
            return nullptr;
        }
        return &mTable[*it];
    }

    // The first row with this id, or null.
    constexpr const TeqTableEntry* FirstById(uint32_t id) const
    {
        const auto it = std::lower_bound(mById.begin(), mById.end(), id,
            [&](uint16_t row, uint32_t key) { return mTable[row].id < key; });
        if (it == mById.end() || mTable[*it].id != id) return nullptr;
        return &mTable[*it];
    }

private:
    static constexpr std::string_view NameOf(const TeqTableEntry& row)
    {
        return row.name ? std::string_view(row.name) : std::string_view();
    }

    static constexpr unsigned char UpperAscii(char c)
    {
        const auto u = static_cast<unsigned char>(c);
        return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - ('a' - 'A')) : u;
    }

    // Three-way comparison of a and b with a to z upper-cased; equal exactly when
    // CompareTeqNameNoCase gives 0 for the two texts.
    static constexpr int CompareNoCase(std::string_view a, std::string_view b)
    {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            const unsigned char x = UpperAscii(a[i]);
            const unsigned char y = UpperAscii(b[i]);
            if (x != y) return x < y ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }

    const TeqTableEntry* mTable;
    std::array<uint16_t, N> mByName{};
    std::array<uint16_t, N> mByNameNoCase{};
    std::array<uint16_t, N> mById{};
};
