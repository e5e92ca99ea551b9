// The format table: every code with its trace name, map names, register count and default mask.
#include "modbusformatcode.h"

#include <charconv>
#include <cstring>

namespace {

constexpr uint32_t k16 = 0xFFFF;
constexpr uint32_t k32 = 0xFFFFFFFF;

// In code order; the order of the names is the order in which ParseFormat tries them.
constexpr ModbusFormatEntry kFormats[] = {
    {0, "MBF_U16_21", {"U16-21", "UINT16", "PACKEDBOOL"}, 1, k16},
    {1, "MBF_S16_21", {"S16-21", "SINT16"}, 1, k16},
    {2, "MBF_U16_12", {"U16-12"}, 1, k16},
    {3, "MBF_S16_12", {"S16-12"}, 1, k16},
    {4, "MBF_U32_4321", {"U32-4321", "UINT32"}, 2, k32},
    {5, "MBF_S32_4321", {"S32-4321", "SINT32"}, 2, k32},
    {6, "MBF_U32_2143", {"U32-2143"}, 2, k32},
    {7, "MBF_S32_2143", {"S32-2143"}, 2, k32},
    {8, "MBF_U32_1234", {"U32-1234"}, 2, k32},
    {9, "MBF_S32_1234", {"S32-1234"}, 2, k32},
    {10, "MBF_U32_M10k_4321", {"U32-M10K-4321", "U32-MFP"}, 2, k32},
    {11, "MBF_S32_M10k_4321", {"S32-M10K-4321", "S32-MFP"}, 2, k32},
    {12, "MBF_U32_M10k_2143", {"U32-M10K-2143"}, 2, k32},
    {13, "MBF_S32_M10k_2143", {"S32-M10K-2143"}, 2, k32},
    {14, "MBF_F32_4321", {"F32-4321", "IEEEFLOAT"}, 2, k32},
    {15, "MBF_F32_2143", {"F32-2143", "SWAPPEDFLOAT"}, 2, k32},
    {16, "MBF_U64_M10k_21_87", {"U64-M10K-21-87"}, 4, k32},
    {17, "MBF_S64_M10k_21_87", {"S64-M10K-21-87"}, 4, k32},
    {18, "MBF_U48_M10k_21_65", {"U48-M10K-21-65"}, 3, k32},
    {19, "MBF_S48_M10k_21_65", {"S48-M10K-21-65"}, 3, k32},
    {20, "MBF_U64_87_21", {"U64-87-21"}, 4, k32},
    {21, "MBF_S64_87_21", {"S64-87-21"}, 4, k32},
    {22, "MBF_U64_21_87", {"U64-21-87"}, 4, k32},
    {23, "MBF_S64_21_87", {"S64-21-87"}, 4, k32},
    {24, "MBF_S16_1_15", {"S16-1-15"}, 1, k32},
    {25, "MBF_PF_Nexus", {"PF-NEXUS"}, 1, k32},
    {26, "MBF_BCD", {"BCD"}, 1, k32},
    {27, "MBF_PackedBCD", {"PACKEDBCD"}, 1, k32},
    {28, "MBF_ASCII", {"ASCII"}, 1, k32},
    {29, "MBF_ASCII_Reverse", {"ASCII-REVERSE"}, 1, k32},
    {30, "MBF_U16_21_ARRAY", {"U16-21-ARRAY"}, 1, k32},
    {31, "MBF_U16_12_ARRAY", {"U16-12-ARRAY"}, 1, k32},
    {32, "MBF_MaskedBool", {"MASKEDBOOL"}, 1, k16},
    {33, "MBF_InvertedMaskedBool", {"INVERTEDMASKEDBOOL"}, 1, k16},
    {34, "MBF_DateTime4_UTC", {"DATETIME4_UTC"}, 4, k32},
    {35, "MBF_DateTime3_UTC", {"DATETIME3_UTC"}, 3, k32},
    {36, "MBF_DateTime4_LOCAL", {"DATETIME4_LOCAL"}, 4, k32},
    {37, nullptr, {}, 4, 0},
    {38, "MBF_DateTime3_LOCAL", {"DATETIME3_LOCAL"}, 3, k32},
    {39, nullptr, {}, 3, 0},
    {40, "MBF_DateTime_YMDhms_UTC", {"DATETIME_YMDHMS_UTC"}, 6, k32},
    {41, "MBF_DateTime_YMDhms_LOCAL", {"DATETIME_YMDHMS_LOCAL"}, 6, k32},
    {42, nullptr, {}, 6, 0},
    {43, "MBF_F64_87_21", {"F64-87-21"}, 4, k32},
    {44, "MBF_F64_12_78", {"F64-12-78"}, 4, k32},
    {45, nullptr, {"DATETIME_IEC870_LOCAL"}, 4, k32},
    {46, nullptr, {"DATETIME_IEC870_UTC"}, 4, k32},
    {47, nullptr, {"DATETIME3_IEC870_LOCAL"}, 4, k32},
    {48, nullptr, {"DATETIME3_IEC870_UTC"}, 4, k32},
    {49, nullptr, {"PF32"}, 2, k32},
    {1000, "MBF_Device_Specific", {}, 1, 0},
};

} // namespace

const ModbusFormatEntry* FindModbusFormat(int32_t code)
{
    for (const ModbusFormatEntry& entry : kFormats)
        if (entry.code == code) return &entry;
    return nullptr;
}

const ModbusFormatEntry* FindModbusFormatByName(const ZMString& name)
{
    for (const ModbusFormatEntry& entry : kFormats)
        for (const char* mapName : entry.mapNames)
            if (mapName && name.view() == mapName) return &entry;
    return nullptr;
}

bool IsVariableLengthModbusFormat(int32_t code)
{
    return (code >= MBF_BCD && code <= MBF_U16_12_ARRAY) || code == MBF_Device_Specific;
}

bool IsDateTimeModbusFormat(int32_t code)
{
    switch (code) {
    case MBF_DateTime4_UTC:
    case MBF_DateTime3_UTC:
    case MBF_DateTime4_LOCAL:
    case MBF_DateTime3_LOCAL:
    case MBF_DateTime_YMDhms_UTC:
    case MBF_DateTime_YMDhms_LOCAL:
    case MBF_DateTime_IEC870_LOCAL:
    case MBF_DateTime_IEC870_UTC:
    case MBF_DateTime3_IEC870_LOCAL:
    case MBF_DateTime3_IEC870_UTC: return true;
    default: return false;
    }
}

ZMString ModbusFormatName(int32_t code)
{
    if (const ModbusFormatEntry* entry = FindModbusFormat(code); entry && entry->traceName)
        return ZMString(entry->traceName);
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
    return ZMString(digits, static_cast<size_t>(end - digits));
}
