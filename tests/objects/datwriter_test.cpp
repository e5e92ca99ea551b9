// The per-object tree text writers and the whole-tree writer: the exact text, back-references,
// hidden values, number bases, and the texts that must read back into the same objects.
#include "dattree.h"

#include "addressregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "datquote.h"
#include "enumobj.h"
#include "kaptype.h"
#include "managerobj.h"
#include "objlist.h"
#include "treecompare.h"
#include "uint32bag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {

std::unique_ptr<ModuleObj> Module(uint32_t handle, std::unique_ptr<ModuleObj::HandleList> outputs,
                                  std::unique_ptr<InputClassesList> inputClasses = nullptr)
{
    return std::make_unique<ModuleObj>(TEQObjFields{.handle = handle,
                                                    .classId = 511,
                                                    .parentHandle = 1,
                                                    .name = "Min",
                                                    .state = 1,
                                                    .setupCounter = 2,
                                                    .inputClasses = std::move(inputClasses),
                                                    .outputs = std::move(outputs)});
}

std::unique_ptr<RegisterObj> Register(uint32_t handle, const char* name, const char* value, uint32_t time = 0,
                                      KAPTypePtr kap = nullptr)
{
    return std::make_unique<RegisterObj>(TEQObjFields{.handle = handle,
                                                      .classId = 23,
                                                      .parentHandle = 0x10,
                                                      .name = name,
                                                      .time = time,
                                                      .valueText = value ? NewText(value) : nullptr,
                                                      .structuredValue = std::move(kap)});
}

std::string Write(const ObjList& tree)
{
    std::ostringstream out;
    WriteDatTree(out, tree);
    return out.str();
}

std::string PrintOne(const TEQObj& object, bool showBase = true)
{
    std::ostringstream out;
    if (showBase) out << std::showbase << std::showpoint;
    uint16_t level = 0;
    Uint32Bag written;
    WriteDatObject(out, object, level, written);
    EXPECT_EQ(level, 0);
    return out.str();
}

// The tree written and read back.
std::unique_ptr<ObjList> RoundTrip(const ObjList& tree, std::string* text = nullptr)
{
    const std::string written = Write(tree);
    if (text) *text = written;
    std::ostringstream err;
    auto back = ParseDatTree(std::string_view(written), err);
    EXPECT_EQ(err.str(), "") << written;
    return back;
}

} // namespace

TEST(DatWriterText, ModuleWithNestedRegisterGivesTheExactText)
{
    ObjList tree;
    tree.Insert(std::make_unique<ModuleObj>(TEQObjFields{
        .handle = 0x10,
        .classId = 511,
        .parentHandle = 1,
        .name = "Min",
        .label = NewText("Minimum 1"),
        .state = 1,
        .setupCounter = 2,
        .outputs = std::make_unique<ModuleObj::HandleList>(ModuleObj::HandleList{0x20, 0, 0x99})}));
    tree.Insert(Register(0x20, "Out", "\n\t5u", 100));
    EXPECT_EQ(Write(tree), "REVISION = 1005\n"
                           "saved_as_Module\n0x10\nclassid = Minimum_Module\nparent = 0x1\nname = <3>Min\n"
                           "label = <9>Minimum 1\n"
                           "outputs = \n{\n"
                           "saved_as_Register\n0x20\nclassid = Numeric_Register\nparent = 0x10\nname = <3>Out\n"
                           "value = \"\\n\"\n        \"\t5u\"\ntime = 100\n"
                           "0\n0x99\n}\n"
                           "setupcount = 2\nstate = 1\n");
}

TEST(DatWriterText, ObjectMetAgainWritesItsHandleAlone)
{
    ObjList tree;
    tree.Insert(Module(0x10, std::make_unique<ModuleObj::HandleList>(ModuleObj::HandleList{0x10})));
    const std::string text = Write(tree);
    EXPECT_NE(text.find("outputs = \n{\n0x10\n}\n"), std::string::npos) << text;
}

TEST(DatWriterText, ManagerMetAgainStaysInTheList)
{
    ObjList tree;
    tree.Insert(std::make_unique<ManagerObj>(
        TEQObjFields{.handle = 0x5,
                     .classId = 2000,
                     .name = "Mgr",
                     .outputs = std::make_unique<ModuleObj::HandleList>(ModuleObj::HandleList{0x5, 0x6}),
                     .managedClass = 511,
                     .capacity = 4}));
    tree.Insert(Module(0x6, std::make_unique<ModuleObj::HandleList>(ModuleObj::HandleList{0x5})));
    std::string text;
    auto back = RoundTrip(tree, &text);
    ASSERT_TRUE(back);
    EXPECT_EQ(treecompare::FirstDifference(tree, *back), "");
    EXPECT_EQ(*dynamic_cast<const ModuleObj*>(back->Find(6))->Outputs(), ModuleObj::HandleList{5});
}

