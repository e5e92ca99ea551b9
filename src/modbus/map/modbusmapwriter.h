// Writes a TranslationMap back as a Modbus map file: one DeviceInfo, Diagnostics and
// TransactionConfiguration element with every setting, the named lists, one ModbusInfo element
// per entry in ascending handle order with every field as an attribute (or as child options and
// a DynamicLabel), then the calculation modules, dataset blocks, invalid ranges and exclusion
// pairs. Reading the text back gives a map equal to the one written.
#pragma once

#include "zmstring.h"

#include <string>

class TranslationMap;

std::string ModbusMapToText(const TranslationMap& map);
// False when the file cannot be written; the file is replaced atomically.
bool WriteModbusMap(const TranslationMap& map, const ZMString& path);
