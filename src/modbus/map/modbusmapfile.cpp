// The Modbus map file reader: loading the document and the sections outside ModbusInfo, in
// their fixed order.
#include "modbusmapfile.h"

#include "enumerationinfo.h"
#include "fileio.h"
#include "mapvalues.h"
#include "modbusmapreading.h"
#include "registeraddress.h"
#include "translationmap.h"
#include "xmlwalk.h"
#include "zmxmsg.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

using namespace ModbusMapReading;

namespace {

// A signed 64-bit parameter takes both the line numbers of a TextPosition and unsigned 32-bit
// handles without loss.
ZMString Decimal(int64_t value) { return ZMString(std::to_string(value)); }

// Seconds from the map as milliseconds, taken as an unsigned 32-bit number, within 5 s and 15 min.
uint32_t UpdateRateMilliseconds(int32_t seconds)
{
    // A result of 2000 for 2 seconds is raised to 5000, 60 seconds give 60000, and 3600 seconds
    // are cut to 900000. In unsigned arithmetic -1 becomes 4294966296, so it ends at the upper
    // limit and not at the lower one.
    const uint32_t ms = static_cast<uint32_t>(seconds) * 1000u;
    return std::clamp<uint32_t>(ms, 5000u, 900000u);
}

// The value is judged as a number, so words do not work here: "1" gives true, but "true" and "yes"
// have no digits, read as 0 and give false.
bool Boolean(const char* text) { return ParseMapInteger(text) != 0; }

// Must run before ReadModbusInfo, whose entries fall back on the global not-available value set
// here. An absent attribute leaves the map's or the configuration's existing value in place.
void ReadDeviceInfo(const ElementIndex& elements, TranslationMap& map)
{
    const std::vector<pugi::xml_node>& infos = elements.Elements("DeviceInfo");
    if (infos.empty()) return;
    // The first DeviceInfo in document order counts; any later ones are ignored.
    const pugi::xml_node info = infos.front();
    TransactionConfig& config = map.Config();
    if (const char* text = Attribute(info, "Type")) map.deviceType = text;
    if (const char* text = Attribute(info, "MaxRequestRegisters"))
        config.maxRequestRegisters = static_cast<uint16_t>(ParseMapInteger(text));
    if (const char* text = Attribute(info, "GlobalNotAvailable")) {
        const std::string_view value(text);
        // Both keywords are matched with exact case. Any other text, including a keyword in
        // different case, goes to the integer branch.
        if (value == "NotSpecified") {
            map.globalNotAvailableDefined = false;
        } else if (value == "AllBitsSet") {
            map.globalNotAvailableDefined = true;
            map.globalNotAvailableValue = 0xFFFFFFFFu;
        } else {
            map.globalNotAvailableDefined = true;
            // The number is kept to its low 16 bits, so "0x8000" gives 32768 and "-1" gives 65535,
            // whereas AllBitsSet fills all 32 bits. Text without digits defines the value as 0.
            map.globalNotAvailableValue = static_cast<uint32_t>(ParseMapInteger(value)) & 0xFFFFu;
        }
    }
    if (const char* text = Attribute(info, "MultiplePresetSupported")) config.multiplePresetSupported = Boolean(text);
    if (const char* text = Attribute(info, "LowSpeedUpdateRate"))
        map.lowSpeedUpdateRate = UpdateRateMilliseconds(ParseMapInteger(text));
    if (const char* text = Attribute(info, "HighSpeedUpdateRate"))
        map.highSpeedUpdateRate = UpdateRateMilliseconds(ParseMapInteger(text));
    if (const char* text = Attribute(info, "ScatteredReadSupported")) config.scatteredReadSupported = Boolean(text);
    if (const char* text = Attribute(info, "TimeSyncInterval")) map.timeSyncInterval = ParseMapInteger(text);
    if (const char* text = Attribute(info, "DateTimeValidation")) map.dateTimeValidation = Boolean(text);
    if (const char* text = Attribute(info, "AutoCacheControlHandles")) map.autoCacheControlHandles = Boolean(text);
    if (const char* text = Attribute(info, "TimeSyncWithDST")) map.timeSyncWithDST = Boolean(text);
}

// The options of a list: an absent Ordinal is the previous one + 1, the first default being 0.
void AddOptions(EnumerationInfo& list, pugi::xml_node element, const char* optionName, const Context& context)
{
    uint32_t next = 0;
    // Options are found at any depth below the list element. Ordinals of absent, "10", absent come
    // out as 0, 10, 11, and an option without a Value ends the load.
    for (const pugi::xml_node option : Descendants(element, optionName)) {
        const char* ordinalText = Attribute(option, "Ordinal");
        const uint32_t ordinal = ordinalText ? static_cast<uint32_t>(ParseMapInteger(ordinalText)) : next;
        list.AddItem(ordinal, ZMString(context.Required(option, "Value")));
        next = ordinal + 1;
    }
}

// Fills the shared lists that ReadEntry and ReadDynamicLabel look up by name, so it has to run
// before the ModbusInfo section.
void ReadEnumInfo(const ElementIndex& elements, TranslationMap& map, const Context& context)
{
    TranslationMapWriter writer(&map);
    for (const pugi::xml_node element : elements.Elements("EnumInfo")) {
        const ZMString name(context.Required(element, "Name"));
        IRefPtr<EnumerationInfo> list(new EnumerationInfo(name));
        if (const char* text = Attribute(element, "DefaultEnumValue")) list->SetDefaultText(ZMString(text));
        AddOptions(*list, element, "Option", context);
        // The list is handed over once its options are complete, so a faulty option throws before
        // the map has seen the list.
        if (!writer.AddSharedEnumeration(name, list)) throw ZMXmsg("Duplicate EnumInfo entry: " + name);
    }
}

void ReadConfigLabelInfo(const ElementIndex& elements, TranslationMap& map, const Context& context)
{
    TranslationMapWriter writer(&map);
    for (const pugi::xml_node element : elements.Elements("ConfigLabelInfo")) {
        const ZMString name(context.Required(element, "Name"));
        IRefPtr<ConfigLabelInfo> list(new ConfigLabelInfo(name));
        // This handle reaches beyond the list: ReadEntry copies it into configLabelHandle of each
        // entry that refers to the list through ConfigLabelName.
        if (const char* text = Attribute(element, "TEQHandle"))
            list->SetTEQHandle(static_cast<uint32_t>(ParseMapInteger(text)));
        // Local options inside a ModbusInfo element use the same tag name. The two do not mix,
        // because each search is confined to its own parent element.
        AddOptions(*list, element, "ConfigLabels", context);
        if (!writer.AddSharedConfigLabel(name, list)) throw ZMXmsg("Duplicate ConfigLabelInfo entry: " + name);
    }
}

void ReadCalcInfo(const ElementIndex& elements, TranslationMap& map, const Context& context)
{
    TranslationMapWriter writer(&map);
    // The attribute must be present, but its content is not checked further: text without digits
    // is added as handle 0.
    for (const pugi::xml_node element : elements.Elements("CalcInfo"))
        writer.AddCalcModule(static_cast<uint32_t>(ParseMapInteger(context.Required(element, "TEQHandle"))));
}

// DatasetAddressBlock and InvalidAddressRange elements: holding-register blocks by start.
void ReadRegisterBlocks(const ElementIndex& elements, const char* kind,
                        std::vector<TransactionConfig::RegisterItem>& into)
{
    // kind is both the tag to look up and the name shown in messages. The two kinds are read into
    // separate vectors, so the same start address may occur once in each.
    const ZMString prefix = ZMString("Invalid configuration for ") + kind + ": ";
    for (const pugi::xml_node element : elements.Elements(kind)) {
        const char* address = Attribute(element, "ModbusAddress");
        if (!address) throw ZMXmsg(prefix + "missing ModbusAddress field");
        RegisterAddress parsed;
        if (!ParseRegisterAddress(parsed, address)) throw ZMXmsg(ZMString("Invalid Modbus Register Address: ") + address);
        // Holding registers are class 4, so an address of another class is refused even though it
        // parsed correctly.
        if (parsed.registerClass != 4) throw ZMXmsg(ZMString("Invalid Modbus Register Address Class: ") + address);
        const char* countText = Attribute(element, "NumberOfRegisters");
        if (!countText) throw ZMXmsg(prefix + "missing NumberOfRegisters field");
        // Looked up before the new block is appended, as otherwise the block would be found as its
        // own duplicate.
        if (TransactionConfig::FindByStart(into, parsed.offset))
            throw ZMXmsg(prefix + "duplicate entry for " + address);
        TransactionConfig::RegisterItem item;
        item.start = parsed.offset;
        item.count = static_cast<uint16_t>(ParseMapInteger(countText));
        // The end is inclusive: a block that starts at 100 and has 10 registers ends at 109.
        item.end = static_cast<uint16_t>(item.start + item.count - 1);
        into.push_back(item);
    }
}

void ReadHandleExclusionList(const ElementIndex& elements, TranslationMap& map)
{
    TranslationMapWriter writer(&map);
    for (const pugi::xml_node element : elements.Elements("HandleExclusionList")) {
        const char* handleText = Attribute(element, "TEQHandle");
        if (!handleText) throw ZMXmsg("Invalid configuration for HandleExclusionList: missing Handle field");
        const char* configText = Attribute(element, "ConfigTEQHandle");
        if (!configText) throw ZMXmsg("Invalid configuration for HandleExclusionList: missing ConfigHandle field");
        const auto handle = static_cast<uint32_t>(ParseMapInteger(handleText));
        // AddExclusion answers false for a pair it refuses, and that ends the load with the main
        // handle in the message.
        if (!writer.AddExclusion(handle, static_cast<uint32_t>(ParseMapInteger(configText))))
            throw ZMXmsg("Invalid configuration for HandleExclusionList: duplicate entry for " + Decimal(handle));
    }
}

void ReadDiagnostics(const ElementIndex& elements, TranslationMap& map)
{
    // Elements without the attribute change nothing, and among several that have it the last one
    // decides. This differs from DeviceInfo, where the first element counts. The same holds for
    // the TransactionConfiguration loop below.
    for (const pugi::xml_node element : elements.Elements("Diagnostics"))
        if (const char* text = Attribute(element, "EnableTracing")) map.tracing = Boolean(text);
    for (const pugi::xml_node element : elements.Elements("TransactionConfiguration"))
        if (const char* text = Attribute(element, "DiagnosticFlags"))
            map.Config().diagnosticFlags = static_cast<uint32_t>(ParseMapInteger(text));
}

// Line and column (both from 1) of a byte offset, and the text of that line.
struct TextPosition {
    // A default-constructed position means the very start of the text. Errors raised before there
    // is any text use column 0 instead.
    int64_t line = 1;
    int64_t column = 1;
    ZMString lineText;
};

TextPosition PositionOf(std::string_view text, size_t offset)
{
    TextPosition position;
    // An offset past the end is moved to just behind the last character, which keeps the loop
    // below within the text.
    offset = std::min(offset, text.size());
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++position.line;
            lineStart = i + 1;
        }
    }
    // Columns count bytes, so a UTF-8 character of several bytes moves the column by more than
    // one.
    position.column = static_cast<int64_t>(offset - lineStart) + 1;
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    // Drops the carriage return of a Windows line ending. The comparison with lineStart keeps an
    // empty line from looking at the character before it.
    if (lineEnd > lineStart && text[lineEnd - 1] == '\r') --lineEnd;
    // A long line is cut: the message names the place, it need not carry the file.
    constexpr size_t kMaxSourceText = 200;
    position.lineText = ZMString(text.substr(lineStart, std::min(lineEnd - lineStart, kMaxSourceText)));
    return position;
}

