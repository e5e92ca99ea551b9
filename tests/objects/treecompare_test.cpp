// The tree comparison that the round-trip tests and the tree fuzz targets rely on: a change of
// any one field, however deep in a structured value, is named; the form rules forgive exactly
// what the tree text and the XML form do not carry, and nothing beside it.
#include "dattree.h"
#include "xmlformrules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kTree =
    "REVISION = 1005\n"
    "saved_as_Module 1 classid = 511 parent = 0 name = \"m\"\n"
    "setupcount = 0 state = 1 inputclasses = { { start_range = 1 end_range = 2 input_type = local_only 23 } }\n"
    "saved_as_Register 2 classid = Numeric_Register parent = 1 name = \"r\"\n"
    "value = { ArrayLogRecord { 8 1 2 LogRecord { 5 -1 (f)0.5 Event { 1 2 0x10@N1 <2>t1 0x20 \"t2\" } } } }\n"
    "saved_as_EnumeratedRegister 3 classid = 22 parent = 1 name = \"e\" enumoptions = { \"a\" = 1, \"b\" = 2 }\n"
    "saved_as_Register 4 classid = Numeric_Register parent = 1 name = \"SECx\" value = \"5u\"\n";

std::unique_ptr<ObjList> Parse(const std::string& text)
{
    std::ostringstream errors;
    auto tree = ParseDatTree(std::string_view(text), errors);
    EXPECT_EQ(errors.str(), "") << text;
    return tree;
}

struct ChangeCase {
    const char* from;
    const char* to;
    const char* strictField;  // the field the strict comparison names
    bool equalByTextRules;    // the tree text's rules forgive the change
};

TEST(TreeCompare, NamesTheChangedFieldAndForgivesOnlyWhatTheFormDrops)
{
    const ChangeCase cases[] = {
        {"state = 1", "state = 2", "field state:", false},
        {"input_type = local_only", "input_type = extended_only", "field inputClasses:", false},
        {"(f)0.5", "(f)0.25", "field structuredValue.log.record[0].value[0].float:", false},
        {"<2>t1", "<2>t2", "field structuredValue.log.record[0].value[1].event.firstText:", false},
        {"0x10@N1", "0x10", "field structuredValue.log.record[0].value[1].event.firstHandle:", false},
        {"LogRecord { 5 -1", "LogRecord { 5 4294967295", "field structuredValue.log.record[0].time:", true},
        {"\"a\" = 1, \"b\" = 2", "\"b\" = 2, \"a\" = 1", "field options:", false},
        {"value = \"5u\"", "value = \"6u\"", "field valueText:", true},
        {"name = \"SECx\"", "name = \"SECy\"", "field name:", false},
    };
    const std::unique_ptr<ObjList> base = Parse(kTree);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(treecompare::FirstDifference(*base, *Parse(kTree)), "");
    for (const ChangeCase& c : cases) {
        std::string text = kTree;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        const std::unique_ptr<ObjList> changed = Parse(text);
        ASSERT_NE(changed, nullptr) << text;
        EXPECT_NE(treecompare::FirstDifference(*base, *changed).find(c.strictField), std::string::npos)
            << c.to << ": " << treecompare::FirstDifference(*base, *changed);
        EXPECT_EQ(treecompare::FirstDifference(*base, *changed, treecompare::DatFormRules()).empty(),
                  c.equalByTextRules)
            << c.to;
    }
}

std::unique_ptr<TEQObj::SecurityLevelTable> Levels(std::initializer_list<std::pair<uint32_t, uint32_t>> rows)
{
    auto levels = std::make_unique<TEQObj::SecurityLevelTable>(1);
    for (const auto& [method, level] : rows) levels->InsertKeyAndValue(method, level);
    return levels;
}

std::unique_ptr<EnumObj::OptionTable> Options(uint32_t buckets, std::initializer_list<uint32_t> keys)
{
    auto options = std::make_unique<EnumObj::OptionTable>(buckets);
    for (const uint32_t key : keys) options->InsertKeyAndValue(key, ZMString(std::to_string(key)));
    return options;
}

