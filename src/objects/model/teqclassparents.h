// The class-parent table, one row per class id of the class table, and TeqIsa, the class
// hierarchy test of method dispatch.
#pragma once

#include <cstddef>
#include <cstdint>

// One row of the parent table. The root class 1 names parent 0, which is never followed.
struct TeqClassParentEntry {
    uint32_t classId;
    uint32_t parentId;
};

// 139 rows, kept in ascending class-id order (the order carries no meaning).
inline constexpr size_t TEQClassParentTableRows = 139;
extern const TeqClassParentEntry TEQClassParentTable[TEQClassParentTableRows];

// The row of this class, or null when the class has none.
const TeqClassParentEntry* FindTeqClassParent(uint32_t classId);

// True when classId is ancestorId or descends from it through the parent table. A class is
// its own ancestor even when it has no row; the walk stops at class 1, at a class without a
// row, and after 556 steps.
bool TeqIsa(uint32_t classId, uint32_t ancestorId);
