// The XML tree reader: the two forms, the definitions' checks and messages, and what the reader
// accepts beyond what the writer writes.
#include "xmltreetesting.h"

#include "baddatafile.h"
#include "xmltreereading.h"

#include <gtest/gtest.h>

using namespace xmltesting;

namespace {

// The base fixture's SetUp clears the stylesheet directory source. Most tests here only read, but
// the allowed class test also writes a tree, and its text must not depend on a stylesheet.
class XmlTreeReader : public XmlTreeTest {};

// Reads the objects inside a 0.4 document and gives the message of the ZMXmsg that the reader
// throws; the tree itself is dropped. ReadText throws std::runtime_error for text that is not XML,
// and this passes through, so a typing slip in a case does not look like a reader message.
std::string ErrorOf(const std::string& objects)
{
    try {
        ReadText(Tree04(objects));
    } catch (const ZMXmsg& e) {
        return e.Message().str();
    }
    // No expected message has this text, so a case that reads without an error fails and shows
    // why.
    return "(no error)";
}

TEST_F(XmlTreeReader, RootNamespaceChoosesTheForm)
{
    // A null result means that the root is of no known form, here once for a missing namespace and
    // once for version 0.5. The object inside the first root does not change that. A known form
    // without objects gives a tree with 0 entries instead, so callers must tell the two apart.
    EXPECT_EQ(ReadText("<XMLTEQTree><t:TEQ xmlns:t='x' t:SA='TEQObj'/></XMLTEQTree>"), nullptr);
    EXPECT_EQ(ReadText("<XMLTEQTree xmlns='x-schemas:x-zmtsystem:/schemas/teqobjs.0.5.xml'/>"), nullptr);
    const std::unique_ptr<ObjList> empty = ReadText(Tree04(""));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Entries(), 0u);

    // Under the 0.0 namespace the root's text is the tree. The XML parser turns the entities into
    // <3>abc before the reader sees them, and the <3> does not become part of the name.
    const std::unique_ptr<ObjList> text = ReadText(
        "<XMLTEQTree xmlns='x-schemas:x-zmtsystem:/schemas/teqobjs.0.0.xml'>\n"
        "saved_as_TEQ\n0x5\nclassid = TEQ\nparent = 0x0\nname = &lt;3&gt;abc\n</XMLTEQTree>");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->Find(5), nullptr);
    EXPECT_EQ(text->Find(5)->Name(), "abc");
    // Once the namespace has chosen the text form, text that is no tree is an error and not a null
    // result.
    EXPECT_THROW(ReadText("<XMLTEQTree xmlns='x-schemas:x-zmtsystem:/schemas/teqobjs.0.0.xml'>junk</XMLTEQTree>"),
                 BadDataFile);
}

// The objects are the elements put inside the root, and the message is compared whole, with its
// punctuation and handle.
struct ErrorCase {
    const char* objects;
    const char* message;
};

