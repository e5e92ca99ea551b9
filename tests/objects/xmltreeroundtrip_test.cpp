// The KV6240 fixture tree written as XML and read back: every object comes back with every
// field the XML form carries, also through the host's stylesheet and through a saved file.
#include "xmltreetesting.h"

#include "dattree.h"
#include "registerobj.h"
#include "treecompare.h"
#include "treefile.h"

#include <gtest/gtest.h>

#include <algorithm>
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

void ReplaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
}

// The object as the XML form keeps it: no structured value, no value text of a hidden value,
// and enumeration options in key order (the reader sizes their table itself).
std::string XmlFormText(const TEQObj& object)
{
    std::string text = treecompare::ObjectText(object);
    if (const auto* reg = dynamic_cast<const RegisterObj*>(&object)) {
        ReplaceOnce(text, " kap=" + treecompare::KapText(reg->StructuredValue()), " kap=(none)");
        if (object.IsValueHidden()) ReplaceOnce(text, " v=" + treecompare::Describe(reg->ValueText()), " v=(none)");
    }
    if (const auto* e = dynamic_cast<const EnumObj*>(&object); e && e->Options()) {
        std::vector<std::pair<uint32_t, std::string>> sorted;
        for (const auto& entry : *e->Options()) sorted.emplace_back(entry.key, entry.value.str());
        std::sort(sorted.begin(), sorted.end());
        std::ostringstream out;
        for (const auto& [key, value] : sorted) out << key << '=' << value << ';';
        ReplaceOnce(text, " eo=" + treecompare::TableText(e->Options()), " eo=" + out.str());
    }
    return text;
}

::testing::AssertionResult SameInXmlForm(const ObjList& original, const ObjList& back)
{
    if (original.Entries() != back.Entries()) {
        return ::testing::AssertionFailure() << "entries " << original.Entries() << " / " << back.Entries();
    }
    for (const ObjList::Entry& entry : original) {
        const TEQObj* other = back.Find(entry.key);
        if (!other) return ::testing::AssertionFailure() << "handle " << entry.key << " missing";
        const std::string left = XmlFormText(*entry.value);
        const std::string right = XmlFormText(*other);
        if (left != right) return ::testing::AssertionFailure() << "\n  " << left << "\n  " << right;
        if (other->OwningTree() != &back) return ::testing::AssertionFailure() << "owning tree of " << entry.key;
    }
    return ::testing::AssertionSuccess();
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
    EXPECT_TRUE(SameInXmlForm(*original, *back));
    EXPECT_EQ(back->Name(), "") << "the XML form has no tree name";

    // The form drops structured values; the fixture has them.
    size_t structured = 0;
    for (const ObjList::Entry& entry : *original) {
        const auto* reg = dynamic_cast<const RegisterObj*>(entry.value);
        if (reg && reg->StructuredValue()) ++structured;
    }
    EXPECT_GT(structured, 0u) << "the fixture exercises the loss of structured values";

    const std::unique_ptr<ObjList> again = ReadBack(*WriteTreeXML(*back));
    EXPECT_TRUE(treecompare::TreesEqual(*back, *again)) << "a tree read from XML survives XML unchanged";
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
    EXPECT_TRUE(SameInXmlForm(*original, *back));
}

}  // namespace
