// The row of the class and method name tables, and the lookups shared by every name table:
// exact-case name search, row name as a string, and the ASCII case-blind name comparison.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zmstring.h"

// One row of a name table: a class or method id and its name.
struct TeqTableEntry {
    uint32_t id;
    const char* name;
};

// Searches rows [0, rows) from the first on for the first row whose name equals name byte for
// byte (exact case). Found: stores the row's id in id and returns the row. Not found (or a null
// table): returns null and leaves id unchanged. Over the method table this uses its index; any
// other table is scanned.
const TeqTableEntry* FindTeqTableEntry(const ZMString& name, uint32_t& id,
                                       const TeqTableEntry* table, size_t rows);

// Assigns the row's name to text; a null row or a null name gives the empty text.
void TeqEntryName(ZMString& text, const TeqTableEntry* row);

// Compares two NUL-terminated texts with a to z upper-cased, up to the first differing pair or
// the end of a. Returns 0 when every character matched including the terminator, otherwise
// the difference of the two characters as they stand (signed 8-bit values). A null text counts
// as the empty text.
int CompareTeqNameNoCase(const char* a, const char* b);
