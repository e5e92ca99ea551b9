// The KV6240 fixture tree: it loads with every kind of object, each object (and its copy) is
// visited as its own class, and writing it back and reading again gives the same tree and, on
// the second write, the same text.
#include "dattree.h"

#include "addressregisterobj.h"
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "calendarobj.h"
#include "enumobj.h"
#include "kaptype.h"
#include "kaptypeeventlog.h"
#include "kaptypelog.h"
#include "kaptypeschedule.h"
#include "managerobj.h"
#include "memoryblob.h"
#include "objlist.h"
#include "teqobjvisitor.h"
#include "treecompare.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string FixturePath() { return std::string(ZMT_FIXTURES) + "/kv6240_tree.dat"; }

std::unique_ptr<ObjList> LoadFixture(std::string* errors)
{
    std::ifstream in(FixturePath(), std::ios::binary);
    EXPECT_TRUE(in.good()) << FixturePath();
    std::ostringstream err;
    auto tree = ParseDatTree(in, err);
    *errors = err.str();
    return tree;
}

std::string Write(const ObjList& tree)
{
    std::ostringstream out;
    WriteDatTree(out, tree);
    return out.str();
}

// The class whose Visit an object's Accept reached.
class VisitedClass final : public TEQObjVisitor {
public:
    std::string name;

    void Visit(const TEQObj&) override { name = "TEQObj"; }
    void Visit(const ModuleObj&) override { name = "ModuleObj"; }
    void Visit(const ManagerObj&) override { name = "ManagerObj"; }
    void Visit(const RegisterObj&) override { name = "RegisterObj"; }
    void Visit(const CalendarObj&) override { name = "CalendarObj"; }
    void Visit(const ArrayRegisterObj&) override { name = "ArrayRegisterObj"; }
    void Visit(const LogRegisterObj&) override { name = "LogRegisterObj"; }
    void Visit(const EventLogRegisterObj&) override { name = "EventLogRegisterObj"; }
    void Visit(const BoundedObj&) override { name = "BoundedObj"; }
    void Visit(const EnumObj&) override { name = "EnumObj"; }
    void Visit(const AddressRegisterObj&) override { name = "AddressRegisterObj"; }
    void Visit(const BoolObj&) override { name = "BoolObj"; }
};

std::string Visited(const TEQObj& object)
{
    VisitedClass visitor;
    object.Accept(visitor);
    return visitor.name;
}

} // namespace

TEST(DatTreeFixture, LoadsEveryKindOfObject)
{
    std::string errors;
    auto tree = LoadFixture(&errors);
    ASSERT_TRUE(tree);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(tree->Name(), "KV6240 rev 3.1");
    std::set<std::string> kinds;
    std::set<uint32_t> managed;
    size_t labelled = 0;
    for (const ObjList::Entry& entry : *tree) {
        kinds.insert(entry.value->ClassName());
        if (auto* m = dynamic_cast<const ManagerObj*>(entry.value)) {
            managed.insert(m->ManagedClass());
            ASSERT_TRUE(m->Outputs());
            for (uint32_t h : *m->Outputs()) EXPECT_TRUE(dynamic_cast<const ModuleObj*>(tree->Find(h)));
        }
        if (entry.value->Label() && *entry.value->Label() != entry.value->Name()) ++labelled;
    }
    EXPECT_EQ(kinds.size(), 12u);
    EXPECT_EQ(managed, (std::set<uint32_t>{511, 512, 518, 525, 537, 544, 545, 546, 567, 592}));
    EXPECT_GT(labelled, 20u);

    const auto* root = tree->Find(1);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Comment(), "Meter \"A\" on feeder 3\nInstalled 2024");
    const auto* secret = dynamic_cast<const RegisterObj*>(tree->Find(0x4001));
    ASSERT_TRUE(secret);
    EXPECT_EQ(secret->Name(), "SEC_Password");
    EXPECT_EQ(secret->ValueText(), nullptr);

    const CalendarObj* calendar = nullptr;
    const EventLogRegisterObj* events = nullptr;
    const LogRegisterObj* log = nullptr;
    for (const ObjList::Entry& entry : *tree) {
        if (!calendar) calendar = dynamic_cast<const CalendarObj*>(entry.value);
        if (!events) events = dynamic_cast<const EventLogRegisterObj*>(entry.value);
        if (!log && !dynamic_cast<const EventLogRegisterObj*>(entry.value)) log = dynamic_cast<const LogRegisterObj*>(entry.value);
    }
    ASSERT_TRUE(calendar && calendar->StructuredValue() && calendar->StructuredValue()->Schedule());
    EXPECT_EQ(calendar->StructuredValue()->Schedule()->ActivityCount(), 24u);
    EXPECT_EQ(calendar->StructuredValue()->Schedule()->ProfileLabels()[0], "Weekday 0");
    ASSERT_TRUE(events && events->StructuredValue() && events->StructuredValue()->EventLog());
    EXPECT_EQ(events->StructuredValue()->EventLog()->alarms.Entries(), 3u);
    ASSERT_TRUE(log && log->StructuredValue() && log->StructuredValue()->ArrayLog());
    EXPECT_EQ(log->StructuredValue()->ArrayLog()->records.back().time, int64_t{2200000000});
    EXPECT_EQ(log->Time(), 2200000000u);
}

