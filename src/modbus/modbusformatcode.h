// The register formats a Modbus map may name: their codes, map names, register counts and
// default masks, and the trace name of a code.
#pragma once

#include "zmstring.h"

#include <array>
#include <cstdint>

enum ModbusFormatCode : int32_t {
    MBF_U16_21 = 0,
    MBF_S16_21 = 1,
    MBF_U16_12 = 2,
    MBF_S16_12 = 3,
    MBF_U32_4321 = 4,
    MBF_S32_4321 = 5,
    MBF_U32_2143 = 6,
    MBF_S32_2143 = 7,
    MBF_U32_1234 = 8,
    MBF_S32_1234 = 9,
    MBF_U32_M10k_4321 = 10,
    MBF_S32_M10k_4321 = 11,
    MBF_U32_M10k_2143 = 12,
    MBF_S32_M10k_2143 = 13,
    MBF_F32_4321 = 14,
    MBF_F32_2143 = 15,
    MBF_U64_M10k_21_87 = 16,
    MBF_S64_M10k_21_87 = 17,
    MBF_U48_M10k_21_65 = 18,
    MBF_S48_M10k_21_65 = 19,
    MBF_U64_87_21 = 20,
    MBF_S64_87_21 = 21,
    MBF_U64_21_87 = 22,
    MBF_S64_21_87 = 23,
    MBF_S16_1_15 = 24,
    MBF_PF_Nexus = 25,
    MBF_BCD = 26,
    MBF_PackedBCD = 27,
    MBF_ASCII = 28,
    MBF_ASCII_Reverse = 29,
    MBF_U16_21_ARRAY = 30,
    MBF_U16_12_ARRAY = 31,
    MBF_MaskedBool = 32,
    MBF_InvertedMaskedBool = 33,
    MBF_DateTime4_UTC = 34,
    MBF_DateTime3_UTC = 35,
    MBF_DateTime4_LOCAL = 36,
    MBF_DateTime3_LOCAL = 38,
    MBF_DateTime_YMDhms_UTC = 40,
    MBF_DateTime_YMDhms_LOCAL = 41,
    MBF_F64_87_21 = 43,
    MBF_F64_12_78 = 44,
    // 45 to 49 have no trace name: ModbusFormatName prints their decimal code.
    MBF_DateTime_IEC870_LOCAL = 45,
    MBF_DateTime_IEC870_UTC = 46,
    MBF_DateTime3_IEC870_LOCAL = 47,
    MBF_DateTime3_IEC870_UTC = 48,
    MBF_PF32 = 49,
    MBF_Device_Specific = 1000,
};

// One row of the format table. Codes 37, 39 and 42 have a register count and nothing else.
struct ModbusFormatEntry {
    int32_t code;
    const char* traceName;               // null: the decimal code is printed
    std::array<const char*, 3> mapNames; // upper-case names that select the code; null ends
    int32_t registers;
    uint32_t defaultMask;
};

// The row of a code; null for a code outside the table.
const ModbusFormatEntry* FindModbusFormat(int32_t code);
// The first row that a map name selects (compared exactly); null when none does.
const ModbusFormatEntry* FindModbusFormatByName(const ZMString& name);

// Formats whose register count is the request's own (26 to 31 and 1000).
bool IsVariableLengthModbusFormat(int32_t code);
// The date and time formats, whose register value is also the time of the value.
bool IsDateTimeModbusFormat(int32_t code);

// The trace name of a code ("MBF_U32_4321"); a code without one gives its decimal text.
ZMString ModbusFormatName(int32_t code);
