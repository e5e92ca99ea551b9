// The pieces of the XML tree reader: the presence flags and their element names, the tag
// handlers, the object factories and the error messages.
#pragma once

#include "domhelpers.h"
#include "teqobjdefinition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ObjList;

// The elements that may occur once per object, by bit, with their names in messages.
struct XMLElementFlag {
    uint32_t bit;
    const char* tag;
    const char* duplicateName;  // "Duplicate definition for element <name>."
    const char* invalidName;    // "<name> is invalid element of <kind>."
};
// The 26 flags in bit order, 0x1 to 0x2000000.
const XMLElementFlag* XMLElementFlags(size_t& count);

// Whether a node's qualified name is the tag; by hand, as the names are a few bytes long.
inline bool IsTag(const char* name, const char* tag)
{
    while (*name && *name == *tag) {
        ++name;
        ++tag;
    }
    return *name == *tag;
}

// One tag of an object element: an attribute of "t:TEQ", given by its value, or a child element.
// An attribute has no attributes or children of its own, so its element is empty.
struct XMLTagNode {
    pugi::xml_node element;
    const char* value = nullptr;  // the attribute's value; null for an element
};
// The tag's text: an attribute's value, an element's text content (joined into scratch when it
// is not one stored text).
inline std::string_view TagText(const XMLTagNode& node, std::string& scratch)
{
    return node.value ? std::string_view(node.value) : ZMTDOMHelpers::GetNodeTextView(node.element, scratch);
}

// Runs the handler of the node's qualified name; an unknown name does nothing.
void LookupXMLTag(const char* name, TEQObjDefinition& record, const XMLTagNode& node);
// Every child element of the object element through LookupXMLTag (after its attributes), then
// CreateTEQObjFromDefinition.
void ApplyXMLChildTags(TEQObjDefinition& record, pugi::xml_node element, std::string_view kind, ObjList& tree);
// Checks the record, builds the object of the kind and inserts it into the tree; an unknown
// kind builds nothing.
void CreateTEQObjFromDefinition(std::string_view kind, ObjList& tree, TEQObjDefinition& record);

// ZMXmsg with the message, followed by " Handle: <decimal> (0x<hex>)." when the record's
// handle is not 0.
[[noreturn]] void ThrowTreeDefinitionError(const ZMString& message, const TEQObjDefinition& record);
// "<name> is invalid element of <kind>." for the lowest flag from 0x8 up that is set in the
// record and not accepted.
[[noreturn]] void ThrowInvalidElement(const char* kindName, uint32_t acceptedFlags, const TEQObjDefinition& record);

// The handles of a handle list, in place of the list's entries: a "t:H" child gives its number,
// a nested "t:TEQ" its "t:H" attribute (0 without one).
void ReadHandleListXML(pugi::xml_node list, std::vector<uint32_t>& handles);
uint32_t ReadNestedObjectHandle(pugi::xml_node object);
// An input-class entry: "t:SR", "t:ER", "t:LT" when present, then the "t:C" class ids.
std::unique_ptr<std::vector<uint32_t>> ReadInputClassEntryXML(pugi::xml_node entry);
// "pre_programmed" 0, "local_extended" 2, "extended_only" 3, anything else 1 (exact case).
uint32_t ParseInputTypeName(const ZMString& keyword);
// A class given by name (class table, exact case, first match), else the decimal number.
uint32_t ReadClassText(std::string_view text);
