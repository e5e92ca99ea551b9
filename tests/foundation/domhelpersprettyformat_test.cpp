// XML DOM helpers: pretty-printing with the host's stylesheet, its fallbacks, and what the
// stylesheet is not allowed to do.
#include "domhelpers.h"
#include "orvaneldirectories.h"
#include "scratchdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace H = ZMTDOMHelpers;

namespace {

// Runs PrettyFormat with stylesheets written into a scratch directory and checks the returned code
// together with the resulting document. The fixture points the shared directory source at that
// directory and puts the previous source back afterwards. A successful transform yields a new
// document, while the fallbacks hand back the input. The code then tells them apart: kS_OK when
// there is no directory to look in, kS_FALSE when the stylesheet is absent or cannot be loaded,
// kE_FAIL when the transform itself stops.
const char* const kIndentingStylesheet =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:output method=\"xml\" indent=\"yes\" encoding=\"ISO-8859-1\"/>"
    "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates select=\"@*|node()\"/></xsl:copy>"
    "</xsl:template></xsl:stylesheet>";

class PrettyFormat : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures this fixture, so it must not stay installed once the test object is
        // gone.
        mSaved = H::SetStylesheetDirectorySource([this] { return ZMString(mDir.Path()); });
        const char* const text =
            "<XMLTEQTree xmlns='urn:a' xmlns:t='urn:t'><t:TEQ t:SA='TEQObj' t:N='caf\xC3\xA9'><t:Cm>c</t:Cm></t:TEQ>"
            "</XMLTEQTree>";
        mDoc = H::LoadDocumentFromMemory(text, std::char_traits<char>::length(text));
        ASSERT_NE(mDoc, nullptr);
    }
    // Runs even when SetUp fails at its assertion, so the previous source is restored in that case
    // too.
    void TearDown() override { H::SetStylesheetDirectorySource(std::move(mSaved)); }

    void WriteStylesheet(const std::string& text) { mDir.Write(H::kPrettyStylesheetName, text); }
    // PrettyFormat's code, after checking that the result is the document itself.
    int32_t FormatExpectingFallback()
    {
        // Starts empty, so equality with mDoc shows that the call filled it in. The comparison is
        // of pointers: a copy with equal content would fail.
        H::DocumentPtr result;
        const int32_t hr = H::PrettyFormat(mDoc, result);
        EXPECT_EQ(result, mDoc);
        return hr;
    }

    ScratchDir mDir;
    H::DocumentPtr mDoc;
    H::StylesheetDirectorySource mSaved;
};

TEST_F(PrettyFormat, WithoutTheStylesheetFileTheDocumentItselfIsReturned)
{
    // The directory is known here but holds no stylesheet. The two cases below, a null source and
    // an empty path, name no directory at all and count as plain success.
    EXPECT_EQ(FormatExpectingFallback(), H::kS_FALSE);
    H::SetStylesheetDirectorySource(nullptr);
    EXPECT_EQ(FormatExpectingFallback(), H::kS_OK);
    H::SetStylesheetDirectorySource([] { return ZMString(); });
    EXPECT_EQ(FormatExpectingFallback(), H::kS_OK);
}

TEST_F(PrettyFormat, MissingHostDirectoryFallsBackInsteadOfFailing)
{
    // The return type is spelled out because a lambda that only throws would otherwise deduce
    // void. Only MissingConfigInfo counts as having no directory; the other exception below
    // reaches the caller.
    H::SetStylesheetDirectorySource(
        []() -> ZMString { throw OrvanelDirectories::MissingConfigInfo(ZMString("no service")); });
    EXPECT_EQ(FormatExpectingFallback(), H::kS_OK);
    H::SetStylesheetDirectorySource([]() -> ZMString { throw ZMXmsg("other"); });
    H::DocumentPtr result;
    EXPECT_THROW(H::PrettyFormat(mDoc, result), ZMXmsg);
}

TEST_F(PrettyFormat, StylesheetLayoutIsKeptWhenSaved)
{
    // The template copies each node and attribute as it is, so the transform changes layout and
    // encoding but not content.
    WriteStylesheet(kIndentingStylesheet);
    H::DocumentPtr result;
    EXPECT_EQ(H::PrettyFormat(mDoc, result), H::kS_OK);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result, mDoc);
    EXPECT_TRUE(result->Preformatted());
    const std::string saved = H::SaveToString(*result);
    // Two blanks are the stylesheet's indentation. A document that is not preformatted is saved
    // with tabs, so this shows that saving did not lay it out again.
    EXPECT_NE(saved.find("\n  <t:TEQ"), std::string::npos) << saved;
    EXPECT_NE(saved.find("caf\xC3\xA9"), std::string::npos) << "re-encoded to UTF-8: " << saved;
    const H::DocumentPtr again = H::LoadDocumentFromMemory(saved.data(), saved.size());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(H::GetNodeTextAsString(H::SelectSingleNode(again->Dom(), "//t:Cm")), "c");
}

TEST_F(PrettyFormat, UnusableStylesheetsLeaveTheDocumentAsItIs)
{
    WriteStylesheet("not a stylesheet");
    EXPECT_EQ(FormatExpectingFallback(), H::kS_FALSE);
    WriteStylesheet("<a/>");
    EXPECT_EQ(FormatExpectingFallback(), H::kS_FALSE);
    // The imported file exists and is a valid stylesheet, so the failure can come only from the
    // import being refused.
    mDir.Write("other.xsl", kIndentingStylesheet);
    WriteStylesheet(
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:import href=\"other.xsl\"/></xsl:stylesheet>");
    EXPECT_EQ(FormatExpectingFallback(), H::kS_FALSE) << "a stylesheet may load no other";
    // This stylesheet loads and fails only while running, hence kE_FAIL where the ones above gave
    // kS_FALSE.
    WriteStylesheet(
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">stop</xsl:message></xsl:template>"
        "</xsl:stylesheet>");
    EXPECT_EQ(FormatExpectingFallback(), H::kE_FAIL);
}

TEST_F(PrettyFormat, StylesheetCannotReadOtherFilesOrWriteAny)
{
    // The file exists and is well-formed, so the failure is due to the refused read. The refusal
    // fails the whole transform; no result with an empty value comes back.
    const std::string secret = mDir.Write("secret.xml", "<s>SECRET</s>");
    WriteStylesheet(
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:template match=\"/\"><r><xsl:value-of select=\"document('" + secret + "')\"/></r></xsl:template>"
        "</xsl:stylesheet>");
    EXPECT_EQ(FormatExpectingFallback(), H::kE_FAIL);

    const std::string written = mDir.File("written.xml");
    WriteStylesheet(
        "<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:template match=\"/\"><xsl:document href=\"" + written + "\"><x/></xsl:document><r/></xsl:template>"
        "</xsl:stylesheet>");
    H::DocumentPtr result;
    // The code is left unchecked on purpose: what counts is that no file appears, whether or not
    // the transform succeeds.
    H::PrettyFormat(mDoc, result);
    EXPECT_FALSE(std::filesystem::exists(written));

    // In XSLT, document('') names the stylesheet itself, so the count is 1. The ban on reading
    // other files must leave this working.
    WriteStylesheet(
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:template match=\"/\"><r><xsl:value-of select=\"count(document(''))\"/></r></xsl:template>"
        "</xsl:stylesheet>");
    // The call before may have left a document here, which would hide a result that was never set.
    result.reset();
    EXPECT_EQ(H::PrettyFormat(mDoc, result), H::kS_OK) << "the stylesheet may read itself";
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(H::GetNodeTextAsString(pugi::xpath_node(result->Dom().document_element())), "1");
}

}  // namespace