std::unique_ptr<BoundedObj::BoundList> Bounds(std::initializer_list<double> values)
{
    return std::make_unique<BoundedObj::BoundList>(values);
}

// Each pair is an object and the object the XML form gives back for it.
TEST(TreeCompare, XmlRulesForgiveExactlyWhatTheXmlFormDoesNotCarry)
{
    std::vector<std::pair<std::unique_ptr<TEQObj>, std::unique_ptr<TEQObj>>> pairs;
    pairs.emplace_back(std::make_unique<ManagerObj>(TEQObjFields{.handle = 1, .managedClass = 0}),
                       std::make_unique<ManagerObj>(TEQObjFields{.handle = 1, .managedClass = 1}));
    pairs.emplace_back(
        std::make_unique<TEQObj>(TEQObjFields{.handle = 1, .securityLevels = Levels({{77777, 1}, {2, 2}, {88888, 3}})}),
        std::make_unique<TEQObj>(TEQObjFields{.handle = 1, .securityLevels = Levels({{0, 3}, {2, 2}})}));
    pairs.emplace_back(std::make_unique<ModuleObj>(TEQObjFields{.handle = 1, .updatePeriod = NewText("")}),
                       std::make_unique<ModuleObj>(TEQObjFields{.handle = 1}));
    pairs.emplace_back(std::make_unique<BoundedObj>(TEQObjFields{.handle = 1, .bounds = Bounds({0.12345678901234567, -0.0})}),
                       std::make_unique<BoundedObj>(TEQObjFields{.handle = 1, .bounds = Bounds({0.123456789012346, 0.0})}));
    pairs.emplace_back(std::make_unique<BoundedObj>(TEQObjFields{.handle = 1}),
                       std::make_unique<BoundedObj>(TEQObjFields{.handle = 1, .bounds = Bounds({})}));
    pairs.emplace_back(std::make_unique<EnumObj>(TEQObjFields{.handle = 1, .options = Options(1, {1, 2})}),
                       std::make_unique<EnumObj>(TEQObjFields{.handle = 1, .options = Options(2, {1, 2})}));
    for (const auto& [original, back] : pairs) {
        EXPECT_NE(treecompare::ObjectDifference(*original, *back), "") << treecompare::ObjectText(*original);
        EXPECT_EQ(treecompare::ObjectDifference(*original, *back, treecompare::XmlFormRules()), "");
    }

    // What the rules forgive stops at their case: a label may be empty, a real keeps its 15
    // digits, and tables of one size keep their order.
    const std::pair<std::unique_ptr<TEQObj>, std::unique_ptr<TEQObj>> kept[] = {
        {std::make_unique<TEQObj>(TEQObjFields{.handle = 1, .name = "n", .label = NewText("")}),
         std::make_unique<TEQObj>(TEQObjFields{.handle = 1, .name = "n"})},
        {std::make_unique<BoundedObj>(TEQObjFields{.handle = 1, .bounds = Bounds({0.1234567890123})}),
         std::make_unique<BoundedObj>(TEQObjFields{.handle = 1, .bounds = Bounds({0.1234567890124})})},
        {std::make_unique<EnumObj>(TEQObjFields{.handle = 1, .options = Options(1, {1, 2})}),
         std::make_unique<EnumObj>(TEQObjFields{.handle = 1, .options = Options(1, {2, 1})})},
        {std::make_unique<TEQObj>(TEQObjFields{.handle = 1, .securityLevels = Levels({{2, 2}, {1, 1}})}),
         std::make_unique<TEQObj>(TEQObjFields{.handle = 1, .securityLevels = Levels({{1, 1}, {2, 2}})})},
    };
    for (const auto& [original, back] : kept) {
        EXPECT_NE(treecompare::ObjectDifference(*original, *back, treecompare::XmlFormRules()), "")
            << treecompare::ObjectText(*original);
    }
}

}  // namespace
