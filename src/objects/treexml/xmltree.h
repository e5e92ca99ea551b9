// The XML tree form of a device's object tree: WriteTreeXML builds the document of a tree (one
// object at a time through SaveTEQObjXML), ReadXMLTEQTreeNode builds a tree from the
// XMLTEQTree element of a loaded document.
#pragma once

#include "domhelpers.h"

#include <memory>

class ObjList;
class TEQObj;
class Uint32Bag;

// A new document whose root XMLTEQTree holds every object of the tree once (managers, then
// modules, then the rest, each module nesting the objects of its output and setup lists that
// are not yet written), pretty-printed with the host's stylesheet when it can be used. The
// caller saves it. DOM failures raise ZMTDOMHelpers::Exception.
ZMTDOMHelpers::DocumentPtr WriteTreeXML(const ObjList& tree);

// Appends the object's "t:TEQ" element as the last child of parent: its kind, then the
// attributes and children of each class from TEQObj down to its own (a module nests the objects
// of its output and setup lists), its descriptors and its comment. When written already holds
// the handle, the element holds only a "t:H" reference; otherwise the handle is added to written
// before the content.
void SaveTEQObjXML(ZMTDOMHelpers::Document& doc, pugi::xml_node parent, const TEQObj& object, Uint32Bag& written);

// The tree of an XMLTEQTree element: for the 0.4 namespace read element by element, for the
// 0.0 namespace parsed from the element's tree text; null for any other namespace. Errors of
// the definitions raise ZMXmsg (texts below); the tree text's parse error raises BadDataFile.
std::unique_ptr<ObjList> ReadXMLTEQTreeNode(pugi::xml_node treeNode);
