// The Modbus map file: an XML document read into a new TranslationMap (ReadModbusMap), section
// by section in a fixed order whatever the order of the document: DeviceInfo, EnumInfo,
// ConfigLabelInfo, ModbusInfo, CalcInfo, DatasetAddressBlock, InvalidAddressRange,
// HandleExclusionList, Diagnostics and TransactionConfiguration. Every element kind is found
// wherever it stands; element and attribute names are exact-case. Every failure is a ZMXmsg
// that ends the reading; no partial map is returned.
#pragma once

#include "domhelpers.h"
#include "refbase.h"
#include "zmstring.h"

#include <cstddef>

class TranslationMap;

// Loads and reads one file. A document that does not load fails with "Failed to load the modbus
// map file: <path>", then on lines of their own "Reason: ...", "Source Text:...", "Line : <n>"
// and "Line position: <n>". A required attribute that is absent fails with "Failed to load the
// modbus map file: <path>" and a line "Reason: Required attribute <name> missing in element
// <element>.".
IRefPtr<TranslationMap> ReadModbusMap(const ZMString& path);
// The same over a document held in memory; name stands for the path in the messages.
IRefPtr<TranslationMap> ReadModbusMapFromMemory(const char* data, size_t size, const ZMString& name);

// The document of a file or of a text, or the load failure described above.
ZMTDOMHelpers::DocumentPtr LoadModbusMapDocument(const ZMString& path);
ZMTDOMHelpers::DocumentPtr LoadModbusMapText(const char* data, size_t size, const ZMString& name);
// Reads a loaded document; name stands for the path in the messages.
IRefPtr<TranslationMap> ReadModbusMapDocument(const ZMTDOMHelpers::Document& doc, const ZMString& name);
