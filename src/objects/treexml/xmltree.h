// The XML tree form of a device's object tree: WriteTreeXML builds the document of a tree,
// ReadXMLTEQTreeNode builds a tree from the XMLTEQTree element of a loaded document.
#pragma once

#include "domhelpers.h"

#include <memory>

class ObjList;

// A new document whose root XMLTEQTree holds every object of the tree once (managers, then
// modules, then the rest, each module nesting the objects of its output and setup lists that
// are not yet written), pretty-printed with the host's stylesheet when it can be used. The
// caller saves it. DOM failures raise ZMTDOMHelpers::Exception.
ZMTDOMHelpers::DocumentPtr WriteTreeXML(const ObjList& tree);

// The tree of an XMLTEQTree element: for the 0.4 namespace read element by element, for the
// 0.0 namespace parsed from the element's tree text; null for any other namespace. Errors of
// the definitions raise ZMXmsg (texts below); the tree text's parse error raises BadDataFile.
std::unique_ptr<ObjList> ReadXMLTEQTreeNode(pugi::xml_node treeNode);
