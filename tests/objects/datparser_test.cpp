// The tree text parser: the file structure, every block kind, structured values, warnings and
// the failures that end a parse.
#include "dattree.h"

#include "addressregisterobj.h"
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "calendarobj.h"
#include "datquote.h"
#include "enumobj.h"
#include "kaptype.h"
#include "kaptypeevent.h"
#include "kaptypeeventlog.h"
#include "kaptypelog.h"
#include "kaptypeschedule.h"
#include "managerobj.h"
#include "objlist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

const char* const kRevision = "REVISION = 1005\n";

// The tree, or null when the parse throws BadDataFile; errors receives the message stream.
std::unique_ptr<ObjList> Parse(const std::string& text, std::string* errors = nullptr)
{
    std::ostringstream err;
    std::unique_ptr<ObjList> tree;
    try {
        tree = ParseDatTree(std::string_view(text), err);
    } catch (const BadDataFile&) {
        tree = nullptr;
    }
    if (errors) *errors = err.str();
    return tree;
}

std::unique_ptr<ObjList> ParseWithRevision(const std::string& body, std::string* errors = nullptr)
{
    return Parse(kRevision + body, errors);
}

std::string Register(uint32_t handle, const std::string& fields)
{
    return "saved_as_Register " + std::to_string(handle) +
           " classid = Numeric_Register parent = 0 name = \"r\"\n" + fields + "\n";
}

template <class T>
const T* Get(const ObjList& tree, uint32_t handle)
{
    return dynamic_cast<const T*>(tree.Find(handle));
}

} // namespace

TEST(DatParserFile, RevisionLineIsOptionalWithWarnings)
{
    std::string errors;
    auto tree = Parse("saved_as_TEQ 1 classid = TEQ parent = 0 name = \"a\"\n", &errors);
    ASSERT_TRUE(tree);
    EXPECT_EQ(errors, "\nDAT PARSER WARNING: No revision number in file\n on line 2\n");

    tree = Parse("REVISION = 1004\nsaved_as_TEQ 1 classid = TEQ parent = 0 name = \"a\"", &errors);
    ASSERT_TRUE(tree);
    EXPECT_EQ(errors, "\nDAT PARSER WARNING: Wrong revision, got 1004, expected 1005.\n on line 1\n");
}

TEST(DatParserFile, TreeNameNeedsRevisionLine)
{
    auto tree = Parse("tree_revision = <4>KV62\nREVISION = 1005\nsaved_as_TEQ 1 classid = 1 parent = 0 name = <1>a");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Name(), "KV62");
    std::string errors;
    EXPECT_FALSE(Parse("tree_revision = <4>KV62\nsaved_as_TEQ 1 classid = 1 parent = 0 name = <1>a", &errors));
    EXPECT_EQ(errors, "Syntax error on line 2\n");
}

TEST(DatParserFile, RejectedTextsReportSyntaxErrorWithLine)
{
    struct Case {
        std::string text;
        std::string errors;
    };
    const Case cases[] = {
        {"", "Syntax error on line 1\n"},
        {kRevision, "Syntax error on line 2\n"},
        {std::string(kRevision) + "saved_as_TEQ 1 classid = TEQ parent = 0\nname = \"a\" bogus", "Syntax error on line 3\n"},
        {std::string(kRevision) + "saved_as_TEQ 1 classid = EN50160_Module parent = 0 name = \"a\"",
         "Syntax error on line 2\n"},
        {std::string(kRevision) + "saved_as_TEQ 1 classid = TEQ parent = 0 name = \"a\" 7", "Syntax error on line 2\n"},
        {std::string(kRevision) + Register(1, "value = { (d) 2 }"), "Syntax error on line 3\n"},
        {std::string(kRevision) + "saved_as_TEQ 1 classid = 1 parent = 0 name = <9>a", "Syntax error on line 2\n"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_FALSE(Parse(c.text, &errors)) << c.text;
        EXPECT_EQ(errors, c.errors) << c.text;
    }
}

TEST(DatParserFile, EndMarkerEndsTheText)
{
    auto tree = ParseWithRevision("saved_as_TEQ 1 classid = TEQ parent = 0 name = \"a\" $ anything { at all");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Entries(), 1u);
}

