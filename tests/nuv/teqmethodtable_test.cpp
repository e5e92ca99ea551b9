// Method table contents, the exact-case and case-blind method lookups, and the shared row
// helpers of the name tables.
#include "teqmethodtable.h"
#include "goldenlines.h"
#include "teqtabletesting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// What a scan from the first row gives; the indexed lookups must agree with it.
const TeqTableEntry* ScanByName(const std::string& name) { return ScanTableByName(TEQMethodTable, name); }

const TeqTableEntry* ScanByNameNoCase(const char* name)
{
    for (const auto& row : TEQMethodTable) {
        if (CompareTeqNameNoCase(row.name, name) == 0) return &row;
    }
    return nullptr;
}

const TeqTableEntry* ScanById(uint32_t id) { return ScanTableById(TEQMethodTable, id); }

std::string Lower(std::string s)
{
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

constexpr uint32_t kUntouched = 0xDEADBEEFu;

}  // namespace

TEST(TeqMethodTable, HoldsEightyFiveRowsWithOneRepeatedEntry)
{
    ASSERT_EQ(std::size(TEQMethodTable), 85u);
    std::set<uint32_t> ids;
    std::set<std::string> names;
    for (const auto& row : TEQMethodTable) {
        ids.insert(row.id);
        names.insert(row.name);
    }
    EXPECT_EQ(ids.size(), 84u);
    EXPECT_EQ(names.size(), 84u);
    EXPECT_EQ(TEQMethodTable[79].id, 1505u);
    EXPECT_STREQ(TEQMethodTable[79].name, "Manager_read_collective_state");
    EXPECT_EQ(TEQMethodTable[83].id, 1505u);
    EXPECT_STREQ(TEQMethodTable[83].name, "Manager_read_collective_state");
}

TEST(TeqMethodTable, RowsKeepTheirOrderAndText)
{
    EXPECT_EQ(TEQMethodTable[0].id, 1u);
    EXPECT_STREQ(TEQMethodTable[0].name, "TEQ_read_class");
    EXPECT_EQ(TEQMethodTable[8].id, 133u);
    EXPECT_STREQ(TEQMethodTable[8].name, "TEQ_isa");
    EXPECT_EQ(TEQMethodTable[84].id, 1506u);
    EXPECT_STREQ(TEQMethodTable[84].name, "Manager_read_capacity");
    // Every row, in order: a changed id, name or position shows as the first line that differs.
    EXPECT_TRUE(MatchesGoldenLines(TableLines(TEQMethodTable), "teq_method_table.txt"));
}

TEST(TeqMethodTable, ExactLookupAgreesWithScanForEveryName)
{
    for (const auto& row : TEQMethodTable) {
        for (const std::string& name : {std::string(row.name), Lower(row.name),
                                        std::string(row.name) + "x",
                                        std::string(row.name).substr(1)}) {
            uint32_t id = kUntouched;
            const TeqTableEntry* found = FindTeqMethodId(ZMString(name.c_str()), id);
            EXPECT_EQ(found, ScanByName(name)) << name;
            EXPECT_EQ(id, found ? found->id : kUntouched) << name;
        }
    }
}

TEST(TeqMethodTable, RepeatedNameFindsItsFirstRow)
{
    uint32_t id = 0;
    EXPECT_EQ(FindTeqMethodId("Manager_read_collective_state", id), &TEQMethodTable[79]);
    EXPECT_EQ(id, 1505u);
    EXPECT_EQ(FindTeqMethodIdNoCase("MANAGER_READ_COLLECTIVE_STATE", id), &TEQMethodTable[79]);
}

TEST(TeqMethodTable, UnknownNamesFindNothingAndLeaveIdUnchanged)
{
    const ZMString withNul("TEQ_read_name\0x", 15);
    for (const ZMString& name : {ZMString(""), ZMString("teq_read_name"), ZMString("TEQ_read_nam"),
                                 ZMString("TEQ_read_name "), withNul, ZMString("TEQ")}) {
        uint32_t id = kUntouched;
        EXPECT_EQ(FindTeqMethodId(name, id), nullptr) << name.str();
        EXPECT_EQ(id, kUntouched);
    }
    uint32_t id = kUntouched;
    EXPECT_EQ(FindTeqMethodIdNoCase("", id), nullptr);
    EXPECT_EQ(FindTeqMethodIdNoCase(nullptr, id), nullptr);
    EXPECT_EQ(FindTeqMethodIdNoCase("NoSuchMethod", id), nullptr);
    EXPECT_EQ(FindTeqMethodIdNoCase("TEQ_read_name_", id), nullptr);
    EXPECT_EQ(id, kUntouched);
}

