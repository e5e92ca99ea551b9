// The map writer: a TranslationMap as a Modbus map file that reads back to an equal map.
#include "modbusmapwriter.h"

#include "domhelpers.h"
#include "dynamiclabel.h"
#include "enumerationinfo.h"
#include "mapvalues.h"
#include "modbusformatcode.h"
#include "modbusinfo.h"
#include "translationmap.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using TextNode = pugi::xml_node;

// Adds one attribute to the element that node refers to. node is a light handle, so passing it by
// value still changes the tree. pugixml copies the text, so the temporary may die at the end of
// the statement. append_attribute does not look for an existing attribute of that name, so a
// caller must set a name once per element.
void Set(TextNode node, const char* name, const ZMString& value)
{
    node.append_attribute(name).set_value(ZMTDOMHelpers::ToDOMText(value.view()).c_str());
}

void SetInteger(TextNode node, const char* name, uint32_t value) { Set(node, name, MapIntegerText(value)); }
void SetReal(TextNode node, const char* name, double value) { Set(node, name, MapRealText(value)); }
void SetBoolean(TextNode node, const char* name, bool value) { Set(node, name, value ? "1" : "0"); }

// The names of a dictionary in ascending order, so the text does not depend on the hashing.
template <class Dictionary>
std::vector<ZMString> SortedNames(const Dictionary& dictionary)
{
    std::vector<ZMString> names;
    for (const auto& [name, list] : dictionary) names.push_back(name);
    // The dictionary's own order is not relied on: two equal maps filled in a different order must
    // still give the same text.
    std::sort(names.begin(), names.end());
    return names;
}

// Writes one child per ordinal, in the order Ordinals gives them. The caller picks the element
// name: a named enumeration uses Option, while an entry's own lists use ConfigValues, ConfigLabels
// or Enumeration. FindText can be dereferenced untested because each ordinal comes from the same
// list.
void WriteOptions(TextNode parent, const char* optionName, const EnumerationInfo& list)
{
    for (uint32_t ordinal : list.Ordinals()) {
        TextNode option = parent.append_child(optionName);
        SetInteger(option, "Ordinal", ordinal);
        Set(option, "Value", *list.FindText(ordinal));
    }
}

// The seconds the reader turns into ms: ms / 1000, or, for a rate that a wrapped product left
// without whole seconds, the 32-bit number whose product with 1000 wraps to ms. Rates the
// reader makes are multiples of 8 (1000 and 2^32 both are), so that number exists.
uint32_t UpdateRateSeconds(uint32_t ms)
{
    // Whole seconds need no modular arithmetic: 30000 ms gives 30.
    if (ms % 1000u == 0) return ms / 1000u;
    // The inverse of 125 modulo 2^32 by Newton's iteration; ms = 8 * (ms / 8).
    uint32_t inverse = 125u;
    // 125 * 125 = 15625 leaves 1 modulo 8, so the start value is right in its lowest 3 bits. Each
    // round doubles that to 6, 12, 24 and 48, which covers all 32 bits. The unsigned wrap-around
    // is part of the calculation.
    for (int i = 0; i < 5; ++i) inverse *= 2u - 125u * inverse;
    // For ms = 8 this gives 652835029, and 652835029 * 1000 wraps back to 8. Numbers 2^29 apart
    // give the same product modulo 2^32, so the result can differ from the seconds first read
    // while the rate in ms stays equal.
    return (ms / 8u) * inverse;
}

