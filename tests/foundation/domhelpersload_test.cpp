// XML DOM helpers: loading files (only well-formed, namespace-correct XML; nothing fetched),
// selecting by literal qualified names, namespaces, and saving files.
#include "domhelpers.h"
#include "scratchdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace H = ZMTDOMHelpers;

namespace {

const char* const kTree =
    "<?xml version=\"1.0\"?>\n"
    "<XMLTEQTree xmlns=\"x-schemas:x-zmtsystem:/schemas/teqobjs.0.4.xml\" "
    "xmlns:t=\"x-schemas:x-zmtsystem:/schemas/tree-teqobjs.0.4.xml\">"
    "<t:TEQ t:SA=\"ModuleObj\" t:H=\"5\"><t:OH><t:TEQ t:SA=\"RegisterObj\" t:H=\"6\"/><t:H>7</t:H></t:OH></t:TEQ>"
    "<t:TEQ t:SA=\"TEQObj\" t:H=\"8\"/>"
    "</XMLTEQTree>";

H::DocumentPtr Load(const std::string& text) { return H::LoadDocumentFromMemory(text.data(), text.size()); }

TEST(DomLoad, MissingUnreadableAndDirectoryPathsGiveNoDocument)
{
    ScratchDir dir;
    EXPECT_EQ(H::LoadDocument((dir.Path() + "/absent.xml").c_str()), nullptr);
    EXPECT_EQ(H::LoadDocument(dir.Path().c_str()), nullptr);
    EXPECT_EQ(H::LoadDocument(nullptr), nullptr);
    EXPECT_EQ(H::LoadDocument(dir.Write("empty.xml", "").c_str()), nullptr);
    const H::DocumentPtr doc = H::LoadDocument(dir.Write("tree.xml", kTree).c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->Dom().document_element().name(), "XMLTEQTree");
}

TEST(DomLoad, APipeIsRefusedWithoutBeingOpened)
{
    // Opening a pipe for reading waits for a writer, so the loader must refuse it before it opens
    // anything. The writer below lets a loader that did open it go on instead of hanging.
    ScratchDir dir;
    const std::string pipe = dir.File("pipe.xml");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, pipe.c_str(), IN_OPEN), 0);
    std::thread writer([&pipe] {
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    });
    EXPECT_EQ(H::LoadDocument(pipe.c_str()), nullptr);
    char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "the loader opened the pipe";
    // A reader of our own releases the writer; it stays open until the writer has opened too.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    if (reader >= 0) ::close(reader);
    ::close(watch);
}

TEST(DomLoad, AnythingButWellFormedNamespaceCorrectXmlIsRejected)
{
    const char* const cases[] = {
        "tree_revision = \"a<b/>c\" REVISION = 3",   // tree text around markup
        "text <a/>",                                  // text before the root
        "<a/><b/>",                                   // two roots
        "<a></b>",                                    // mismatched end tag
        "<t:a/>",                                     // unbound prefix
        "<a x='1' x='2'/>",                           // duplicate attribute
        "<a>&undefined;</a>",                         // undeclared entity
        "<a>\x01</a>",                                // character XML does not allow
        "<a>\xC3</a>",                                // broken UTF-8
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",  // no element
    };
    for (const char* text : cases) EXPECT_EQ(Load(text), nullptr) << text;
}

