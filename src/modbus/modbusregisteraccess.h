// ModbusRequestSpec: the description of one register access — a read of a register range, a
// write of a value, a text or raw words, a file-record read, or the check key of a reset. The
// register formatter reads its format, value, data and count; the Modbus translator also keys
// the responses of a run by it.
#pragma once

#include "zmstring.h"

#include <cstddef>
#include <cstdint>

struct ModbusRequestSpec {
    ZMString address;   // register address text as passed (unit prefix, dataset suffix); may be empty
    int32_t format = 0; // ModbusFormatCode
    uint32_t mask = 0;
    double value = -1.0; // the number to write; -1.0 when none
    ZMString data;       // the text or raw bytes to write; empty when none
    bool read = false;   // reads, file records and check keys
    bool fileRecord = false;
    uint16_t count = 0; // number of registers
    // For reads: answers equal to notAvailableValue count as not available.
    bool checkNotAvailable = false;
    uint32_t notAvailableValue = 0;
    int16_t fileNumber = 0;
    uint32_t recordNumber = 0;
    double checkRegister = 0.0; // the register number of a reset check key
    double checkValue = 0.0;    // the expected value of a reset check key

    ModbusRequestSpec() = default;

    static ModbusRequestSpec ReadSpec(const ZMString& address, int32_t format, uint32_t mask, uint16_t count,
                                      bool checkNotAvailable, uint32_t notAvailableValue);
    static ModbusRequestSpec WriteValueSpec(const ZMString& address, int32_t format, uint32_t mask, double value,
                                            uint16_t count);
    static ModbusRequestSpec WriteDataSpec(const ZMString& address, int32_t format, const ZMString& data,
                                           uint16_t count);
    static ModbusRequestSpec FileRecordSpec(int16_t fileNumber, uint32_t recordNumber, uint16_t count);
    static ModbusRequestSpec CheckKeySpec(double checkRegister, double checkValue);

    // Every member equal; texts by content, doubles by value.
    bool operator==(const ModbusRequestSpec&) const = default;
};

// Hash of the address text, consistent with equality.
struct ModbusRequestSpecHash {
    size_t operator()(const ModbusRequestSpec& spec) const { return ZMStringHash(spec.address); }
};
