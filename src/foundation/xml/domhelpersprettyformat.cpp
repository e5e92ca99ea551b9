// ZMTDOMHelpers: pretty-printing a document with the host's stylesheet through libxslt. The
// stylesheet may read no file but itself, write no file, make no directory and reach no
// network; one that imports or includes other stylesheets is not used.
#include "domhelpers.h"
#include "domhelpersinternal.h"
#include "fileio.h"
#include "orvaneldirectories.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>

namespace ZMTDOMHelpers {

namespace {

// Turns a document into a pretty-printed one by running it through the stylesheet found in the
// host's directory. PrettyFormat asks the replaceable directory source for the folder, compiles
// the stylesheet there and hands it to Transform, which moves the document from pugixml to libxml2
// as text and reads the output back the same way. The source is shared by all callers, so it is
// read and replaced only under the mutex. When no transformed document comes out, the caller gets
// its own document back with a status that tells why.
std::mutex gSourceMutex;
StylesheetDirectorySource gSource = [] { return OrvanelDirectories::GetStylesheetDirectory(); };

constexpr int kReadOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void EnsureLibxsltInitialized()
{
    static std::once_flag once;
    std::call_once(once, [] {
        EnsureLibxmlInitialized();
        xsltInit();
    });
}

// The deleters below let early returns release libxml2 and libxslt objects, each through its own
// free function.
struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct StylesheetFree {
    void operator()(xsltStylesheet* style) const { xsltFreeStylesheet(style); }
};
struct TransformContextFree {
    void operator()(xsltTransformContext* ctxt) const { xsltFreeTransformContext(ctxt); }
};
struct SecurityPrefsFree {
    void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};
struct XmlCharFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

void IgnoreMessage(void*, const char*, ...) {}

// The stylesheet itself is the one file the transformation may read.
int AllowReadingStylesheetOnly(xsltSecurityPrefsPtr, xsltTransformContextPtr ctxt, const char* value)
{
    if (!ctxt || !ctxt->_private || !value) return 0;
    const std::string& stylesheet = *static_cast<const std::string*>(ctxt->_private);
    std::string_view target = value;
    if (target.substr(0, 7) == "file://") target.remove_prefix(7);
    return target == stylesheet ? 1 : 0;
}

bool IsXsltElement(const xmlNode* node, const char* localName)
{
    // Elements are matched by namespace URI, not by prefix, so a stylesheet may bind any prefix to
    // XSLT.
    return node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
           std::strcmp(reinterpret_cast<const char*>(node->ns->href), reinterpret_cast<const char*>(XSLT_NAMESPACE)) == 0 &&
           std::strcmp(reinterpret_cast<const char*>(node->name), localName) == 0;
}

// True for a document libxslt can compile: an xsl:stylesheet or xsl:transform element, or a
// literal result element carrying xsl:version. Anything else would only make libxslt complain.
bool LooksLikeStylesheet(xmlDoc* doc)
{
    xmlNode* root = xmlDocGetRootElement(doc);
    if (!root) return false;
    if (IsXsltElement(root, "stylesheet") || IsXsltElement(root, "transform")) return true;
    return xmlHasNsProp(root, reinterpret_cast<const xmlChar*>("version"), XSLT_NAMESPACE) != nullptr;
}

// True when the stylesheet names other stylesheets to load.
bool ImportsOthers(xmlDoc* doc)
{
    xmlNode* root = xmlDocGetRootElement(doc);
    xmlNode* node = root;
    while (node) {
        if (IsXsltElement(node, "import") || IsXsltElement(node, "include")) return true;
        // Depth-first walk without recursion: children first, then the next sibling, otherwise up
        // until an ancestor has one. Coming back to the root ends it.
        if (node->children) {
            node = node->children;
            continue;
        }
        while (node && node != root && !node->next) node = node->parent;
        if (!node || node == root) break;
        node = node->next;
    }
    return false;
}

XmlDocPtr ReadXml(const char* path, const char* data, size_t size)
{
    if (path) return XmlDocPtr(xmlReadFile(path, nullptr, kReadOptions));
    // The size is narrowed to int here, so the caller has to bound it first; Transform does so
    // with kMaxDocumentBytes.
    return XmlDocPtr(xmlReadMemory(data, static_cast<int>(size), nullptr, "UTF-8", kReadOptions | XML_PARSE_HUGE));
}

ZMString StylesheetDirectory()
{
    StylesheetDirectorySource source;
    {
        std::lock_guard<std::mutex> lock(gSourceMutex);
        // Copied so that the source runs outside the lock; one that calls
        // SetStylesheetDirectorySource itself would otherwise deadlock.
        source = gSource;
    }
    if (!source) return ZMString();
    try {
        return source();
    } catch (const OrvanelDirectories::MissingConfigInfo&) {
        // Without the host's directory there is no stylesheet: the document is saved as it is
        // rather than not at all.
        return ZMString();
    }
}

// The document transformed by the stylesheet, or null when the transformation fails.
DocumentPtr Transform(xsltStylesheet* style, const std::string& stylesheetPath, const Document& doc)
{
    const std::string markup = SerializeRaw(doc);
    if (markup.size() > kMaxDocumentBytes) return nullptr;
    XmlDocPtr input = ReadXml(nullptr, markup.data(), markup.size());
    if (!input) return nullptr;
    // Declared after input, so the context is freed before the tree it works on.
    std::unique_ptr<xsltTransformContext, TransformContextFree> ctxt(xsltNewTransformContext(style, input.get()));
    std::unique_ptr<xsltSecurityPrefs, SecurityPrefsFree> prefs(xsltNewSecurityPrefs());
    if (!ctxt || !prefs) return nullptr;
    // Each call returns 0 on success. If one rule can't be set, the transformation doesn't run at
    // all.
    const bool prefsSet =
        xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_READ_FILE, AllowReadingStylesheetOnly) == 0 &&
        xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid) == 0 &&
        xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid) == 0 &&
        xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid) == 0 &&
        xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid) == 0 &&
        xsltSetCtxtSecurityPrefs(prefs.get(), ctxt.get()) == 0;
    if (!prefsSet) return nullptr;
    // Must be set before the stylesheet is applied, because the read callback takes the permitted
    // path from here. The string is only borrowed and has to outlive the context.
    ctxt->_private = const_cast<std::string*>(&stylesheetPath);
    xsltSetCtxtParseOptions(ctxt.get(), XML_PARSE_NONET | XML_PARSE_NOCDATA);
    xsltSetTransformErrorFunc(ctxt.get(), nullptr, IgnoreMessage);
    XmlDocPtr output(xsltApplyStylesheetUser(style, input.get(), nullptr, nullptr, nullptr, ctxt.get()));
    // libxslt can return a tree even after an error or a terminating message, so the state is
    // checked too.
    if (!output || ctxt->state != XSLT_STATE_OK) return nullptr;
    xmlChar* text = nullptr;
    int length = 0;
    if (xsltSaveResultToString(&text, &length, output.get(), style) != 0 || !text || length <= 0) {
        xmlFree(text);
        return nullptr;
    }
    std::unique_ptr<xmlChar, XmlCharFree> owned(text);
    // Whitespace-only texts are kept because they hold the indentation the stylesheet produced;
    // default parsing would drop them, and comments as well.
    DocumentPtr result = LoadDocumentWithOptions(reinterpret_cast<const char*>(text), static_cast<size_t>(length),
                                                 pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments);
    if (result) result->SetPreformatted(true);
    return result;
}

}  // namespace

