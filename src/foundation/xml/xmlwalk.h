// Walks of a pugixml subtree in document order without recursion, so a document of any depth
// is walked in constant stack.
#pragma once

#include <pugixml.hpp>

// Calls visit(node) for every node below root (root itself left out), in document order.
template <class Visit>
void VisitDescendantsInOrder(pugi::xml_node root, Visit visit)
{
    pugi::xml_node node = root.first_child();
    while (node) {
        visit(node);
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling()) node = node.parent();
        if (!node || node == root) break;
        node = node.next_sibling();
    }
}
