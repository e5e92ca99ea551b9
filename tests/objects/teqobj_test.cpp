// TEQObj, ModuleObj, ManagerObj and InputClassesList: field rules, labels, security levels and
// deep copies.
#include "managerobj.h"
#include "objectfactory.h"
#include "objlist.h"

#include <gtest/gtest.h>

#include <vector>

using testobjects::MakeTEQ;

namespace {

std::unique_ptr<TEQObj::SecurityLevelTable> Levels(std::initializer_list<std::pair<uint32_t, uint32_t>> rows)
{
    auto table = std::make_unique<TEQObj::SecurityLevelTable>(1);
    for (const auto& [method, level] : rows) table->InsertKeyAndValue(method, level);
    return table;
}

// A module with every optional field present.
std::unique_ptr<ManagerObj> MakeFullManager(ObjList* tree)
{
    auto classes = std::make_unique<InputClassesList>();
    classes->Append({25, 47});
    classes->Append({1, 4, 2, 23, 24});
    return std::make_unique<ManagerObj>(TEQObjFields{
        .handle = 0x2000,
        .classId = 2000,
        .parentHandle = 7,
        .name = "Mgr",
        .label = NewText("Manager Label"),
        .comment = NewText("a comment"),
        .descriptors = std::make_unique<TEQObj::DescriptorList>(TEQObj::DescriptorList{"d1", "d2"}),
        .securityLevels = Levels({{2, 3}, {128, 5}}),
        .owningTree = tree,
        .state = -4,
        .setupCounter = 11,
        .updateCounter = 12,
        .updatePeriod = NewText("1s"),
        .inputClasses = std::move(classes),
        .inputs = std::make_unique<ModuleObj::InputList>(ModuleObj::InputList{CompleteObjectHandle(9, "node")}),
        .outputs = std::make_unique<ModuleObj::HandleList>(ModuleObj::HandleList{0x10, 0x11}),
        .setups = std::make_unique<ModuleObj::HandleList>(ModuleObj::HandleList{0x20}),
        .inputNames = std::make_unique<ModuleObj::NameList>(ModuleObj::NameList{"in1"}),
        .managedClass = 520,
        .aggregateSetupCounter = 33,
        .capacity = 64,
        .collectiveState = -2});
}

}  // namespace

TEST(TEQObjLabel, LabelEqualToNameIsNotKept)
{
    const ZMString label("Same");
    auto obj = MakeTEQ(1, "Same", &label);
    EXPECT_EQ(obj->Label(), nullptr);
    EXPECT_EQ(obj->GetLabelOrName(), "Same");
}

TEST(TEQObjLabel, EmptyLabelOfNamedObjectIsKept)
{
    const ZMString empty;
    auto obj = MakeTEQ(1, "Name", &empty);
    ASSERT_NE(obj->Label(), nullptr);
    EXPECT_EQ(obj->GetLabelOrName(), "");
}

TEST(TEQObjLabel, SetLabelReplacesAndRemoves)
{
    auto obj = MakeTEQ(1, "Name");
    EXPECT_EQ(obj->GetLabelOrName(), "Name");
    obj->SetLabel("First");
    obj->SetLabel("Second");
    EXPECT_EQ(obj->GetLabelOrName(), "Second");
    // Same bytes as the name but a different length is still a label.
    obj->SetLabel(ZMString("Name\0", 5));
    ASSERT_NE(obj->Label(), nullptr);
    EXPECT_EQ(obj->Label()->length(), 5u);
    obj->SetLabel("Name");
    EXPECT_EQ(obj->Label(), nullptr);
}

