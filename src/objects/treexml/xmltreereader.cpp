// The XML tree reader: the root's namespace chooses the form, every "t:TEQ" element of the
// document is found in one walk and read into the tree with one definition record.
#include "xmltree.h"
#include "xmltreereading.h"

#include "dattree.h"
#include "nullstream.h"
#include "objlist.h"
#include "xmltreetags.h"

namespace H = ZMTDOMHelpers;
namespace T = XMLTreeTags;

namespace {

// The element's attributes are read once: the kind is found among them, and the tag handlers
// run over the same list.
void ReadXMLTEQObjNode(pugi::xml_node element, TEQObjDefinition& record, std::vector<XMLAttributeText>& attributes,
                       ObjList& tree)
{
    attributes.clear();
    const char* kind = nullptr;
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const XMLAttributeText text{attribute.name(), attribute.value()};
        if (!kind && IsTag(text.name, T::kSA)) kind = text.value;
        attributes.push_back(text);
    }
    if (!kind || !*kind) throw ZMXmsg("Found a node that is not recognized as an TEQ definition.");
    ApplyXMLTags(record, attributes, element, kind, tree);
    record.Reset();
}

// Every object element of the document, the root's ancestors and siblings included: nested
// object elements are read like top-level ones, in document order, each before its descendants.
void ReadXMLTEQTree(pugi::xml_node root, ObjList& tree)
{
    TEQObjDefinition record;
    std::vector<XMLAttributeText> attributes;
    const pugi::xml_node document = root.root();
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element && IsTag(node.name(), T::kTEQ)) {
            ReadXMLTEQObjNode(node, record, attributes, tree);
        }
        if (const pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        pugi::xml_node next = node.next_sibling();
        while (!next) {
            node = node.parent();
            if (!node || node == document) return;
            next = node.next_sibling();
        }
        node = next;
    }
}

}  // namespace

void ApplyXMLTags(TEQObjDefinition& record, const std::vector<XMLAttributeText>& attributes, pugi::xml_node element,
                  std::string_view kind, ObjList& tree)
{
    for (const XMLAttributeText& attribute : attributes) {
        LookupXMLTag(attribute.name, record, XMLTagNode{pugi::xml_node(), attribute.value});
    }
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) LookupXMLTag(child.name(), record, XMLTagNode{child});
    }
    CreateTEQObjFromDefinition(kind, tree, record);
}

std::unique_ptr<ObjList> ReadXMLTEQTreeNode(pugi::xml_node treeNode)
{
    const ZMString ns = H::GetNamespaceURI(treeNode);
    if (ns == T::kTreeTextNamespace00) {
        const ZMString text = H::GetNodeTextAsString(pugi::xpath_node(treeNode));
        NullStream discard;
        return ParseDatTree(text.view(), discard);
    }
    if (ns == T::kTreeNamespace04) {
        auto tree = std::make_unique<ObjList>();
        ReadXMLTEQTree(treeNode, *tree);
        return tree;
    }
    return nullptr;
}
