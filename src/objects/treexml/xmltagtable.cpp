// The tag handlers of the XML tree reader and their dispatch: a switch on the one or two
// characters after a qualified name's "t:" prefix, so no name is hashed or compared. A tag may
// come as an attribute of "t:TEQ" or as a child element of it; a handler reads the node's text
// (an element's text content).
#include "xmltreereading.h"

#include "teqclasstable.h"
#include "teqmethodtable.h"
#include "xmltreetags.h"


namespace H = ZMTDOMHelpers;
namespace T = XMLTreeTags;

namespace {

// Turns the tags of a "t:TEQ" element into fields of a TEQObjDefinition. LookupXMLTag packs a tag
// name into a small integer key, and DispatchXMLTag switches on it to the handler that parses the
// node. Handlers for optional elements first set a presence bit from this table, which catches
// repeated elements and lets CreateTEQObjFromDefinition reject elements the kind does not accept.
// The bits here, those passed by the handlers and the accepted masks of the factories must agree:
// 0xC07, for example, is comment, descriptors, security levels, value and time.
constexpr XMLElementFlag kFlags[] = {
    {0x1, T::kCm, "Comment", "Comment"},
    {0x2, T::kDs, "Descriptors", "Descriptors"},
    {0x4, T::kSL, "Security Levels", "Security Levels"},
    {0x8, T::kIH, "Input Handles", "Input Handles"},
    {0x10, T::kOH, "Output Handles", "Output Handles"},
    {0x20, T::kSH, "Setup Handles", "Setup Handles"},
    {0x40, T::kIC, "Input Classes", "Input Classes"},
    {0x80, T::kUC, "Update Counter", "Update Counter"},
    {0x100, T::kUP, "Update Period", "Update Period"},
    {0x200, T::kIN, "Input Names", "Input Names"},
    {0x400, T::kV, "Value", "Value"},
    {0x800, T::kT, "Time", "Time"},
    {0x1000, T::kAD, "Activity Depth", "Activity Depth"},
    {0x2000, T::kCV, "Calendar Value", "Calendar Value"},
    {0x4000, T::kPV, "Profile Value", "Profile Value"},
    {0x8000, T::kPN, "Profile Names", "Profule Names"},
    {0x10000, T::kPL, "Profile Labels", "Profile Labels"},
    {0x20000, T::kDp, "Depth", "Depth"},
    {0x40000, T::kR, "Rollover", "Rollover"},
    {0x80000, T::kPs, "Position", "Position"},
    {0x100000, T::kAR, "Alarm Rollover", "Alarm Rollover"},
    {0x200000, T::kBO, "Bounds Options", "Bounds Options"},
    {0x400000, T::kEO, "Enum Options", "Enum Options"},
    {0x800000, T::kAC, "Allowed Classes", "Allowed Classes"},
    {0x1000000, T::kBN, "Bool Names", "Bool Names"},
    {0x2000000, T::kBL, "Bool Labels", "Bool Labels"},
};

// Sets the element's bit; a bit already set is a second occurrence within the object.
void MarkPresent(TEQObjDefinition& record, uint32_t bit)
{
    // The throw leaves the function, so on a duplicate the handler that called this never touches
    // its field. Handlers therefore call MarkPresent before they parse anything.
    if (record.presenceFlags & bit) {
        for (const XMLElementFlag& flag : kFlags) {
            if (flag.bit == bit) {
                ThrowTreeDefinitionError(ZMString("Duplicate definition for element ") + flag.duplicateName + ".",
                                         record);
            }
        }
    }
    record.presenceFlags |= bit;
}

// The form the writer gives a number: "0", or one to nine decimal digits without a leading 0,
// which no base prefix, sign or overflow can change.
bool PlainDecimal(std::string_view text, uint32_t& value)
{
    // "0" passes, while "007" and "0x1F" fail on the leading 0 and are left to the general parser,
    // which may read a base from the prefix.
    if (text.empty() || text.size() > 9 || (text[0] == '0' && text.size() > 1)) return false;
    uint32_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        // Nine digits give at most 999999999, which fits in 32 bits, so this cannot overflow.
        number = number * 10 + static_cast<uint32_t>(c - '0');
    }
    value = number;
    return true;
}