TEST(TEQObjConstruction, TakesItsFieldsOutOfTheRecordAndLeavesTheRest)
{
    TEQObjFields fields{.handle = 0x11,
                        .classId = 23,
                        .parentHandle = 0x5,
                        .name = "Reg",
                        .comment = NewText("note"),
                        .descriptors = std::make_unique<TEQObj::DescriptorList>(TEQObj::DescriptorList{"d"}),
                        .outputs = std::make_unique<ModuleObj::HandleList>(ModuleObj::HandleList{4})};
    const TEQObj::DescriptorList* descriptors = fields.descriptors.get();
    TEQObj obj(std::move(fields));
    fields.name = "changed";
    EXPECT_EQ(obj.Handle(), 0x11u);
    EXPECT_EQ(obj.ClassId(), 23u);
    EXPECT_EQ(obj.ParentHandle(), 0x5u);
    EXPECT_EQ(obj.GetName(), "Reg");
    EXPECT_EQ(obj.GetComment(), "note");
    EXPECT_EQ(obj.Label(), nullptr);
    EXPECT_EQ(obj.Descriptors(), descriptors) << "the list is handed over, not copied";
    EXPECT_EQ(fields.descriptors, nullptr);
    EXPECT_EQ(fields.comment, nullptr);
    ASSERT_NE(fields.outputs, nullptr) << "a module's field stays in the record";
    EXPECT_STREQ(obj.ClassName(), "TEQObj");

    TEQObj noComment(TEQObjFields{.handle = 1, .classId = 1, .name = "x"});
    EXPECT_EQ(noComment.GetComment(), "");
    EXPECT_EQ(noComment.Descriptors(), nullptr);
}

TEST(TEQObjSecurity, MissingTableOrEntryGivesLevelZero)
{
    auto none = MakeTEQ(1);
    EXPECT_EQ(none->GetSecurityLevel(2), 0u);
    auto some = MakeTEQ(2, "obj", nullptr, Levels({{2, 7}, {129, 0xFFFFFFFFu}}));
    EXPECT_EQ(some->GetSecurityLevel(2), 7u);
    EXPECT_EQ(some->GetSecurityLevel(129), 0xFFFFFFFFu);
    EXPECT_EQ(some->GetSecurityLevel(3), 0u);
}

TEST(TEQObjValueHidden, OnlyLeadingCapitalSecOrSopHides)
{
    struct Case {
        const char* name;
        bool hidden;
    };
    const Case cases[] = {
        {"SEC_Password", true}, {"SOP", true},   {"Sec_Password", false}, {"xSEC", false},
        {"SE", false},          {"", false},     {"sop1", false},         {"SOPx", true},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeTEQ(1, c.name)->IsValueHidden(), c.hidden) << c.name;

    // The label plays no part.
    const ZMString label("SEC label");
    EXPECT_FALSE(MakeTEQ(1, "Plain", &label)->IsValueHidden());
}

TEST(InputClasses, ShortAndLongEntriesRead)
{
    InputClassesList list;
    list.Append({25, 47});
    list.Append({});
    list.Append({2, 9, 3, 500, 501});
    list.Append({4, 5, 1});

    const InputClassEntry two = list.Read(0);
    EXPECT_EQ(two.startRange, 1u);
    EXPECT_EQ(two.endRange, 1u);
    EXPECT_STREQ(InputTypeName(two.inputType), "local_only");
    EXPECT_EQ(std::vector<uint32_t>(two.classes.begin(), two.classes.end()), (std::vector<uint32_t>{25, 47}));

    const InputClassEntry empty = list.Read(1);
    EXPECT_EQ(empty.startRange, 1u);
    EXPECT_EQ(empty.endRange, 1u);
    EXPECT_STREQ(InputTypeName(empty.inputType), "pre_programmed");
    EXPECT_TRUE(empty.classes.empty());

    const InputClassEntry full = list.Read(2);
    EXPECT_EQ(full.startRange, 2u);
    EXPECT_EQ(full.endRange, 9u);
    EXPECT_STREQ(InputTypeName(full.inputType), "extended_only");
    EXPECT_EQ(std::vector<uint32_t>(full.classes.begin(), full.classes.end()), (std::vector<uint32_t>{500, 501}));

    EXPECT_TRUE(list.Read(3).classes.empty());
    EXPECT_THROW(list.Read(4), ZMXmsg);
}

TEST(InputClasses, TypeNames)
{
    EXPECT_STREQ(InputTypeName(0), "pre_programmed");
    EXPECT_STREQ(InputTypeName(1), "local_only");
    EXPECT_STREQ(InputTypeName(2), "local_extended");
    EXPECT_STREQ(InputTypeName(3), "extended_only");
    EXPECT_STREQ(InputTypeName(7), "local_only");
    EXPECT_STREQ(InputTypeName(0xFFFFFFFFu), "local_only");
}