TEST(DatParserFile, DuplicateHandleKeepsFirstObjectAndReportsSignedDecimal)
{
    std::string errors;
    auto tree = ParseWithRevision("saved_as_TEQ 0x80000001 classid = TEQ parent = 0 name = \"first\"\n"
                                  "saved_as_Register 0x80000001 classid = Numeric_Register parent = 0 name = \"second\"\n"
                                  "value = \"x\"\n",
                                  &errors);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Entries(), 1u);
    EXPECT_EQ(tree->Find(0x80000001u)->Name(), "first");
    EXPECT_EQ(errors, "\nDuplicate definition for handle: -2147483647\n on line 5\n");
}

TEST(DatParserCommon, CommonFieldsKeepLastValue)
{
    auto tree = ParseWithRevision(
        "saved_as_TEQ 0x10 classid = TEQ parent = 0x2 name = \"a\"\n"
        "label = \"x\" label = <1>b comment = \"first\" comment = <2>c\"\n"
        "descriptors = { \"d1\" 12 -3 } securitylevels = { TEQ_read_name 3 TEQ_read_name 4 Module_read_state 1 }\n");
    ASSERT_TRUE(tree);
    const TEQObj* o = tree->Find(0x10);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->ParentHandle(), 2u);
    ASSERT_TRUE(o->Label());
    EXPECT_EQ(*o->Label(), "b");
    EXPECT_EQ(o->Comment(), "c\"");
    ASSERT_TRUE(o->Descriptors());
    EXPECT_EQ(*o->Descriptors(), (TEQObj::DescriptorList{"d1", "12", "-3"}));
    EXPECT_EQ(o->GetSecurityLevel(2), 4u);
    EXPECT_EQ(o->GetSecurityLevel(1030), 1u);
    EXPECT_EQ(o->SecurityLevels()->Entries(), 2u);
    EXPECT_EQ(o->OwningTree(), tree.get());
}

TEST(DatParserCommon, LabelEqualToNameIsNotStored)
{
    auto tree = ParseWithRevision("saved_as_TEQ 1 classid = TEQ parent = 0 name = \"a\" label = <1>a");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Find(1)->Label(), nullptr);
}

TEST(DatParserModule, NestedBlocksDefineObjectsAndListTheirHandles)
{
    auto tree = ParseWithRevision("saved_as_Module 0x100 classid = Minimum_Module parent = 0 name = \"min\"\n"
                                  "inputs = { 0x5 0x6@NODE2 }\n"
                                  "outputs = { 0x0 " + Register(0x200, "value = \"\\n\"\n        \"\t5u\"") + " 0x300 }\n"
                                  "setups = { }\n"
                                  "setupcount = 3 updatecount = 9 update_period = \"1 s\" state = -2\n"
                                  "inputnames = { \"In\" 4 }\n"
                                  "managedclass = Numeric_Register\n");
    ASSERT_TRUE(tree);
    const auto* m = Get<ModuleObj>(*tree, 0x100);
    ASSERT_TRUE(m);
    EXPECT_EQ(std::string(m->ClassName()), "ModuleObj");
    ASSERT_TRUE(m->Inputs());
    ASSERT_EQ(m->Inputs()->size(), 2u);
    EXPECT_EQ((*m->Inputs())[1], CompleteObjectHandle(6, "NODE2"));
    EXPECT_EQ(*m->Outputs(), (ModuleObj::HandleList{0, 0x200, 0x300}));
    EXPECT_TRUE(m->Setups() && m->Setups()->empty());
    EXPECT_EQ(m->SetupCounter(), 3u);
    EXPECT_EQ(m->UpdateCounter(), 9u);
    EXPECT_EQ(*m->UpdatePeriod(), "1 s");
    EXPECT_EQ(m->State(), -2);
    EXPECT_EQ(*m->InputNames(), (ModuleObj::NameList{"In", "4"}));
    EXPECT_EQ(m->InputClasses(), nullptr);
    const auto* r = Get<RegisterObj>(*tree, 0x200);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r->ValueText(), "\n\t5u");
}