// PlainDecimal of an attribute's value, read up to its terminating NUL without measuring it first.
bool PlainDecimal(const char* text, uint32_t& value)
{
    // A leading 0 is accepted only when it is the whole text.
    if (text[0] == '0') {
        if (text[1] != '\0') return false;
        value = 0;
        return true;
    }
    uint32_t number = 0;
    size_t i = 0;
    // Each character is tested before the index moves on, so the loop never passes the terminating
    // NUL.
    for (; i < 9 && text[i] >= '0' && text[i] <= '9'; ++i) number = number * 10 + static_cast<uint32_t>(text[i] - '0');
    // Rejects an empty text, a stray character and a tenth digit: "12a" stops at i = 2 on the 'a',
    // and "1234567890" stops at i = 9 on the '0'.
    if (i == 0 || text[i] != '\0') return false;
    value = number;
    return true;
}

// Numbers are parsed in place; texts are copied once, into the field that keeps them.
uint32_t ULongOf(const XMLTagNode& node)
{
    uint32_t value = 0;
    // An attribute carries its text in value and needs no scratch buffer. Texts outside the plain
    // form, such as the "-1" the writer gives for 0xFFFFFFFF, go to the general parser.
    if (node.value) return PlainDecimal(node.value, value) ? value : H::ParseULongAutoBase(node.value);
    std::string scratch;
    const std::string_view text = TagText(node, scratch);
    return PlainDecimal(text, value) ? value : H::ParseULongAutoBase(text);
}
ZMString TextOf(const XMLTagNode& node)
{
    std::string scratch;
    return ZMString(TagText(node, scratch));
}
// An optional text from the node: none when the text is empty.
void SetTextOf(OptionalText& field, const XMLTagNode& node)
{
    // The view may point into scratch, so scratch has to live until the field has taken its copy.
    std::string scratch;
    const std::string_view text = TagText(node, scratch);
    if (text.empty()) {
        field.reset();
    } else {
        field.emplace(text);
    }
}
// As GetNodeTextAsDouble reads it: 0 for a text that is no number.
double RealOf(const XMLTagNode& node)
{
    std::string scratch;
    double value = 0;
    // Resets the value in case a failed parse has changed it.
    if (!H::ParseReal(TagText(node, scratch), value)) value = 0;
    return value;
}
// For both attributes and elements; the text may be a class name or a decimal id.
uint32_t ClassOf(const XMLTagNode& node)
{
    std::string scratch;
    return ReadClassText(TagText(node, scratch));
}

// The attribute of an element as a tag node, or an empty node (no value) when absent (also
// when the tag came as an attribute, which has no attributes of its own).
XMLTagNode AttributeOf(pugi::xml_node element, const char* name)
{
    // pugixml returns an empty handle for a missing attribute, and calling value() on that would
    // give "" rather than null. The explicit null keeps an absent attribute distinct from an empty
    // one.
    const pugi::xml_attribute attribute = element.attribute(name);
    return XMLTagNode{pugi::xml_node(), attribute ? attribute.value() : nullptr};
}
// An attribute that is there but empty counts as present, since its value points to an empty
// string.
bool Present(const XMLTagNode& attribute) { return attribute.value != nullptr; }
// The first attributes of the element with each of two names, in one walk over its attributes.
void AttributesOf(pugi::xml_node element, const char* firstName, XMLTagNode& first, const char* secondName,
                  XMLTagNode& second)
{
    // Clears both results first, so a name that is not found ends as an absent node whatever the
    // caller passed in.
    first = XMLTagNode{};
    second = XMLTagNode{};
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        // The test for a null value makes the first occurrence win; a repeated attribute is passed
        // over.
        if (!first.value && IsTag(name, firstName)) {
            first.value = attribute.value();
        } else if (!second.value && IsTag(name, secondName)) {
            second.value = attribute.value();
        }
    }
}
// An absent attribute reads as an empty text.
ZMString TextOfAttribute(const XMLTagNode& attribute)
{
    return Present(attribute) ? ZMString(std::string_view(attribute.value)) : ZMString();
}

// Used to skip the text and comment nodes that can stand between child elements, such as the
// whitespace of an indented document.
bool IsElement(pugi::xml_node node) { return node.type() == pugi::node_element; }

