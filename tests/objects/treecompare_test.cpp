// The tree comparison that the round-trip tests and the tree fuzz targets rely on: a change of
// any one field, however deep in a structured value, is named; the form rules forgive exactly
// what the tree text does not carry.
#include "dattree.h"
#include "treecompare.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

TEST(TreeCompare, XmlRulesCompareOptionTablesOfOtherSizesByKey)
{
    const std::unique_ptr<ObjList> base = Parse(kTree);
    ObjList other;
    auto options = std::make_unique<EnumObj::OptionTable>(2);
    options->InsertKeyAndValue(2, "b");
    options->InsertKeyAndValue(1, "a");
    other.Insert(std::make_unique<EnumObj>(
        TEQObjFields{.handle = 3, .classId = 22, .parentHandle = 1, .name = "e", .options = std::move(options)}));
    const EnumObj& original = dynamic_cast<const EnumObj&>(*base->Find(3));
    const EnumObj& resized = dynamic_cast<const EnumObj&>(*other.Find(3));
    EXPECT_NE(treecompare::ObjectDifference(original, resized), "");
    EXPECT_EQ(treecompare::ObjectDifference(original, resized, treecompare::XmlFormRules()), "");
}

}  // namespace
