// The option lists: texts with fallbacks and defaults, ordinals, the register values they give
// by object class, configuration values and labels.
#include "arraytype.h"
#include "enumerationinfo.h"
#include "exceptiontype.h"
#include "memoryblob.h"
#include "numerictypes.h"
#include "nuvtypecontainer.h"
#include "registerobj.h"
#include "stringarraytype.h"
#include "voidtype.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Checks what an option list answers for an ordinal, by asking for a value and comparing its class
// and text with one expected string. Register builds the object whose class decides whether a text
// may turn into a number, and OffOn builds a small two-option list. The values come back as raw
// pointers from calls that are handed a blob, so the blob is declared ahead of the call and
// outlives the description. On a missing ordinal the plain list falls back, the configuration
// value list answers null, and the label list throws.
std::unique_ptr<RegisterObj> Register(uint32_t classId, const char* label = nullptr)
{
    TEQObjFields fields{.handle = 0x4001, .classId = classId, .name = ZMString("Reg")};
    // A null label leaves the field unset instead of storing an empty text; the label test needs
    // that case to see the name take the label's place.
    if (label) fields.label = std::make_unique<ZMString>(label);
    return std::make_unique<RegisterObj>(std::move(fields));
}

// The value's class and its text: "UnsignedType 7", "Char08Array On", "Float64Type 2.5", ...
std::string Describe(const NUVType* value)
{
    // Null is a legal answer: the configuration value list returns it for an ordinal it does not
    // hold.
    if (!value) return "none";
    const std::string kind = value->ClassName().str();
    if (auto* u = dynamic_cast<const UnsignedType*>(value)) return kind + " " + std::to_string(u->GetRaw());
    if (auto* b = dynamic_cast<const BooleanType*>(value)) return kind + " " + std::to_string(b->GetRaw());
    if (auto* f = dynamic_cast<const Float64Type*>(value)) {
        // The %g format drops trailing zeros, so 2.5 prints as "2.5" and -300.0 as "-300".
        char text[32];
        std::snprintf(text, sizeof text, "%g", f->GetRaw());
        return kind + " " + text;
    }
    if (auto* c = dynamic_cast<const Char08Array*>(value)) return kind + " " + c->ToString(0, 0, false).str();
    // An exception is described by its code and the class of the value it wraps, as in
    // "ExceptionType 5 VoidType". The reference cast throws std::bad_cast if the code is not an
    // UnsignedType.
    if (auto* e = dynamic_cast<const ExceptionType*>(value))
        return kind + " " + std::to_string(dynamic_cast<const UnsignedType&>(*e->Code()).GetRaw()) + " " + e->Value()->ClassName().str();
    return kind;
}

// An empty default text counts as no default: with it, ordinal 7 without a fallback gives the
// number 7 and not an empty text.
IRefPtr<EnumerationInfo> OffOn(const char* defaultText = "")
{
    IRefPtr<EnumerationInfo> list(new EnumerationInfo("OffOn"));
    list->AddItem(0, "Off");
    list->AddItem(1, "On");
    list->SetDefaultText(defaultText);
    return list;
}