TEST(DatParserModule, ManagerKeepsManagedClassInEitherOrder)
{
    const std::string head = "saved_as_Manager 0x7 classid = Manager_Module parent = 0 name = \"m\" setupcount = 0 state = 1\n";
    for (const char* group : {"managedclass = Minimum_Module inputclasses = { { Numeric_Register } }",
                                    "inputclasses = { { Numeric_Register } } managedclass = Minimum_Module"}) {
        auto tree = ParseWithRevision(head + std::string(group) + " aggregate_setup_counter = 4 collective_state = -1 capacity = 16");
        ASSERT_TRUE(tree) << group;
        const auto* m = Get<ManagerObj>(*tree, 7);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->ManagedClass(), 511u);
        EXPECT_EQ(m->AggregateSetupCounter(), 4u);
        EXPECT_EQ(m->CollectiveState(), -1);
        EXPECT_EQ(m->Capacity(), 16u);
        ASSERT_TRUE(m->InputClasses());
        // An entry with class names only: range 1 to 1, local_only.
        EXPECT_EQ(m->InputClasses()->At(0), (InputClassesList::Values{1, 1, kInputLocalOnly, 23}));
    }
}

TEST(DatParserModule, InputClassEntriesWithHeaders)
{
    auto tree = ParseWithRevision("saved_as_Module 1 classid = 511 parent = 0 name = \"m\" setupcount = 0 state = 0\n"
                                  "inputclasses = { { start_range = 2 end_range = 5 input_type = extended_only 23 24 }\n"
                                  "{ start_range = 1 end_range = 1 input_type = pre_programmed } { } }\n");
    ASSERT_TRUE(tree);
    const InputClassesList* classes = Get<ModuleObj>(*tree, 1)->InputClasses();
    ASSERT_EQ(classes->Entries(), 3u);
    EXPECT_EQ(classes->At(0), (InputClassesList::Values{2, 5, 3, 23, 24}));
    EXPECT_EQ(classes->At(1), (InputClassesList::Values{1, 1, 0}));
    EXPECT_EQ(classes->At(2), (InputClassesList::Values{1, 1, 1}));
}

TEST(DatParserRegister, ValueFormsOfARegister)
{
    auto tree = ParseWithRevision(Register(1, "value = { }") + Register(2, "value = { not available (u) 5 } time = 77") +
                                  Register(3, "value = \"He said \\\"hi\\\"\"\n \"\\n\" \"tail\\\\\"") +
                                  Register(4, ""));
    ASSERT_TRUE(tree);
    const auto* empty = Get<RegisterObj>(*tree, 1);
    EXPECT_EQ(empty->ValueText(), nullptr);
    EXPECT_EQ(empty->StructuredValue(), nullptr);
    const KAPType* kap = Get<RegisterObj>(*tree, 2)->StructuredValue();
    ASSERT_TRUE(kap);
    EXPECT_EQ(kap->Code(), kKAPUnsigned);
    EXPECT_FALSE(kap->IsAvailable());
    EXPECT_EQ(kap->Unsigned(), 5u);
    EXPECT_EQ(Get<RegisterObj>(*tree, 2)->Time(), 77u);
    EXPECT_EQ(*Get<RegisterObj>(*tree, 3)->ValueText(), "He said \"hi\"\ntail\\");
    EXPECT_EQ(Get<RegisterObj>(*tree, 4)->ValueText(), nullptr);
}

TEST(DatParserRegister, PieceThatCannotBeUnquotedThrowsNotQuotable)
{
    for (const char* value : {"value = \"a\nb\"", "value = \"a\\tb\"", "value = \"a\\\\\" \"b\\\""}) {
        std::ostringstream err;
        const std::string text = kRevision + Register(1, value);
        EXPECT_THROW(ParseDatTree(std::string_view(text), err), NotQuotable) << value;
    }
}