TEST_F(XmlTreeReader, DefinitionErrorsNameTheElementAndHandle)
{
    // The message gives the handle in decimal and in hex, so 26 is followed by 0x1a; the two
    // objects without t:H share a message without the handle part. Whether an element is allowed
    // depends on the kind: t:PN is refused for an ArrayRegisterObj, while a CalendarObj takes it
    // once and fails only at the second one. A missing and an empty t:SA give the same message.
    const ErrorCase cases[] = {
        {"<t:TEQ t:SA='RegisterObj' t:H='12'><t:IH/></t:TEQ>",
         "Input Handles is invalid element of Register. Handle: 12 (0xc)."},
        {"<t:TEQ t:SA='ArrayRegisterObj' t:H='26'><t:PN>x</t:PN></t:TEQ>",
         "Profule Names is invalid element of Array Register. Handle: 26 (0x1a)."},
        {"<t:TEQ t:SA='BoolObj' t:H='3'><t:PN>x</t:PN><t:UC>1</t:UC></t:TEQ>",
         "Update Counter is invalid element of Bool Register. Handle: 3 (0x3)."},
        {"<t:TEQ t:SA='CalendarObj' t:H='3'><t:PN>x</t:PN><t:PN>y</t:PN></t:TEQ>",
         "Duplicate definition for element Profile Names. Handle: 3 (0x3)."},
        {"<t:TEQ t:SA='TEQObj' t:H='3'><t:V>1</t:V></t:TEQ>", "Value is invalid element of TEQ. Handle: 3 (0x3)."},
        {"<t:TEQ t:SA='TEQObj' t:H='7'/><t:TEQ t:SA='RegisterObj' t:H='7'/>",
         "Duplicate definition for handle. Handle: 7 (0x7)."},
        {"<t:TEQ t:SA='TEQObj'/><t:TEQ t:SA='TEQObj'/>", "Duplicate definition for handle."},
        {"<t:TEQ t:H='1'/>", "Found a node that is not recognized as an TEQ definition."},
        {"<t:TEQ t:SA='' t:H='1'/>", "Found a node that is not recognized as an TEQ definition."},
        {"<t:TEQ t:SA='ModuleObj' t:H='4'><t:Cm>a</t:Cm><t:Cm>b</t:Cm></t:TEQ>",
         "Duplicate definition for element Comment. Handle: 4 (0x4)."},
        // Everything the record holds when the error comes is freed once.
        {"<t:TEQ t:SA='EnumObj' t:H='9' t:L='l'><t:Ds><t:D>a</t:D></t:Ds><t:SL><t:Se t:M='TEQ_read_class'/></t:SL>"
         "<t:EO><t:E t:Od='1' t:EV='x'/></t:EO><t:BO t:LB='1'/><t:OH><t:H>5</t:H></t:OH>"
         "<t:IC><t:B><t:C>5</t:C></t:B></t:IC><t:IH><t:CH t:H='1'/></t:IH><t:UP>p</t:UP><t:Cm>c</t:Cm></t:TEQ>",
         "Input Handles is invalid element of Enum Register. Handle: 9 (0x9)."},
        {"<t:TEQ t:SA='ManagerObj' t:H='9'><t:IN><t:NI>a</t:NI></t:IN><t:AC/></t:TEQ>",
         "Allowed Classes is invalid element of Manager. Handle: 9 (0x9)."},
    };
    for (const ErrorCase& c : cases) EXPECT_EQ(ErrorOf(c.objects), c.message) << c.objects;
}

TEST_F(XmlTreeReader, UnknownKindsAndTagsArePassedOver)
{
    // All three elements carry handle 7, yet no duplicate is reported, so an element of an unknown
    // kind does not claim its handle. Kinds and tags compare by case: registerobj is no kind, t:h
    // does not replace the 7 of t:H, and t:cm leaves the comment empty.
    const std::unique_ptr<ObjList> tree = ReadText(Tree04(
        "<t:TEQ t:SA='FooObj' t:H='7'/><t:TEQ t:SA='registerobj' t:H='7'/>"
        "<t:TEQ t:SA='TEQObj' t:H='7' t:h='9' t:VS='ignored' other='x'><t:Foo/><t:cm>c</t:cm></t:TEQ>"));
    ASSERT_EQ(tree->Entries(), 1u);
    const TEQObj* object = tree->Find(7);
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->ClassName(), "TEQObj");
    EXPECT_EQ(object->Comment(), "");
    EXPECT_EQ(object->OwningTree(), tree.get());
}

// The attribute text is pasted into a TEQObj element as it stands, so it can hold both t:H and
// t:CI; the two numbers are what the object must then return.
struct NumberCase {
    const char* attribute;
    uint32_t handle;
    uint32_t classId;
};

