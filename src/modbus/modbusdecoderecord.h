// What a decode of register words is asked for and what it gives: filled by the caller and
// completed by XLTEQ::ModbusFormatter::Decode.
#pragma once

#include "zmstring.h"

#include <cstdint>

enum ModbusValueKind : int32_t { kModbusNumber = 0, kModbusText = 1 };

struct ModbusDecodeRecord {
    int32_t format = 0;
    // When set, an answer equal to the not-available value decodes as not valid.
    bool checkNotAvailable = false;
    // The entry's 32-bit not-available value as an unsigned number; compared as its integer
    // truncation, by its low 16 bits for 16-bit quantities.
    double notAvailableValue = 0.0;
    uint32_t mask = 0xFFFFFFFF; // 16-bit formats use its low 16 bits
    bool valid = false;         // output
    int32_t kind = kModbusNumber; // output: ModbusValueKind
    double number = 0.0;        // output, written only for a valid number
    ZMString text;              // output: text formats and the raw bytes of word arrays
};
