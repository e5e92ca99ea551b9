// ZMTDOMHelpers: the XML DOM calls of the system. Documents are pugixml documents; names are
// qualified names taken literally (selections such as "//t:TEQ" match the prefix as written),
// texts are UTF-8, and values that go into the DOM are 32-bit integers, doubles or texts.
//
// Every failed DOM call throws ZMTDOMHelpers::Exception naming the call, its result code, the
// source file and the line. Loading rejects anything that is not well-formed, namespace-correct
// XML; no DTD, external entity or network resource is ever fetched.
#pragma once

#include "zmstring.h"
#include "zmxmsg.h"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace ZMTDOMHelpers {

// Result codes of the DOM calls (negative means failure).
constexpr int32_t kS_OK = 0;
constexpr int32_t kS_FALSE = 1;
constexpr int32_t kE_FAIL = static_cast<int32_t>(0x80004005u);
constexpr int32_t kE_POINTER = static_cast<int32_t>(0x80004003u);
constexpr int32_t kE_OUTOFMEMORY = static_cast<int32_t>(0x8007000Eu);

class Exception : public ZMXmsg {
public:
    // Null texts count as empty; the message is FormatFailure of the four values.
    Exception(const char* expression, int32_t hr, const char* file, int32_t line);

    const ZMString& Expression() const { return mExpression; }
    const ZMString& File() const { return mFile; }
    int32_t Line() const { return mLine; }
    int32_t HResult() const { return mHr; }

private:
    ZMString mExpression;
    ZMString mFile;
    int32_t mLine;
    int32_t mHr;
};

// "<expression> failed, HRESULT is <hr, 8 lower-case hex digits> file: <file> line: <line in
// lower-case hex>".
ZMString FormatFailure(const char* expression, int32_t hr, const char* file, int32_t line);

// hr when it is not negative; otherwise throws Exception(expression, hr, file, line).
int32_t CheckHResult(int32_t hr, const char* file, int32_t line, const char* expression);

// The name of the document class every document is made of.
const ZMString& get_current_DOM();

// A DOM document. A document made by the stylesheet carries its layout in its white-space text
// nodes and is saved as it is; any other is saved indented.
class Document {
public:
    pugi::xml_document& Dom() { return mDom; }
    const pugi::xml_document& Dom() const { return mDom; }
    bool Preformatted() const { return mPreformatted; }
    void SetPreformatted(bool preformatted) { mPreformatted = preformatted; }
    // Whether namespace declarations may stand below the document element. A new document has
    // none until these helpers put one there; a loaded one may. Code that adds declarations
    // below the root through pugixml itself must note it, or prefixes resolve at the root only.
    bool MayHaveNestedDeclarations() const { return mNestedDeclarations; }
    void NoteNestedDeclarations() { mNestedDeclarations = true; }

private:
    pugi::xml_document mDom;
    bool mPreformatted = false;
    bool mNestedDeclarations = false;
};
using DocumentPtr = std::shared_ptr<Document>;

// A new empty document.
DocumentPtr CreateDocument();

// A value that goes into the DOM as text: integers in decimal, doubles as the variant conversion
// writes them (see RealToText), texts as they are.
using Variant = std::variant<int32_t, double, ZMString>;
ZMString VariantToText(const Variant& value);
// 15 significant digits, "E" exponents ("1E+20", "1.5E-07"), "INF", "-INF", "NAN"; -0 is "0".
ZMString RealToText(double value);

// Building documents. A prefixed name declares its prefix on the new node when the prefix is
// not yet bound to namespaceURI in scope (an empty namespaceURI declares nothing).
void CreateTextNode(pugi::xml_node parent, Document& doc, const Variant& value);
pugi::xml_node CreateElement(Document& doc, pugi::xml_node parent, pugi::xml_node& result,
                             const char* tagName, const char* namespaceURI);
pugi::xml_node CreateElementWithValue(Document& doc, pugi::xml_node parent, const char* tagName,
                                      const char* namespaceURI, const Variant& value);
pugi::xml_node CreateElementWithValue(Document& doc, pugi::xml_node parent, const char* tagName,
                                      const char* namespaceURI, int32_t value);
pugi::xml_node CreateElementWithValue(Document& doc, pugi::xml_node parent, const char* tagName,
                                      const char* namespaceURI, const ZMString& value);
void SetAttribute(Document& doc, pugi::xml_node node, const char* name, const char* namespaceURI,
                  const Variant& value);