TEST(DatParserRegister, RegisterKinds)
{
    auto tree = ParseWithRevision(
        "saved_as_NumericBoundedRegister 1 classid = NumericBounded_Register parent = 0 name = \"b\"\n"
        "boundsoptions = { 1 2.5 }\n"
        "saved_as_NumericBoundedRegister 2 classid = 24 parent = 0 name = \"b\" boundsoptions = { -3 -INF }\n"
        "saved_as_NumericBoundedRegister 3 classid = 24 parent = 0 name = \"b\" boundsoptions = { }\n"
        "saved_as_EnumeratedRegister 4 classid = Enumerated_Register parent = 0 name = \"e\"\n"
        "enumoptions = {\"Off\" = 0 \"On\" = 1 }\n"
        "saved_as_EnumeratedRegister 5 classid = 22 parent = 0 name = \"e\" enumoptions = {\"Off\" = 0, \"On\" = 1 \"X\" = 0}\n"
        "saved_as_AddressRegister 6 classid = Address_Register parent = 0 name = \"a\"\n"
        "allowedclasses = { 1 2 3 Minimum_Module 999 }\n"
        "saved_as_BooleanRegister 7 classid = Boolean_Register parent = 0 name = \"o\"\n"
        "boolnames = { <2>On void } booloptions = { void \"Low\" }\n"
        "saved_as_CalendarRegister 8 classid = Calendar_Register parent = 0 name = \"c\" value = \"dropped\"\n"
        "calendar_value = \"cv\" profile_value = \"pv\" \"2\" ProfileLabels = \"pl\" activity_depth = 12\n"
        "saved_as_EventLogRegister 9 classid = EventLog_Register parent = 0 name = \"l\"\n"
        "depth = 100 rollover = 2 position = 7 alarm_rollover = 1\n");
    ASSERT_TRUE(tree);
    EXPECT_EQ(*Get<BoundedObj>(*tree, 1)->Bounds(), (BoundedObj::BoundList{1.0, 2.5}));
    const auto& negative = *Get<BoundedObj>(*tree, 2)->Bounds();
    EXPECT_EQ(negative[0], -3.0);
    EXPECT_TRUE(std::isinf(negative[1]) && negative[1] < 0);
    EXPECT_TRUE(Get<BoundedObj>(*tree, 3)->Bounds()->empty());
    for (uint32_t handle : {4u, 5u}) {
        const EnumObj::OptionTable* options = Get<EnumObj>(*tree, handle)->Options();
        ASSERT_EQ(options->Entries(), 2u);
        EXPECT_EQ(*options->Find(1), "On");
    }
    EXPECT_EQ(*Get<EnumObj>(*tree, 5)->Options()->Find(0), "X");
    EXPECT_EQ(*Get<AddressRegisterObj>(*tree, 6)->AllowedClasses(), (AddressRegisterObj::ClassList{1, 2, 3, 511, 999}));
    const auto* b = Get<BoolObj>(*tree, 7);
    EXPECT_EQ(*b->OnName(), "On");
    EXPECT_EQ(b->OffName(), nullptr);
    EXPECT_EQ(b->OnLabel(), nullptr);
    EXPECT_EQ(*b->OffLabel(), "Low");
    const auto* c = Get<CalendarObj>(*tree, 8);
    EXPECT_EQ(c->ValueText(), nullptr);
    EXPECT_EQ(*c->CalendarValueText(), "cv");
    EXPECT_EQ(*c->ProfileValueText(), "pv2");
    EXPECT_EQ(c->ProfileNamesText(), nullptr);
    EXPECT_EQ(*c->ProfileLabelsText(), "pl");
    EXPECT_EQ(c->ActivityDepth(), 12u);
    const auto* l = Get<EventLogRegisterObj>(*tree, 9);
    EXPECT_EQ(l->Depth(), 100u);
    EXPECT_EQ(l->Rollover(), 2u);
    EXPECT_EQ(l->Position(), 7u);
    EXPECT_EQ(l->AlarmRollover(), 1u);
}

