// WriteTreeXML: the document of a whole tree. Object 2 comes first, then the managers, the
// modules and the rest, each pass over the tree in its iteration order and skipped once every
// object is written.
#include "xmltree.h"

#include "managerobj.h"
#include "objlist.h"
#include "uint32bag.h"
#include "xmltreetags.h"

namespace H = ZMTDOMHelpers;
namespace T = XMLTreeTags;

namespace {

template <class Select>
void WritePass(const ObjList& tree, H::Document& doc, pugi::xml_node root, Uint32Bag& written, Select select)
{
    if (written.Entries() >= tree.Entries()) return;
    for (const ObjList::Entry& entry : tree) {
        const TEQObj* object = entry.value;
        if (object && select(*object) && !written.Contains(entry.key)) SaveTEQObjXML(doc, root, *object, written);
    }
}

}  // namespace

H::DocumentPtr WriteTreeXML(const ObjList& tree)
{
    H::DocumentPtr doc = H::CreateDocument();
    Uint32Bag written;
    pugi::xml_node root;
    H::CreateElement(*doc, doc->Dom(), root, T::kRoot, "");
    H::SetAttribute(*doc, root, "xmlns", "", H::Variant(ZMString(T::kTreeNamespace04)));
    H::SetAttribute(*doc, root, "xmlns:t", "", H::Variant(ZMString(T::kTagNamespace)));

    if (const TEQObj* two = tree.Find(2)) SaveTEQObjXML(*doc, root, *two, written);
    WritePass(tree, *doc, root, written, [](const TEQObj& o) { return dynamic_cast<const ManagerObj*>(&o) != nullptr; });
    WritePass(tree, *doc, root, written, [](const TEQObj& o) { return dynamic_cast<const ModuleObj*>(&o) != nullptr; });
    WritePass(tree, *doc, root, written, [](const TEQObj&) { return true; });

    H::DocumentPtr result;
    H::PrettyFormat(doc, result);
    return result;
}