// The writers choose each class's part through Accept: a class that did not pass itself would
// be written as its base class.
TEST(DatTreeFixture, EveryObjectAndItsCopyAreVisitedAsTheirOwnClass)
{
    std::string errors;
    auto tree = LoadFixture(&errors);
    ASSERT_TRUE(tree);
    std::set<std::string> visited;
    for (const ObjList::Entry& entry : *tree) {
        const TEQObj& object = *entry.value;
        EXPECT_EQ(Visited(object), object.ClassName()) << std::hex << object.Handle();
        EXPECT_EQ(Visited(*object.Clone()), object.ClassName()) << std::hex << object.Handle();
        visited.insert(Visited(object));
    }
    EXPECT_EQ(visited.size(), 12u);
}

TEST(DatTreeFixture, ValueTextsAreNuvText)
{
    std::string errors;
    auto tree = LoadFixture(&errors);
    ASSERT_TRUE(tree);
    size_t values = 0;
    for (const ObjList::Entry& entry : *tree) {
        auto* reg = dynamic_cast<const RegisterObj*>(entry.value);
        if (!reg) continue;
        RegisteredMemoryBlob blob(4096);
        if (reg->ValueText()) {
            EXPECT_NE(reg->GetValue(&blob), nullptr) << reg->Name() << ": " << *reg->ValueText();
            ++values;
        }
        if (auto* c = dynamic_cast<const CalendarObj*>(reg)) {
            EXPECT_NE(c->GetCalendarValue(&blob), nullptr);
            EXPECT_NE(c->GetProfileValue(&blob), nullptr);
            EXPECT_NE(c->GetProfileLabels(&blob), nullptr);
            EXPECT_NE(c->GetProfileNames(&blob), nullptr);
        }
    }
    EXPECT_GT(values, 30u);
}

TEST(DatTreeFixture, WritingBackGivesTheSameTreeAndText)
{
    std::string errors;
    auto first = LoadFixture(&errors);
    ASSERT_TRUE(first);
    const std::string text = Write(*first);
    std::ostringstream err;
    auto second = ParseDatTree(std::string_view(text), err);
    ASSERT_TRUE(second);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(treecompare::FirstDifference(*first, *second), "");
    EXPECT_EQ(Write(*second), text);
}

TEST(DatTreeFixture, ParsesRunSideBySide)
{
    std::ifstream in(FixturePath(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string errors;
    auto reference = LoadFixture(&errors);
    ASSERT_TRUE(reference);
    const std::string expected = Write(*reference);
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (std::string& result : results) {
        threads.emplace_back([&text, &result] {
            for (int i = 0; i < 5; ++i) {
                std::ostringstream err;
                result = Write(*ParseDatTree(std::string_view(text), err));
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (const std::string& result : results) EXPECT_EQ(result, expected);
}
