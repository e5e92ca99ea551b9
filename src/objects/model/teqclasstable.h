// The class table: every class id of a TEQ device tree with its name, and the lookups between
// class names and ids. Eight ids carry two names; the first is the one printed for the id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "teqtableentry.h"
#include "zmstring.h"

// 147 rows ascending by id, 139 distinct ids; the aliased ids are 1, 20, 21, 26, 32, 500, 517
// and 537.
inline constexpr size_t TEQClassTableRows = 147;
extern const TeqTableEntry TEQClassTable[TEQClassTableRows];

// FindTeqTableEntry over all rows of the class table (exact case); both names of an alias give
// the same id.
const TeqTableEntry* FindTeqClassId(std::string_view name, uint32_t& id);
inline const TeqTableEntry* FindTeqClassId(const ZMString& name, uint32_t& id) { return FindTeqClassId(name.view(), id); }
// A null text is the empty name.
inline const TeqTableEntry* FindTeqClassId(const char* name, uint32_t& id)
{
    return FindTeqClassId(std::string_view(name ? name : ""), id);
}

// The name of the first row with this id (an alias prints as its first name), or null when no
// row has it.
const char* TeqClassName(uint32_t id);