TEST(DatWriterText, HiddenRegistersWriteNoValue)
{
    for (const char* name : {"SECpassword", "SOP_code"}) {
        const std::string text = PrintOne(*Register(1, name, "\n\t5u", 9));
        EXPECT_EQ(text.find("value"), std::string::npos) << text;
        EXPECT_NE(text.find("time = 9"), std::string::npos);
    }
    EXPECT_NE(PrintOne(*Register(1, "Sec", "\n\t5u")).find("value = "), std::string::npos);
}

TEST(DatWriterText, HandlesNeedTheShowBaseFlag)
{
    EXPECT_NE(PrintOne(*Register(26, "r", nullptr), true).find("\n0x1a\n"), std::string::npos);
    EXPECT_NE(PrintOne(*Register(26, "r", nullptr), false).find("\n1a\n"), std::string::npos);
}

TEST(DatWriterText, StructuredValueAfterNotAvailableLine)
{
    KAPTypePtr value(new KAPType(kKAPDouble));
    value->SetDouble(-std::numeric_limits<double>::quiet_NaN());
    value->SetAvailable(false);
    const std::string text = PrintOne(*Register(1, "r", nullptr, 0, std::move(value)));
    EXPECT_NE(text.find("value =\n{\n\t\tnot available\n\t\t(d)-NAN\n}\n"), std::string::npos) << text;
}

TEST(DatWriterText, EmptyCommentAndLabelEqualToNameWriteNothing)
{
    auto reg = std::make_unique<RegisterObj>(
        TEQObjFields{.handle = 1, .classId = 23, .name = "r", .label = NewText("r"), .comment = NewText("")});
    const std::string text = PrintOne(*reg);
    EXPECT_EQ(text.find("label"), std::string::npos);
    EXPECT_EQ(text.find("comment"), std::string::npos);
}

TEST(DatWriterText, ShortInputClassEntryGetsTheDefaultHeader)
{
    auto classes = std::make_unique<InputClassesList>();
    classes->Append({23});
    classes->Append({});
    classes->Append({2, 5, 7, 576});
    const std::string text = PrintOne(*Module(1, nullptr, std::move(classes)));
    EXPECT_NE(text.find("inputclasses = \n{\n"
                        "{\nstart_range = 1\nend_range = 1\ninput_type = local_only\nNumeric_Register\n}\n"
                        "{\nstart_range = 1\nend_range = 1\ninput_type = pre_programmed\n}\n"
                        "{\nstart_range = 2\nend_range = 5\ninput_type = local_only\n576\n}\n}\n"),
              std::string::npos)
        << text;
}

TEST(DatWriterFaults, SingleBoundThrowsTheBoundsError)
{
    auto reg = std::make_unique<BoundedObj>(
        TEQObjFields{.handle = 1,
                     .classId = 24,
                     .name = "b",
                     .bounds = std::make_unique<BoundedObj::BoundList>(BoundedObj::BoundList{1.0})});
    try {
        PrintOne(*reg);
        FAIL() << "no error";
    } catch (const ZMXmsg& e) {
        EXPECT_EQ(e.Message(), "[INDEX] Index (1) out of range [0->0]");
    }
}

TEST(DatWriterFaults, ShortAddressListReadsBack)
{
    ObjList tree;
    for (uint32_t size = 0; size < 5; ++size) {
        auto classes = std::make_unique<AddressRegisterObj::ClassList>();
        for (uint32_t i = 0; i < size; ++i) classes->push_back(i == 3 ? 511 : 7 + i);
        tree.Insert(std::make_unique<AddressRegisterObj>(
            TEQObjFields{.handle = size + 1, .classId = 49, .name = "a", .allowedClasses = std::move(classes)}));
    }
    auto back = RoundTrip(tree);
    ASSERT_TRUE(back);
    EXPECT_EQ(treecompare::FirstDifference(tree, *back), "");
}

TEST(DatWriterFaults, TextsWithQuotesOrTrailingBackslashReadBack)
{
    ObjList tree;
    const char* texts[] = {"plain", "say \"hi\"", "ends\\", "a\\\"b", ""};
    uint32_t handle = 1;
    for (const char* text : texts) {
        const ZMString t(text);
        auto descriptors = std::make_unique<TEQObj::DescriptorList>(TEQObj::DescriptorList{t, ZMString("x")});
        auto options = std::make_unique<EnumObj::OptionTable>(1);
        options->InsertKeyAndValue(3, t);
        tree.Insert(std::make_unique<EnumObj>(TEQObjFields{.handle = handle++,
                                                           .classId = 22,
                                                           .name = "e",
                                                           .descriptors = std::move(descriptors),
                                                           .options = std::move(options)}));
        tree.Insert(std::make_unique<ModuleObj>(
            TEQObjFields{.handle = handle++, .classId = 511, .name = "m", .updatePeriod = NewText(t)}));
    }
    auto back = RoundTrip(tree);
    ASSERT_TRUE(back);
    EXPECT_EQ(treecompare::FirstDifference(tree, *back), "");
}