TEST(TeqMethodTable, CaseBlindLookupAgreesWithScanForEveryName)
{
    for (const auto& row : TEQMethodTable) {
        std::string mixed = row.name;
        for (size_t i = 0; i < mixed.size(); i += 2) {
            if (mixed[i] >= 'a' && mixed[i] <= 'z') mixed[i] = static_cast<char>(mixed[i] - 32);
        }
        for (const std::string& name : {Lower(row.name), mixed, std::string(row.name) + "_"}) {
            uint32_t id = kUntouched;
            const TeqTableEntry* found = FindTeqMethodIdNoCase(name.c_str(), id);
            EXPECT_EQ(found, ScanByNameNoCase(name.c_str())) << name;
            EXPECT_EQ(id, found ? found->id : kUntouched) << name;
        }
    }
    uint32_t id = 0;
    EXPECT_NE(FindTeqMethodIdNoCase("teq_read_name", id), nullptr);
    EXPECT_EQ(id, 2u);
}

TEST(TeqMethodTable, NameByIdGivesFirstRowOrNull)
{
    for (uint32_t id = 0; id <= 2100; ++id) {
        const TeqTableEntry* row = ScanById(id);
        const char* name = TeqMethodName(id);
        if (row) {
            EXPECT_EQ(name, row->name) << id;
        } else {
            EXPECT_EQ(name, nullptr) << id;
        }
    }
    EXPECT_STREQ(TeqMethodName(133), "TEQ_isa");
    EXPECT_EQ(TeqMethodName(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(TeqMethodName(4), nullptr);
}

TEST(FindTeqTableEntry, SearchesOnlyTheGivenLeadingRows)
{
    struct Case {
        const char* name;
        size_t rows;
        const TeqTableEntry* expected;
    };
    const Case cases[] = {
        {"TEQ_read_label", 3, &TEQMethodTable[2]},
        {"TEQ_write_label", 3, nullptr},
        {"TEQ_read_class", 0, nullptr},
        {"Manager_read_collective_state", 80, &TEQMethodTable[79]},
        {"Manager_read_collective_state", 79, nullptr},
        {"Manager_read_capacity", 85, &TEQMethodTable[84]},
        {"Manager_read_capacity", 84, nullptr},
        // Rows past the end of the table do not exist.
        {"Manager_read_capacity", 1000, &TEQMethodTable[84]},
    };
    for (const Case& c : cases) {
        uint32_t id = kUntouched;
        const TeqTableEntry* found = FindTeqTableEntry(c.name, id, TEQMethodTable, c.rows);
        EXPECT_EQ(found, c.expected) << c.name << " in " << c.rows;
        EXPECT_EQ(id, c.expected ? c.expected->id : kUntouched);
    }
}

TEST(FindTeqTableEntry, ScansOtherTablesFromTheFirstRow)
{
    const TeqTableEntry table[] = {{7, "Seven"}, {8, "Eight"}, {9, "Seven"}, {10, nullptr}};
    uint32_t id = kUntouched;
    EXPECT_EQ(FindTeqTableEntry("Seven", id, table, 4), &table[0]);
    EXPECT_EQ(id, 7u);
    EXPECT_EQ(FindTeqTableEntry("Eight", id, table, 1), nullptr);
    EXPECT_EQ(FindTeqTableEntry("seven", id, table, 4), nullptr);
    EXPECT_EQ(FindTeqTableEntry("Eight", id, nullptr, 4), nullptr);
    EXPECT_EQ(id, 7u);
}

TEST(TeqEntryName, CopiesRowNameAndGivesEmptyForNull)
{
    ZMString text("old");
    TeqEntryName(text, &TEQMethodTable[8]);
    EXPECT_EQ(text, "TEQ_isa");
    const TeqTableEntry unnamed{5, nullptr};
    TeqEntryName(text, &unnamed);
    EXPECT_TRUE(text.isNull());
    text = "old";
    TeqEntryName(text, nullptr);
    EXPECT_TRUE(text.isNull());
}

TEST(CompareTeqNameNoCase, UpperCasesOnlyAsciiLettersAndReturnsRawDifference)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"TEQ_read_name", "teq_READ_name", 0},
        {"", "", 0},
        {"abc", "abd", 'c' - 'd'},
        {"a", "ab", -'b'},
        {"ab", "a", 'b'},
        {"a", "B", 'a' - 'B'},
        {"{", "[", '{' - '['},          // only a to z change case
        {"\xE9", "\xC9", 32},           // bytes above 127 are never case-mapped
        {"\xE9", "e", -23 - 'e'},       // characters are signed 8-bit values
        {nullptr, "", 0},
        {"x", nullptr, 'x'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareTeqNameNoCase(c.a, c.b), c.expected)
            << (c.a ? c.a : "(null)") << " / " << (c.b ? c.b : "(null)");
    }
}
