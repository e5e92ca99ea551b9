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

// The element's attributes are read in one walk that finds the kind among them and runs their
// tag handlers. No handler of an attribute fails (an attribute's name occurs once, and it has no
// children), so an element without a kind fails as if nothing of it had been read.
void ReadXMLTEQObjNode(pugi::xml_node element, TEQObjDefinition& record, ObjList& tree)
{
    const char* kind = nullptr;
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        const char* value = attribute.value();
        if (!kind && IsTag(name, T::kSA)) kind = value;
        LookupXMLTag(name, record, XMLTagNode{pugi::xml_node(), value});
    }
    if (!kind || !*kind) throw ZMXmsg("Found a node that is not recognized as an TEQ definition.");
    ApplyXMLChildTags(record, element, kind, tree);
    record.Reset();
}

// Every object element of the document, the root's ancestors and siblings included: nested
// object elements are read like top-level ones, in document order, each before its descendants.
void ReadXMLTEQTree(pugi::xml_node root, ObjList& tree)
{
    TEQObjDefinition record;
    const pugi::xml_node document = root.root();
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element && IsTag(node.name(), T::kTEQ)) {
            ReadXMLTEQObjNode(node, record, tree);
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

void ApplyXMLChildTags(TEQObjDefinition& record, pugi::xml_node element, std::string_view kind, ObjList& tree)
{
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