// The text as the DOM stores it: invalid UTF-8 sequences and the control characters that XML
// cannot carry (all below 0x20 but tab, line feed and carriage return) become U+FFFD.
std::string ToDOMText(std::string_view text);

// Loading. Null for a missing, unreadable, oversized or malformed file; never throws for those.
DocumentPtr LoadDocument(const char* path);
DocumentPtr LoadDocumentFromMemory(const char* data, size_t size);
// Files larger than this are not loaded.
constexpr size_t kMaxDocumentBytes = 256u * 1024u * 1024u;

// Selection: the first node the XPath expression selects under node, or an empty node when it
// selects none or the expression is invalid; and all of them, in document order.
pugi::xpath_node SelectSingleNode(pugi::xml_node node, const char* xpath);
pugi::xpath_node_set SelectNodes(pugi::xml_node node, const char* xpath);

// The namespace URI of an element's or attribute's qualified name, resolved through the xmlns
// declarations in scope; empty when none binds it.
ZMString GetNamespaceURI(pugi::xml_node element);
ZMString GetNamespaceURI(pugi::xml_attribute attribute, pugi::xml_node owner);

// Reading. The text of an attribute is its value; of any other node, all descendant text joined.
ZMString GetNodeTextAsString(const pugi::xpath_node& node);
std::unique_ptr<ZMString> GetNodeTextAsNewString(const pugi::xpath_node& node);
int32_t GetNodeTextAsLong(const pugi::xpath_node& node);
uint32_t GetNodeTextAsULong(const pugi::xpath_node& node);
Variant GetNodeTextAsVariant(const pugi::xpath_node& node);
// The text of a node that is no attribute, as GetNodeTextAsString reads it, without a copy when
// it is one stored string; otherwise joined into scratch, which the view then points into.
std::string_view GetNodeTextView(pugi::xml_node node, std::string& scratch);
// 0 for a text that is no number.
double GetNodeTextAsDouble(const pugi::xpath_node& node);

ZMString BstrToString(std::string_view text);
std::unique_ptr<ZMString> BstrToNewString(std::string_view text);
int32_t BstrToLong(std::string_view text);
uint32_t BstrToULong(std::string_view text);

// The C library's strtol and strtoul with base 0 for 32-bit numbers: leading white space, a
// sign, 0x/0X hexadecimal, a leading 0 octal, else decimal; stops at the first character that
// does not fit; no digits give 0. Out of range: strtol clamps, strtoul gives 0xFFFFFFFF; a minus
// sign on strtoul wraps as unsigned negation.
int32_t ParseLongAutoBase(std::string_view text);
uint32_t ParseULongAutoBase(std::string_view text);
// The same with a fixed base (2 to 36; 0 is the automatic base); a 0x prefix is skipped in
// base 16 only.
int32_t ParseLong(std::string_view text, int base);
uint32_t ParseULong(std::string_view text, int base);
// The text as a double (surrounding blanks allowed); false when it is no number.
bool ParseReal(std::string_view text, double& value);

// Pretty-printing. The host's stylesheet directory comes from this source (by default the
// host's directory service, OrvanelDirectories); without a source, when it gives an empty text
// or when it raises OrvanelDirectories::MissingConfigInfo there is no stylesheet. Other
// exceptions of the source pass. Returns the previous source.
using StylesheetDirectorySource = std::function<ZMString()>;
StylesheetDirectorySource SetStylesheetDirectorySource(StylesheetDirectorySource source);
// The stylesheet file looked for in that directory.
constexpr const char* kPrettyStylesheetName = "diagram_pretty_formatting.xsl";
// result becomes the document transformed by the stylesheet when the stylesheet loads and the
// transformation succeeds, otherwise doc itself. Returns the result code of the last step
// (S_FALSE when the stylesheet did not load, 0 when nothing was tried).
int32_t PrettyFormat(const DocumentPtr& doc, DocumentPtr& result);

// Saving: the document as UTF-8 text (indented unless preformatted), and to a file, replaced
// atomically; false when the file cannot be written.
std::string SaveToString(const Document& doc);
bool SaveDocument(const Document& doc, const ZMString& path);

// Escaping texts, up to the first NUL byte. EscapeString writes backslash, tab, line feed and
// carriage return as \\, \t, \n, \r and every other byte below 0x20 or from 0x80 as \xhh;
// UnescapeString undoes it and also reads \s as a blank. Texts needing no change stay as they
// are.
void EscapeString(ZMString& text);
void UnescapeString(ZMString& text);

}  // namespace ZMTDOMHelpers
