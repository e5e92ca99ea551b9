// The method table: every method id of a NUV program with its name, and the lookups between
// method names and ids. Method ids and class ids are separate number spaces.
#pragma once

#include <cstddef>
#include <cstdint>

#include "teqtableentry.h"
#include "zmstring.h"

// 85 rows in their fixed order; the 80th and the 84th row are the same entry
// (1505 "Manager_read_collective_state"), every other name and id occurs once.
inline constexpr size_t TEQMethodTableRows = 85;
extern const TeqTableEntry TEQMethodTable[TEQMethodTableRows];

// FindTeqTableEntry over all rows of the method table (exact case).
const TeqTableEntry* FindTeqMethodId(const ZMString& name, uint32_t& id);

// The first row whose name matches the NUL-terminated name under CompareTeqNameNoCase (case
// does not matter): the method lookup of the string-object parser. Found: stores the row's id
// in id and returns the row; not found: returns null and leaves id unchanged.
const TeqTableEntry* FindTeqMethodIdNoCase(const char* name, uint32_t& id);

// The name of the first row with this id, or null when no row has it.
const char* TeqMethodName(uint32_t id);