StylesheetDirectorySource SetStylesheetDirectorySource(StylesheetDirectorySource source)
{
    // Returns the previous source so that a caller can restore it. An empty source makes
    // PrettyFormat hand documents back unchanged.
    std::lock_guard<std::mutex> lock(gSourceMutex);
    StylesheetDirectorySource previous = std::move(gSource);
    gSource = std::move(source);
    return previous;
}

int32_t PrettyFormat(const DocumentPtr& doc, DocumentPtr& result)
{
    // Cleared before doc is looked at, so doc and result must not be the same variable.
    result.reset();
    if (!doc) throw Exception("pDoc != NULL", kE_POINTER, "domhelpers", 0);
    const ZMString directory = StylesheetDirectory();
    // From here every early return leaves the original document in result: kS_OK without a
    // directory, kS_FALSE without a usable stylesheet, kE_FAIL when the transformation fails.
    result = doc;
    if (directory.isNull()) return kS_OK;
    std::string path = directory.str();
    if (path.back() != '/') path += '/';
    path += kPrettyStylesheetName;
    if (!IsRegularFile(path)) return kS_FALSE;

    EnsureLibxsltInitialized();
    // Stays in force until the function returns, so it also covers the parsing and transformation
    // in Transform.
    const LibxmlQuiet quiet;
    XmlDocPtr stylesheetDoc = ReadXml(path.c_str(), nullptr, 0);
    if (!stylesheetDoc || !LooksLikeStylesheet(stylesheetDoc.get()) || ImportsOthers(stylesheetDoc.get())) {
        return kS_FALSE;
    }
    std::unique_ptr<xsltStylesheet, StylesheetFree> style(xsltParseStylesheetDoc(stylesheetDoc.get()));
    if (!style) return kS_FALSE;
    // Released only after success: when compiling fails, the document still belongs to
    // stylesheetDoc, and releasing it earlier would leak it. Keeping it after success would free
    // it twice.
    stylesheetDoc.release();  // the stylesheet owns it now

    DocumentPtr transformed = Transform(style.get(), path, *doc);
    if (!transformed) return kE_FAIL;
    result = std::move(transformed);
    return kS_OK;
}

}  // namespace ZMTDOMHelpers
