// Register-kind tests on class names and the extraction of numbers and quoted texts from a
// register's value text.
#include "registertext.h"

#include "objectfactory.h"

#include <gtest/gtest.h>

using testobjects::MakeRegister;

namespace {

ZMString NumberOf(const ZMString& valueText, const ZMString& before = "unchanged")
{
    auto reg = MakeRegister(1, "r", &valueText);
    ZMString out = before;
    ExtractNumberText(*reg, out);
    return out;
}

ZMString QuotedOf(const ZMString& valueText)
{
    auto reg = MakeRegister(1, "r", &valueText);
    ZMString out = "unchanged";
    ExtractQuotedText(*reg, out);
    return out;
}

}  // namespace

TEST(RegisterKinds, WholeExactCaseNames)
{
    for (const char* name : {"Numeric_Register", "NumericBounded_Register", "NumericVariable_Register",
                             "Pulse_Register"}) {
        EXPECT_TRUE(IsNumericRegisterClass(name)) << name;
    }
    for (const char* name : {"numeric_register", "Numeric_Register ", "Delta_Register", "Numeric", ""}) {
        EXPECT_FALSE(IsNumericRegisterClass(name)) << name;
    }
    EXPECT_TRUE(IsBooleanRegisterClass("Boolean_Register"));
    EXPECT_FALSE(IsBooleanRegisterClass("BooleanVariable_Register"));
    EXPECT_TRUE(IsStringRegisterClass("String_Register"));
    EXPECT_TRUE(IsStringRegisterClass("Enumerated_Register"));
    EXPECT_FALSE(IsStringRegisterClass("String_RegisterX"));
    EXPECT_FALSE(IsStringRegisterClass(nullptr));
}

TEST(ExtractNumber, FirstNumberOfText)
{
    struct Case {
        const char* text;
        const char* number;
    };
    const Case cases[] = {
        {"Voltage: -1.5e+3 V", "-1.5e+3"},
        {"1E5", "1"},  // capital E ends the number
        {"\n\t42u", "42"},
        {".5.5-", ".5.5-"},  // the scan does not check the shape of the number
        {"abc-", "-"},
        {"7", "7"},
        {"x 12e-4,3", "12e-4"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberOf(c.text), c.number) << c.text;
}

TEST(ExtractNumber, TextWithoutStartLeavesOutputUnchanged)
{
    EXPECT_EQ(NumberOf("no number here"), "unchanged");
    EXPECT_EQ(NumberOf(""), "unchanged");
    EXPECT_EQ(NumberOf("e+E"), "unchanged");
}

TEST(ExtractQuoted, TextBetweenFirstAndLastQuote)
{
    struct Case {
        ZMString text;
        ZMString quoted;
    };
    const Case cases[] = {
        {"\n\t\"a\tb\"", "a\tb"},                     // TAB kept
        {"\"\"", ""},                                 // adjacent quotes
        {"only \" one", ""},                          // single quote
        {"no quotes", ""},                            //
        {"\"caf\xE9\"", "caf"},                       // bytes from 0x80 dropped
        {"\"a\x01\x7F" "b\r\n\"", "ab\r\n"},          // control characters and DEL dropped
        {"x \"one\" and \"two\" y", "one\" and \"two"},  // first to last
        {ZMString("\"a\0b\"", 5), "ab"},              // NUL is a control character
    };
    for (const Case& c : cases) EXPECT_EQ(QuotedOf(c.text), c.quoted) << c.text;
}

TEST(ExtractText, RegisterWithoutValueTextRaisesNullPointer)
{
    auto reg = MakeRegister(1, "r", nullptr);
    ZMString out;
    EXPECT_THROW(ExtractNumberText(*reg, out), ZMXmsg);
    try {
        ExtractQuotedText(*reg, out);
        FAIL() << "no exception";
    } catch (const ZMXmsg& e) {
        EXPECT_EQ(e.Message().view().substr(0, 12), "Null pointer");
    }
}