TEST(ModuleClone, ManagerCloneIsIndependentDeepCopy)
{
    ObjList tree;
    auto original = MakeFullManager(&tree);
    std::unique_ptr<TEQObj> copy = original->Clone();
    original.reset();  // everything the clone holds must be its own

    auto* manager = dynamic_cast<ManagerObj*>(copy.get());
    ASSERT_NE(manager, nullptr);
    EXPECT_STREQ(manager->ClassName(), "ManagerObj");
    EXPECT_EQ(manager->OwningTree(), nullptr);
    EXPECT_EQ(manager->Handle(), 0x2000u);
    EXPECT_EQ(manager->ClassId(), 2000u);
    EXPECT_EQ(manager->ParentHandle(), 7u);
    EXPECT_EQ(manager->GetLabelOrName(), "Manager Label");
    EXPECT_EQ(manager->GetComment(), "a comment");
    ASSERT_NE(manager->Descriptors(), nullptr);
    EXPECT_EQ(*manager->Descriptors(), (TEQObj::DescriptorList{"d1", "d2"}));
    EXPECT_EQ(manager->GetSecurityLevel(128), 5u);
    EXPECT_EQ(manager->State(), -4);
    EXPECT_EQ(manager->SetupCounter(), 11u);
    EXPECT_EQ(manager->UpdateCounter(), 12u);
    ASSERT_NE(manager->UpdatePeriod(), nullptr);
    EXPECT_EQ(*manager->UpdatePeriod(), "1s");
    ASSERT_NE(manager->InputClasses(), nullptr);
    ASSERT_EQ(manager->InputClasses()->Entries(), 2u);
    EXPECT_EQ(manager->InputClasses()->At(1), (InputClassesList::Values{1, 4, 2, 23, 24}));
    ASSERT_NE(manager->Inputs(), nullptr);
    EXPECT_EQ(manager->Inputs()->at(0), CompleteObjectHandle(9, "node"));
    EXPECT_EQ(*manager->Outputs(), (ModuleObj::HandleList{0x10, 0x11}));
    EXPECT_EQ(*manager->Setups(), (ModuleObj::HandleList{0x20}));
    EXPECT_EQ(*manager->InputNames(), (ModuleObj::NameList{"in1"}));
    EXPECT_EQ(manager->ManagedClass(), 520u);
    EXPECT_EQ(manager->AggregateSetupCounter(), 33u);
    EXPECT_EQ(manager->Capacity(), 64u);
    EXPECT_EQ(manager->CollectiveState(), -2);
}

TEST(ModuleClone, AbsentPartsStayAbsent)
{
    ModuleObj module(TEQObjFields{.handle = 5, .classId = 500, .name = "M"});
    std::unique_ptr<TEQObj> copy = module.Clone();
    auto* clone = dynamic_cast<ModuleObj*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(dynamic_cast<ManagerObj*>(copy.get()), nullptr);
    EXPECT_STREQ(clone->ClassName(), "ModuleObj");
    EXPECT_EQ(clone->Label(), nullptr);
    EXPECT_EQ(clone->SecurityLevels(), nullptr);
    EXPECT_EQ(clone->UpdatePeriod(), nullptr);
    EXPECT_EQ(clone->InputClasses(), nullptr);
    EXPECT_EQ(clone->Inputs(), nullptr);
    EXPECT_EQ(clone->Outputs(), nullptr);
    EXPECT_EQ(clone->Setups(), nullptr);
    EXPECT_EQ(clone->InputNames(), nullptr);
}

TEST(ModuleClone, CloneKeepsSecurityLevelOrder)
{
    auto table = std::make_unique<TEQObj::SecurityLevelTable>(7);
    for (uint32_t method : {1005u, 2u, 129u, 9u, 1u}) table->InsertKeyAndValue(method, method + 1);
    auto obj = MakeTEQ(1, "obj", nullptr, std::move(table));
    std::unique_ptr<TEQObj> copy = obj->Clone();

    std::vector<uint32_t> before, after;
    for (const auto& e : *obj->SecurityLevels()) before.push_back(e.key);
    for (const auto& e : *copy->SecurityLevels()) after.push_back(e.key);
    // Buckets of 7: 1 (1), 2 (2, 9), 3 (129), 4 (1005).
    EXPECT_EQ(before, (std::vector<uint32_t>{1, 2, 9, 129, 1005}));
    EXPECT_EQ(after, before);
    EXPECT_EQ(copy->SecurityLevels()->Buckets(), 7u);
}