// Being declared noreturn, this lets LoadModbusMapText end without a return statement and the
// switch in LoadModbusMapDocument do without breaks.
[[noreturn]] void FailParse(const ZMString& name, const ZMString& reason, const TextPosition& position)
{
    throw ZMXmsg("Failed to load the modbus map file: " + name + "\nReason: " + reason + "\nSource Text:" +
                 position.lineText + "\nLine : " + Decimal(position.line) + "\nLine position: " +
                 Decimal(position.column));
}

} // namespace

namespace ModbusMapReading {

// The stored nodes are handles into the pugixml document, so the document must stay alive for as
// long as the index is used.
ElementIndex::ElementIndex(pugi::xml_node root)
{
    VisitDescendantsInOrder(root, [this](pugi::xml_node node) {
        if (node.type() == pugi::node_element) mByName[node.name()].push_back(node);
    });
}

const std::vector<pugi::xml_node>& ElementIndex::Elements(std::string_view name) const
{
    // The static empty list allows a reference to be returned for a name that does not occur,
    // without adding an entry to the index. A reference to a list that was found is valid as long
    // as the index lives.
    static const std::vector<pugi::xml_node> kNone;
    const auto found = mByName.find(std::string(name));
    return found == mByName.end() ? kNone : found->second;
}

// Walks the subtree anew at each call, which suits a search limited to one element; searches over
// the whole document go through ElementIndex.
std::vector<pugi::xml_node> Descendants(pugi::xml_node root, const char* name)
{
    std::vector<pugi::xml_node> found;
    VisitDescendantsInOrder(root, [&](pugi::xml_node node) {
        if (node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0) found.push_back(node);
    });
    return found;
}

// Only absence throws. An attribute that is present but empty passes, and its meaning is left to
// the code that parses it.
const char* Context::Required(pugi::xml_node element, const char* name) const
{
    const char* text = Attribute(element, name);
    if (!text)
        FailLoad(ZMString("Required attribute ") + name + " missing in element " + element.name() + ".");
    return text;
}

void Context::FailLoad(const ZMString& reason) const
{
    throw ZMXmsg("Failed to load the modbus map file: " + path + "\nReason: " + reason);
}

} // namespace ModbusMapReading