TEST_F(XmlTreeReader, NumbersAndClassesAreReadAsTheFormAllows)
{
    // Handles take C number forms: 0x1A is 26, 010 is octal 8, 12abc stops at 12, -1 wraps to
    // 0xFFFFFFFF, and 4294967296, one too large, stays at 0xFFFFFFFF. Class ids are names or
    // decimal numbers only: 023 is 23 and not octal 19, and 0x17 gives 0, as an unknown name or an
    // empty text does. Two names, Boolean_Register and BooleanVariable_Register, lead to the same
    // id 21.
    const NumberCase cases[] = {
        {"t:H='0x1A' t:CI='Numeric_Register'", 26, 23},
        {"t:H='010' t:CI='23'", 8, 23},
        {"t:H='12abc' t:CI='NoSuchClass'", 12, 0},
        {"t:H='-1' t:CI='0x17'", 0xFFFFFFFFu, 0},
        // Around the plain decimal form the writer gives: up to nine digits, no leading 0.
        {"t:H='0' t:CI='Boolean_Register'", 0, 21},
        {"t:H='123456789' t:CI='BooleanVariable_Register'", 123456789, 21},
        {"t:H='4294967295' t:CI='4294967295'", 0xFFFFFFFFu, 0xFFFFFFFFu},
        {"t:H='4294967296' t:CI='Numeric_Registe'", 0xFFFFFFFFu, 0},
        {"t:H=' 7' t:CI=' 23'", 7, 23},
        {"t:H='+7' t:CI=''", 7, 0},
        {"t:H='' t:CI='023'", 0, 23},
    };
    for (const NumberCase& c : cases) {
        const std::unique_ptr<ObjList> tree = ReadText(Tree04(std::string("<t:TEQ t:SA='TEQObj' ") + c.attribute + "/>"));
        // The next line dereferences begin(), so an empty tree has to end the test here.
        ASSERT_EQ(tree->Entries(), 1u) << c.attribute;
        const TEQObj* object = tree->begin()->value;
        EXPECT_EQ(object->Handle(), c.handle) << c.attribute;
        EXPECT_EQ(object->ClassId(), c.classId) << c.attribute;
    }
    // The first manager has neither t:S nor t:CS and so shows the defaults. The third shows that a
    // 0 in t:CS is kept as a value, whereas a 0 in t:MC counts as not given.
    const std::unique_ptr<ObjList> managers = ReadText(Tree04(
        "<t:TEQ t:SA='ManagerObj' t:H='1' t:MC='0' t:Cp='-1'/>"
        "<t:TEQ t:SA='ManagerObj' t:H='2' t:MC='Minimum_Module' t:S='-3'/>"
        "<t:TEQ t:SA='ManagerObj' t:H='3' t:MC='600' t:CS='0'/>"));
    const auto* first = dynamic_cast<const ManagerObj*>(managers->Find(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ManagedClass(), 1u) << "0 leaves the default";
    EXPECT_EQ(first->Capacity(), 0xFFFFFFFFu);
    EXPECT_EQ(first->State(), 1) << "the default state";
    EXPECT_EQ(first->CollectiveState(), 1);
    const auto* second = dynamic_cast<const ManagerObj*>(managers->Find(2));
    EXPECT_EQ(second->ManagedClass(), kMinimumModule);
    EXPECT_EQ(second->State(), -3);
    EXPECT_EQ(dynamic_cast<const ManagerObj*>(managers->Find(3))->ManagedClass(), 600u);
    EXPECT_EQ(dynamic_cast<const ManagerObj*>(managers->Find(3))->CollectiveState(), 0);
}

TEST_F(XmlTreeReader, HandleListsTakeReferencesAndNestedObjects)
{
    // The output list takes 5 from the reference and 6 from the nested object and passes over t:X,
    // so 9 appears nowhere. Handle 5 names no object in the tree, and that is no error. The setup
    // entry looks only at the nested element's t:H attribute, while the object itself also takes
    // its handle from the child element; hence 0 in the list but 8 in the tree.
    const std::unique_ptr<ObjList> tree = ReadText(Tree04(
        "<t:TEQ t:SA='ModuleObj' t:H='4'><t:OH><t:H>5</t:H><t:TEQ t:SA='TEQObj' t:H='6'/><t:X>9</t:X></t:OH>"
        "<t:SH><t:TEQ t:SA='TEQObj'><t:H>8</t:H></t:TEQ></t:SH></t:TEQ>"));
    const auto* module = dynamic_cast<const ModuleObj*>(tree->Find(4));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(*module->Outputs(), (ModuleObj::HandleList{5, 6}));
    EXPECT_EQ(*module->Setups(), (ModuleObj::HandleList{0})) << "a handle given as a child element counts 0";
    EXPECT_NE(tree->Find(6), nullptr);
    EXPECT_NE(tree->Find(8), nullptr) << "the nested object is read like any other";
    // A list whose element is missing stays null, which differs from an empty list.
    EXPECT_EQ(module->Inputs(), nullptr);
}

TEST_F(XmlTreeReader, InputsInputClassesAndNamesAreReadEntryByEntry)
{
    // In t:IH the unknown t:X is passed over, but in t:IC the element t:Any counts as an entry
    // like t:B. An input without t:H gets handle 0, and an empty t:Nd is the same as no node name.
    const std::unique_ptr<ObjList> tree = ReadText(Tree04(
        "<t:TEQ t:SA='ModuleObj' t:H='4'><t:IH><t:CH t:H='7' t:Nd='n1'/><t:CH t:Nd=''/><t:X t:H='1'/></t:IH>"
        "<t:IC><t:B t:ER='5' t:LT='extended_only'><t:C>Numeric_Register</t:C><t:C>600</t:C></t:B>"
        "<t:Any t:SR='1' t:ER='2' t:LT='LOCAL_EXTENDED'/></t:IC>"
        "<t:IN><t:NI>a</t:NI><t:NI/></t:IN></t:TEQ>"));
    const auto* module = dynamic_cast<const ModuleObj*>(tree->Find(4));
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(module->Inputs()->size(), 2u);
    EXPECT_EQ((*module->Inputs())[0], CompleteObjectHandle(7, ZMString("n1")));
    EXPECT_EQ((*module->Inputs())[1], CompleteObjectHandle(0));
    ASSERT_EQ(module->InputClasses()->Entries(), 2u);
    // The numbers are t:ER 5, then 3 for extended_only, then the classes 23 and 600. In the next
    // entry t:SR 1 and t:ER 2 are followed by 1, because LOCAL_EXTENDED in capitals is no keyword
    // and falls back to 1.
    EXPECT_EQ(module->InputClasses()->At(0), (InputClassesList::Values{5, 3, 23, 600}))
        << "without t:SR the entry is one number shorter";
    EXPECT_EQ(module->InputClasses()->At(1), (InputClassesList::Values{1, 2, 1})) << "keywords compare exactly";
    // An empty t:NI keeps its place as an empty name, so later names do not move up.
    EXPECT_EQ(*module->InputNames(), (ModuleObj::NameList{ZMString("a"), ZMString("")}));
}

TEST_F(XmlTreeReader, DictionariesBoundsAndBooleanTextsFollowTheReadersRules)
{
    // Three t:Se elements leave two entries, since Nope and Nada both become id 0. TEQ_read_class
    // has no t:Lv and gets level 0.
    const std::unique_ptr<ObjList> tree = ReadText(Tree04(
        "<t:TEQ t:SA='TEQObj' t:H='1'><t:SL><t:Se t:M='Nope' t:Lv='2'/><t:Se t:M='Nada' t:Lv='5'/>"
        "<t:Se t:M='TEQ_read_class'/></t:SL></t:TEQ>"
        "<t:TEQ t:SA='BoundedObj' t:H='2'><t:BO t:UB='2.5'/></t:TEQ>"
        "<t:TEQ t:SA='EnumObj' t:H='3'><t:EO><t:E t:EV='a'/><t:E t:Od='0' t:EV='b'/><t:E t:Od='4'/></t:EO></t:TEQ>"
        "<t:TEQ t:SA='BoolObj' t:H='4'><t:BN t:On='on' t:Of=''/><t:BL t:Of='off'/></t:TEQ>"));
    const TEQObj::SecurityLevelTable* levels = tree->Find(1)->SecurityLevels();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->Entries(), 2u);
    EXPECT_EQ(tree->Find(1)->GetSecurityLevel(0), 5u) << "unknown methods share id 0; the later level wins";
    EXPECT_EQ(tree->Find(1)->GetSecurityLevel(1), 0u);
    // With t:UB alone the list holds one number, so its first place is then the upper bound.
    EXPECT_EQ(*dynamic_cast<const BoundedObj*>(tree->Find(2))->Bounds(), (BoundedObj::BoundList{2.5}));
    // The option without t:Od gets number 0 and is replaced by the next one, which gives 0 itself.
    // The last has no t:EV and is kept with an empty text.
    const EnumObj::OptionTable* options = dynamic_cast<const EnumObj*>(tree->Find(3))->Options();
    ASSERT_EQ(options->Entries(), 2u);
    EXPECT_EQ(*options->Find(0), "b");
    EXPECT_EQ(*options->Find(4), "");
    const auto* flag = dynamic_cast<const BoolObj*>(tree->Find(4));
    EXPECT_EQ(*flag->OnName(), "on");
    EXPECT_EQ(flag->OffName(), nullptr) << "an empty text is none";
    EXPECT_EQ(flag->OnLabel(), nullptr);
    EXPECT_EQ(*flag->OffLabel(), "off");
}

