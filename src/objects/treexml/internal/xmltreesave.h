// The pieces the classes' XML writers share: the value forms of the XML tree form (integers,
// class ids, texts) and the writers of handle lists and dictionary entries.
#pragma once

#include "domhelpers.h"
#include "zmstring.h"

#include <cstdint>
#include <vector>

class ObjList;
class Uint32Bag;

namespace XMLTreeSave {

// A handle list nests its objects only while its element lies less deep than this in the
// document; deeper, it refers to them by handle and they are written further up. Keeps the
// writer's recursion and the document's depth bounded for any chain of modules.
inline constexpr uint32_t kMaxNestingDepth = 128;

// A class id as its name in the class table (the first row with the id), or as the decimal id.
ZMString ClassText(uint32_t classId);

// Attributes and child elements in the tag namespace. Integers are written as signed 32-bit
// values, so 0xFFFFFFFF is "-1".
void SetInteger(ZMTDOMHelpers::Document& doc, pugi::xml_node node, const char* tag, uint32_t value);
void SetText(ZMTDOMHelpers::Document& doc, pugi::xml_node node, const char* tag, const ZMString& text);
void SetReal(ZMTDOMHelpers::Document& doc, pugi::xml_node node, const char* tag, double value);
pugi::xml_node AddElement(ZMTDOMHelpers::Document& doc, pugi::xml_node parent, const char* tag);
pugi::xml_node AddInteger(ZMTDOMHelpers::Document& doc, pugi::xml_node parent, const char* tag, uint32_t value);
pugi::xml_node AddText(ZMTDOMHelpers::Document& doc, pugi::xml_node parent, const char* tag, const ZMString& text);

}  // namespace XMLTreeSave

// Writes a handle list: a handle that is 0, already written, not in owner, or any handle when
// owner is null gives a "t:H" element with the handle; any other, the full nested object.
void SaveHandleListXML(ZMTDOMHelpers::Document& doc, pugi::xml_node list, const std::vector<uint32_t>& handles,
                       const ObjList* owner, Uint32Bag& written);

// The document and the element ("t:SL" or "t:EO") under which dictionary entries go.
struct XMLDictionaryContext {
    ZMTDOMHelpers::Document& doc;
    pugi::xml_node element;
};
// "t:Se" with the method's name ("t:M", empty for an id the method table lacks) and "t:Lv".
void SaveSecurityLevelXML(uint32_t methodId, uint32_t level, XMLDictionaryContext& context);
// "t:E" with the option's text ("t:EV") and ordinal ("t:Od").
void SaveEnumOptionXML(uint32_t ordinal, const ZMString& text, XMLDictionaryContext& context);
