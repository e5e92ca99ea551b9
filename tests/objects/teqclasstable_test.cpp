// Class table contents, aliases, and the class name and id lookups.
#include "teqclasstable.h"
#include "../nuv/teqtabletesting.h"
#include "goldenlines.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// What a scan from the first row gives; the indexed lookups must agree with it.
const TeqTableEntry* ScanByName(const std::string& name) { return ScanTableByName(TEQClassTable, name); }

const TeqTableEntry* ScanById(uint32_t id) { return ScanTableById(TEQClassTable, id); }

std::set<uint32_t> ExpectedClassIds()
{
    std::set<uint32_t> ids{1, 2000};
    for (uint32_t id = 20; id <= 34; ++id) ids.insert(id);
    for (uint32_t id = 38; id <= 49; ++id) ids.insert(id);
    for (uint32_t id = 500; id <= 610; ++id) {
        if (id != 507) ids.insert(id);
    }
    return ids;
}

constexpr uint32_t kUntouched = 0xDEADBEEFu;

}  // namespace

TEST(TeqClassTable, HoldsOneHundredFortySevenRowsOverTheKnownIds)
{
    ASSERT_EQ(std::size(TEQClassTable), 147u);
    std::set<uint32_t> ids;
    std::set<std::string> names;
    for (const auto& row : TEQClassTable) {
        ids.insert(row.id);
        names.insert(row.name);
    }
    EXPECT_EQ(ids, ExpectedClassIds());
    EXPECT_EQ(ids.size(), 139u);
    EXPECT_EQ(names.size(), 147u);
    EXPECT_TRUE(MatchesGoldenLines(TableLines(TEQClassTable), "teq_class_table.txt"));
}

TEST(TeqClassTable, EightIdsCarryTwoNamesAndPrintTheFirst)
{
    const std::map<uint32_t, std::vector<std::string>> aliases = {
        {1, {"TEQ", "NUV"}},
        {20, {"TEQ_Register", "NUV_Register"}},
        {21, {"Boolean_Register", "BooleanVariable_Register"}},
        {26, {"Pulse_Register", "Delta_Register"}},
        {32, {"Waveform_Register", "WaveformFormatter_Register"}},
        {500, {"TEQ_Module", "NUV_Module"}},
        {517, {"WaveformComb_Module", "WaveformFormatter_Module"}},
        {537, {"DataRecorder_Module", "SnapshotRecorder_Module"}},
    };
    std::map<uint32_t, std::vector<std::string>> found;
    for (const auto& row : TEQClassTable) found[row.id].push_back(row.name);
    for (auto it = found.begin(); it != found.end();) {
        it = it->second.size() > 1 ? std::next(it) : found.erase(it);
    }
    EXPECT_EQ(found, aliases);
    for (const auto& [id, names] : aliases) {
        EXPECT_EQ(TeqClassName(id), names[0]);
        for (const std::string& name : names) {
            uint32_t got = kUntouched;
            EXPECT_NE(FindTeqClassId(name.c_str(), got), nullptr) << name;
            EXPECT_EQ(got, id) << name;
        }
    }
}

TEST(TeqClassTable, LookupByNameAgreesWithScanForEveryName)
{
    for (const auto& row : TEQClassTable) {
        std::string lower = row.name;
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        for (const std::string& name : {std::string(row.name), lower,
                                        std::string(row.name).substr(0, 3),
                                        std::string(row.name) + "_"}) {
            uint32_t id = kUntouched;
            const TeqTableEntry* found = FindTeqClassId(name.c_str(), id);
            EXPECT_EQ(found, ScanByName(name)) << name;
            EXPECT_EQ(id, found ? found->id : kUntouched) << name;
        }
    }
}

TEST(TeqClassTable, UnknownNamesFindNothingAndLeaveIdUnchanged)
{
    const ZMString withNul("TEQ\0", 4);
    for (const ZMString& name : {ZMString(""), ZMString("numeric_register"),
                                 ZMString("NUMERIC_REGISTER"), ZMString(" TEQ"), withNul,
                                 ZMString("507"), ZMString("TEQ_read_name")}) {
        uint32_t id = kUntouched;
        EXPECT_EQ(FindTeqClassId(name, id), nullptr) << name.str();
        EXPECT_EQ(id, kUntouched);
    }
}

TEST(TeqClassTable, NameByIdGivesFirstRowOrNull)
{
    for (uint32_t id = 0; id <= 2100; ++id) {
        const TeqTableEntry* row = ScanById(id);
        const char* name = TeqClassName(id);
        if (row) {
            EXPECT_EQ(name, row->name) << id;
        } else {
            EXPECT_EQ(name, nullptr) << id;
        }
    }
    EXPECT_EQ(TeqClassName(507), nullptr);
    EXPECT_EQ(TeqClassName(0), nullptr);
    EXPECT_EQ(TeqClassName(0xFFFFFFFFu), nullptr);
    EXPECT_STREQ(TeqClassName(2000), "Manager_Module");
    EXPECT_STREQ(TeqClassName(47), "String_Register");
}

TEST(TeqClassTable, SharedEntrySearchFindsClassRows)
{
    uint32_t id = kUntouched;
    EXPECT_EQ(FindTeqTableEntry("SnapshotRecorder_Module", id, TEQClassTable, 147),
              ScanByName("SnapshotRecorder_Module"));
    EXPECT_EQ(id, 537u);
    ZMString text;
    TeqEntryName(text, ScanById(26));
    EXPECT_EQ(text, "Pulse_Register");
}