// Writes three sibling elements under root, not nested ones: DeviceInfo, Diagnostics and
// TransactionConfiguration. The two update rates are held in ms and go back to seconds here; the
// time sync interval is already in seconds.
void WriteDeviceInfo(TextNode root, const TranslationMap& map)
{
    const TransactionConfig& config = map.Config();
    TextNode info = root.append_child("DeviceInfo");
    Set(info, "Type", map.deviceType);
    SetInteger(info, "MaxRequestRegisters", config.maxRequestRegisters);
    // An undefined value and the all-ones value are written as words, any other as a number. A
    // defined 0 is therefore written as a number and stays distinct from an undefined value.
    if (!map.globalNotAvailableDefined) Set(info, "GlobalNotAvailable", "NotSpecified");
    else if (map.globalNotAvailableValue == 0xFFFFFFFFu) Set(info, "GlobalNotAvailable", "AllBitsSet");
    else SetInteger(info, "GlobalNotAvailable", map.globalNotAvailableValue);
    SetBoolean(info, "MultiplePresetSupported", config.multiplePresetSupported);
    SetInteger(info, "LowSpeedUpdateRate", UpdateRateSeconds(map.lowSpeedUpdateRate));
    SetInteger(info, "HighSpeedUpdateRate", UpdateRateSeconds(map.highSpeedUpdateRate));
    SetBoolean(info, "ScatteredReadSupported", config.scatteredReadSupported);
    SetInteger(info, "TimeSyncInterval", static_cast<uint32_t>(map.timeSyncInterval));
    SetBoolean(info, "DateTimeValidation", map.dateTimeValidation);
    SetBoolean(info, "AutoCacheControlHandles", map.autoCacheControlHandles);
    SetBoolean(info, "TimeSyncWithDST", map.timeSyncWithDST);
    SetBoolean(root.append_child("Diagnostics"), "EnableTracing", map.tracing);
    SetInteger(root.append_child("TransactionConfiguration"), "DiagnosticFlags", config.diagnosticFlags);
}

void WriteSharedLists(TextNode root, const TranslationMap& map)
{
    for (const ZMString& name : SortedNames(map.SharedEnumerations())) {
        // The name was just taken from the same dictionary, so the list is found and needs no
        // test.
        const IRefPtr<EnumerationInfo> list = map.FindSharedEnumeration(name);
        TextNode element = root.append_child("EnumInfo");
        Set(element, "Name", name);
        if (list->DefaultText().length()) Set(element, "DefaultEnumValue", list->DefaultText());
        WriteOptions(element, "Option", *list);
    }
    for (const ZMString& name : SortedNames(map.SharedConfigLabels())) {
        const IRefPtr<ConfigLabelInfo> list = map.FindSharedConfigLabel(name);
        TextNode element = root.append_child("ConfigLabelInfo");
        Set(element, "Name", name);
        SetInteger(element, "TEQHandle", list->TEQHandle());
        WriteOptions(element, "ConfigLabels", *list);
    }
}

// The name under which the map shares list, or empty when the list is the entry's own.
template <class List>
ZMString SharedName(const List* list, const IRefPtr<List>& shared)
{
    // Compares the objects, not their names or contents. An entry whose own list merely bears the
    // name of a shared one gets an empty result, and its options are then written inside the
    // entry.
    return list && shared.get() == list ? list->Name() : ZMString();
}