TEST(DatParserKap, ScalarForms)
{
    auto tree = ParseWithRevision(Register(1, "value = { void }") + Register(2, "value = { (p) 0x10 }") +
                                  Register(3, "value = { true }") + Register(4, "value = { (s) -5 }") +
                                  Register(5, "value = { (f) 1.5 }") + Register(6, "value = { (l) -NAN }") +
                                  Register(7, "value = { \"a\\\"b\" }") + Register(8, "value = { (f) 1e300 }"));
    ASSERT_TRUE(tree);
    auto kap = [&](uint32_t h) { return Get<RegisterObj>(*tree, h)->StructuredValue(); };
    EXPECT_EQ(kap(1)->Code(), kKAPVoid);
    EXPECT_TRUE(kap(1)->IsAvailable());
    EXPECT_EQ(kap(2)->Code(), kKAPUnsignedP);
    EXPECT_EQ(kap(2)->Unsigned(), 16u);
    EXPECT_TRUE(kap(3)->Bool());
    EXPECT_EQ(kap(4)->Signed(), -5);
    EXPECT_EQ(kap(5)->Float(), 1.5f);
    EXPECT_EQ(kap(6)->Code(), kKAPLongDouble);
    EXPECT_TRUE(std::isnan(kap(6)->Double()) && std::signbit(kap(6)->Double()));
    // A quoted string value keeps its escapes.
    EXPECT_EQ(*kap(7)->Text(), "a\\\"b");
    EXPECT_TRUE(std::isinf(kap(8)->Float()));
}

TEST(DatParserKap, CompositeForms)
{
    auto tree = ParseWithRevision(
        Register(1, "value = { Event { 1 258 0x10@N1 <2>t1 0x20 \"t2\" } }") +
        Register(2, "value = { ArrayLogRecord { 8 1 2 LogRecord { 5 4294967295 (u) 1 not available (s) -1 }\n"
                    "LogRecord { 6 -1 } } }") +
        Register(3, "value = { EventLog { ArrayLogRecord { 0 0 0 } AlarmTable { Alarm { 0x1 1 2 3 }\n"
                    "Alarm { 0x2@N 4 5 6 } Alarm { 0x1 7 8 9 } } } }") +
        Register(4, "value = { HandleArray { 0x1 0x2@N2 } }") +
        Register(5, "value = { Schedule { StartDate { 2000 1 1 } Calendar { 0x1 0x2 } Profiles { 3 }\n"
                    "Activities { } ProfileLabels { \"a\" <1>b } } }"));
    ASSERT_TRUE(tree);
    auto kap = [&](uint32_t h) { return Get<RegisterObj>(*tree, h)->StructuredValue(); };
    const KAPEvent* event = kap(1)->Event();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->firstByte, 1);
    EXPECT_EQ(event->secondByte, 2);  // the low 8 bits
    EXPECT_EQ(event->firstHandle, CompleteObjectHandle(0x10, "N1"));
    EXPECT_EQ(event->firstText, "t1");
    EXPECT_EQ(event->secondHandle, CompleteObjectHandle(0x20));
    EXPECT_EQ(event->secondText, "t2");

    const KAPArrayLogRecord* log = kap(2)->ArrayLog();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->depth, 8u);
    EXPECT_EQ(log->rollover, 1u);
    EXPECT_EQ(log->position, 2u);
    ASSERT_EQ(log->records.size(), 2u);
    // Times are unsigned 32-bit numbers: later than January 2038 they keep their value.
    EXPECT_EQ(log->records[0].time, int64_t{4294967295});
    EXPECT_EQ(log->records[1].time, -1);
    ASSERT_EQ(log->records[0].values.size(), 2u);
    EXPECT_FALSE(log->records[0].values.back().IsAvailable());
    EXPECT_EQ(log->records[0].values.back().Signed(), -1);

    const KAPEventLog* eventLog = kap(3)->EventLog();
    ASSERT_TRUE(eventLog);
    EXPECT_EQ(eventLog->alarms.Entries(), 2u);
    const KAPAlarm* alarm = eventLog->alarms.Find(CompleteObjectHandle(1));
    ASSERT_TRUE(alarm);
    EXPECT_EQ(alarm->firstByte, 7);
    EXPECT_EQ(alarm->number, 8u);
    EXPECT_EQ(alarm->secondByte, 9);

    EXPECT_EQ(*kap(4)->Handles(), (KAPHandleArray{CompleteObjectHandle(1), CompleteObjectHandle(2, "N2")}));

    const KAPSchedule* schedule = kap(5)->Schedule();
    ASSERT_TRUE(schedule);
    EXPECT_EQ(schedule->StartDate(), 2451545u);
    EXPECT_EQ(schedule->Calendar()[1], 2u);
    EXPECT_EQ(schedule->Calendar()[2], KAPSchedule::kUnsetEntry);
    EXPECT_EQ(schedule->Profiles()[0], 3u);
    EXPECT_EQ(schedule->ActivityCount(), 0u);
    EXPECT_EQ(schedule->ProfileLabels()[1], "b");
    EXPECT_EQ(schedule->ProfileLabels()[2], "");
}

