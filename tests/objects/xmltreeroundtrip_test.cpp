// The KV6240 fixture tree written as XML and read back: every object comes back with every
// field the XML form carries, also through the host's stylesheet and through a saved file.
#include "xmltreetesting.h"

#include "dattree.h"
#include "registerobj.h"
#include "xmlformrules.h"
#include "treefile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace xmltesting;
namespace H = ZMTDOMHelpers;

namespace {

std::unique_ptr<ObjList> LoadFixture()
{
    std::ifstream in(std::string(ZMT_FIXTURES) + "/kv6240_tree.dat", std::ios::binary);
    std::ostringstream errors;
    return ParseDatTree(in, errors);
}

// The original as the XML form keeps it: no structured values, no value text of a hidden
// value, no tree name, and enumeration options in the order of the reader's own table size.
std::string DifferenceInXmlForm(const ObjList& original, const ObjList& back)
{
    return treecompare::FirstDifference(original, back, treecompare::XmlFormRules());
}

std::unique_ptr<ObjList> ReadBack(const H::Document& doc)
{
    const std::string text = H::SaveToString(doc);
    const H::DocumentPtr loaded = H::LoadDocumentFromMemory(text.data(), text.size());
    if (!loaded) return nullptr;
    const pugi::xpath_node root = H::SelectSingleNode(loaded->Dom(), ".//XMLTEQTree");
    return root ? ReadXMLTEQTreeNode(root.node()) : nullptr;
}

class XmlTreeRoundTrip : public XmlTreeTest {};

TEST_F(XmlTreeRoundTrip, FixtureTreeComesBackWithEveryFieldOfTheForm)
{
    const std::unique_ptr<ObjList> original = LoadFixture();
    ASSERT_NE(original, nullptr);
    const H::DocumentPtr doc = WriteTreeXML(*original);
    const std::unique_ptr<ObjList> back = ReadBack(*doc);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(DifferenceInXmlForm(*original, *back), "");
    EXPECT_EQ(back->Name(), "") << "the XML form has no tree name";

    // The form drops structured values; the fixture has them.
    size_t structured = 0;
    for (const ObjList::Entry& entry : *original) {
        const auto* reg = dynamic_cast<const RegisterObj*>(entry.value);
        if (reg && reg->StructuredValue()) ++structured;
    }
    EXPECT_GT(structured, 0u) << "the fixture exercises the loss of structured values";

    const std::unique_ptr<ObjList> again = ReadBack(*WriteTreeXML(*back));
    EXPECT_EQ(treecompare::FirstDifference(*back, *again), "") << "a tree read from XML survives XML unchanged";
}

TEST_F(XmlTreeRoundTrip, StylesheetFormattedFileLoadsToTheSameTree)
{
    ScratchDir dir;
    dir.Write(H::kPrettyStylesheetName,
              "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
               "<xsl:output method=\"xml\" indent=\"yes\"/>"
               "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates select=\"@*|node()\"/>"
               "</xsl:copy></xsl:template></xsl:stylesheet>");
    const std::string directory = dir.Path();
    H::SetStylesheetDirectorySource([directory] { return ZMString(directory); });
    const std::unique_ptr<ObjList> original = LoadFixture();
    const H::DocumentPtr doc = WriteTreeXML(*original);
    ASSERT_TRUE(doc->Preformatted());
    const std::string path = dir.File("tree.xml");
    ASSERT_TRUE(H::SaveDocument(*doc, ZMString(path)));
    const std::unique_ptr<ObjList> back = LoadTreeFile(ZMString(path));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(DifferenceInXmlForm(*original, *back), "");
}

}  // namespace