// Calls visit for the direct children that are elements, in document order. A null name accepts
// every element; otherwise the qualified name must match.
template <class Visit>
void ForEachChildElement(pugi::xml_node node, const char* name, Visit visit)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (IsElement(child) && (!name || IsTag(child.name(), name))) visit(child);
    }
}

// Returns a list even when no child matches, so an empty element reads as an empty list and not as
// none. Children with empty texts keep their place.
std::unique_ptr<std::vector<ZMString>> TextsOfChildren(const XMLTagNode& node, const char* name)
{
    auto texts = std::make_unique<std::vector<ZMString>>();
    ForEachChildElement(node.element, name, [&](pugi::xml_node child) { texts->push_back(TextOf(XMLTagNode{child})); });
    return texts;
}

// A flagged optional text: none when the text is empty.
template <OptionalText TEQObjFields::*Field, uint32_t Bit>
void ReadFlaggedText(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, Bit);
    SetTextOf(record.fields.*Field, node);
}

// A number field, signed ones taking the 32 bits of the unsigned reading.
template <class Number>
void SetNumber(Number& field, const XMLTagNode& node)
{
    field = static_cast<Number>(ULongOf(node));
}

// The field and its presence bit are template arguments, so each switch case names both. The bit
// has to be the one kFlags lists for that tag.
template <auto Field, uint32_t Bit>
void ReadFlaggedNumber(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, Bit);
    SetNumber(record.fields.*Field, node);
}

// For numbers without a presence bit: a repeated tag simply overwrites the earlier value, and the
// check of accepted elements does not cover it.
template <auto Field>
void ReadNumber(TEQObjDefinition& record, const XMLTagNode& node)
{
    SetNumber(record.fields.*Field, node);
}

// Accepts a class name as well as a decimal id, matching what ClassText writes.
void ReadClassId(TEQObjDefinition& record, const XMLTagNode& node)
{
    record.fields.classId = ClassOf(node);
}
void ReadName(TEQObjDefinition& record, const XMLTagNode& node) { record.fields.name = TextOf(node); }

// Unlike the texts set through SetTextOf, an empty label is kept as a present, empty text. The
// writer likewise writes a label whenever there is one.
void ReadLabel(TEQObjDefinition& record, const XMLTagNode& node)
{
    std::string scratch;
    record.fields.label.emplace(TagText(node, scratch));
}

void ReadDescriptors(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, 0x2);
    record.fields.descriptors = TextsOfChildren(node, T::kD);
}

// Builds the list from "t:CH" children and skips other elements.
void ReadInputs(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, 0x8);
    TEQObjFields::InputList inputs;
    ForEachChildElement(node.element, T::kCH, [&](pugi::xml_node child) {
        XMLTagNode handle;
        XMLTagNode nodeText;
        AttributesOf(child, T::kH, handle, T::kNd, nodeText);
        // A child without a handle still takes a place in the list, with handle 0, so later inputs
        // keep their positions.
        const uint32_t value = Present(handle) ? ULongOf(handle) : 0;
        const ZMString nodeName = TextOfAttribute(nodeText);
        // The two-argument form is used only when a node text exists, mirroring the writer, which
        // leaves out a null node.
        inputs.push_back(nodeName.isNull() ? CompleteObjectHandle(value) : CompleteObjectHandle(value, nodeName));
    });
    record.fields.inputs.emplace(std::move(inputs));
}

void ReadOutputs(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, 0x10);
    // emplace creates the list in the record and ReadHandleListXML fills it in place, so an empty
    // "t:OH" gives a present, empty list.
    ReadHandleListXML(node.element, record.fields.outputs.emplace());
}

void ReadSetups(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, 0x20);
    ReadHandleListXML(node.element, record.fields.setups.emplace());
}

void ReadManagedClass(TEQObjDefinition& record, const XMLTagNode& node)
{
    const uint32_t managedClass = ClassOf(node);
    // Class 0 leaves the field as it was instead of storing 0.
    if (managedClass != 0) record.fields.managedClass = managedClass;
}

