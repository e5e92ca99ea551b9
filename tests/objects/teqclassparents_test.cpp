// Class-parent table and the class hierarchy test TeqIsa.
#include "teqclassparents.h"

#include "goldenlines.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "teqclasstable.h"

namespace {

uint32_t ParentOf(uint32_t classId)
{
    const TeqClassParentEntry* row = FindTeqClassParent(classId);
    return row ? row->parentId : 0xFFFFFFFFu;
}

}  // namespace

TEST(TeqClassParentTable, HasOneRowPerClassId)
{
    ASSERT_EQ(std::size(TEQClassParentTable), 139u);
    std::set<uint32_t> classIds;
    for (const auto& row : TEQClassTable) classIds.insert(row.id);
    std::set<uint32_t> parentRows;
    for (const auto& row : TEQClassParentTable) {
        EXPECT_TRUE(parentRows.insert(row.classId).second) << "second row for " << row.classId;
        EXPECT_EQ(FindTeqClassParent(row.classId), &row);
    }
    EXPECT_EQ(parentRows, classIds);
    std::vector<std::string> lines;
    for (const auto& row : TEQClassParentTable)
        lines.push_back(std::to_string(row.classId) + ":" + std::to_string(row.parentId));
    EXPECT_TRUE(MatchesGoldenLines(lines, "teq_class_parents.txt"));
}

TEST(TeqClassParentTable, RegistersHangBelow20AndModulesBelow500ExceptRefinements)
{
    const std::map<uint32_t, uint32_t> exceptions = {
        {1, 0},     {20, 1},    {500, 1},   {22, 47},   {24, 23},   {25, 23},
        {28, 27},   {29, 27},   {30, 27},   {31, 30},   {39, 38},   {42, 38},
        {41, 40},   {43, 39},   {44, 43},   {529, 528}, {534, 533}, {535, 522},
        {536, 516}, {537, 516},
    };
    for (const auto& row : TEQClassParentTable) {
        const auto it = exceptions.find(row.classId);
        const uint32_t expected = it != exceptions.end() ? it->second
                                  : row.classId < 500    ? 20u
                                                         : 500u;
        EXPECT_EQ(row.parentId, expected) << "class " << row.classId;
    }
}

TEST(TeqClassParentTable, EveryChainEndsAtTheRootAndTheDeepestHasSixClasses)
{
    size_t deepest = 0;
    for (const auto& row : TEQClassParentTable) {
        size_t length = 1;
        for (uint32_t c = row.classId; c != 1 && length <= 139; ++length) c = ParentOf(c);
        EXPECT_LE(length, 139u) << "class " << row.classId << " never reaches the root";
        deepest = std::max(deepest, length);
    }
    EXPECT_EQ(deepest, 6u);
    EXPECT_EQ(ParentOf(44), 43u);
    EXPECT_EQ(ParentOf(43), 39u);
    EXPECT_EQ(ParentOf(39), 38u);
    EXPECT_EQ(ParentOf(38), 20u);
    EXPECT_EQ(FindTeqClassParent(507), nullptr);
    EXPECT_EQ(FindTeqClassParent(0), nullptr);
    EXPECT_EQ(FindTeqClassParent(9999), nullptr);
}

TEST(TeqIsa, AnswersAncestryCases)
{
    struct Case {
        uint32_t classId;
        uint32_t ancestorId;
        bool expected;
    };
    const Case cases[] = {
        {22, 47, true},   {22, 20, true},    {22, 1, true},     {47, 22, false},
        {44, 38, true},   {44, 43, true},    {44, 20, true},    {38, 44, false},
        {2000, 500, true}, {500, 2000, false}, {2000, 20, false}, {537, 516, true},
        {537, 500, true}, {516, 537, false}, {535, 522, true},  {31, 27, true},
        {24, 23, true},   {25, 23, true},    {21, 23, false},   {26, 23, false},
        {1, 1, true},     {1, 20, false},    {1, 0, false},     {20, 500, false},
        {9999, 9999, true}, {9999, 1, false}, {0, 1, false},    {0, 0, true},
        {507, 500, false}, {507, 507, true},  {47, 47, true},   {23, 21, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TeqIsa(c.classId, c.ancestorId), c.expected)
            << c.classId << " isa " << c.ancestorId;
    }
}

TEST(TeqIsa, RootIsAncestorOfEveryClassAndEveryClassOfItself)
{
    for (const auto& row : TEQClassTable) {
        EXPECT_TRUE(TeqIsa(row.id, 1)) << row.id;
        EXPECT_TRUE(TeqIsa(row.id, row.id)) << row.id;
        EXPECT_EQ(TeqIsa(row.id, 20) || TeqIsa(row.id, 500), row.id != 1) << row.id;
    }
}
