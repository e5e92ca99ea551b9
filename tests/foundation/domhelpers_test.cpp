// XML DOM helpers: failure messages, building documents, reading node texts as numbers and
// strings, and the backslash escapes of value texts.
#include "domhelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace H = ZMTDOMHelpers;

namespace {

// Exercises the helpers in groups: exception text and HRESULT checks, values turned into text,
// nodes built on a shared fixture, node texts read back, and value text escaping. Many cases run
// from tables of input and expected result, with the input streamed into the assertion so that a
// failing row names itself. Tests on the fixture get a new document each and call Root() before
// they add nodes. Two of them save and load again, so they judge what survives as XML and not just
// the tree in memory.
TEST(DomHelpersException, MessageNamesExpressionCodeFileAndHexLine)
{
    const char* const expression =
        "pDoc->createNode(CComVariant(MSXML::NODE_ELEMENT), tag_name, namespace_uri, &pNodeTmp)";
    // The message prints the line in hex, 118 = 7 * 16 + 6 giving 76, while Line() hands back the
    // plain number.
    const H::Exception e(expression, H::kE_FAIL, "domhelpers", 118);
    EXPECT_EQ(e.Message(),
              "pDoc->createNode(CComVariant(MSXML::NODE_ELEMENT), tag_name, namespace_uri, &pNodeTmp) failed, "
              "HRESULT is 80004005 file: domhelpers line: 76");
    EXPECT_EQ(e.Line(), 118);
    EXPECT_EQ(e.HResult(), H::kE_FAIL);
    EXPECT_EQ(e.Expression(), expression);
    EXPECT_EQ(e.File(), "domhelpers");

    // Null pointers print as empty strings, which leaves the leading blank and the two blanks
    // after "file:". The code is padded to eight lowercase hex digits, but the line is not padded.
    const H::Exception empty(nullptr, 0x0000000E, nullptr, 255);
    EXPECT_EQ(empty.Message(), " failed, HRESULT is 0000000e file:  line: ff");
}

TEST(DomHelpersException, CheckHResultPassesSuccessAndThrowsFailure)
{
    // Success codes come back unchanged, so a caller can still tell 1 from 0.
    EXPECT_EQ(H::CheckHResult(1, "f", 1, "x"), 1);
    EXPECT_EQ(H::CheckHResult(0, "f", 1, "x"), 0);
    try {
        H::CheckHResult(H::kE_OUTOFMEMORY, "modbusmap", 300, "pNode->get_text(&text)");
        FAIL() << "no exception";
    } catch (const H::Exception& e) {
        EXPECT_EQ(e.Message(), "pNode->get_text(&text) failed, HRESULT is 8007000e file: modbusmap line: 12c");
    }
}

struct RealCase {
    double value;
    const char* text;
};

TEST(DomHelpersValues, RealsAreWrittenAsTheVariantConversionWritesThem)
{
    // Reals keep at most 15 significant digits, so 123456789012345678 rounds to
    // 1.23456789012346E+17. Exponents have a sign and at least two digits, and negative zero loses
    // its sign.
    const RealCase cases[] = {
        {0.1, "0.1"},
        {100, "100"},
        {-2.5, "-2.5"},
        {1e20, "1E+20"},
        {1.5e-7, "1.5E-07"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1.0 / 3.0, "0.333333333333333"},
        {-0.0, "0"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const RealCase& c : cases) EXPECT_EQ(H::RealToText(c.value), c.text) << c.text;
    EXPECT_EQ(H::VariantToText(H::Variant(int32_t{-12})), "-12");
    EXPECT_EQ(H::VariantToText(H::Variant(ZMString("abc"))), "abc");
}

TEST(DomHelpersValues, TextsXmlCannotCarryBecomeReplacementCharacters)
{
    EXPECT_EQ(H::ToDOMText("plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\t\r\n"),
              "plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\t\r\n");
    // The literal is split because a hex escape takes every hex digit that follows: "\x01b" would
    // be the single byte 0x1B.
    EXPECT_EQ(H::ToDOMText("a\x01" "b"), "a\xEF\xBF\xBD" "b");
    // E9 opens a three-byte sequence, but "t" cannot continue it, so E9 alone is replaced and "t"
    // is kept. The final C3 has nothing after it and is replaced too.
    EXPECT_EQ(H::ToDOMText("\xE9t\xC3"), "\xEF\xBF\xBDt\xEF\xBF\xBD");
    // Overlong forms, surrogates and U+FFFE are not characters.
    EXPECT_EQ(H::ToDOMText("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    // Each byte of a refused sequence gets its own replacement, so three bytes give three
    // characters.
    EXPECT_EQ(H::ToDOMText("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(H::ToDOMText("\xEF\xBF\xBE"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

class DomBuild : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture anew for each test, so no nodes carry over between tests.
    H::DocumentPtr mDoc = H::CreateDocument();
    // Adds the document element and binds the default namespace to urn:a and "t" to urn:t, which
    // the tests below rely on. Call it once per test: a second document element makes
    // CreateElement throw.
    pugi::xml_node Root()
    {
        pugi::xml_node root;
        H::CreateElement(*mDoc, mDoc->Dom(), root, "XMLTEQTree", "");
        H::SetAttribute(*mDoc, root, "xmlns", "", ZMString("urn:a"));
        H::SetAttribute(*mDoc, root, "xmlns:t", "", ZMString("urn:t"));
        return root;
    }
};

TEST_F(DomBuild, ElementWithIntegerValueHoldsItsDecimalText)
{
    pugi::xml_node element = H::CreateElementWithValue(*mDoc, Root(), "t:T", "urn:t", int32_t{-12});
    EXPECT_STREQ(element.name(), "t:T");
    EXPECT_EQ(H::GetNodeTextAsString(pugi::xpath_node(element)), "-12");
    EXPECT_FALSE(element.attribute("xmlns:t")) << "the prefix is bound on the root already";
}

TEST_F(DomBuild, PrefixNotBoundInScopeIsDeclaredOnTheNewNode)
{
    pugi::xml_node root = Root();
    pugi::xml_node other = H::CreateElementWithValue(*mDoc, root, "q:X", "urn:q", ZMString("v"));
    EXPECT_STREQ(other.attribute("xmlns:q").value(), "urn:q");
    // "t" is bound on the root, but to urn:t. Matching the prefix alone is not enough: the URI
    // differs, so the new element needs its own declaration.
    pugi::xml_node rebound = H::CreateElementWithValue(*mDoc, root, "t:Y", "urn:other", ZMString("v"));
    EXPECT_STREQ(rebound.attribute("xmlns:t").value(), "urn:other");
    H::SetAttribute(*mDoc, other, "r:A", "urn:r", int32_t{1});
    EXPECT_STREQ(other.attribute("xmlns:r").value(), "urn:r");

    // The loader refuses unbound prefixes, so a successful reload shows that the saved text
    // declares each one it uses.
    const std::string saved = H::SaveToString(*mDoc);
    const H::DocumentPtr again = H::LoadDocumentFromMemory(saved.data(), saved.size());
    ASSERT_TRUE(again) << saved;
    EXPECT_EQ(H::GetNamespaceURI(again->Dom().document_element().child("q:X")), "urn:q");
}

TEST_F(DomBuild, SetAttributeReplacesAnAttributeOfTheSameName)
{
    pugi::xml_node root = Root();
    H::SetAttribute(*mDoc, root, "t:Cp", "urn:t", int32_t{-1});
    H::SetAttribute(*mDoc, root, "t:Cp", "urn:t", 2.5);
    EXPECT_STREQ(root.attribute("t:Cp").value(), "2.5");
    int count = 0;
    // Looking up by name finds just the first match and would miss an appended duplicate, hence
    // the count. The std::string makes this a comparison of characters, not of pointers.
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) count += a.name() == std::string("t:Cp");
    EXPECT_EQ(count, 1);
}

TEST_F(DomBuild, FailedCallsThrowWithTheirExpressionAndLine)
{
    Root();
    // Starts out pointing at the existing root, so the check after the failed call can see that it
    // was cleared.
    pugi::xml_node result = mDoc->Dom().document_element();
    try {
        H::CreateElement(*mDoc, mDoc->Dom(), result, "Second", "");
        FAIL() << "a document takes one element";
    } catch (const H::Exception& e) {
        EXPECT_EQ(e.Expression(), "pNodeContext->appendChild(pNodeTmp, &pNewChild)");
        EXPECT_EQ(e.Line(), 119);
    }
    EXPECT_FALSE(result) << "the result is nulled first";
    EXPECT_THROW(H::SetAttribute(*mDoc, pugi::xml_node(), "a", "", int32_t{1}), H::Exception);
}

TEST_F(DomBuild, TextsKeepCarriageReturnsAndOddCharactersThroughSaveAndLoad)
{
    pugi::xml_node root = Root();
    // An XML parser turns a literal CR LF into LF, and literal tabs and line breaks in attributes
    // into blanks. These characters survive only when saved as character references.
    const ZMString text("line1\r\nline2\rend\t<&>\"' \xC3\xA9");
    H::CreateElementWithValue(*mDoc, root, "t:Cm", "urn:t", text);
    H::SetAttribute(*mDoc, root, "t:N", "urn:t", text);
    const std::string saved = H::SaveToString(*mDoc);
    const H::DocumentPtr again = H::LoadDocumentFromMemory(saved.data(), saved.size());
    ASSERT_TRUE(again) << saved;
    pugi::xml_node loaded = again->Dom().document_element();
    EXPECT_EQ(H::GetNodeTextAsString(pugi::xpath_node(loaded.child("t:Cm"))), text);
    EXPECT_EQ(H::GetNodeTextAsString(pugi::xpath_node(loaded.attribute("t:N"), loaded)), text);
}

struct NumberCase {
    const char* text;
    int32_t asLong;
    uint32_t asULong;
};

TEST(DomHelpersRead, NumbersAreReadWithAutomaticBaseLikeStrtol)
{
    // A 0x prefix selects hex and a leading 0 octal, so "089" stops at the 8 and gives 0. Signed
    // results clamp at the int32_t limits. Unsigned ones negate modulo 2^32, so -5 becomes
    // 0xFFFFFFFB, and clamp to 0xFFFFFFFF when the magnitude does not fit.
    const NumberCase cases[] = {
        {"0x1F", 31, 31},
        {"0X1a", 26, 26},
        {"017", 15, 15},
        {"010", 8, 8},
        {"12abc", 12, 12},
        {"", 0, 0},
        {"abc", 0, 0},
        {"0x", 0, 0},
        {"089", 0, 0},
        {"  \t-5", -5, 0xFFFFFFFBu},
        {"+7", 7, 7},
        {"-1", -1, 0xFFFFFFFFu},
        {"4294967295", INT32_MAX, 0xFFFFFFFFu},
        {"4294967296", INT32_MAX, 0xFFFFFFFFu},
        {"2147483648", INT32_MAX, 0x80000000u},
        {"-2147483648", INT32_MIN, 0x80000000u},
        {"-99999999999", INT32_MIN, 0xFFFFFFFFu},
        {"0xFFFFFFFF", INT32_MAX, 0xFFFFFFFFu},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(H::ParseLongAutoBase(c.text), c.asLong) << c.text;
        EXPECT_EQ(H::ParseULongAutoBase(c.text), c.asULong) << c.text;
        EXPECT_EQ(H::BstrToULong(c.text), c.asULong) << c.text;
    }
}

TEST(DomHelpersRead, NodeTextIsAttributeValueOrAllDescendantText)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<a x=' 0x10 '>1<b>2<c>3</c></b><![CDATA[4]]><d/>5</a>"));
    const pugi::xml_node a = doc.document_element();
    EXPECT_EQ(H::GetNodeTextAsString(pugi::xpath_node(a)), "12345");
    EXPECT_EQ(H::GetNodeTextAsLong(pugi::xpath_node(a.attribute("x"), a)), 16);
    // An element without text gives a null pointer here, while GetNodeTextAsString gives an empty
    // string even for a null node.
    EXPECT_EQ(H::GetNodeTextAsNewString(pugi::xpath_node(a.child("d"))), nullptr);
    EXPECT_EQ(H::GetNodeTextAsString(pugi::xpath_node()), "");
    const std::unique_ptr<ZMString> b = H::GetNodeTextAsNewString(pugi::xpath_node(a.child("b")));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(*b, "23");
}

TEST(DomHelpersRead, RealsAreReadBackAndNonNumbersGiveZero)
{
    // Unlike the integer readers, a real must use up the whole text apart from blanks around it:
    // "1.5x" gives 0, not 1.5. An overflowing "1e999" also gives 0 and not infinity.
    const std::pair<const char*, double> cases[] = {
        {"2.5", 2.5},   {" -1.5E-07 ", -1.5e-7}, {"+3", 3},   {"1E+20", 1e20}, {"abc", 0},
        {"1.5x", 0},    {"", 0},                 {"--1", 0},  {"1e999", 0},
    };
    for (const auto& [text, value] : cases) {
        pugi::xml_document doc;
        doc.append_child("v").text().set(text);
        EXPECT_EQ(H::GetNodeTextAsDouble(pugi::xpath_node(doc.document_element())), value) << text;
    }
    double inf = 0;
    ASSERT_TRUE(H::ParseReal("-INF", inf));
    EXPECT_TRUE(std::isinf(inf) && inf < 0);
    double nan = 0;
    ASSERT_TRUE(H::ParseReal("NAN", nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(DomHelpersEscape, EscapeWritesControlHighAndBackslashBytesAndUnescapeUndoesIt)
{
    ZMString text("a\t\x01\\\xE9z\n\r\x7F ");
    H::EscapeString(text);
    EXPECT_EQ(text, "a\\t\\x01\\\\\\xe9z\\n\\r\x7F ");
    H::UnescapeString(text);
    EXPECT_EQ(text, "a\t\x01\\\xE9z\n\r\x7F ");
}

TEST(DomHelpersEscape, EveryByteSurvivesEscapeAndUnescape)
{
    // Starts at 1 because both functions stop at a NUL, so that byte cannot make the round trip.
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    ZMString text(all);
    H::EscapeString(text);
    for (char c : text.view()) {
        // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
        const unsigned char u = static_cast<unsigned char>(c);
        EXPECT_TRUE(u >= 0x20 && u <= 0x7F) << static_cast<int>(u);
    }
    H::UnescapeString(text);
    EXPECT_EQ(text.view(), all);
}

TEST(DomHelpersEscape, TextsNeedingNoChangeAreLeftAsTheyAre)
{
    ZMString withNul("plain", 5);
    // The explicit length puts a NUL and a tab behind "plain". The tab would need escaping, but it
    // lies past the NUL, so the string keeps its whole tail.
    withNul.Append("\0\t", 2);
    ZMString copy = withNul;
    H::EscapeString(copy);
    EXPECT_EQ(copy, withNul) << "nothing before the NUL needs escaping";
    H::UnescapeString(copy);
    EXPECT_EQ(copy, withNul);

    // Here the tab before the NUL forces a rewrite, and the NUL and what follows it are dropped.
    ZMString cut("a\tb", 3);
    cut.Append("\0\t", 2);
    H::EscapeString(cut);
    EXPECT_EQ(cut, "a\\tb") << "the rewritten text ends at the NUL";
}

TEST(DomHelpersEscape, UnescapeReadsBlanksAndStopsAtDecodedNul)
{
    // "\s" is read as a blank although EscapeString leaves blanks alone. "\x" needs two hex
    // digits; otherwise just the backslash goes, as with unknown letters. A lone backslash at the
    // end stays. A doubled backslash is consumed as a pair, so the "n" after it does not become a
    // line break.
    const std::pair<const char*, const char*> cases[] = {
        {"a\\sb", "a b"},
        {"\\x41\\x4a", "AJ"},
        {"ab\\x00cd", "ab"},
        {"\\q", "q"},
        {"end\\", "end\\"},
        {"\\x4", "x4"},
        {"\\xg1", "xg1"},
        {"\\\\n", "\\n"},
    };
    for (const auto& [escaped, plain] : cases) {
        ZMString text(escaped);
        H::UnescapeString(text);
        EXPECT_EQ(text, plain) << escaped;
    }
}

}  // namespace
