// The XML tree reader: the root's namespace chooses the form, every "t:TEQ" element of the
// document is found by one selection and read into the tree with one definition record.
#include "xmltree.h"
#include "xmltreereading.h"

#include "dattree.h"
#include "nullstream.h"
#include "objlist.h"
#include "xmltreetags.h"

namespace H = ZMTDOMHelpers;
namespace T = XMLTreeTags;

namespace {

void ReadXMLTEQObjNode(const pugi::xpath_node_set& nodes, ObjList& tree)
{
    TEQObjDefinition record;
    for (const pugi::xpath_node& node : nodes) {
        const pugi::xml_node element = node.node();
        const pugi::xml_attribute kindAttribute = element.attribute(T::kSA);
        const ZMString kind = kindAttribute ? H::GetNodeTextAsString(pugi::xpath_node(kindAttribute, element)) : ZMString();
        if (kind.isNull()) throw ZMXmsg("Found a node that is not recognized as an TEQ definition.");
        ApplyXMLTags(record, element, kind, tree);
        record.Reset();
    }
}

void ReadXMLTEQTree(pugi::xml_node root, ObjList& tree)
{
    // "//" starts at the document: nested object elements are found like top-level ones, in
    // document order, each before its descendants.
    ReadXMLTEQObjNode(H::SelectNodes(root, (std::string("//") + T::kTEQ).c_str()), tree);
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
