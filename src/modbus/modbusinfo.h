// The map entry of one TEQ handle served from a Modbus device: here the fields that the register
// formatter writes (format code, mask, the read-time source); the map reader adds the rest.
#pragma once

#include <cstdint>

class TranslationInfo {
public:
    TranslationInfo() = default;
    TranslationInfo(const TranslationInfo&) = default;
    TranslationInfo& operator=(const TranslationInfo&) = default;
    virtual ~TranslationInfo() = default;

    uint32_t handle = 0;        // TEQ handle of the mapped register, the entry's key
    int32_t format = 0;         // ModbusFormatCode
    uint32_t mask = 0xFFFF;     // bits of the raw value that count
    bool readTimePresent = false;
    double readTime = 0.0;      // time source when readTimeHandle is 0
    uint32_t readTimeHandle = 0; // register that holds the time of this register's value
};

class ModbusInfo : public TranslationInfo {};