// The text serves both as the object's own class id and as its one allowed class, and both must
// give the same number.
struct AllowedClassCase {
    const char* text;
    uint32_t classId;
};

TEST_F(XmlTreeReader, AllowedClassIdsAreReadUnsignedLikeEveryClassIdAndSurviveTheWriter)
{
    // 2147483648 does not fit a signed 32-bit number, so it shows that the reading is unsigned;
    // 99999999999 stops at the largest value.
    const AllowedClassCase cases[] = {
        {"Numeric_Register", 23},
        {"-1", 0xFFFFFFFFu},
        {"4294967295", 0xFFFFFFFFu},  // as the writer writes -1
        {"2147483648", 0x80000000u},
        {"99999999999", 0xFFFFFFFFu},
        {"600", 600},
        {"NoSuchClass", 0},
    };
    for (const AllowedClassCase& c : cases) {
        const std::string objects = std::string("<t:TEQ t:SA='AddressRegisterObj' t:H='5' t:CI='") + c.text +
                                    "'><t:AC><t:CI>" + c.text + "</t:CI></t:AC></t:TEQ>";
        const std::unique_ptr<ObjList> tree = ReadText(Tree04(objects));
        const auto* reg = dynamic_cast<const AddressRegisterObj*>(tree->Find(5));
        ASSERT_NE(reg, nullptr) << c.text;
        EXPECT_EQ(*reg->AllowedClasses(), AddressRegisterObj::ClassList{c.classId}) << c.text;
        EXPECT_EQ(reg->ClassId(), c.classId) << c.text << ": the object's own class id reads the same";

        // The second pass reads what the writer made of the id. An unknown name has become 0 by
        // then and must stay 0.
        const std::unique_ptr<ObjList> back = ReadText(ZMTDOMHelpers::SaveToString(*WriteTreeXML(*tree)));
        const auto* again = dynamic_cast<const AddressRegisterObj*>(back->Find(5));
        ASSERT_NE(again, nullptr) << c.text;
        EXPECT_EQ(*again->AllowedClasses(), AddressRegisterObj::ClassList{c.classId}) << c.text << " written again";
    }
}