void ReadInputClasses(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, 0x40);
    auto classes = std::make_unique<InputClassesList>();
    // Takes every child element as an entry, whatever its name. The temporary that owns the values
    // lives until the end of the statement, so moving out of it is valid.
    ForEachChildElement(node.element, nullptr, [&](pugi::xml_node child) { classes->Append(std::move(*ReadInputClassEntryXML(child))); });
    record.fields.inputClasses = std::move(classes);
}

void ReadSecurityLevels(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, 0x4);
    auto levels = std::make_unique<TEQObjFields::SecurityLevelTable>(1);
    // Child elements are not filtered by name. One without "t:M" is stored under method id 0, one
    // without "t:Lv" gets level 0, and a later entry with the same id replaces the earlier.
    ForEachChildElement(node.element, nullptr, [&](pugi::xml_node child) {
        uint32_t methodId = 0;
        const XMLTagNode method = AttributeOf(child, T::kM);
        if (Present(method)) FindTeqMethodId(TextOf(method), methodId);
        const XMLTagNode level = AttributeOf(child, T::kLv);
        (*levels)[methodId] = Present(level) ? ULongOf(level) : 0;
    });
    record.fields.securityLevels = std::move(levels);
}

void ReadInputNames(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, 0x200);
    record.fields.inputNames = TextsOfChildren(node, T::kNI);
}

void ReadValue(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, 0x400);
    SetTextOf(record.fields.valueText, node);
    // Undoes the writer's EscapeString. An empty value has already become none, so there may be
    // nothing to unescape.
    if (record.fields.valueText) H::UnescapeString(*record.fields.valueText);
}

void ReadBounds(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, 0x200000);
    TEQObjFields::BoundList bounds;
    // Two is the most this handler adds, so the list is allotted once.
    bounds.reserve(2);
    XMLTagNode lower;
    XMLTagNode upper;
    AttributesOf(node.element, T::kLB, lower, T::kUB, upper);
    // Only the bounds present are added, lower before upper, because the list tells them apart by
    // position. No attributes at all gives an empty list, as the writer produces for a register
    // without bounds.
    if (Present(lower)) bounds.push_back(RealOf(lower));
    if (Present(upper)) bounds.push_back(RealOf(upper));
    record.fields.bounds.emplace(std::move(bounds));
}

void ReadEnumOptions(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, 0x400000);
    uint32_t children = 0;
    // A first walk counts the options to size the table, with 1 as the smallest size, and a second
    // walk fills it.
    ForEachChildElement(node.element, nullptr, [&](pugi::xml_node) { ++children; });
    auto options = std::make_unique<TEQObjFields::OptionTable>(children > 0 ? children : 1);
    // An option without "t:Od" goes under ordinal 0 and one without "t:EV" gets an empty text. Of
    // two options with the same ordinal, the later one stays.
    ForEachChildElement(node.element, nullptr, [&](pugi::xml_node child) {
        XMLTagNode ordinal;
        XMLTagNode text;
        AttributesOf(child, T::kOd, ordinal, T::kEV, text);
        (*options)[Present(ordinal) ? ULongOf(ordinal) : 0] = TextOfAttribute(text);
    });
    record.fields.options = std::move(options);
}

void ReadAllowedClasses(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, 0x800000);
    auto classes = std::make_unique<TEQObjFields::ClassList>();
    // Read like every other class id: the writer writes them unsigned.
    ForEachChildElement(node.element, T::kCI, [&](pugi::xml_node child) { classes->push_back(ClassOf(XMLTagNode{child})); });
    record.fields.allowedClasses = std::move(classes);
}

// Each of the two texts when its attribute is present; none when it is empty.
void ReadOnOff(const XMLTagNode& node, OptionalText& on, OptionalText& off)
{
    // Both the names and the labels come through here, since the two elements share their
    // attribute names. An absent attribute leaves its field untouched.
    XMLTagNode onText;
    XMLTagNode offText;
    AttributesOf(node.element, T::kOn, onText, T::kOf, offText);
    if (Present(onText)) SetTextOf(on, onText);
    if (Present(offText)) SetTextOf(off, offText);
}

void ReadBoolNames(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, 0x1000000);
    ReadOnOff(node, record.fields.onName, record.fields.offName);
}

