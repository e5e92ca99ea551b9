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

void ReadXMLTEQObjNode(pugi::xml_node element, TEQObjDefinition& record, ObjList& tree)
{
    const pugi::xml_attribute kindAttribute = element.attribute(T::kSA);
    const ZMString kind = kindAttribute ? H::GetNodeTextAsString(pugi::xpath_node(kindAttribute, element)) : ZMString();
    if (kind.isNull()) throw ZMXmsg("Found a node that is not recognized as an TEQ definition.");
    ApplyXMLTags(record, element, kind, tree);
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
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != document && !node.next_sibling()) node = node.parent();
        if (!node || node == document) break;
        node = node.next_sibling();
    }
}

}  // namespace

void ApplyXMLTags(TEQObjDefinition& record, pugi::xml_node element, const ZMString& kind, ObjList& tree)
{
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        LookupXMLTag(attribute.name(), record, pugi::xpath_node(attribute, element));
    }
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) LookupXMLTag(child.name(), record, pugi::xpath_node(child));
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