// Either returns a document that is not null or throws, so callers may dereference the result
// without a test.
ZMTDOMHelpers::DocumentPtr LoadModbusMapText(const char* data, size_t size, const ZMString& name)
{
    if (!data) data = "";
    ZMTDOMHelpers::DocumentPtr doc = ZMTDOMHelpers::LoadDocumentFromMemory(data, size);
    if (doc) return doc;
    const std::string_view text(data, size);
    // Tested before the probe, so that an oversized text is not parsed a second time just to word
    // the message.
    if (size > ZMTDOMHelpers::kMaxDocumentBytes) FailParse(name, "The file is too large.", TextPosition{});
    // The DOM helpers refuse without saying why; pugixml tells the reason and the place.
    pugi::xml_document probe;
    // This second parse serves the error message alone; its document is discarded.
    const pugi::xml_parse_result result = probe.load_buffer(data, size);
    if (!result) {
        FailParse(name, result.description(),
                  PositionOf(text, result.offset > 0 ? static_cast<size_t>(result.offset) : 0));
    }
    // Reached when pugixml accepts a text that the DOM helpers refused. There is no error offset
    // in that case, so the message points at the start of the text.
    FailParse(name, "The document is not well-formed, namespace-correct XML.", PositionOf(text, 0));
}

ZMTDOMHelpers::DocumentPtr LoadModbusMapDocument(const ZMString& path)
{
    std::string bytes;
    int error = 0;
    switch (ReadRegularFile(path.str(), 0, ZMTDOMHelpers::kMaxDocumentBytes, bytes, &error)) {
    case FileReadStep::None: break;
    case FileReadStep::Open:
        // A file that is there but cannot be opened (no permission) is one that cannot be read.
        if (error != ENOENT && error != ENOTDIR)
            FailParse(path, "The file could not be read.", TextPosition{1, 0, ZMString()});
        [[fallthrough]];
    case FileReadStep::NotRegular:
        FailParse(path, "The file does not exist or is not a regular file.", TextPosition{1, 0, ZMString()});
    case FileReadStep::Size: FailParse(path, "The file is too large.", TextPosition{1, 0, ZMString()});
    case FileReadStep::Read: FailParse(path, "The file could not be read.", TextPosition{1, 0, ZMString()});
    }
    // Reached after a complete read, since the failure cases above all throw. The path goes along
    // as the name for parse errors.
    return LoadModbusMapText(bytes.data(), bytes.size(), path);
}