TEST_F(XmlTreeReader, CommonTagsMayComeAsElementsAndTextsAreReadWholly)
{
    // The name joins the text around and inside the nested element, na, m and e. In t:V the reader
    // undoes the escapes: \t becomes a tab, \x41 the letter A, and a double backslash a single
    // one, while the quotes stay.
    const std::unique_ptr<ObjList> tree = ReadText(Tree04(
        "<t:TEQ t:SA='RegisterObj'><t:H>3</t:H><t:P>0x10</t:P><t:N>na<b>m</b>e</t:N><t:L/>"
        "<t:V>\"a\\tb\\x41\\\\\"</t:V><t:Cm/><t:T>9</t:T></t:TEQ>"
        "<t:TEQ t:SA='RegisterObj' t:H='4'><t:V/></t:TEQ>"
        "<t:TEQ t:SA='CalendarObj' t:H='5'><t:V>1</t:V><t:CV>cv</t:CV><t:AD>2</t:AD></t:TEQ>"));
    const auto* reg = dynamic_cast<const RegisterObj*>(tree->Find(3));
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->ParentHandle(), 16u);
    EXPECT_EQ(reg->Name(), "name");
    ASSERT_NE(reg->Label(), nullptr) << "an empty label differs from the name";
    EXPECT_EQ(*reg->Label(), "");
    ASSERT_NE(reg->ValueText(), nullptr);
    EXPECT_EQ(*reg->ValueText(), "\"a\tbA\\\"");
    EXPECT_EQ(reg->Comment(), "");
    EXPECT_EQ(reg->Time(), 9u);
    // An empty t:V gives no value text, unlike an empty t:L, which is kept as an empty label.
    EXPECT_EQ(dynamic_cast<const RegisterObj*>(tree->Find(4))->ValueText(), nullptr);
    const auto* calendar = dynamic_cast<const CalendarObj*>(tree->Find(5));
    ASSERT_NE(calendar, nullptr);
    // The t:V of a calendar raises no error although its text is dropped; the calendar's own value
    // comes from t:CV.
    EXPECT_EQ(calendar->ValueText(), nullptr) << "a calendar keeps no value text";
    EXPECT_EQ(*calendar->CalendarValueText(), "cv");
    EXPECT_EQ(calendar->ActivityDepth(), 2u);
    EXPECT_EQ(calendar->ProfileNamesText(), nullptr);
}

TEST_F(XmlTreeReader, InputTypeKeywordsCompareExactly)
{
    // Text that is no keyword gives 1, the same number as local_only, so the result alone does not
    // show whether the keyword was known.
    const std::pair<const char*, uint32_t> cases[] = {
        {"pre_programmed", 0}, {"local_only", 1}, {"local_extended", 2}, {"extended_only", 3},
        {"EXTENDED_ONLY", 1},  {"", 1},
    };
    for (const auto& [keyword, type] : cases) EXPECT_EQ(ParseInputTypeName(ZMString(keyword)), type) << keyword;
}

}  // namespace
