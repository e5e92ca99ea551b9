// The ModbusInfo elements of a map file: one map entry each, with its option lists and its
// dynamic label.
#include "dynamiclabel.h"
#include "enumerationinfo.h"
#include "mapvalues.h"
#include "modbusformatter.h"
#include "modbusinfo.h"
#include "modbusmapreading.h"
#include "translationmap.h"
#include "xmlwalk.h"
#include "zmxmsg.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ModbusMapReading {

namespace {

// The attributes of a ModbusInfo element, fetched in one pass over the element's attributes.
enum Slot : size_t {
    // The order must match kSlotNames position by position, because a slot is both the index of
    // its name there and the index of its value in EntryAttributes. kSlotCount stays last, as it
    // sizes both arrays.
    kTEQHandle, kName, kModbusAddress, kRequestType, kFormat, kMask, kScale, kMultiplier, kOffset,
    kModbusMin, kModbusMax, kTEQMin, kTEQMax, kDefaultEnumValue, kEnumName, kWriteValue,
    kNumberOfRegisters, kNotAvailableValue, kDisableNotAvailableCheck, kMatchPattern, kReadTime,
    kSetupReg, kConfigWrite, kConfigValueHandle, kConfigLabelHandle, kConfigLabelName,
    kCheckRegister, kCheckRegValue, kCacheSpec, kSlotCount
};

// A new attribute needs its name at the same position as its Slot. A name left out would leave a
// null pointer at the end of the array, and the look-up table in EntryAttributes makes a
// string_view of each element.
constexpr const char* kSlotNames[kSlotCount] = {
    "TEQHandle", "Name", "ModbusAddress", "RequestType", "Format", "Mask", "Scale", "Multiplier", "Offset",
    "ModbusMin", "ModbusMax", "TEQMin", "TEQMax", "DefaultEnumValue", "EnumName", "WriteValue",
    "NumberOfRegisters", "NotAvailableValue", "DisableNotAvailableCheck", "MatchPattern", "ReadTime",
    "SetupReg", "ConfigWrite", "ConfigValueHandle", "ConfigLabelHandle", "ConfigLabelName",
    "CheckRegister", "CheckRegValue", "CacheSpec"};

// The values are pointers into the pugixml document, so an object of this class must not be used
// after the document is gone.
class EntryAttributes {
public:
    explicit EntryAttributes(pugi::xml_node element)
    {
        // Built once, when the first entry is read, and used again for the later ones. The keys
        // are views of the literals in kSlotNames and so stay valid.
        static const std::unordered_map<std::string_view, size_t> kSlots = [] {
            std::unordered_map<std::string_view, size_t> slots;
            for (size_t i = 0; i < kSlotCount; ++i) slots.emplace(kSlotNames[i], i);
            return slots;
        }();
        for (const pugi::xml_attribute attribute : element.attributes()) {
            // A name that is not in the table is passed over without an error.
            const auto found = kSlots.find(attribute.name());
            // The first of a name counts, as a look-up by name finds it.
            if (found != kSlots.end() && !mValues[found->second]) mValues[found->second] = attribute.value();
        }
    }
    // The attribute's text, or null when the element has none.
    const char* operator[](Slot slot) const { return mValues[slot]; }
    // When the slot is empty, Context::Required repeats the look-up on the element, finds nothing
    // and throws with both names in the message. An attribute written as "" counts as present,
    // since pugixml gives an empty string for it and not null.
    const char* Required(Slot slot, pugi::xml_node element, const Context& context) const
    {
        return mValues[slot] ? mValues[slot] : context.Required(element, kSlotNames[slot]);
    }

private:
    // Null stands for an absent attribute, so the array must start out zeroed before the
    // constructor fills in what it finds.
    const char* mValues[kSlotCount] = {};
};

// The option and label elements below an entry, gathered in one walk.
struct EntryChildren {
    std::vector<pugi::xml_node> enumeration, configValues, configLabels, dynamicLabels;