void WriteEntry(TextNode root, const TranslationMap& map, const TranslationInfo& entry)
{
    TextNode element = root.append_child("ModbusInfo");
    SetInteger(element, "TEQHandle", entry.handle);
    Set(element, "Name", entry.name);
    Set(element, "ModbusAddress", entry.modbusAddress);
    Set(element, "RequestType", entry.requestType);
    const ModbusFormatEntry* format = FindModbusFormat(entry.format);
    // A format without an entry in the table, or without a map name, gives an empty attribute. The
    // first map name is used where a format has several.
    Set(element, "Format", format && format->mapNames[0] ? format->mapNames[0] : "");
    Set(element, "Mask", MapMaskText(entry.mask));
    // The three scaling attributes are written together or not at all, so an entry without scaling
    // does not gain explicit values; the range below works the same way.
    if (entry.scalingPresent) {
        Set(element, "Scale", MapValueOrRegisterText(entry.scaleHandle, entry.scale));
        Set(element, "Multiplier", MapValueOrRegisterText(entry.multiplierHandle, entry.multiplier));
        Set(element, "Offset", MapValueOrRegisterText(entry.offsetHandle, entry.offset));
    }
    if (entry.rangePresent) {
        Set(element, "ModbusMin", MapValueOrRegisterText(entry.modbusMinHandle, entry.modbusMin));
        Set(element, "ModbusMax", MapValueOrRegisterText(entry.modbusMaxHandle, entry.modbusMax));
        Set(element, "TEQMin", MapValueOrRegisterText(entry.teqMinHandle, entry.teqMin));
        Set(element, "TEQMax", MapValueOrRegisterText(entry.teqMaxHandle, entry.teqMax));
    }
    // A date or time format is its own time source: only a value or another source is written.
    const uint32_t ownSource = IsDateTimeModbusFormat(entry.format) ? entry.handle : 0;
    // For an ordinary format ownSource is 0, so a source handle of 700 is written as r700. For a
    // date format with handle 500, a source of 500 is the implied one and writes nothing here; a
    // fixed read time is then written only when it is not 0. An ordinary entry with a fixed time
    // writes even 0, provided the attribute was present.
    if (entry.readTimeHandle != ownSource)
        Set(element, "ReadTime", ZMString("r") + MapIntegerText(entry.readTimeHandle));
    else if (entry.readTimePresent && (ownSource == 0 || entry.readTime != 0.0))
        SetReal(element, "ReadTime", entry.readTime);
    SetBoolean(element, "SetupReg", entry.setupRegister);
    SetBoolean(element, "ConfigWrite", entry.configWrite);

    // Local lists need their handle attribute present to be read; a shared label list gives
    // the entry its handle by itself.
    const ConfigLabelInfo* labels = entry.configLabelInfo.get();
    // Without a label list the look-up result does not matter, as SharedName tests the list first.
    const ZMString labelList = SharedName(labels, map.FindSharedConfigLabel(labels ? labels->Name() : ZMString()));
    if (entry.configValueHandle != 0 || entry.configValueInfo) {
        SetInteger(element, "ConfigValueHandle", entry.configValueHandle);
        if (entry.configValueInfo) WriteOptions(element, "ConfigValues", *entry.configValueInfo);
    }
    if (labelList.length()) {
        Set(element, "ConfigLabelName", labelList);
    } else if (entry.configLabelHandle != 0 || entry.configLabelInfo) {
        SetInteger(element, "ConfigLabelHandle", entry.configLabelHandle);
        if (entry.configLabelInfo) WriteOptions(element, "ConfigLabels", *entry.configLabelInfo);
    }
    if (entry.defaultEnumValue.length()) Set(element, "DefaultEnumValue", entry.defaultEnumValue);
    const EnumerationInfo* options = entry.enumeration.get();
    const ZMString enumList = SharedName(options, map.FindSharedEnumeration(options ? options->Name() : ZMString()));
    if (enumList.length()) Set(element, "EnumName", enumList);
    else if (entry.enumeration) WriteOptions(element, "Enumeration", *entry.enumeration);

    const XLTEQ::DynamicLabel* label = entry.dynamicLabel.get();
    if (label && label->IsActive()) {
        TextNode dynamic = element.append_child("DynamicLabel");
        SetInteger(dynamic, "EnumOrdinalHandle", label->OrdinalHandle());
        SetInteger(dynamic, "DeviceLabelHandle", label->DeviceLabelHandle());
        if (label->Enumeration()) Set(dynamic, "EnumName", label->Enumeration()->Name());
        // A replacement follows the trigger after a bar: trigger Volts with replacement V becomes
        // Volts|V. Without replacement the trigger stands alone.
        ZMString trigger = label->Trigger();
        if (label->TriggerReplace()) trigger += ZMString("|") + label->Replacement();
        if (trigger.length()) Set(dynamic, "DeviceLabelTrigger", trigger);
        Set(dynamic, "ActiveFormat", label->ActiveFormat().text);
        Set(dynamic, "InactiveFormat", label->InactiveFormat().text);
    }

    // These two array formats keep the value to write as text, which is left out when empty; every
    // other format writes a real number, 0 included.
    if (entry.format == MBF_U16_21_ARRAY || entry.format == MBF_U16_12_ARRAY) {
        if (entry.writeValueText.length()) Set(element, "WriteValue", entry.writeValueText);
    } else {
        SetReal(element, "WriteValue", entry.writeValue);
    }
    SetReal(element, "CheckRegister", entry.checkRegister);
    SetReal(element, "CheckRegValue", entry.checkRegValue);
    SetInteger(element, "NumberOfRegisters", entry.registerCount);
    // The value and the disabling flag exclude each other: with the check off, the stored value is
    // not written.
    if (entry.notAvailableCheck) SetInteger(element, "NotAvailableValue", entry.notAvailableValue);
    else Set(element, "DisableNotAvailableCheck", "1");
    SetInteger(element, "MatchPattern", static_cast<uint32_t>(entry.matchPattern));
    if (entry.cacheSpec.length()) Set(element, "CacheSpec", entry.cacheSpec);
}

