// ZMTDOMHelpers: building documents: elements, text nodes and attributes, with the namespace
// declarations a qualified name needs in its place.
#include "domhelpers.h"

#include <cstring>
#include <string>

namespace ZMTDOMHelpers {

namespace {

constexpr const char* kFile = "domhelpers";

bool IsNamespaceDeclaration(std::string_view name)
{
    return name == "xmlns" || name.substr(0, 6) == "xmlns:";
}

// The declaration attribute that binds the prefix of a qualified name ("xmlns" for none).
std::string DeclarationName(std::string_view qualifiedName)
{
    const size_t colon = qualifiedName.find(':');
    if (colon == std::string_view::npos) return "xmlns";
    return "xmlns:" + std::string(qualifiedName.substr(0, colon));
}

const char* OwnDeclaration(pugi::xml_node node, const std::string& declaration)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        // Most names are not declarations; their first letter tells.
        const char* name = a.name();
        if (name[0] == 'x' && std::strcmp(name, declaration.c_str()) == 0) return a.value();
    }
    return nullptr;
}

// The URI bound to the declaration name at node, null when unbound. Without declarations below
// the root only the node itself and the root need a look.
const char* BoundURI(const Document& doc, pugi::xml_node node, const std::string& declaration)
{
    if (!doc.MayHaveNestedDeclarations()) {
        if (const char* uri = OwnDeclaration(node, declaration)) return uri;
        return OwnDeclaration(doc.Dom().document_element(), declaration);
    }
    for (; node; node = node.parent()) {
        if (const char* uri = OwnDeclaration(node, declaration)) return uri;
    }
    return nullptr;
}

// Declarations anywhere but on the document element end the root-only shortcut.
void NoteDeclaration(Document& doc, pugi::xml_node element)
{
    if (element != doc.Dom().document_element()) doc.NoteNestedDeclarations();
}

// Declares the prefix of name on element when the scope does not bind it to namespaceURI
// already. Unprefixed attributes are in no namespace and need nothing.
void DeclareNamespace(Document& doc, pugi::xml_node element, std::string_view name, const char* namespaceURI,
                      bool isAttribute)
{
    if (!namespaceURI || !*namespaceURI || IsNamespaceDeclaration(name)) return;
    if (isAttribute && name.find(':') == std::string_view::npos) return;
    const std::string declaration = DeclarationName(name);
    const char* bound = BoundURI(doc, element, declaration);
    if (bound && std::strcmp(bound, namespaceURI) == 0) return;
    NoteDeclaration(doc, element);
    pugi::xml_attribute a = element.attribute(declaration.c_str());
    if (!a) a = element.append_attribute(declaration.c_str());
    if (!a || !a.set_value(namespaceURI)) {
        throw Exception("DeclareNamespace(namespace_uri)", kE_OUTOFMEMORY, kFile, 0);
    }
}

bool HasElementChild(pugi::xml_node node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) return true;
    }
    return false;
}

bool IsContainer(pugi::xml_node node)
{
    return node.type() == pugi::node_element || node.type() == pugi::node_document;
}

}  // namespace

void CreateTextNode(pugi::xml_node parent, Document&, const Variant& value)
{
    const ZMString text = VariantToText(value);
    // The append's outcome is not looked at: a parent that takes no children gets no text.
    if (!IsContainer(parent)) return;
    pugi::xml_node textNode = parent.append_child(pugi::node_pcdata);
    if (!textNode || !textNode.set_value(ToDOMText(text.view()).c_str())) {
        throw Exception("pDoc->createTextNode(value.bstrVal, &pText_tmp)", kE_OUTOFMEMORY, kFile, 92);
    }
}

pugi::xml_node CreateElement(Document& doc, pugi::xml_node parent, pugi::xml_node& result, const char* tagName,
                             const char* namespaceURI)
{
    result = pugi::xml_node();
    if (!tagName || !*tagName) {
        throw Exception("pDoc->createNode(CComVariant(MSXML::NODE_ELEMENT), tag_name, namespace_uri, &pNodeTmp)",
                        kE_FAIL, kFile, 118);
    }
    if (!IsContainer(parent) || (parent.type() == pugi::node_document && HasElementChild(parent))) {
        // A document takes one element; anything else takes none.
        throw Exception("pNodeContext->appendChild(pNodeTmp, &pNewChild)", kE_FAIL, kFile, 119);
    }
    pugi::xml_node element = parent.append_child(tagName);
    if (!element) throw Exception("pNodeContext->appendChild(pNodeTmp, &pNewChild)", kE_OUTOFMEMORY, kFile, 119);
    DeclareNamespace(doc, element, tagName, namespaceURI, false);
    result = element;
    return result;
}

pugi::xml_node CreateElementWithValue(Document& doc, pugi::xml_node parent, const char* tagName,
                                      const char* namespaceURI, const Variant& value)
{
    pugi::xml_node element;
    CreateElement(doc, parent, element, tagName, namespaceURI);
    if (element) CreateTextNode(element, doc, value);
    return element;
}

pugi::xml_node CreateElementWithValue(Document& doc, pugi::xml_node parent, const char* tagName,
                                      const char* namespaceURI, int32_t value)
{
    return CreateElementWithValue(doc, parent, tagName, namespaceURI, Variant(value));
}

pugi::xml_node CreateElementWithValue(Document& doc, pugi::xml_node parent, const char* tagName,
                                      const char* namespaceURI, const ZMString& value)
{
    return CreateElementWithValue(doc, parent, tagName, namespaceURI, Variant(value));
}

void SetAttribute(Document& doc, pugi::xml_node node, const char* name, const char* namespaceURI, const Variant& value)
{
    if (!name || !*name) {
        throw Exception("pDoc->createNode(CComVariant(MSXML::NODE_ATTRIBUTE), name, namespace_uri, &pAttribute)",
                        kE_FAIL, kFile, 144);
    }
    if (node.type() != pugi::node_element) {
        throw Exception("pNodeContext->get_attributes(&pCurrentAttributes)", kE_FAIL, kFile, 153);
    }
    const std::string text = ToDOMText(VariantToText(value).view());
    // Setting a named item replaces an attribute of the same name.
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    if (!attribute) {
        throw Exception("pCurrentAttributes->setNamedItem(pAttribute, &pNewAttribute)", kE_OUTOFMEMORY, kFile, 157);
    }
    if (!attribute.set_value(text.c_str())) {
        throw Exception("pAttribute->put_nodeValue(v)", kE_OUTOFMEMORY, kFile, 149);
    }
    if (IsNamespaceDeclaration(name)) {
        NoteDeclaration(doc, node);
    } else {
        DeclareNamespace(doc, node, name, namespaceURI, true);
    }
}

}  // namespace ZMTDOMHelpers
