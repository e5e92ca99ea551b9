// The class-parent table and the class hierarchy test.
#include "teqclassparents.h"

#include <algorithm>

// Register classes hang below 20 and module classes below 500, except where a class refines a
// sibling (an enumeration is a string, a bounded number a number, an event log a log, ...).
constexpr TeqClassParentEntry TEQClassParentTable[TEQClassParentTableRows] = {
    {1, 0},
    {20, 1},
    {21, 20},
    {22, 47},
    {23, 20},
    {24, 23},
    {25, 23},
    {26, 20},
    {27, 20},
    {28, 27},
    {29, 27},
    {30, 27},
    {31, 30},
    {32, 20},
    {33, 20},
    {34, 20},
    {38, 20},
    {39, 38},
    {40, 20},
    {41, 40},
    {42, 38},
    {43, 39},
    {44, 43},
    {45, 20},
    {46, 20},
    {47, 20},
    {48, 20},
    {49, 20},
    {500, 1},
    {501, 500},
    {502, 500},
    {503, 500},
    {504, 500},
    {505, 500},
    {506, 500},
    {508, 500},
    {509, 500},
    {510, 500},
    {511, 500},
    {512, 500},
    {513, 500},
    {514, 500},
    {515, 500},
    {516, 500},
    {517, 500},
    {518, 500},
    {519, 500},
    {520, 500},
    {521, 500},
    {522, 500},
    {523, 500},
    {524, 500},
    {525, 500},
    {526, 500},
    {527, 500},
    {528, 500},
    {529, 528},
    {530, 500},
    {531, 500},
    {532, 500},
    {533, 500},
    {534, 533},
    {535, 522},
    {536, 516},
    {537, 516},
    {538, 500},
    {539, 500},
    {540, 500},
    {541, 500},
    {542, 500},
    {543, 500},
    {544, 500},
    {545, 500},
    {546, 500},
    {547, 500},
    {548, 500},
    {549, 500},
    {550, 500},
    {551, 500},
    {552, 500},
    {553, 500},
    {554, 500},
    {555, 500},
    {556, 500},
    {557, 500},
    {558, 500},
    {559, 500},
    {560, 500},
    {561, 500},
    {562, 500},
    {563, 500},
    {564, 500},
    {565, 500},
    {566, 500},
    {567, 500},
    {568, 500},
    {569, 500},
    {570, 500},
    {571, 500},
    {572, 500},
    {573, 500},
    {574, 500},
    {575, 500},
    {576, 500},
    {577, 500},
    {578, 500},
    {579, 500},
    {580, 500},
    {581, 500},
    {582, 500},
    {583, 500},
    {584, 500},
    {585, 500},
    {586, 500},
    {587, 500},
    {588, 500},
    {589, 500},
    {590, 500},
    {591, 500},
    {592, 500},
    {593, 500},
    {594, 500},
    {595, 500},
    {596, 500},
    {597, 500},
    {598, 500},
    {599, 500},
    {600, 500},
    {601, 500},
    {602, 500},
    {603, 500},
    {604, 500},
    {605, 500},
    {606, 500},
    {607, 500},
    {608, 500},
    {609, 500},
    {610, 500},
    {2000, 500},
};

namespace {

constexpr uint32_t kRootClass = 1;
constexpr int kMaxIsaSteps = 556;

constexpr bool StrictlyAscending()
{
    for (size_t i = 1; i < TEQClassParentTableRows; ++i) {
        if (TEQClassParentTable[i - 1].classId >= TEQClassParentTable[i].classId) return false;
    }
    return true;
}
static_assert(StrictlyAscending(), "parent rows are searched by binary search");

}  // namespace

const TeqClassParentEntry* FindTeqClassParent(uint32_t classId)
{
    const auto* end = TEQClassParentTable + TEQClassParentTableRows;
    const auto* row = std::lower_bound(TEQClassParentTable, end, classId,
        [](const TeqClassParentEntry& e, uint32_t key) { return e.classId < key; });
    return (row != end && row->classId == classId) ? row : nullptr;
}

bool TeqIsa(uint32_t classId, uint32_t ancestorId)
{
    uint32_t current = classId;
    for (int step = 0; step < kMaxIsaSteps; ++step) {
        // The equality test comes before the root test: a class is its own ancestor.
        if (current == ancestorId) return true;
        if (current == kRootClass) return false;
        const TeqClassParentEntry* row = FindTeqClassParent(current);
        if (!row) return false;
        current = row->parentId;
    }
    return false;
}