void WriteBlocks(TextNode root, const char* kind, const std::vector<TransactionConfig::RegisterItem>& items)
{
    for (const TransactionConfig::RegisterItem& item : items) {
        TextNode element = root.append_child(kind);
        // Class 4 and the 1-based register number in five digits.
        char address[16];
        // Start 0 gives 400001 and start 99 gives 400100. The sum is unsigned int, so start 65535
        // gives 465536 instead of wrapping to 0. The end is not written, since it follows from
        // start and count.
        std::snprintf(address, sizeof address, "4%05u", static_cast<unsigned>(item.start) + 1u);
        Set(element, "ModbusAddress", address);
        SetInteger(element, "NumberOfRegisters", item.count);
    }
}

// Builds the whole document under one root element, for both the text and the file output. Only
// the walk over the entries holds the map's lock, in shared mode; the settings, lists, modules,
// blocks and exclusions are read without it, so no other thread may be filling the map.
void BuildDocument(ZMTDOMHelpers::Document& doc, const TranslationMap& map)
{
    TextNode root = doc.Dom().append_child("ModbusMap");
    WriteDeviceInfo(root, map);
    WriteSharedLists(root, map);
    map.ForEachEntry([&](const TranslationInfo& entry) { WriteEntry(root, map, entry); });
    // Modules and blocks keep the order in which the map holds them; only hashed tables are
    // sorted.
    for (uint32_t module : map.CalcModuleHandles()) SetInteger(root.append_child("CalcInfo"), "TEQHandle", module);
    WriteBlocks(root, "DatasetAddressBlock", map.Config().datasetAddressBlocks);
    WriteBlocks(root, "InvalidAddressRange", map.Config().invalidAddressRanges);
    // Takes the exclusion pairs as read, not the table expanded over a tree, so the text does not
    // depend on whether the map was prepared.
    std::vector<std::pair<uint32_t, uint32_t>> pairs(map.ExclusionList().begin(), map.ExclusionList().end());
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [handle, configHandle] : pairs) {
        TextNode element = root.append_child("HandleExclusionList");
        SetInteger(element, "TEQHandle", handle);
        SetInteger(element, "ConfigTEQHandle", configHandle);
    }
}

} // namespace

std::string ModbusMapToText(const TranslationMap& map)
{
    ZMTDOMHelpers::Document doc;
    BuildDocument(doc, map);
    return ZMTDOMHelpers::SaveToString(doc);
}

bool WriteModbusMap(const TranslationMap& map, const ZMString& path)
{
    ZMTDOMHelpers::Document doc;
    BuildDocument(doc, map);
    return ZMTDOMHelpers::SaveDocument(doc, path);
}
