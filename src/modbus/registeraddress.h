// The six-character text form of a Modbus register address that map files and the translators
// use: a class digit (0 coils, 1 discrete inputs, 3 input registers, 4 holding registers) and
// the 1-based register number in up to five decimal digits, such as 400001 for the first
// holding register.
#pragma once

#include <cstdint>

struct RegisterAddress {
    uint16_t registerClass = 0; // 0, 1, 3 or 4, as ModbusPdu::selector carries it
    uint16_t offset = 0;        // zero-based protocol address
};

// Reads text (null-terminated; null counts as empty). The number must be 1 to 65536;
// characters after the fifth digit are not read. On failure both fields are 0 and the result
// is false.
bool ParseRegisterAddress(RegisterAddress& out, const char* text);
