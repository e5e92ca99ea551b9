// The XML tree writer: the document's root, the order of the passes, nesting through handle
// lists, the parts of each class and the value forms.
#include "xmltreetesting.h"

#include "uint32bag.h"
#include "xmltreesave.h"

#include <gtest/gtest.h>

using namespace xmltesting;
namespace H = ZMTDOMHelpers;

namespace {

using StringList = std::vector<std::string>;

// The handles of the top-level object elements, in document order.
std::vector<uint32_t> TopLevelHandles(const H::Document& doc)
{
    // Looks only at direct children of the root. An object nested in a handle list is left out,
    // which is how the tests see what was nested.
    std::vector<uint32_t> handles;
    for (pugi::xml_node child : doc.Dom().document_element().children("t:TEQ")) {
        handles.push_back(child.attribute("t:H").as_uint());
    }
    return handles;
}

// Several tests step with first_child and last_child and count on the writer's own nodes, so the
// fixture has to keep stylesheet formatting away.
class XmlTreeWriter : public XmlTreeTest {};

TEST_F(XmlTreeWriter, EmptyTreeGivesTheRootWithItsTwoNamespaces)
{
    ObjList tree;
    const H::DocumentPtr doc = WriteTreeXML(tree);
    ASSERT_NE(doc, nullptr);
    const pugi::xml_node root = doc->Dom().document_element();
    EXPECT_STREQ(root.name(), "XMLTEQTree");
    // The comparison covers the order too: the default namespace comes before the one for t.
    EXPECT_EQ(AttributeNames(root), (StringList{"xmlns", "xmlns:t"}));
    EXPECT_STREQ(root.attribute("xmlns").value(), "x-schemas:x-zmtsystem:/schemas/teqobjs.0.4.xml");
    EXPECT_STREQ(root.attribute("xmlns:t").value(), "x-schemas:x-zmtsystem:/schemas/tree-teqobjs.0.4.xml");
    EXPECT_FALSE(root.first_child());
}

TEST_F(XmlTreeWriter, HandleTwoComesFirstThenManagersModulesAndTheRest)
{
    // Handle 2 is inserted last and still comes first. Manager 20 then nests module 10, which
    // nests register 3, so neither shows at the top level. Module 300 is in no list and follows in
    // the modules' pass, and plain object 1 is left for the end.
    ObjList tree;
    tree.Insert(Plain(1));
    tree.Insert(Module(300, nullptr));  // bucket 19, before the manager of bucket 20
    tree.Insert(Manager(20, Handles({10})));
    tree.Insert(Module(10, Handles({3})));
    tree.Insert(Register(3, kNumericRegister, ZMString("r"), "5"));
    tree.Insert(Plain(2));
    const H::DocumentPtr doc = WriteTreeXML(tree);
    EXPECT_EQ(TopLevelHandles(*doc), (std::vector<uint32_t>{2, 20, 300, 1}));
    // The second top-level element is manager 20; the path goes through its outputs to module 10
    // and through that module's outputs to register 3.
    const pugi::xpath_node nested = H::SelectSingleNode(doc->Dom(), "/XMLTEQTree/t:TEQ[2]/t:OH/t:TEQ/t:OH/t:TEQ");
    ASSERT_TRUE(nested);
    EXPECT_STREQ(nested.node().attribute("t:SA").value(), "RegisterObj");

    // The tree can be written again after a change, because each call starts a new document with
    // nothing marked as written.
    tree.Remove(2);
    EXPECT_EQ(TopLevelHandles(*WriteTreeXML(tree)).front(), 20u) << "without object 2 the managers come first";
}

TEST_F(XmlTreeWriter, HandleListsNestEachObjectOnceAndReferToTheRest)
{
    ObjList tree;
    // The outputs cover four cases: the module itself, an object not yet written, and the handles
    // 0 and 999, which are not in the tree. Only 3 is nested; the others stay as references in
    // their places, 0 included. The setups then name 3 a second time.
    tree.Insert(Module(10, Handles({10, 3, 0, 999}), Handles({3})));
    tree.Insert(Module(11, Handles({3})));
    tree.Insert(Register(3, kNumericRegister, ZMString("r"), "5"));
    const H::DocumentPtr doc = WriteTreeXML(tree);
    const pugi::xml_node first = doc->Dom().document_element().find_child_by_attribute("t:TEQ", "t:H", "10");
    const pugi::xml_node outputs = first.child("t:OH");
    EXPECT_EQ(ChildNames(outputs), (StringList{"t:H", "t:TEQ", "t:H", "t:H"}));
    EXPECT_STREQ(outputs.first_child().text().get(), "10") << "the module itself is a reference";
    EXPECT_STREQ(outputs.child("t:TEQ").attribute("t:H").value(), "3");
    EXPECT_STREQ(outputs.last_child().text().get(), "999");
    EXPECT_STREQ(outputs.last_child().previous_sibling().text().get(), "0");
    EXPECT_EQ(ChildNames(first.child("t:SH")), (StringList{"t:H"})) << "written already";
    // What has been written is remembered across the whole document, so module 11 refers to the
    // register that module 10 has nested.
    const pugi::xml_node second = doc->Dom().document_element().find_child_by_attribute("t:TEQ", "t:H", "11");
    EXPECT_EQ(ChildNames(second.child("t:OH")), (StringList{"t:H"}));
    EXPECT_EQ(H::SelectNodes(doc->Dom(), "//t:TEQ").size(), 3u) << "every object exactly once";
}

TEST_F(XmlTreeWriter, SaveXmlOfAnObjectWrittenAlreadyGivesOnlyItsReference)
{
    ObjList tree;
    tree.Insert(Plain(5));
    H::Document doc;
    // SaveTEQObjXML is called directly here, so the test builds the root and the t namespace that
    // WriteTreeXML would otherwise supply.
    pugi::xml_node root = doc.Dom().append_child("XMLTEQTree");
    root.append_attribute("xmlns:t") = "x-schemas:x-zmtsystem:/schemas/tree-teqobjs.0.4.xml";
    Uint32Bag written;
    // Marking the handle before the call stands for an earlier writing of the object.
    written.Insert(5);
    SaveTEQObjXML(doc, root, *tree.Find(5), written);
    // The element keeps its kind, but the handle is a child element and not an attribute, and name
    // and class are left out.
    EXPECT_EQ(AttributeNames(root.first_child()), (StringList{"t:SA"}));
    EXPECT_EQ(ChildNames(root.first_child()), (StringList{"t:H"}));
}

TEST_F(XmlTreeWriter, LongChainsOfModulesStayWithinTheNestingDepth)
{
    ObjList tree;
    constexpr uint32_t kChain = 400;
    // Each module has the next one as its output, and module 400 points back to 1, so the chain is
    // also a cycle. Nested without a limit, it would go 400 objects deep.
    for (uint32_t h = 1; h <= kChain; ++h) tree.Insert(Module(h, Handles({h < kChain ? h + 1 : 1})));
    const H::DocumentPtr doc = SavedAndLoaded(tree);
    ASSERT_NE(doc, nullptr) << "the saved document loads again";
    size_t deepest = 0;
    for (const pugi::xpath_node& node : H::SelectNodes(doc->Dom(), "//*")) {
        size_t depth = 0;
        // Counts the steps up to the document node, so the root element has depth 1 and a
        // top-level object depth 2. Each nested object adds two, one for its list element and one
        // for itself.
        for (pugi::xml_node n = node.node(); n.parent(); n = n.parent()) ++depth;
        deepest = std::max(deepest, depth);
    }
    EXPECT_LE(deepest, XMLTreeSave::kMaxNestingDepth + 2);
    // Where the chain is cut, a reference replaces the nested object. Reading back shows that the
    // cuts lose neither objects nor links: all 400 are there, each with its one output.
    const std::unique_ptr<ObjList> back = ReadXMLTEQTreeNode(doc->Dom().document_element());
    ASSERT_EQ(back->Entries(), kChain);
    for (uint32_t h = 1; h <= kChain; ++h) {
        const auto* module = dynamic_cast<const ModuleObj*>(back->Find(h));
        ASSERT_NE(module, nullptr) << h;
        EXPECT_EQ(*module->Outputs(), (ModuleObj::HandleList{h < kChain ? h + 1 : 1}));
    }
}

TEST_F(XmlTreeWriter, CommonPartAttributesComeInOrderWithSecurityLevelsFirstAndCommentLast)
{
    ObjList tree;
    // Method 1 has a name in the written form and 999999 has none. The second entry is still
    // written, with an empty t:M.
    auto levels = std::make_unique<TEQObj::SecurityLevelTable>(1);
    (*levels)[1] = 3;       // TEQ_read_class
    (*levels)[999999] = 4;  // no such method
    tree.Insert(std::make_unique<TEQObj>(TEQObjFields{
        .handle = 26,
        .classId = 777777,
        .parentHandle = 0xFFFFFFFFu,
        .name = "name",
        .label = NewText("Label"),
        .comment = NewText("a comment"),
        .descriptors = std::make_unique<TEQObj::DescriptorList>(TEQObj::DescriptorList{ZMString("d1")}),
        .securityLevels = std::move(levels)}));
    const H::DocumentPtr doc = WriteTreeXML(tree);
    const pugi::xml_node object = doc->Dom().document_element().first_child();
    // The label is an attribute while the comment is an element. The parent handle 0xFFFFFFFF is
    // written signed, as -1.
    EXPECT_EQ(AttributeNames(object), (StringList{"t:SA", "t:H", "t:P", "t:N", "t:CI", "t:L"}));
    EXPECT_STREQ(object.attribute("t:P").value(), "-1");
    EXPECT_STREQ(object.attribute("t:CI").value(), "777777") << "an unknown class is written as its number";
    // This order is the writer's own and not that of the fields, where the comment stands before
    // the descriptors and the security levels.
    EXPECT_EQ(ChildNames(object), (StringList{"t:SL", "t:Ds", "t:Cm"}));
    const pugi::xml_node first = object.child("t:SL").first_child();
    EXPECT_STREQ(first.attribute("t:M").value(), "TEQ_read_class");
    EXPECT_STREQ(first.attribute("t:Lv").value(), "3");
    EXPECT_STREQ(first.next_sibling().attribute("t:M").value(), "");
    EXPECT_STREQ(object.child("t:Ds").child("t:D").text().get(), "d1");
}

TEST_F(XmlTreeWriter, EmptyListsAreWrittenAbsentOnesAndEmptyCommentsAreNot)
{
    // Object 4 has a descriptor list without entries and object 5 has no list at all. Only the
    // first gives a t:Ds, so the difference between empty and absent survives in the document.
    ObjList tree;
    tree.Insert(std::make_unique<TEQObj>(TEQObjFields{
        .handle = 4, .classId = 1, .name = "a", .descriptors = std::make_unique<TEQObj::DescriptorList>()}));
    tree.Insert(Plain(5));
    const H::DocumentPtr doc = WriteTreeXML(tree);
    const pugi::xml_node root = doc->Dom().document_element();
    EXPECT_EQ(ChildNames(root.find_child_by_attribute("t:H", "4")), (StringList{"t:Ds"}));
    EXPECT_EQ(ChildNames(root.find_child_by_attribute("t:H", "5")), StringList{});
    EXPECT_STREQ(root.find_child_by_attribute("t:H", "5").attribute("t:CI").value(), "TEQ");
}

TEST_F(XmlTreeWriter, ModuleAndManagerPartsFollowTheirOrder)
{
    ObjList tree;
    auto inputs = std::make_unique<ModuleObj::InputList>();
    inputs->emplace_back(7, ZMString("node1"));
    inputs->emplace_back(8);
    auto classes = std::make_unique<InputClassesList>();
    // The entries take three shapes. {7, 9} comes out with both numbers as classes and with 1, 1
    // and local_only before them; the empty entry becomes pre_programmed without classes; {2, 5,
    // 3, 23} gives t:SR 2, type 3 as extended_only, and class 23 by its name.
    classes->Append({7, 9});
    classes->Append({});
    classes->Append({2, 5, 3, kNumericRegister});
    tree.Insert(std::make_unique<ManagerObj>(
        TEQObjFields{.handle = 20,
                     .classId = kManagerModule,
                     .parentHandle = 1,
                     .name = "mgr",
                     .state = -2,
                     .updatePeriod = NewText("1 s"),
                     .inputClasses = std::move(classes),
                     .inputs = std::move(inputs),
                     .outputs = Handles({}),
                     .setups = Handles({}),
                     .inputNames = std::make_unique<ModuleObj::NameList>(ModuleObj::NameList{ZMString("in1")}),
                     .managedClass = 888888,
                     .aggregateSetupCounter = 4,
                     .capacity = 0xFFFFFFFFu,
                     .collectiveState = -1}));
    const H::DocumentPtr doc = WriteTreeXML(tree);
    const pugi::xml_node m = doc->Dom().document_element().first_child();
    // The manager's own attributes, from t:MC on, follow those of the module part. The setup
    // counter is never set above, which is why t:SC reads 0.
    EXPECT_EQ(AttributeNames(m), (StringList{"t:SA", "t:H", "t:P", "t:N", "t:CI", "t:S", "t:SC", "t:MC", "t:AS",
                                             "t:CS", "t:Cp"}));
    // The empty output and setup lists still give t:OH and t:SH. The update period comes last
    // although its field stands before the lists.
    EXPECT_EQ(ChildNames(m), (StringList{"t:IH", "t:OH", "t:SH", "t:IN", "t:IC", "t:UP"}));
    EXPECT_STREQ(m.attribute("t:S").value(), "-2");
    EXPECT_STREQ(m.attribute("t:SC").value(), "0") << "written even when 0, unlike t:UC";
    EXPECT_STREQ(m.attribute("t:MC").value(), "888888");
    // Two different values look alike here: the capacity is the unsigned 0xFFFFFFFF written
    // signed, while the collective state below really is -1.
    EXPECT_STREQ(m.attribute("t:Cp").value(), "-1");
    EXPECT_STREQ(m.attribute("t:CS").value(), "-1");
    const pugi::xml_node in = m.child("t:IH");
    EXPECT_EQ(AttributeNames(in.first_child()), (StringList{"t:H", "t:Nd"}));
    EXPECT_EQ(AttributeNames(in.last_child()), (StringList{"t:H"})) << "no node name";
    const pugi::xml_node b1 = m.child("t:IC").first_child();
    EXPECT_STREQ(b1.attribute("t:SR").value(), "1");
    EXPECT_STREQ(b1.attribute("t:ER").value(), "1");
    EXPECT_STREQ(b1.attribute("t:LT").value(), "local_only");
    EXPECT_EQ(ChildNames(b1), (StringList{"t:C", "t:C"}));
    EXPECT_STREQ(b1.first_child().text().get(), "7");
    const pugi::xml_node b2 = b1.next_sibling();
    EXPECT_STREQ(b2.attribute("t:LT").value(), "pre_programmed");
    EXPECT_EQ(ChildNames(b2), StringList{});
    const pugi::xml_node b3 = b2.next_sibling();
    EXPECT_STREQ(b3.attribute("t:SR").value(), "2");
    EXPECT_STREQ(b3.attribute("t:LT").value(), "extended_only");
    EXPECT_STREQ(b3.child("t:C").text().get(), "Numeric_Register");
}

// The value string is the expected t:VS, where null means no attribute and an empty text means an
// attribute without content. The flag tells whether t:V is expected.
struct ValueStringCase {
    uint32_t classId;
    const char* name;
    const char* value;
    const char* valueString;  // null: no t:VS
    bool valueWritten;
};

TEST_F(XmlTreeWriter, ValueStringsFollowTheRegisterClass)
{
    // A numeric register gives the first number found in the text: -1.5e+3 out of x=-1.5e+3 kW,
    // but 2.5 out of 2.5E3, as a capital E ends the number. For a boolean register TRUE gives true
    // and 1 gives false. A string register gives the text between two quotes without the byte E9,
    // and nothing if there is only one quote. The names SOP_STATE and SECRET hide both t:VS and
    // t:V; they compare by case, so sop_state hides nothing.
    const ValueStringCase cases[] = {
        {kNumericRegister, "n", "x=-1.5e+3 kW", "-1.5e+3", true},
        {kNumericRegister, "n", "2.5E3", "2.5", true},
        {kNumericRegister, "n", "none", "", true},
        {kBooleanRegister, "b", "TRUE", "true", true},
        {kBooleanRegister, "b", "1", "false", true},
        {kStringRegister, "s", "a \" b", "", true},
        {kStringRegister, "s", "\"in\tside\xE9\"", "in\tside", true},
        {1, "t", "5", nullptr, true},
        {kNumericRegister, "SOP_STATE", "5", nullptr, false},
        {kNumericRegister, "SECRET", "5", nullptr, false},
        {kNumericRegister, "sop_state", "5", "5", true},
    };
    for (const ValueStringCase& c : cases) {
        ObjList tree;
        tree.Insert(Register(3, c.classId, ZMString(c.name), c.value, 77));
        const H::DocumentPtr doc = WriteTreeXML(tree);
    const pugi::xml_node r = doc->Dom().document_element().first_child();
        const pugi::xml_attribute vs = r.attribute("t:VS");
        // Presence is checked apart from the text, because pugixml returns an empty string for a
        // missing attribute, which would look like an empty value string.
        EXPECT_EQ(static_cast<bool>(vs), c.valueString != nullptr) << c.name << " " << c.value;
        if (vs && c.valueString) {
            EXPECT_STREQ(vs.value(), c.valueString) << c.value;
        }
        EXPECT_EQ(static_cast<bool>(r.child("t:V")), c.valueWritten) << c.name;
        EXPECT_STREQ(r.child("t:T").text().get(), "77") << "the time is written also for a hidden value";
    }
}

TEST_F(XmlTreeWriter, ValueTextIsEscapedAndZeroTimeIsNotWritten)
{
    ObjList tree;
    // The time is left at its default 0. The two bytes C3 A9 are one character in UTF-8, but the
    // writer escapes byte by byte and gives \xc3\xa9. Tab, backslash and line end become escapes
    // as well, and the quotes stay as they are.
    tree.Insert(Register(3, kStringRegister, ZMString("s"), "\"a\tb\\c\xC3\xA9\"\n"));
    const H::DocumentPtr doc = WriteTreeXML(tree);
    const pugi::xml_node r = doc->Dom().document_element().first_child();
    EXPECT_STREQ(r.child("t:V").text().get(), "\"a\\tb\\\\c\\xc3\\xa9\"\\n");
    EXPECT_FALSE(r.child("t:T"));
}

TEST_F(XmlTreeWriter, RegisterKindsWriteTheirOwnParts)
{
    ObjList tree;
    // The activity depth 0xFFFFFFFF is expected as -1. Its element comes after the two texts
    // although the field stands before them.
    tree.Insert(std::make_unique<CalendarObj>(TEQObjFields{.handle = 1,
                                                           .classId = 46,
                                                           .name = "cal",
                                                           .activityDepth = 0xFFFFFFFFu,
                                                           .calendarValue = NewText("t"),
                                                           .profileLabels = NewText("t")}));
    tree.Insert(std::make_unique<EventLogRegisterObj>(TEQObjFields{
        .handle = 2, .classId = 31, .name = "ev", .depth = 5, .rollover = 6, .position = 7, .alarmRollover = 8}));
    tree.Insert(std::make_unique<BoundedObj>(
        TEQObjFields{.handle = 3,
                     .classId = 24,
                     .name = "bd",
                     .bounds = std::make_unique<BoundedObj::BoundList>(BoundedObj::BoundList{1.5, 1e20})}));
    // The options go in as 2 and then 0 but are expected with 0 first, so the written order is not
    // the order of insertion.
    auto options = std::make_unique<EnumObj::OptionTable>(3);
    (*options)[2] = ZMString("two");
    (*options)[0] = ZMString("zero");
    tree.Insert(std::make_unique<EnumObj>(
        TEQObjFields{.handle = 4, .classId = 22, .name = "en", .options = std::move(options)}));
    tree.Insert(std::make_unique<AddressRegisterObj>(TEQObjFields{
        .handle = 5,
        .classId = 49,
        .name = "ad",
        .allowedClasses =
            std::make_unique<AddressRegisterObj::ClassList>(AddressRegisterObj::ClassList{kNumericRegister, 777777})}));
    // One name and one label are set, on opposite sides, so a mix-up of on and off or of name and
    // label would show below.
    tree.Insert(std::make_unique<BoolObj>(TEQObjFields{
        .handle = 6, .classId = kBooleanRegister, .name = "bo", .offLabel = NewText("On"), .onName = NewText("On")}));
    // Unlike object 3, this one has no bound list, so its element is expected without attributes.
    tree.Insert(std::make_unique<BoundedObj>(TEQObjFields{.handle = 7, .classId = 24, .name = "nb"}));
    const H::DocumentPtr doc = WriteTreeXML(tree);
    const pugi::xml_node root = doc->Dom().document_element();
    // Searches the root's direct children only, which is enough because no object in this tree has
    // a handle list that could nest another.
    const auto object = [&](const char* handle) { return root.find_child_by_attribute("t:TEQ", "t:H", handle); };

    EXPECT_EQ(ChildNames(object("1")), (StringList{"t:CV", "t:PL", "t:AD"}));
    EXPECT_STREQ(object("1").child("t:AD").text().get(), "-1");
    EXPECT_EQ(ChildNames(object("2")), (StringList{"t:Dp", "t:R", "t:Ps", "t:AR"}));
    EXPECT_STREQ(object("2").child("t:AR").text().get(), "8");
    EXPECT_STREQ(object("3").child("t:BO").attribute("t:LB").value(), "1.5");
    // The upper bound is written with a capital E and a signed exponent, not as the 1e20 of the
    // source.
    EXPECT_STREQ(object("3").child("t:BO").attribute("t:UB").value(), "1E+20");
    const pugi::xml_node e = object("4").child("t:EO").first_child();
    EXPECT_STREQ(e.attribute("t:EV").value(), "zero") << "the table's order: bucket 0 first";
    EXPECT_STREQ(e.attribute("t:Od").value(), "0");
    EXPECT_EQ(AttributeNames(e), (StringList{"t:EV", "t:Od"}));
    // A class id is written by name where there is one, and otherwise as its number, as for the
    // class attribute of an object.
    EXPECT_STREQ(object("5").child("t:AC").first_child().text().get(), "Numeric_Register");
    EXPECT_STREQ(object("5").child("t:AC").last_child().text().get(), "777777");
    EXPECT_EQ(AttributeNames(object("6").child("t:BN")), (StringList{"t:On"})) << "the on name only";
    EXPECT_EQ(AttributeNames(object("6").child("t:BL")), (StringList{"t:Of"})) << "the off label only";
    EXPECT_EQ(ChildNames(object("7")), (StringList{"t:BO"})) << "t:BO is always written";
    EXPECT_FALSE(object("7").child("t:BO").first_attribute());
}

}  // namespace