    // Elements count at any depth below the entry, not just as direct children, and each list
    // keeps document order.
    explicit EntryChildren(pugi::xml_node element)
    {
        VisitDescendantsInOrder(element, [this](pugi::xml_node node) {
            if (node.type() != pugi::node_element) return;
            const std::string_view name = node.name();
            if (name == "Enumeration") enumeration.push_back(node);
            else if (name == "ConfigValues") configValues.push_back(node);
            else if (name == "ConfigLabels") configLabels.push_back(node);
            else if (name == "DynamicLabel") dynamicLabels.push_back(node);
        });
    }
};

// Handles are printed unsigned, so one written as -1 in the map shows up as 4294967295 in a
// message.
ZMString Decimal(uint32_t value) { return ZMString(std::to_string(value)); }

ZMString Lower(const char* text) { return ZMString(text).ToLower(); }
ZMString Upper(const char* text) { return ZMString(text).ToUpper(); }

// The text must start with a number other than 0 to be true: "1" is true, while the word "true"
// has no digits, reads as 0 and gives false.
bool Boolean(const char* text) { return ParseMapInteger(text) != 0; }

// The options of a list declared inside the entry, the list created unnamed at the first one.
template <class List>
void AddLocalOptions(CountedRef<List>& list, const std::vector<pugi::xml_node>& options, const Context& context)
{
    // Default numbering goes on from the previous option, so Ordinals of absent, "5", absent give
    // 0, 5, 6. An Ordinal of -1 is stored as 4294967295, and the next default wraps to 0.
    uint32_t next = 0;
    for (const pugi::xml_node option : options) {
        const char* ordinalText = Attribute(option, "Ordinal");
        const uint32_t ordinal = ordinalText ? static_cast<uint32_t>(ParseMapInteger(ordinalText)) : next;
        const ZMString value(context.Required(option, "Value"));
        // With no options the list stays null. ReadEntry relies on that to tell whether a local
        // list was declared beside a shared one.
        if (!list) list = new List(ZMString());
        list->AddItem(ordinal, value);
        next = ordinal + 1;
    }
}

// Must run after the config label attributes are read, because it tests configLabelHandle. Several
// DynamicLabel elements all write to the one label object made by the entry's constructor, so a
// later element sets the attributes it carries on top of the earlier ones.
void ReadDynamicLabel(const std::vector<pugi::xml_node>& labels, const TranslationMap& map, TranslationInfo& entry)
{
    for (const pugi::xml_node label : labels) {
        if (entry.configLabelHandle != 0)
            throw ZMXmsg("Invalid map configuration: handle " + Decimal(entry.handle) +
                         " has both config label and dynamic label enabled.");
        XLTEQ::DynamicLabel& dynamic = *entry.dynamicLabel;
        if (const char* text = Attribute(label, "EnumOrdinalHandle"))
            dynamic.SetOrdinalHandle(static_cast<uint32_t>(ParseMapInteger(text)));
        if (const char* text = Attribute(label, "DeviceLabelHandle"))
            dynamic.SetDeviceLabelHandle(static_cast<uint32_t>(ParseMapInteger(text)));
        if (const char* text = Attribute(label, "EnumName")) dynamic.SetEnumeration(map.FindSharedEnumeration(ZMString(text)));
        if (const char* text = Attribute(label, "DeviceLabelTrigger")) dynamic.SetTrigger(ZMString(text));
        if (const char* text = Attribute(label, "ActiveFormat")) dynamic.SetActiveFormat(ZMString(text));
        if (const char* text = Attribute(label, "InactiveFormat")) dynamic.SetInactiveFormat(ZMString(text));
        // The test is made after each element, so an incomplete first element fails even when a
        // second one would have completed it.
        if (!dynamic.IsActive() || !dynamic.IsValid()) {
            ZMString description;
            dynamic.Dump(description);
            throw ZMXmsg("Invalid dynamic label definition for handle " + Decimal(entry.handle) + ": " + description);
        }
    }
}

// Builds one entry or throws; inserting it is left to ReadModbusInfo, so a failure here puts no
// half-read entry into the map. The map is consulted for the shared lists and the global
// not-available value, which must already be loaded.
std::unique_ptr<ModbusInfo> ReadEntry(pugi::xml_node element, const TranslationMap& map, const Context& context)
{
    const EntryAttributes attributes(element);
    // The required attributes, in the order they are fetched.
    const char* handleText = attributes.Required(kTEQHandle, element, context);
    const char* nameText = attributes.Required(kName, element, context);
    const char* addressText = attributes.Required(kModbusAddress, element, context);
    const char* requestText = attributes.Required(kRequestType, element, context);
    const char* formatText = attributes.Required(kFormat, element, context);
    const EntryChildren children(element);

    auto entry = std::make_unique<ModbusInfo>();
    entry->handle = static_cast<uint32_t>(ParseMapInteger(handleText));
    entry->name = nameText;
    entry->modbusAddress = Lower(addressText);
    entry->requestType = Upper(requestText);
    // The upper-case text is kept in a variable because the WriteValue step further down compares
    // it with upper-case format names.
    const ZMString format = Upper(formatText);
    // ParseFormat works on the entry itself, and the register count taken below depends on
    // entry->format, so an unknown format has to end the reading here.
    if (!XLTEQ::ModbusFormatter::GetInstance()->ParseFormat(format, *entry)) throw ZMXmsg("Unknown format: " + format);
    // Applied after ParseFormat, so an explicit Mask replaces whatever the entry held by then.
    // "FF00" and "0xFF00" both give 65280.
    if (const char* text = attributes[kMask]) entry->mask = ParseMapMask(text);

    bool scaling = false;
    // Unlike ||, the |= operator evaluates its right side each time, so all three attributes are
    // parsed even when the first is present. Scale="r120" sets scaleHandle to 120, Offset="-40"
    // sets offset to -40, and an absent Multiplier leaves both of its fields as they were.
    scaling |= ParseMapValueOrRegister(attributes[kScale], entry->scaleHandle, entry->scale);
    scaling |= ParseMapValueOrRegister(attributes[kMultiplier], entry->multiplierHandle, entry->multiplier);
    scaling |= ParseMapValueOrRegister(attributes[kOffset], entry->offsetHandle, entry->offset);
    if (scaling) entry->scalingPresent = true;
    bool range = false;
    // One of the four attributes is enough to mark the range as present; the limits that are not
    // given keep the values the entry started with.
    range |= ParseMapValueOrRegister(attributes[kModbusMin], entry->modbusMinHandle, entry->modbusMin);
    range |= ParseMapValueOrRegister(attributes[kModbusMax], entry->modbusMaxHandle, entry->modbusMax);
    range |= ParseMapValueOrRegister(attributes[kTEQMin], entry->teqMinHandle, entry->teqMin);
    range |= ParseMapValueOrRegister(attributes[kTEQMax], entry->teqMaxHandle, entry->teqMax);
    if (range) entry->rangePresent = true;
    if (ParseMapValueOrRegister(attributes[kReadTime], entry->readTimeHandle, entry->readTime))
        entry->readTimePresent = true;

    if (const char* text = attributes[kSetupReg]) entry->setupRegister = Boolean(text);
    if (const char* text = attributes[kConfigWrite]) entry->configWrite = Boolean(text);

    // ConfigValues elements count only together with this attribute; without it they are ignored.
    // ConfigLabels and ConfigLabelHandle are tied in the same way.
    if (const char* text = attributes[kConfigValueHandle]) {
        entry->configValueHandle = static_cast<uint32_t>(ParseMapInteger(text));
        AddLocalOptions(entry->configValueInfo, children.configValues, context);
    }
    if (const char* text = attributes[kConfigLabelHandle]) {
        entry->configLabelHandle = static_cast<uint32_t>(ParseMapInteger(text));
        AddLocalOptions(entry->configLabelInfo, children.configLabels, context);
    }
    if (const char* text = attributes[kConfigLabelName]) {
        // This finds a conflict only if local ConfigLabels have created a list above, so the step
        // must follow ConfigLabelHandle.
        if (entry->configLabelInfo)
            throw ZMXmsg("Invalid setup: Both shared ConfigLabelInfo and local ConfigLabels declared.");
        const ZMString name(text);
        IRefPtr<ConfigLabelInfo> list = map.FindSharedConfigLabel(name);
        if (!list) throw ZMXmsg("Unknown ConfigLabelListItem item: " + name);
        entry->configLabelInfo = list;
        // The shared list's handle replaces a ConfigLabelHandle given on the element without any
        // options of its own.
        entry->configLabelHandle = list->TEQHandle();
    }
    if (const char* text = attributes[kDefaultEnumValue]) entry->defaultEnumValue = text;
    // Local Enumeration options need no accompanying attribute. They are read before EnumName,
    // whose conflict test looks at the list they create.
    AddLocalOptions(entry->enumeration, children.enumeration, context);
    if (const char* text = attributes[kEnumName]) {
        if (entry->enumeration) throw ZMXmsg("Invalid setup: Both shared EnumInfo and local Enumeration declared.");
        const ZMString name(text);
        IRefPtr<EnumerationInfo> list = map.FindSharedEnumeration(name);
        if (!list) throw ZMXmsg("Unknown EnumInfo item: " + name);
        entry->enumeration = list;
    }
    ReadDynamicLabel(children.dynamicLabels, map, *entry);

    // The two array formats keep the text as written. For other formats the leading real number
    // counts, so "12 V" gives 12 and text without a number gives 0.
    if (const char* text = attributes[kWriteValue]) {
        if (format == "U16-21-ARRAY" || format == "U16-12-ARRAY") entry->writeValueText = text;
        else entry->writeValue = ParseMapReal(text);
    }
    if (const char* text = attributes[kCheckRegister]) entry->checkRegister = ParseMapReal(text);
    if (const char* text = attributes[kCheckRegValue]) entry->checkRegValue = ParseMapReal(text);
    // An explicit count wins over the one that the format implies.
    if (const char* text = attributes[kNumberOfRegisters])
        entry->registerCount = static_cast<uint16_t>(ParseMapInteger(text));
    else
        entry->registerCount =
            static_cast<uint16_t>(XLTEQ::ModbusFormatter::GetInstance()->GetFormatRegisterCount(entry->format));

    const char* disableText = attributes[kDisableNotAvailableCheck];
    const char* notAvailableText = attributes[kNotAvailableValue];
    // The first rule that applies decides: a non-zero DisableNotAvailableCheck, then the entry's
    // own NotAvailableValue, then the global value from DeviceInfo. DisableNotAvailableCheck="0"
    // does not switch the check on; it just lets the later rules decide. When none applies, the
    // entry keeps its defaults.
    if (disableText && ParseMapInteger(disableText) != 0) {
        entry->notAvailableCheck = false;
    } else if (notAvailableText) {
        entry->notAvailableCheck = true;
        entry->notAvailableValue = static_cast<uint32_t>(ParseMapInteger(notAvailableText));
    } else if (map.globalNotAvailableDefined) {
        entry->notAvailableCheck = true;
        entry->notAvailableValue = map.globalNotAvailableValue;
    }
    if (const char* text = attributes[kMatchPattern]) entry->matchPattern = ParseMapInteger(text);
    if (const char* text = attributes[kCacheSpec]) entry->cacheSpec = Upper(text);
    return entry;
}

} // namespace

void ReadModbusInfo(const ElementIndex& elements, TranslationMap& map, const Context& context)
{
    TranslationMapWriter writer(&map);
    for (const pugi::xml_node element : elements.Elements("ModbusInfo")) {
        std::unique_ptr<ModbusInfo> entry = ReadEntry(element, map, context);
        // Copied before the move, because entry may be null after the call to Insert and the
        // duplicate message still needs the handle.
        const uint32_t handle = entry->handle;
        if (!writer.Insert(handle, std::move(entry)))
            throw ZMXmsg("Invalid setup: Duplicate handle present in map file. handle=" + Decimal(handle));
    }
}

} // namespace ModbusMapReading