TEST(DatWriterFaults, RealsKeepTheirPrecision)
{
    struct Case {
        double lower;
        double upper;
        const char* text;
    };
    const Case cases[] = {
        {2.5, -1.0, "boundsoptions = { 2.50000 -1.00000 }"},
        {0.1, 1e20, "boundsoptions = { 0.100000 1.00000e+20 }"},
        {1.0 / 3.0, 123456.75, "boundsoptions = { 0.3333333333333333 123456.75 }"},
        {0.123456789012, 3000000000.0, "boundsoptions = { 0.123456789012 3.00000e+09 }"},
        {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::quiet_NaN(),
         "boundsoptions = { +INF -NAN }"},
        {std::numeric_limits<double>::denorm_min(), -0.0, "boundsoptions = { 4.94066e-324 -0.00000 }"},
    };
    ObjList tree;
    uint32_t handle = 1;
    for (const Case& c : cases) {
        auto bounds = std::make_unique<BoundedObj::BoundList>(BoundedObj::BoundList{c.lower, c.upper});
        auto reg = std::make_unique<BoundedObj>(
            TEQObjFields{.handle = handle++, .classId = 24, .name = "b", .bounds = std::move(bounds)});
        EXPECT_NE(PrintOne(*reg).find(c.text), std::string::npos) << PrintOne(*reg);
        tree.Insert(std::move(reg));
    }
    auto back = RoundTrip(tree);
    ASSERT_TRUE(back);
    EXPECT_EQ(treecompare::FirstDifference(tree, *back), "");
}

TEST(DatWriterFaults, StructuredRealsKeepTheirPrecision)
{
    ObjList tree;
    const double doubles[] = {0.1234567890123, 2.0, -1e-300, 6.02214076e23};
    uint32_t handle = 1;
    for (const double d : doubles) {
        KAPTypePtr value(new KAPType(handle % 2 ? kKAPDouble : kKAPLongDouble));
        value->SetDouble(d);
        value->SetAvailable(true);
        tree.Insert(Register(handle++, "r", nullptr, 0, std::move(value)));
    }
    for (const float f : {0.1f, 16777217.0f, 3.4e38f}) {
        KAPTypePtr value(new KAPType(kKAPFloat));
        value->SetFloat(f);
        value->SetAvailable(true);
        tree.Insert(Register(handle++, "r", nullptr, 0, std::move(value)));
    }
    std::string text;
    auto back = RoundTrip(tree, &text);
    ASSERT_TRUE(back);
    EXPECT_EQ(treecompare::FirstDifference(tree, *back), "");
    // Values that six digits carry keep the stream's own text.
    EXPECT_NE(text.find("(l)2.00000\n"), std::string::npos);
    EXPECT_NE(text.find("(f)0.100000\n"), std::string::npos) << text;
}

TEST(DatWriterFaults, ClassAndMethodWithoutReadableNameAreWrittenAsNumbers)
{
    ObjList tree;
    auto levels = std::make_unique<TEQObj::SecurityLevelTable>(1);
    levels->InsertKeyAndValue(2, 5);
    levels->InsertKeyAndValue(77777, 1);
    tree.Insert(std::make_unique<TEQObj>(
        TEQObjFields{.handle = 1, .classId = 576, .name = "en", .securityLevels = std::move(levels)}));
    std::string text;
    auto back = RoundTrip(tree, &text);
    ASSERT_TRUE(back);
    EXPECT_NE(text.find("classid = 576\n"), std::string::npos);
    EXPECT_NE(text.find("securitylevels =\n{\nTEQ_read_name 5\n77777 1\n}\n"), std::string::npos) << text;
    EXPECT_EQ(treecompare::FirstDifference(tree, *back), "");
}

TEST(DatWriterFaults, DeepOutputChainsReadBack)
{
    ObjList tree;
    const uint32_t kChain = 60;
    for (uint32_t i = 1; i <= kChain; ++i) {
        auto outputs = std::make_unique<ModuleObj::HandleList>();
        if (i < kChain) outputs->push_back(i + 1);
        tree.Insert(Module(i, std::move(outputs)));
    }
    auto back = RoundTrip(tree);
    ASSERT_TRUE(back);
    EXPECT_EQ(treecompare::FirstDifference(tree, *back), "");
}

TEST(DatWriterFaults, EmptyValueTextReadsBack)
{
    ObjList tree;
    tree.Insert(Register(1, "r", "", 5));
    auto back = RoundTrip(tree);
    ASSERT_TRUE(back);
    EXPECT_EQ(treecompare::FirstDifference(tree, *back), "");
}

TEST(DatWriterTree, NameAndFlags)
{
    ObjList tree;
    tree.SetName("KV6240 main");
    tree.Insert(Register(2, "r", nullptr));
    std::ostringstream out;
    WriteDatTree(out, tree);
    EXPECT_EQ(out.str().rfind("tree_revision = <11>KV6240 main\nREVISION = 1005\nsaved_as_Register\n0x2\n", 0), 0u);
    EXPECT_FALSE(out.flags() & std::ios_base::showbase);
    auto back = RoundTrip(tree);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Name(), "KV6240 main");
}
