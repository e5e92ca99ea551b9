// The map entry's construction, copy and destruction: the shared lists and the dynamic label
// are complete here, so every holder of an entry shares them by reference count.
#include "modbusinfo.h"

#include "dynamiclabel.h"
#include "enumerationinfo.h"

TranslationInfo::TranslationInfo() : dynamicLabel(new XLTEQ::DynamicLabel) {}

TranslationInfo::TranslationInfo(const TranslationInfo& other) = default;

TranslationInfo& TranslationInfo::operator=(const TranslationInfo& other) = default;

TranslationInfo::~TranslationInfo() = default;

ModbusInfo::ModbusInfo() = default;

ModbusInfo::ModbusInfo(const ModbusInfo& other) = default;

ModbusInfo& ModbusInfo::operator=(const ModbusInfo& other) = default;

ModbusInfo::~ModbusInfo() = default;