void ReadBoolLabels(TEQObjDefinition& record, const XMLTagNode& node)
{
    MarkPresent(record, 0x2000000);
    ReadOnOff(node, record.fields.onLabel, record.fields.offLabel);
}

using TEQ = TEQObjFields;

// A tag's key: the one or two characters after the "t:" prefix; 0 for any other name.
constexpr uint32_t TagKey(const char* name)
{
    // The characters are tested from left to right, so a short name stops at its NUL and nothing
    // beyond it is read.
    if (name[0] != 't' || name[1] != ':' || name[2] == '\0') return 0;
    // A one-letter tag gives its character code, below 0x100: "t:H" is 0x48. Two-letter keys are
    // 0x100 or more, so the two forms cannot collide.
    if (name[3] == '\0') return static_cast<unsigned char>(name[2]);
    if (name[4] != '\0') return 0;
    // The first letter goes in the high byte: "t:CI" gives 0x43 << 8 | 0x49 = 0x4349, different
    // from "t:IC" with 0x4943.
    return static_cast<uint32_t>(static_cast<unsigned char>(name[2])) << 8 | static_cast<unsigned char>(name[3]);
}

// Runs the handler of the tag with the key; false when no tag has it.
bool DispatchXMLTag(uint32_t key, TEQObjDefinition& record, const XMLTagNode& node)
{
    // TagKey is constexpr, so the case labels are compile-time constants, and two tags with the
    // same key would not compile. A new tag needs a case here and, if it is flagged, a row in
    // kFlags.
    switch (key) {
    case TagKey(T::kH): ReadNumber<&TEQ::handle>(record, node); break;
    case TagKey(T::kCI): ReadClassId(record, node); break;
    case TagKey(T::kP): ReadNumber<&TEQ::parentHandle>(record, node); break;
    case TagKey(T::kN): ReadName(record, node); break;
    case TagKey(T::kL): ReadLabel(record, node); break;
    case TagKey(T::kCm): ReadFlaggedText<&TEQ::comment, 0x1>(record, node); break;
    case TagKey(T::kDs): ReadDescriptors(record, node); break;
    case TagKey(T::kIH): ReadInputs(record, node); break;
    case TagKey(T::kOH): ReadOutputs(record, node); break;
    case TagKey(T::kSH): ReadSetups(record, node); break;
    case TagKey(T::kSC): ReadNumber<&TEQ::setupCounter>(record, node); break;
    case TagKey(T::kMC): ReadManagedClass(record, node); break;
    case TagKey(T::kIC): ReadInputClasses(record, node); break;
    case TagKey(T::kSL): ReadSecurityLevels(record, node); break;
    case TagKey(T::kAS): ReadNumber<&TEQ::aggregateSetupCounter>(record, node); break;
    case TagKey(T::kCS): ReadNumber<&TEQ::collectiveState>(record, node); break;
    case TagKey(T::kUC): ReadFlaggedNumber<&TEQ::updateCounter, 0x80>(record, node); break;
    case TagKey(T::kS): ReadNumber<&TEQ::state>(record, node); break;
    case TagKey(T::kUP): ReadFlaggedText<&TEQ::updatePeriod, 0x100>(record, node); break;
    case TagKey(T::kCp): ReadNumber<&TEQ::capacity>(record, node); break;
    case TagKey(T::kIN): ReadInputNames(record, node); break;
    case TagKey(T::kV): ReadValue(record, node); break;
    case TagKey(T::kT): ReadFlaggedNumber<&TEQ::time, 0x800>(record, node); break;
    case TagKey(T::kCV): ReadFlaggedText<&TEQ::calendarValue, 0x2000>(record, node); break;
    case TagKey(T::kPV): ReadFlaggedText<&TEQ::profileValue, 0x4000>(record, node); break;
    case TagKey(T::kPN): ReadFlaggedText<&TEQ::profileNames, 0x8000>(record, node); break;
    case TagKey(T::kPL): ReadFlaggedText<&TEQ::profileLabels, 0x10000>(record, node); break;
    case TagKey(T::kAD): ReadFlaggedNumber<&TEQ::activityDepth, 0x1000>(record, node); break;
    case TagKey(T::kDp): ReadFlaggedNumber<&TEQ::depth, 0x20000>(record, node); break;
    case TagKey(T::kR): ReadFlaggedNumber<&TEQ::rollover, 0x40000>(record, node); break;
    case TagKey(T::kPs): ReadFlaggedNumber<&TEQ::position, 0x80000>(record, node); break;
    case TagKey(T::kAR): ReadFlaggedNumber<&TEQ::alarmRollover, 0x100000>(record, node); break;
    case TagKey(T::kBO): ReadBounds(record, node); break;
    case TagKey(T::kEO): ReadEnumOptions(record, node); break;
    case TagKey(T::kAC): ReadAllowedClasses(record, node); break;
    case TagKey(T::kBN): ReadBoolNames(record, node); break;
    case TagKey(T::kBL): ReadBoolLabels(record, node); break;
    default: return false;
    }
    return true;
}

}  // namespace