TEST(EnumerationInfo, TextsFallBackToTheGivenTextThenTheDefaultThenTheNumber)
{
    struct Case {
        const char* defaultText;
        uint32_t ordinal;
        const char* fallback;
        const char* value;
    } const cases[] = {
        {"", 1, "", "Char08Array On"},          {"", 7, "Spare", "Char08Array Spare"},
        {"", 7, "", "UnsignedType 7"},          {"Invalid", 7, "", "Char08Array Invalid"},
        {"Invalid", 7, "Spare", "Char08Array Spare"}, {"Invalid", 0, "Spare", "Char08Array Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.defaultText << "/" << c.ordinal << "/" << c.fallback);
        RegisteredMemoryBlob blob(1024);
        const IRefPtr<EnumerationInfo> list = OffOn(c.defaultText);
        EXPECT_EQ(Describe(list->GetValue(c.ordinal, &blob, nullptr, c.fallback)), c.value);
        ZMString text;
        // GetText has no number to offer, so it returns false in the one row where GetValue falls
        // through to the ordinal itself.
        EXPECT_EQ(list->GetText(c.ordinal, text, c.fallback), std::string(c.value) != "UnsignedType 7");
    }
}

// In these rows a text becomes a number when the class is 21, 23, 24 or 25 and the text starts
// with one. Leading blanks and trailing characters are tolerated, so " 7kW" gives 7, while "x1"
// stays a text. For class 21 the number is then reduced to zero or not zero: "0.5 V" gives 1, not
// a truncated 0.
TEST(EnumerationInfo, OptionTextsBecomeNumbersOnlyOnBooleanAndNumericRegisters)
{
    struct Case {
        uint32_t classId;
        const char* text;
        const char* value;
    } const cases[] = {
        {21, "1", "BooleanType 1"},      {21, "0", "BooleanType 0"},       {21, "On", "Char08Array On"},
        {21, "0.5 V", "BooleanType 1"},  {23, "2.5", "Float64Type 2.5"},   {24, "-3e2", "Float64Type -300"},
        {25, " 7kW", "Float64Type 7"},   {22, "2.5", "Char08Array 2.5"},   {47, "1", "Char08Array 1"},
        {26, "1", "Char08Array 1"},      {23, "x1", "Char08Array x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.classId << " " << c.text);
        RegisteredMemoryBlob blob(1024);
        IRefPtr<EnumerationInfo> list(new EnumerationInfo("L"));
        list->AddItem(3, c.text);
        const auto object = Register(c.classId);
        EXPECT_EQ(Describe(list->GetValue(3, &blob, object.get(), "")), c.value);
    }
    RegisteredMemoryBlob blob(256);
    // Without an object the class is 1: always the text.
    EXPECT_EQ(Describe(MakeEnumerationValue(&blob, 1, "2.5")), "Char08Array 2.5");
}

// Ordinals are unique, texts are not: 2 and 5 both carry "On", and the lookup answers 2, the one
// listed ahead of 5. Neither a different case nor a trailing blank is forgiven.
TEST(EnumerationInfo, OrdinalsAreFoundByExactTextAndListedInMapOrder)
{
    IRefPtr<EnumerationInfo> list(new EnumerationInfo("Modes"));
    list->AddItem(9, "Hour");
    list->AddItem(2, "On");
    list->AddItem(5, "On");
    uint32_t ordinal = 0;
    EXPECT_TRUE(list->GetOrdinal("On", ordinal));
    EXPECT_EQ(ordinal, 2u);
    EXPECT_FALSE(list->GetOrdinal("on", ordinal));
    EXPECT_FALSE(list->GetOrdinal("On ", ordinal));
    RegisteredMemoryBlob blob(1024);
    // The listing keeps both "On" entries and is not sorted by ordinal; for these items it runs 9,
    // 2, 5.
    const StringArrayType* all = list->GetValues(&blob);
    std::string texts;
    for (const NUVTypeContainer::Node* node = all->Strings()->Head(); node; node = node->next)
        texts += Describe(node->value) + ";";
    EXPECT_EQ(texts, "Char08Array Hour;Char08Array On;Char08Array On;");
    try {
        list->AddItem(5, "Day");
        ADD_FAILURE();
    } catch (const ZMXmsg& error) {
        EXPECT_EQ(error.Message(), "Duplicate ordinal in enumeration list - ordinal: 5 value: Day");
    }
    // The refused insert must leave the list as it was, with ordinal 5 present once.
    EXPECT_EQ(list->Ordinals(), (std::vector<uint32_t>{9, 2, 5}));
}

// Unlike the plain list, this one ignores both the default text and the fallback: ordinal 4 yields
// null although both are given.
TEST(ConfigValueInfo, NotAvailableTextAndMissingOrdinals)
{
    IRefPtr<ConfigValueInfo> list(new ConfigValueInfo);
    list->AddItem(1, "On");
    // The text "-NA-" marks an option as not available: it is stored, but its value is an
    // exception with code 5 around a VoidType, even for a numeric register.
    list->AddItem(3, "-NA-");
    list->SetDefaultText("never used");
    const auto numeric = Register(23);
    RegisteredMemoryBlob blob(1024);
    EXPECT_EQ(Describe(list->GetValue(1, &blob, nullptr, "fallback")), "Char08Array On");
    EXPECT_EQ(Describe(list->GetValue(3, &blob, numeric.get(), "")), "ExceptionType 5 VoidType");
    EXPECT_EQ(Describe(list->GetValue(4, &blob, nullptr, "fallback")), "none");
    EXPECT_TRUE(list->HasValue(1));
    // A stored "-NA-" counts the same as a missing ordinal here. Adding ordinal 3 again still
    // throws, which shows that the slot is taken.
    EXPECT_FALSE(list->HasValue(3));
    EXPECT_FALSE(list->HasValue(4));
    EXPECT_THROW(list->AddItem(3, "x"), ZMXmsg);
    try {
        list->AddItem(1, "Again");
    } catch (const ZMXmsg& error) {
        EXPECT_EQ(error.Message(), "Duplicate ordinal in ConfigValue list - ordinal: 1 value: Again");
    }
}

// One replacement is made, at the first {LBL}; the second stays as written. An object without a
// label lends its name instead, and without an object the text is returned unchanged.
TEST(ConfigLabelInfo, LabelsEmbedTheObjectLabelOnceAndMissingOrdinalsFail)
{
    IRefPtr<ConfigLabelInfo> list(new ConfigLabelInfo("Inputs"));
    list->AddItem(0, "Input {LBL} active {LBL}");
    list->AddItem(1, "2.5");
    const auto pump = Register(23, "Pump");
    const auto unlabelled = Register(21);
    RegisteredMemoryBlob blob(1024);
    EXPECT_EQ(Describe(list->GetValue(0, &blob, pump.get(), "")), "Char08Array Input Pump active {LBL}");
    EXPECT_EQ(Describe(list->GetValue(0, &blob, unlabelled.get(), "")), "Char08Array Input Reg active {LBL}");
    EXPECT_EQ(Describe(list->GetValue(0, &blob, nullptr, "")), "Char08Array Input {LBL} active {LBL}");
    // Labels stay texts whatever the class.
    EXPECT_EQ(Describe(list->GetValue(1, &blob, pump.get(), "")), "Char08Array 2.5");
    try {
        // A fallback is passed along, and a missing label must throw all the same.
        list->GetValue(9, &blob, pump.get(), "x");
        ADD_FAILURE();
    } catch (const ZMXmsg& error) {
        EXPECT_EQ(error.Message(), "Could not find a configurable label value for configLabel=9");
    }
    try {
        list->AddItem(0, "dup");
    } catch (const ZMXmsg& error) {
        EXPECT_EQ(error.Message(), "Duplicate ordinal in ConfigLabel list - ordinal: 0 value: dup");
    }
}

} // namespace