// The map is returned after all sections have been read. An exception on the way releases the
// local reference, so the caller does not receive a partly filled map.
IRefPtr<TranslationMap> ReadModbusMapDocument(const ZMTDOMHelpers::Document& doc, const ZMString& name)
{
    const Context context{name};
    // One pass over the document serves all the sections below, which then fetch their elements by
    // tag name.
    const ElementIndex elements(doc.Dom());
    IRefPtr<TranslationMap> map(new TranslationMap);
    // The order matters: ReadModbusInfo uses the global not-available value from DeviceInfo and
    // the shared lists from EnumInfo and ConfigLabelInfo, and a shared list not yet read would be
    // reported as unknown. The order also decides which error is reported when a file has several.
    ReadDeviceInfo(elements, *map);
    ReadEnumInfo(elements, *map, context);
    ReadConfigLabelInfo(elements, *map, context);
    ReadModbusInfo(elements, *map, context);
    ReadCalcInfo(elements, *map, context);
    ReadRegisterBlocks(elements, "DatasetAddressBlock", map->Config().datasetAddressBlocks);
    ReadRegisterBlocks(elements, "InvalidAddressRange", map->Config().invalidAddressRanges);
    ReadHandleExclusionList(elements, *map);
    ReadDiagnostics(elements, *map);
    return map;
}

// No file is opened here; name serves to identify the text in error messages.
IRefPtr<TranslationMap> ReadModbusMapFromMemory(const char* data, size_t size, const ZMString& name)
{
    const ZMTDOMHelpers::DocumentPtr doc = LoadModbusMapText(data, size, name);
    return ReadModbusMapDocument(*doc, name);
}

IRefPtr<TranslationMap> ReadModbusMap(const ZMString& path)
{
    // The document is held in a local variable until the reading is over, because the element
    // index and the attribute texts point into it.
    const ZMTDOMHelpers::DocumentPtr doc = LoadModbusMapDocument(path);
    return ReadModbusMapDocument(*doc, path);
}