// Hands out the static table itself, valid for the whole run, with its length in count.
// ThrowInvalidElement walks it in order, so the first rejected row is the one named in the
// message.
const XMLElementFlag* XMLElementFlags(size_t& count)
{
    count = std::size(kFlags);
    return kFlags;
}

void LookupXMLTag(const char* name, TEQObjDefinition& record, const XMLTagNode& node)
{
    // Names that are not "t:" plus one or two characters give key 0 and are ignored. The dispatch
    // result is ignored too, so a tag without a handler, such as "t:VS" or "t:SA", passes without
    // an error.
    const uint32_t key = TagKey(name);
    if (key != 0) DispatchXMLTag(key, record, node);
}

uint32_t ReadClassText(std::string_view text)
{
    uint32_t id = 0;
    // The class name is tried first, and only a text the table does not know is parsed as a
    // number. The base is fixed at 10, unlike in ULongOf, so a prefix does not select another
    // base.
    if (FindTeqClassId(text, id)) return id;
    return H::ParseULong(text, 10);
}

// Any other keyword, including an empty one, means local only, so an unknown input type raises no
// error.
uint32_t ParseInputTypeName(const ZMString& keyword)
{
    if (keyword == "pre_programmed") return kInputPreProgrammed;
    if (keyword == "local_extended") return kInputLocalExtended;
    if (keyword == "extended_only") return kInputExtendedOnly;
    return kInputLocalOnly;
}

void ReadHandleListXML(pugi::xml_node list, std::vector<uint32_t>& handles)
{
    handles.clear();
    // Counted first, so that a long list is allotted once.
    size_t elements = 0;
    // The comparison adds 1 for each element and 0 for other nodes. The total may exceed the
    // number of handles, since elements with other names are skipped below.
    for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) elements += IsElement(child);
    handles.reserve(elements);
    for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
        if (!IsElement(child)) continue;
        const char* name = child.name();
        if (IsTag(name, T::kH)) {
            handles.push_back(ULongOf(XMLTagNode{child}));
        } else if (IsTag(name, T::kTEQ)) {
            // Only the handle of a nested object is taken here, so a nested object and a "t:H"
            // reference leave the same kind of entry, in document order.
            handles.push_back(ReadNestedObjectHandle(child));
        }
    }
}

// Does not read the object's other content. An object without a "t:H" attribute gives 0.
uint32_t ReadNestedObjectHandle(pugi::xml_node object)
{
    const XMLTagNode handle = AttributeOf(object, T::kH);
    return Present(handle) ? ULongOf(handle) : 0;
}

// Packs an entry into one flat list: start of range, end of range, input type, then the class ids
// in document order. Only attributes that are present add a value.
std::unique_ptr<std::vector<uint32_t>> ReadInputClassEntryXML(pugi::xml_node entry)
{
    auto values = std::make_unique<std::vector<uint32_t>>();
    if (const XMLTagNode start = AttributeOf(entry, T::kSR); Present(start)) values->push_back(ULongOf(start));
    if (const XMLTagNode end = AttributeOf(entry, T::kER); Present(end)) values->push_back(ULongOf(end));
    if (const XMLTagNode type = AttributeOf(entry, T::kLT); Present(type)) {
        values->push_back(ParseInputTypeName(TextOf(type)));
    }
    ForEachChildElement(entry, T::kC, [&](pugi::xml_node child) { values->push_back(ClassOf(XMLTagNode{child})); });
    return values;
}