// Each of these is parsed by pugixml without complaint, so the loader's own check must refuse it.
TEST(DomLoad, WhatTheDomParserLetsThroughIsStillRefused)
{
    const std::string cases[] = {
        "<a x='1' x='2'/>",                                          // duplicate attribute
        "<a xmlns:p='urn:x' xmlns:q='urn:x' p:b='1' q:b='2'/>",      // one attribute twice by namespace
        "<a xmlns:p='urn:x' xmlns:q='urn:y' xmlns:r='urn:x' p:b='1' q:b='1' r:b='2'/>",  // the same, prefixes apart
        "<t:a/>",                                                    // unbound element prefix
        "<a t:b='1'/>",                                              // unbound attribute prefix
        "<a><b xmlns:t='urn:x'/><t:c/></a>",                         // binding out of scope
        "<a xmlns:p='urn:x'><p:b xmlns:p=''/></a>",                  // prefix unbound by an empty URI
        "<a xmlns:t=''/>",                                           // empty prefix binding
        "<a xmlns:xmlns='urn:x'/>",                                  // the xmlns prefix declared
        "<a xmlns:xml='urn:x'/>",                                    // the xml prefix rebound
        "<a xmlns='http://www.w3.org/XML/1998/namespace'/>",         // the xml namespace as default
        "<a xmlns:p='http://www.w3.org/2000/xmlns/'/>",              // the xmlns namespace bound
        "<a xmlns:p='a b'/>",                                        // namespace that is no URI
        "<a xmlns:p='http://a:b/'/>",                                // port that is no number
        "<a xmlns:p='%zz'/>",                                        // broken percent escape
        "<a:b:c xmlns:a='urn:x'/>",                                  // two colons in a name
        "<a xmlns:p='urn:x' p:='1'/>",                               // empty local name
        "<a xmlns:p='urn:x' p:9='1'/>",                              // local name starting with a digit
        "<a :b='1'/>",                                               // empty prefix
        "<xmlns:a xmlns:a='urn:x'/>",                                // element in the xmlns prefix
        "<a x='<'/>",                                                // '<' in an attribute value
        "<a b='x\x01'/>",                                           // control character in a value
        "<a>&undefined;</a>",                                        // undeclared entity
        "<a>&#1;</a>",                                               // reference to a character XML lacks
        "<a>&#xD800;</a>",                                           // reference to a surrogate
        "<a>\x01</a>",                                              // control character in a text
        "<a>\xC3</a>",                                              // broken UTF-8
        "<a>\xEF\xBF\xBE</a>",                                    // U+FFFE
        "<a>]]></a>",                                                // CDATA end in a text
        "<a><!-- a -- b --></a>",                                    // "--" in a comment
        "<a/><!-- x -- -->",                                         // the same after the root
        "<a><?xml version='1.0'?></a>",                              // reserved instruction target
        " <?xml version=\"1.0\"?><a/>",                            // declaration not at the start
        "<?xml version='1.0'?>\n<?xml version='1.0'?><a/>",         // second declaration
        "<?xml version=\"2.0\"?><a/>",                             // unknown version
        "<?xml version='1.0' standalone='maybe'?><a/>",              // bad standalone value
        "<?xml version='1.0' encoding='UTF-8utf-8'?><a/>",            // encoding of no name
        "<a/>text",                                                  // text after the root
        "text<a/>",                                                  // text before the root
    };
    for (const std::string& text : cases) {
        pugi::xml_document dom;
        ASSERT_TRUE(dom.load_buffer(text.data(), text.size())) << "pugixml refuses it already: " << text;
        EXPECT_EQ(Load(text), nullptr) << text;
    }
}

TEST(DomLoad, PlainAndUnusualWellFormedDocumentsLoad)
{
    const char* const cases[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<a/>\n",
        "<?xml version='1.0' encoding='UTF-8'standalone='yes'?><a/>",  // no blank needed after a quote
        "<a xmlns:p='urn:x' xmlns:q='urn:y' p:b='1' q:b='2' b='3'/>",   // one local name, three namespaces
        "<a xmlns='urn:x'><b xmlns=''/></a>",                           // default namespace undone
        "<p:a xmlns:p='urn:x'><p:b xmlns:p='urn:y'/></p:a >",           // prefix rebound below
        "<a xml:lang='en' b = \"]]\">]]&gt; ]] &amp; \x7F \xC3\xA9</a>",
        "<a-b.c_d><![CDATA[x]]]></a-b.c_d>",
        "<!DOCTYPE a [<!ELEMENT a ANY>]><a><!-- note --><?pi data?></a>",
    };
    for (const char* text : cases) EXPECT_NE(Load(text), nullptr) << text;
}

// A start tag with more attributes than the quick check compares pairwise goes to the full
// check: distinct attributes still load, a duplicate far along is still refused.
TEST(DomLoad, ATagWithManyAttributesIsJudgedLikeAnyOther)
{
    std::string distinct = "<a";
    for (int i = 0; i < 500; ++i) distinct += " b" + std::to_string(i) + "='1'";
    EXPECT_NE(Load(distinct + "/>"), nullptr);
    EXPECT_EQ(Load(distinct + " b499='2'/>"), nullptr);
}

TEST(DomLoad, ExternalEntitiesAndDtdsAreNeverFetched)
{
    ScratchDir dir;
    const std::string secret = dir.Write("secret.txt", "SECRET-CONTENT");
    const std::string dtd = dir.Write("x.dtd", "<!ENTITY e SYSTEM \"" + secret + "\">");
    const std::string internal = "<!DOCTYPE a [<!ENTITY e SYSTEM \"" + secret + "\">]><a>&e;</a>";
    const std::string external = "<!DOCTYPE a SYSTEM \"" + dtd + "\"><a>&e;</a>";
    for (const std::string& text : {internal, external}) {
        const H::DocumentPtr doc = H::LoadDocument(dir.Write("doc.xml", text).c_str());
        if (doc) {
            const ZMString content = H::GetNodeTextAsString(pugi::xpath_node(doc->Dom().document_element()));
            EXPECT_EQ(content.Index("SECRET"), ZMString::NPOS) << text;
        }
    }
}

