// The description of one register access: here the fields that the register formatter reads
// (format code, value or data to write, register count); the requests add the rest.
#pragma once

#include "zmstring.h"

#include <cstdint>

struct ModbusRequestSpec {
    int32_t format = 0;  // ModbusFormatCode
    double value = -1.0; // the number to write; -1.0 when none
    ZMString data;       // the text or raw bytes to write; empty when none
    uint16_t count = 0;  // number of registers

    bool operator==(const ModbusRequestSpec&) const = default;
};