TEST(DatParserKap, ScheduleListBeyondCapacityAbortsWithoutMessage)
{
    auto schedule = [](size_t calendar, size_t profiles, size_t activities, size_t labels) {
        std::string text = "value = { Schedule { StartDate { 2020 2 29 } Calendar {";
        for (size_t i = 0; i < calendar; ++i) text += " 1";
        text += " } Profiles {";
        for (size_t i = 0; i < profiles; ++i) text += " 2";
        text += " } Activities {";
        for (size_t i = 0; i < activities; ++i) text += " 3";
        text += " } ProfileLabels {";
        for (size_t i = 0; i < labels; ++i) text += " <1>x";
        return Register(1, text + " } } }");
    };
    std::string errors;
    EXPECT_TRUE(ParseWithRevision(schedule(730, 60, 2400, 120), &errors));
    for (const std::string& text : {schedule(731, 1, 0, 1), schedule(1, 61, 0, 1), schedule(1, 1, 2401, 1),
                                   schedule(1, 1, 0, 121)}) {
        EXPECT_FALSE(ParseWithRevision(text, &errors));
        EXPECT_EQ(errors, "");
    }
}

TEST(DatParserLimits, TokenOverflowFailsTheParseInsteadOfEndingTheProcess)
{
    std::string errors;
    EXPECT_FALSE(ParseWithRevision("saved_as_TEQ 1 classid = TEQ parent = 0\nname = " + std::string(1000, 'n'),
                                   &errors));
    EXPECT_EQ(errors, "Token buffer overflow on line 3\n");
}

TEST(DatParserLimits, DeepNestingOverflowsTheParseStack)
{
    auto chain = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += "saved_as_Module " + std::to_string(i + 1) + " classid = 511 parent = 0 name = \"m\" outputs = {\n";
        }
        text += "0x99\n";
        for (int i = 0; i < depth; ++i) text += "} setupcount = 0 state = 0\n";
        return text;
    };
    std::string errors;
    auto tree = ParseWithRevision(chain(15), &errors);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Entries(), 15u);
    EXPECT_FALSE(ParseWithRevision(chain(100), &errors));
    EXPECT_EQ(errors.rfind("Parser stack overflow on line ", 0), 0u) << errors;
}

TEST(DatParserStream, ReadsFromAStream)
{
    std::istringstream in(std::string(kRevision) + "saved_as_TEQ 1 classid = TEQ parent = 0 name = \"a\"\n");
    std::ostringstream err;
    auto tree = ParseDatTree(in, err);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Entries(), 1u);
    EXPECT_EQ(err.str(), "");
}
