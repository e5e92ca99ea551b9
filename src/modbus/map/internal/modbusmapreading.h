// The map file reader's internals: the document's elements by tag name (one pass in document
// order), the attribute helpers that tell an absent attribute from an empty one, and the
// sections that the ModbusInfo reader shares with the rest of the reader.
#pragma once

#include "domhelpers.h"
#include "zmstring.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TranslationMap;

namespace ModbusMapReading {

// The elements of a subtree by exact tag name, each list in document order.
class ElementIndex {
public:
    // Every element below root (root itself excluded).
    explicit ElementIndex(pugi::xml_node root);
    const std::vector<pugi::xml_node>& Elements(std::string_view name) const;

private:
    std::unordered_map<std::string, std::vector<pugi::xml_node>> mByName;
};

// The elements below root named name, in document order.
std::vector<pugi::xml_node> Descendants(pugi::xml_node root, const char* name);

// The attribute's text, or null when the element has no such attribute.
inline const char* Attribute(pugi::xml_node element, const char* name)
{
    const pugi::xml_attribute attribute = element.attribute(name);
    return attribute ? attribute.value() : nullptr;
}

// What a reading needs to name its file in messages.
struct Context {
    ZMString path;

    // The attribute's text; throws the load failure naming the element and the attribute when
    // it is absent.
    const char* Required(pugi::xml_node element, const char* name) const;
    [[noreturn]] void FailLoad(const ZMString& reason) const;
};

// The ModbusInfo elements into map (through a TranslationMapWriter held for the whole section).
void ReadModbusInfo(const ElementIndex& elements, TranslationMap& map, const Context& context);

} // namespace ModbusMapReading
