// The value forms of the XML tree form, and the handle-list and dictionary-entry writers.
#include "xmltreesave.h"

#include "numformat.h"
#include "objlist.h"
#include "teqclasstable.h"
#include "teqmethodtable.h"
#include "teqobj.h"
#include "uint32bag.h"
#include "xmltree.h"
#include "xmltreetags.h"

namespace H = ZMTDOMHelpers;
using XMLTreeTags::kTagNamespace;

namespace XMLTreeSave {

ZMString ClassText(uint32_t classId)
{
    if (const char* name = TeqClassName(classId)) return ZMString(name);
    return ToZMString(classId);
}

void SetInteger(H::Document& doc, pugi::xml_node node, const char* tag, uint32_t value)
{
    H::SetAttribute(doc, node, tag, kTagNamespace, H::Variant(static_cast<int32_t>(value)));
}

void SetText(H::Document& doc, pugi::xml_node node, const char* tag, const ZMString& text)
{
    H::SetAttribute(doc, node, tag, kTagNamespace, H::Variant(text));
}

void SetReal(H::Document& doc, pugi::xml_node node, const char* tag, double value)
{
    H::SetAttribute(doc, node, tag, kTagNamespace, H::Variant(value));
}

pugi::xml_node AddElement(H::Document& doc, pugi::xml_node parent, const char* tag)
{
    pugi::xml_node element;
    return H::CreateElement(doc, parent, element, tag, kTagNamespace);
}

pugi::xml_node AddInteger(H::Document& doc, pugi::xml_node parent, const char* tag, uint32_t value)
{
    return H::CreateElementWithValue(doc, parent, tag, kTagNamespace, static_cast<int32_t>(value));
}

pugi::xml_node AddText(H::Document& doc, pugi::xml_node parent, const char* tag, const ZMString& text)
{
    return H::CreateElementWithValue(doc, parent, tag, kTagNamespace, text);
}

}  // namespace XMLTreeSave

namespace {

uint32_t ElementDepth(pugi::xml_node node)
{
    uint32_t depth = 0;
    for (; node && node.type() == pugi::node_element; node = node.parent()) ++depth;
    return depth;
}

}  // namespace

void SaveHandleListXML(H::Document& doc, pugi::xml_node list, const std::vector<uint32_t>& handles,
                       const ObjList* owner, Uint32Bag& written)
{
    const bool mayNest = ElementDepth(list) < XMLTreeSave::kMaxNestingDepth;
    for (const uint32_t handle : handles) {
        const TEQObj* object = handle != 0 && owner && mayNest && !written.Contains(handle) ? owner->Find(handle) : nullptr;
        if (object) {
            SaveTEQObjXML(doc, list, *object, written);
        } else {
            XMLTreeSave::AddInteger(doc, list, XMLTreeTags::kH, handle);
        }
    }
}

void SaveSecurityLevelXML(uint32_t methodId, uint32_t level, XMLDictionaryContext& context)
{
    pugi::xml_node entry = XMLTreeSave::AddElement(context.doc, context.element, XMLTreeTags::kSe);
    const char* method = TeqMethodName(methodId);
    XMLTreeSave::SetText(context.doc, entry, XMLTreeTags::kM, ZMString(method ? method : ""));
    XMLTreeSave::SetInteger(context.doc, entry, XMLTreeTags::kLv, level);
}

void SaveEnumOptionXML(uint32_t ordinal, const ZMString& text, XMLDictionaryContext& context)
{
    pugi::xml_node entry = XMLTreeSave::AddElement(context.doc, context.element, XMLTreeTags::kE);
    XMLTreeSave::SetText(context.doc, entry, XMLTreeTags::kEV, text);
    XMLTreeSave::SetInteger(context.doc, entry, XMLTreeTags::kOd, ordinal);
}