TEST(DomLoad, DeclaredEncodingsAreReadAsUtf8)
{
    const H::DocumentPtr latin1 = Load("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xE9</a>");
    ASSERT_NE(latin1, nullptr);
    EXPECT_EQ(H::GetNodeTextAsString(pugi::xpath_node(latin1->Dom().document_element())), "caf\xC3\xA9");
    const H::DocumentPtr cp1252 = Load("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80</a>");
    ASSERT_NE(cp1252, nullptr);
    EXPECT_EQ(H::GetNodeTextAsString(pugi::xpath_node(cp1252->Dom().document_element())), "\xE2\x82\xAC");
    const std::string utf16("\xFF\xFE<\0a\0>\0x\0<\0/\0a\0>\0", 18);
    const H::DocumentPtr wide = Load(utf16);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(H::GetNodeTextAsString(pugi::xpath_node(wide->Dom().document_element())), "x");
}

TEST(DomSelect, QualifiedNamesMatchLiterallyInDocumentOrder)
{
    const H::DocumentPtr doc = Load(kTree);
    ASSERT_NE(doc, nullptr);
    const pugi::xpath_node tree = H::SelectSingleNode(doc->Dom(), ".//XMLTEQTree");
    ASSERT_TRUE(tree);
    const pugi::xpath_node_set objects = H::SelectNodes(tree.node(), "//t:TEQ");
    ASSERT_EQ(objects.size(), 3u);
    const char* const handles[] = {"5", "6", "8"};
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_STREQ(objects[i].node().attribute("t:H").value(), handles[i]);
    }
    const pugi::xpath_node_set list = H::SelectNodes(objects[0].node().child("t:OH"), "t:H | t:TEQ");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_STREQ(list[0].node().name(), "t:TEQ");
    EXPECT_FALSE(H::SelectSingleNode(tree.node(), "//TEQ")) << "the prefix is part of the name";
    EXPECT_FALSE(H::SelectSingleNode(tree.node(), "//t:teq"));
    EXPECT_FALSE(H::SelectSingleNode(tree.node(), "((")) << "an invalid expression selects nothing";
}

TEST(DomSelect, NamespaceUrisResolveThroughTheDeclarationsInScope)
{
    const H::DocumentPtr doc = Load(kTree);
    ASSERT_NE(doc, nullptr);
    const pugi::xml_node root = doc->Dom().document_element();
    EXPECT_EQ(H::GetNamespaceURI(root), "x-schemas:x-zmtsystem:/schemas/teqobjs.0.4.xml");
    const pugi::xml_node object = root.child("t:TEQ");
    EXPECT_EQ(H::GetNamespaceURI(object), "x-schemas:x-zmtsystem:/schemas/tree-teqobjs.0.4.xml");
    EXPECT_EQ(H::GetNamespaceURI(object.attribute("t:SA"), object), "x-schemas:x-zmtsystem:/schemas/tree-teqobjs.0.4.xml");
    const H::DocumentPtr plain = Load("<XMLTEQTree><x:a xmlns:x='urn:x' b='1'/></XMLTEQTree>");
    ASSERT_NE(plain, nullptr);
    const pugi::xml_node proot = plain->Dom().document_element();
    EXPECT_EQ(H::GetNamespaceURI(proot), "");
    EXPECT_EQ(H::GetNamespaceURI(proot.first_child()), "urn:x");
    EXPECT_EQ(H::GetNamespaceURI(proot.first_child().attribute("b"), proot.first_child()), "")
        << "an unprefixed attribute is in no namespace";
}

TEST(DomSave, SavedFileReplacesTheOldOneAndLoadsAgain)
{
    ScratchDir dir;
    const std::string path = dir.Write("out.xml", "old contents");
    const H::DocumentPtr doc = Load(kTree);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(H::SaveDocument(*doc, ZMString(path)));
    const std::string saved = ScratchDir::Read(path);
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
    EXPECT_NE(saved.find("\n\t<t:TEQ"), std::string::npos) << "saved indented:\n" << saved;
    const H::DocumentPtr again = H::LoadDocument(path.c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(H::SaveToString(*again), saved);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
    EXPECT_FALSE(H::SaveDocument(*doc, ZMString(dir.Path() + "/missing/out.xml")));
}

}  // namespace
