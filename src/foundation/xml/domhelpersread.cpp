// ZMTDOMHelpers: selecting nodes, resolving namespaces and reading node texts as strings and
// numbers.
#include "domhelpers.h"

#include "asciidigits.h"
#include "xmlwalk.h"

#include <charconv>
#include <string>
#include <system_error>

namespace ZMTDOMHelpers {

pugi::xpath_node SelectSingleNode(pugi::xml_node node, const char* xpath)
{
    if (!node || !xpath) return pugi::xpath_node();
    try {
        return node.select_node(xpath);
    } catch (const pugi::xpath_exception&) {
        return pugi::xpath_node();
    }
}

pugi::xpath_node_set SelectNodes(pugi::xml_node node, const char* xpath)
{
    if (!node || !xpath) return pugi::xpath_node_set();
    try {
        pugi::xpath_node_set nodes = node.select_nodes(xpath);
        // Unions come back unordered; callers rely on document order.
        nodes.sort();
        return nodes;
    } catch (const pugi::xpath_exception&) {
        return pugi::xpath_node_set();
    }
}

namespace {

ZMString ResolvePrefix(pugi::xml_node element, std::string_view qualifiedName, bool defaultApplies)
{
    const size_t colon = qualifiedName.find(':');
    if (colon == std::string_view::npos && !defaultApplies) return ZMString();
    std::string declaration = "xmlns";
    if (colon != std::string_view::npos) {
        const std::string_view prefix = qualifiedName.substr(0, colon);
        if (prefix == "xml") return ZMString("http://www.w3.org/XML/1998/namespace");
        if (prefix == "xmlns") return ZMString("http://www.w3.org/2000/xmlns/");
        declaration += ':';
        declaration += prefix;
    }
    for (pugi::xml_node node = element; node; node = node.parent()) {
        if (node.type() != pugi::node_element) continue;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            if (declaration == a.name()) return ZMString(a.value());
        }
    }
    return ZMString();
}

}  // namespace

ZMString GetNamespaceURI(pugi::xml_node element)
{
    if (element.type() != pugi::node_element) return ZMString();
    return ResolvePrefix(element, element.name(), true);
}

ZMString GetNamespaceURI(pugi::xml_attribute attribute, pugi::xml_node owner)
{
    if (!attribute) return ZMString();
    const std::string_view name = attribute.name();
    if (name == "xmlns") return ZMString("http://www.w3.org/2000/xmlns/");
    return ResolvePrefix(owner, name, false);
}

namespace {

// All text below node in document order, without recursion.
std::string DescendantText(pugi::xml_node root)
{
    std::string text;
    VisitDescendantsInOrder(root, [&text](pugi::xml_node node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
    });
    return text;
}

// The element's text; in place when it is one stored string (a leaf's value or an element
// holding a single text), else joined into scratch.
std::string_view ElementText(pugi::xml_node n, std::string& scratch)
{
    switch (n.type()) {
    case pugi::node_element:
    case pugi::node_document: {
        const pugi::xml_node first = n.first_child();
        if (!first) return std::string_view();
        const pugi::xml_node_type type = first.type();
        if ((type == pugi::node_pcdata || type == pugi::node_cdata) && !first.next_sibling()) return first.value();
        scratch = DescendantText(n);
        return scratch;
    }
    case pugi::node_null:
        return std::string_view();
    default:
        return n.value();
    }
}

std::string_view NodeText(const pugi::xpath_node& node, std::string& scratch)
{
    if (node.attribute()) return node.attribute().value();
    return ElementText(node.node(), scratch);
}

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

struct ParsedInteger {
    bool negative = false;
    bool overflow = false;  // magnitude above 0xFFFFFFFF
    uint64_t magnitude = 0;
};

// base 0 picks the base from the prefix as strtoul does; otherwise 2 to 36.
ParsedInteger ParseInteger(std::string_view text, int base)
{
    ParsedInteger result;
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        ++i;
    }
    const bool hexPrefix = i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
                           DigitValue(text[i + 2]) < 16;
    if (base == 0) {
        base = 10;
        if (i < text.size() && text[i] == '0') base = hexPrefix ? 16 : 8;
    }
    if (base < 2 || base > 36) return result;
    if (base == 16 && hexPrefix) i += 2;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i]);
        if (digit >= base) break;
        if (!result.overflow) {
            result.magnitude = result.magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
            if (result.magnitude > 0xFFFFFFFFu) result.overflow = true;
        }
    }
    return result;
}

}  // namespace

uint32_t ParseULong(std::string_view text, int base)
{
    const ParsedInteger parsed = ParseInteger(text, base);
    if (parsed.overflow) return 0xFFFFFFFFu;
    const uint32_t magnitude = static_cast<uint32_t>(parsed.magnitude);
    return parsed.negative ? 0u - magnitude : magnitude;
}

int32_t ParseLong(std::string_view text, int base)
{
    const ParsedInteger parsed = ParseInteger(text, base);
    if (parsed.negative) {
        if (parsed.overflow || parsed.magnitude >= 0x80000000u) return INT32_MIN;
        return -static_cast<int32_t>(parsed.magnitude);
    }
    if (parsed.overflow || parsed.magnitude > 0x7FFFFFFFu) return INT32_MAX;
    return static_cast<int32_t>(parsed.magnitude);
}

uint32_t ParseULongAutoBase(std::string_view text) { return ParseULong(text, 0); }
int32_t ParseLongAutoBase(std::string_view text) { return ParseLong(text, 0); }

bool ParseReal(std::string_view text, double& value)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsCSpace(text[begin])) ++begin;
    while (end > begin && IsCSpace(text[end - 1])) --end;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    // A second sign is no number.
    if (begin == end || text[begin] == '+' || text[begin] == '-') return false;
    double parsed = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last) return false;
    value = negative ? -parsed : parsed;
    return true;
}

ZMString BstrToString(std::string_view text) { return ZMString(text); }

std::unique_ptr<ZMString> BstrToNewString(std::string_view text)
{
    if (text.empty()) return nullptr;
    return std::make_unique<ZMString>(text);
}

int32_t BstrToLong(std::string_view text) { return ParseLongAutoBase(text); }
uint32_t BstrToULong(std::string_view text) { return ParseULongAutoBase(text); }

std::string_view GetNodeTextView(pugi::xml_node node, std::string& scratch) { return ElementText(node, scratch); }

ZMString GetNodeTextAsString(const pugi::xpath_node& node)
{
    std::string scratch;
    return ZMString(NodeText(node, scratch));
}

std::unique_ptr<ZMString> GetNodeTextAsNewString(const pugi::xpath_node& node)
{
    std::string scratch;
    return BstrToNewString(NodeText(node, scratch));
}

int32_t GetNodeTextAsLong(const pugi::xpath_node& node)
{
    std::string scratch;
    return ParseLongAutoBase(NodeText(node, scratch));
}

uint32_t GetNodeTextAsULong(const pugi::xpath_node& node)
{
    std::string scratch;
    return ParseULongAutoBase(NodeText(node, scratch));
}

Variant GetNodeTextAsVariant(const pugi::xpath_node& node)
{
    std::string scratch;
    double value = 0;
    if (!ParseReal(NodeText(node, scratch), value)) value = 0;
    return Variant(value);
}

double GetNodeTextAsDouble(const pugi::xpath_node& node) { return std::get<double>(GetNodeTextAsVariant(node)); }

}  // namespace ZMTDOMHelpers
