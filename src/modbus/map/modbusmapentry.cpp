// The ModbusInfo elements of a map file: one map entry each, with its option lists and its
// dynamic label.
#include "dynamiclabel.h"
#include "enumerationinfo.h"
#include "mapvalues.h"
#include "modbusformatter.h"
#include "modbusinfo.h"
#include "modbusmapreading.h"
#include "translationmap.h"
#include "zmxmsg.h"

#include <memory>
#include <string>

namespace ModbusMapReading {

namespace {

ZMString Decimal(uint32_t value) { return ZMString(std::to_string(value)); }

ZMString Lower(const char* text) { return ZMString(text).ToLower(); }
ZMString Upper(const char* text) { return ZMString(text).ToUpper(); }

bool Boolean(const char* text) { return ParseMapInteger(text) != 0; }

// The options of a list declared inside the entry, the list created unnamed at the first one.
template <class List>
void AddLocalOptions(IRefPtr<List>& list, pugi::xml_node element, const char* optionName, const Context& context)
{
    uint32_t next = 0;
    for (const pugi::xml_node option : Descendants(element, optionName)) {
        const char* ordinalText = Attribute(option, "Ordinal");
        const uint32_t ordinal = ordinalText ? static_cast<uint32_t>(ParseMapInteger(ordinalText)) : next;
        const ZMString value(context.Required(option, "Value"));
        if (!list) list = new List(ZMString());
        list->AddItem(ordinal, value);
        next = ordinal + 1;
    }
}

void ReadDynamicLabel(pugi::xml_node element, const TranslationMap& map, TranslationInfo& entry)
{
    for (const pugi::xml_node label : Descendants(element, "DynamicLabel")) {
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
        if (!dynamic.IsActive() || !dynamic.IsValid()) {
            ZMString description;
            dynamic.Dump(description);
            throw ZMXmsg("Invalid dynamic label definition for handle " + Decimal(entry.handle) + ": " + description);
        }
    }
}

std::unique_ptr<ModbusInfo> ReadEntry(pugi::xml_node element, const TranslationMap& map, const Context& context)
{
    // The required attributes, in the order they are fetched.
    const char* handleText = context.Required(element, "TEQHandle");
    const char* nameText = context.Required(element, "Name");
    const char* addressText = context.Required(element, "ModbusAddress");
    const char* requestText = context.Required(element, "RequestType");
    const char* formatText = context.Required(element, "Format");

    auto entry = std::make_unique<ModbusInfo>();
    entry->handle = static_cast<uint32_t>(ParseMapInteger(handleText));
    entry->name = nameText;
    entry->modbusAddress = Lower(addressText);
    entry->requestType = Upper(requestText);
    const ZMString format = Upper(formatText);
    if (!XLTEQ::ModbusFormatter::GetInstance()->ParseFormat(format, *entry)) throw ZMXmsg("Unknown format: " + format);
    if (const char* text = Attribute(element, "Mask")) entry->mask = ParseMapMask(text);

    bool scaling = false;
    scaling |= ParseMapValueOrRegister(Attribute(element, "Scale"), entry->scaleHandle, entry->scale);
    scaling |= ParseMapValueOrRegister(Attribute(element, "Multiplier"), entry->multiplierHandle, entry->multiplier);
    scaling |= ParseMapValueOrRegister(Attribute(element, "Offset"), entry->offsetHandle, entry->offset);
    if (scaling) entry->scalingPresent = true;
    bool range = false;
    range |= ParseMapValueOrRegister(Attribute(element, "ModbusMin"), entry->modbusMinHandle, entry->modbusMin);
    range |= ParseMapValueOrRegister(Attribute(element, "ModbusMax"), entry->modbusMaxHandle, entry->modbusMax);
    range |= ParseMapValueOrRegister(Attribute(element, "TEQMin"), entry->teqMinHandle, entry->teqMin);
    range |= ParseMapValueOrRegister(Attribute(element, "TEQMax"), entry->teqMaxHandle, entry->teqMax);
    if (range) entry->rangePresent = true;
    if (ParseMapValueOrRegister(Attribute(element, "ReadTime"), entry->readTimeHandle, entry->readTime))
        entry->readTimePresent = true;

    if (const char* text = Attribute(element, "SetupReg")) entry->setupRegister = Boolean(text);
    if (const char* text = Attribute(element, "ConfigWrite")) entry->configWrite = Boolean(text);

    if (const char* text = Attribute(element, "ConfigValueHandle")) {
        entry->configValueHandle = static_cast<uint32_t>(ParseMapInteger(text));
        AddLocalOptions(entry->configValueInfo, element, "ConfigValues", context);
    }
    if (const char* text = Attribute(element, "ConfigLabelHandle")) {
        entry->configLabelHandle = static_cast<uint32_t>(ParseMapInteger(text));
        AddLocalOptions(entry->configLabelInfo, element, "ConfigLabels", context);
    }
    if (const char* text = Attribute(element, "ConfigLabelName")) {
        if (entry->configLabelInfo)
            throw ZMXmsg("Invalid setup: Both shared ConfigLabelInfo and local ConfigLabels declared.");
        const ZMString name(text);
        IRefPtr<ConfigLabelInfo> list = map.FindSharedConfigLabel(name);
        if (!list) throw ZMXmsg("Unknown ConfigLabelListItem item: " + name);
        entry->configLabelInfo = list;
        entry->configLabelHandle = list->TEQHandle();
    }
    if (const char* text = Attribute(element, "DefaultEnumValue")) entry->defaultEnumValue = text;
    AddLocalOptions(entry->enumeration, element, "Enumeration", context);
    if (const char* text = Attribute(element, "EnumName")) {
        if (entry->enumeration) throw ZMXmsg("Invalid setup: Both shared EnumInfo and local Enumeration declared.");
        const ZMString name(text);
        IRefPtr<EnumerationInfo> list = map.FindSharedEnumeration(name);
        if (!list) throw ZMXmsg("Unknown EnumInfo item: " + name);
        entry->enumeration = list;
    }
    ReadDynamicLabel(element, map, *entry);

    if (const char* text = Attribute(element, "WriteValue")) {
        if (format == "U16-21-ARRAY" || format == "U16-12-ARRAY") entry->writeValueText = text;
        else entry->writeValue = ParseMapReal(text);
    }
    if (const char* text = Attribute(element, "CheckRegister")) entry->checkRegister = ParseMapReal(text);
    if (const char* text = Attribute(element, "CheckRegValue")) entry->checkRegValue = ParseMapReal(text);
    if (const char* text = Attribute(element, "NumberOfRegisters"))
        entry->registerCount = static_cast<uint16_t>(ParseMapInteger(text));
    else
        entry->registerCount =
            static_cast<uint16_t>(XLTEQ::ModbusFormatter::GetInstance()->GetFormatRegisterCount(entry->format));

    const char* disableText = Attribute(element, "DisableNotAvailableCheck");
    const char* notAvailableText = Attribute(element, "NotAvailableValue");
    if (disableText && ParseMapInteger(disableText) != 0) {
        entry->notAvailableCheck = false;
    } else if (notAvailableText) {
        entry->notAvailableCheck = true;
        entry->notAvailableValue = static_cast<uint32_t>(ParseMapInteger(notAvailableText));
    } else if (map.globalNotAvailableDefined) {
        entry->notAvailableCheck = true;
        entry->notAvailableValue = map.globalNotAvailableValue;
    }
    if (const char* text = Attribute(element, "MatchPattern")) entry->matchPattern = ParseMapInteger(text);
    if (const char* text = Attribute(element, "CacheSpec")) entry->cacheSpec = Upper(text);
    return entry;
}

} // namespace

void ReadModbusInfo(const ElementIndex& elements, TranslationMap& map, const Context& context)
{
    TranslationMapWriter writer(&map);
    for (const pugi::xml_node element : elements.Elements("ModbusInfo")) {
        std::unique_ptr<ModbusInfo> entry = ReadEntry(element, map, context);
        const uint32_t handle = entry->handle;
        if (!writer.Insert(handle, std::move(entry)))
            throw ZMXmsg("Invalid setup: Duplicate handle present in map file. handle=" + Decimal(handle));
    }
}

} // namespace ModbusMapReading
