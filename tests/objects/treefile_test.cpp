// Tree-file loading: XML first, then framework files and plain tree texts; the framework
// file's header, its end offset and what lies beyond it.
#include "xmltreetesting.h"

#include "objlist.h"
#include "treefile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

using namespace xmltesting;

namespace {

const std::string kTreeText =
    "saved_as_TEQ\n0x5\nclassid = TEQ\nparent = 0x0\nname = <3>abc\n";

std::string LittleEndian(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A framework file: magic, description, end offset (by default the end of the tree text).
std::string Framework(const std::string& description, const std::string& text, int64_t endAdjust = 0,
                      const std::string& trailer = "")
{
    std::string file(kFrameworkMagic, kFrameworkMagicBytes);
    file += description;
    file += '\0';
    const uint32_t end = static_cast<uint32_t>(static_cast<int64_t>(file.size() + 4 + text.size()) + endAdjust);
    return file + LittleEndian(end) + text + trailer;
}

class TreeFile : public XmlTreeTest {
protected:
    std::unique_ptr<ObjList> Load(const std::string& name, const std::string& bytes)
    {
        if (name.find('/') != std::string::npos) {
            std::filesystem::create_directories(std::filesystem::path(mDir.File(name)).parent_path());
        }
        return LoadTreeFile(ZMString(mDir.Write(name, bytes)));
    }
    static bool HoldsObject5(const std::unique_ptr<ObjList>& tree) { return tree && tree->Find(5); }

    ScratchDir mDir;
};

TEST_F(TreeFile, FrameworkFilesAreKnownByTheirPathInAnyCase)
{
    const std::string file = Framework("Tree of a KV6240", kTreeText);
    EXPECT_TRUE(HoldsObject5(Load("tree.qlx", file)));
    EXPECT_TRUE(HoldsObject5(Load("TREE.QLX", file)));
    EXPECT_TRUE(HoldsObject5(Load("dir.Qlx/tree.bin", file)));
    EXPECT_EQ(Load("tree.dat", file), nullptr) << "read as plain tree text, the header does not parse";
}

TEST_F(TreeFile, FrameworkTextEndsAtTheEndOffset)
{
    const std::string emptyDescription = Framework("", kTreeText, 0, "garbage after the end \x01\xFF");
    ASSERT_EQ(emptyDescription[23], '\0');
    EXPECT_EQ(LittleEndian(static_cast<uint32_t>(28 + kTreeText.size())), emptyDescription.substr(24, 4));
    EXPECT_TRUE(HoldsObject5(Load("a.qlx", emptyDescription)));
}

struct BrokenFramework {
    const char* what;
    std::string bytes;
};

TEST_F(TreeFile, BrokenFrameworkFilesGiveNoTree)
{
    std::string badMagic = Framework("d", kTreeText);
    badMagic[0] = 'X';
    std::string unterminatedMagic = Framework("d", kTreeText);
    unterminatedMagic[22] = 'Y';
    const BrokenFramework cases[] = {
        {"wrong magic", badMagic},
        {"23rd byte not NUL", unterminatedMagic},
        {"short magic", std::string(kFrameworkMagic, 10)},
        {"description without NUL", std::string(kFrameworkMagic, kFrameworkMagicBytes) + "no end"},
        {"no end offset", std::string(kFrameworkMagic, kFrameworkMagicBytes) + "d" + '\0' + "ab"},
        {"end offset before the text", Framework("d", kTreeText, -static_cast<int64_t>(kTreeText.size()) - 1)},
        {"end offset at the text", Framework("d", kTreeText, -static_cast<int64_t>(kTreeText.size()))},
        {"end offset beyond the file", Framework("d", kTreeText, 1)},
        {"end offset far beyond the file", Framework("d", "", 0xFFFFFFF0)},
        {"text that does not parse", Framework("d", "saved_as_TEQ junk")},
    };
    for (const BrokenFramework& c : cases) EXPECT_EQ(Load("broken.qlx", c.bytes), nullptr) << c.what;
    EXPECT_EQ(Load("text.qlx", kTreeText), nullptr) << "a tree text is not a framework file";
}

TEST_F(TreeFile, PlainTreeTextIsReadAndAParseErrorGivesNoTreeWithoutThrowing)
{
    EXPECT_TRUE(HoldsObject5(Load("tree.dat", kTreeText)));
    EXPECT_EQ(Load("bad.dat", "saved_as_TEQ nothing"), nullptr);
    EXPECT_EQ(LoadTreeFile(ZMString(mDir.File("missing.dat"))), nullptr);
    EXPECT_EQ(LoadTreeFile(ZMString(mDir.File("missing.qlx"))), nullptr);
    EXPECT_EQ(ReadLegacyTreeFile(ZMString(mDir.Path())), nullptr);
}

// A pipe in a tree file's place gives no tree at once, as tree text and as a framework file:
// opening it for reading would wait for a writer.
TEST_F(TreeFile, APipeGivesNoTreeWithoutWaiting)
{
    for (const char* name : {"pipe.dat", "pipe.qlx"}) {
        const std::string path = mDir.File(name);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << name;
        EXPECT_FALSE(LoadTreeFile(ZMString(path))) << name;
    }
}

TEST_F(TreeFile, XmlIsTriedFirstAndNeverReadAsTreeText)
{
    EXPECT_TRUE(HoldsObject5(Load("tree.xml", Tree04("<t:TEQ t:SA='TEQObj' t:H='5'/>"))));
    EXPECT_TRUE(HoldsObject5(Load("wrapped.xml", "<doc><XMLTEQTree xmlns='x-schemas:x-zmtsystem:/schemas/teqobjs.0.4.xml' "
                                                 "xmlns:t='x-schemas:x-zmtsystem:/schemas/tree-teqobjs.0.4.xml'>"
                                                 "<t:TEQ t:SA='TEQObj' t:H='5'/></XMLTEQTree></doc>")));
    EXPECT_EQ(Load("other.xml", "<other/>"), nullptr);
    EXPECT_EQ(Load("foreign.xml", "<XMLTEQTree xmlns='urn:foreign'/>"), nullptr);
    EXPECT_TRUE(HoldsObject5(Load("text.xml", "<XMLTEQTree xmlns='x-schemas:x-zmtsystem:/schemas/teqobjs.0.0.xml'>" +
                                                  std::string("saved_as_TEQ\n0x5\nclassid = TEQ\nparent = 0x0\n"
                                                              "name = &lt;3&gt;abc\n") +
                                                  "</XMLTEQTree>")));
}

TEST_F(TreeFile, XmlTreeTextWithAPieceThatCannotBeUnquotedHoldsNoTree)
{
    // The backslash-t escape is refused (NotQuotable, a ZMXmsg): the file holds no tree, and
    // no error is raised for it, unlike the XML reader's own errors below.
    const std::string text = "<XMLTEQTree xmlns='x-schemas:x-zmtsystem:/schemas/teqobjs.0.0.xml'>"
                             "saved_as_Register 1 classid = Numeric_Register parent = 0 name = \"r\"\n"
                             "value = \"a\\tb\"\n</XMLTEQTree>";
    std::unique_ptr<ObjList> tree;
    EXPECT_NO_THROW(tree = Load("unquotable.xml", text));
    EXPECT_EQ(tree, nullptr);
}

TEST_F(TreeFile, ErrorsOfTheXmlReaderAreThrownWithTheirText)
{
    try {
        Load("dup.xml", Tree04("<t:TEQ t:SA='TEQObj' t:H='7'/><t:TEQ t:SA='TEQObj' t:H='7'/>"));
        FAIL() << "no error";
    } catch (const ZMXmsg& e) {
        EXPECT_EQ(e.Message(), "Duplicate definition for handle. Handle: 7 (0x7).");
    }
    try {
        Load("badtext.xml", "<XMLTEQTree xmlns='x-schemas:x-zmtsystem:/schemas/teqobjs.0.0.xml'>junk</XMLTEQTree>");
        FAIL() << "no error";
    } catch (const ZMXmsg& e) {
        EXPECT_EQ(e.Message(), "\nTEQOBJS LEVEL 1 EXCEPTION: Parse Error\n");
    }
}

}  // namespace
