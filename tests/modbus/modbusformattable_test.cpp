// The format table: map names, default masks, register counts, read-time sources, trace names,
// and the process-wide formatter.
#include "modbusformatter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using XLTEQ::ModbusFormatter;

// A row holds a map name and what must follow from it: ParseFormat fills in the code, the mask and
// the read-time flag, while the register count is asked for by code alone.
struct NameCase {
    const char* name;
    int32_t code;
    uint32_t mask;
    int32_t registers;
    bool readTime;
};

// The default mask follows the format code, not the register count: codes 24 to 31 take one
// register here and still get the 32-bit mask.
constexpr uint32_t k16 = 0xFFFF, k32 = 0xFFFFFFFF;

// Several names may share a code, as U16-21, UINT16 and PACKEDBOOL do with 0. Codes 37, 39 and 42
// have no name, so the code column skips them.
const NameCase kNames[] = {
    {"U16-21", 0, k16, 1, false}, {"UINT16", 0, k16, 1, false}, {"PACKEDBOOL", 0, k16, 1, false},
    {"S16-21", 1, k16, 1, false}, {"SINT16", 1, k16, 1, false}, {"U16-12", 2, k16, 1, false},
    {"S16-12", 3, k16, 1, false}, {"U32-4321", 4, k32, 2, false}, {"UINT32", 4, k32, 2, false},
    {"S32-4321", 5, k32, 2, false}, {"SINT32", 5, k32, 2, false}, {"U32-2143", 6, k32, 2, false},
    {"S32-2143", 7, k32, 2, false}, {"U32-1234", 8, k32, 2, false}, {"S32-1234", 9, k32, 2, false},
    {"U32-M10K-4321", 10, k32, 2, false}, {"U32-MFP", 10, k32, 2, false},
    {"S32-M10K-4321", 11, k32, 2, false}, {"S32-MFP", 11, k32, 2, false},
    {"U32-M10K-2143", 12, k32, 2, false}, {"S32-M10K-2143", 13, k32, 2, false},
    {"F32-4321", 14, k32, 2, false}, {"IEEEFLOAT", 14, k32, 2, false}, {"F32-2143", 15, k32, 2, false},
    {"SWAPPEDFLOAT", 15, k32, 2, false}, {"U64-M10K-21-87", 16, k32, 4, false},
    {"S64-M10K-21-87", 17, k32, 4, false}, {"U48-M10K-21-65", 18, k32, 3, false},
    {"S48-M10K-21-65", 19, k32, 3, false}, {"U64-87-21", 20, k32, 4, false}, {"S64-87-21", 21, k32, 4, false},
    {"U64-21-87", 22, k32, 4, false}, {"S64-21-87", 23, k32, 4, false}, {"S16-1-15", 24, k32, 1, false},
    {"PF-NEXUS", 25, k32, 1, false}, {"BCD", 26, k32, 1, false}, {"PACKEDBCD", 27, k32, 1, false},
    {"ASCII", 28, k32, 1, false}, {"ASCII-REVERSE", 29, k32, 1, false}, {"U16-21-ARRAY", 30, k32, 1, false},
    {"U16-12-ARRAY", 31, k32, 1, false}, {"MASKEDBOOL", 32, k16, 1, false},
    {"INVERTEDMASKEDBOOL", 33, k16, 1, false}, {"DATETIME4_UTC", 34, k32, 4, true},
    {"DATETIME3_UTC", 35, k32, 3, true}, {"DATETIME4_LOCAL", 36, k32, 4, true},
    {"DATETIME3_LOCAL", 38, k32, 3, true}, {"DATETIME_YMDHMS_UTC", 40, k32, 6, true},
    {"DATETIME_YMDHMS_LOCAL", 41, k32, 6, true}, {"F64-87-21", 43, k32, 4, false},
    {"F64-12-78", 44, k32, 4, false}, {"DATETIME_IEC870_LOCAL", 45, k32, 4, true},
    {"DATETIME_IEC870_UTC", 46, k32, 4, true}, {"DATETIME3_IEC870_LOCAL", 47, k32, 4, true},
    {"DATETIME3_IEC870_UTC", 48, k32, 4, true}, {"PF32", 49, k32, 2, false},
};

TEST(ModbusFormatTable, EveryMapNameSetsCodeMaskAndDateTimeReadSource)
{
    ModbusFormatter& formatter = *ModbusFormatter::GetInstance();
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.name);
        ModbusInfo entry;
        // The handle and mask start with values that no default uses. A mask still at 0x1234 would
        // show that ParseFormat left it alone, and 4711 can reach readTimeHandle only from this
        // handle.
        entry.handle = 4711;
        entry.mask = 0x1234;
        ASSERT_TRUE(formatter.ParseFormat(c.name, entry));
        EXPECT_EQ(entry.format, c.code);
        EXPECT_EQ(entry.mask, c.mask);
        EXPECT_EQ(formatter.GetFormatRegisterCount(c.code), c.registers);
        EXPECT_EQ(entry.readTimePresent, c.readTime);
        // A date format makes the entry its own read-time source, so its handle is copied:
        // DATETIME4_UTC gives 4711, while UINT16 leaves 0.
        EXPECT_EQ(entry.readTimeHandle, c.readTime ? 4711u : 0u);
    }
}

// The names differ from real ones by case, by a missing or trailing character, or by a hyphen in
// place of an underscore. The lookup neither folds case, trims blanks nor accepts a prefix, and a
// failed one must leave the caller's format and mask as they were.
TEST(ModbusFormatTable, UnknownOrLowerCaseNameChangesNothing)
{
    ModbusFormatter& formatter = *ModbusFormatter::GetInstance();
    for (const char* name : {"uint32", "U32", "", "UINT32 ", "Ascii", "DATETIME3-UTC"}) {
        ModbusInfo entry;
        entry.handle = 9;
        entry.format = 7;
        entry.mask = 0x00F0;
        EXPECT_FALSE(formatter.ParseFormat(ZMString(name), entry)) << name;
        EXPECT_EQ(entry.format, 7);
        EXPECT_EQ(entry.mask, 0x00F0u);
        EXPECT_FALSE(entry.readTimePresent);
    }
    // A name is compared with its whole length: an embedded zero byte does not end it.
    ModbusInfo entry;
    // The length 7 covers the five letters, the zero byte and the X. A comparison that stopped at
    // the zero byte would find ASCII and return true.
    EXPECT_FALSE(formatter.ParseFormat(ZMString("ASCII\0X", 7), entry));
}

// Codes 37, 39 and 42 have the register counts of the date codes just before them: 4 as for 36, 3
// as for 38 and 6 as for 41.
TEST(ModbusFormatTable, CodesWithoutNamesCountRegistersOnly)
{
    ModbusFormatter& formatter = *ModbusFormatter::GetInstance();
    EXPECT_EQ(formatter.GetFormatRegisterCount(37), 4);
    EXPECT_EQ(formatter.GetFormatRegisterCount(39), 3);
    EXPECT_EQ(formatter.GetFormatRegisterCount(42), 6);
    EXPECT_EQ(formatter.GetFormatRegisterCount(1000), 1);
    // A code outside the table counts as one register and is not an error, whether it is negative
    // or lies next to 1000.
    for (int32_t code : {-1, 50, 999, 1001}) EXPECT_EQ(formatter.GetFormatRegisterCount(code), 1) << code;
}

// For formats 26 to 31 and 1000 the count comes from the request, and a count of 0 stays 0. The
// other formats ignore it: format 4 with a count of 10 still takes 2 registers, and the unknown
// code 77 takes 1.
TEST(ModbusFormatTable, VariableLengthFormatsCountTheRequestsRegisters)
{
    ModbusFormatter& formatter = *ModbusFormatter::GetInstance();
    struct Case { int32_t format; uint16_t count; int32_t expected; };
    for (const Case& c : {Case{28, 10, 10}, Case{26, 0, 0}, Case{27, 3, 3}, Case{29, 125, 125},
                          Case{30, 7, 7}, Case{31, 2, 2}, Case{1000, 9, 9}, Case{4, 10, 2},
                          Case{25, 5, 1}, Case{34, 1, 4}, Case{41, 2, 6}, Case{37, 1, 4}, Case{77, 8, 1}}) {
        ModbusRequestSpec spec;
        spec.format = c.format;
        spec.count = c.count;
        EXPECT_EQ(formatter.GetRegisterCount(spec), c.expected) << c.format;
    }
}

TEST(ModbusFormatTable, TraceNamesAndDecimalTextForUnnamedCodes)
{
    // The position in this array is the format code, so an entry added or dropped in the middle
    // shifts all later expectations. A number as text marks a code without a trace name; 45 to 49
    // are such codes although the map has names for them.
    const char* names[] = {"MBF_U16_21", "MBF_S16_21", "MBF_U16_12", "MBF_S16_12", "MBF_U32_4321",
        "MBF_S32_4321", "MBF_U32_2143", "MBF_S32_2143", "MBF_U32_1234", "MBF_S32_1234",
        "MBF_U32_M10k_4321", "MBF_S32_M10k_4321", "MBF_U32_M10k_2143", "MBF_S32_M10k_2143",
        "MBF_F32_4321", "MBF_F32_2143", "MBF_U64_M10k_21_87", "MBF_S64_M10k_21_87",
        "MBF_U48_M10k_21_65", "MBF_S48_M10k_21_65", "MBF_U64_87_21", "MBF_S64_87_21",
        "MBF_U64_21_87", "MBF_S64_21_87", "MBF_S16_1_15", "MBF_PF_Nexus", "MBF_BCD",
        "MBF_PackedBCD", "MBF_ASCII", "MBF_ASCII_Reverse", "MBF_U16_21_ARRAY", "MBF_U16_12_ARRAY",
        "MBF_MaskedBool", "MBF_InvertedMaskedBool", "MBF_DateTime4_UTC", "MBF_DateTime3_UTC",
        "MBF_DateTime4_LOCAL", "37", "MBF_DateTime3_LOCAL", "39", "MBF_DateTime_YMDhms_UTC",
        "MBF_DateTime_YMDhms_LOCAL", "42", "MBF_F64_87_21", "MBF_F64_12_78", "45", "46", "47", "48", "49",
        "50"};
    for (int32_t code = 0; code <= 50; ++code) EXPECT_EQ(ModbusFormatName(code).str(), names[code]);
    EXPECT_EQ(ModbusFormatName(1000).str(), "MBF_Device_Specific");
    EXPECT_EQ(ModbusFormatName(999).str(), "999");
    EXPECT_EQ(ModbusFormatName(-7).str(), "-7");
    // The smallest 32-bit integer has no positive counterpart in 32 bits, so a conversion that
    // negates first and then prints digits would fail on it.
    EXPECT_EQ(ModbusFormatName(INT32_MIN).str(), "-2147483648");
}

TEST(ModbusFormatter, EffectiveFormatIsTheFormatWhateverTheOption)
{
    ModbusFormatter& formatter = *ModbusFormatter::GetInstance();
    // The list mixes known codes with -3, which no table holds: an unknown code is passed through
    // and not replaced by a default.
    for (int32_t format : {0, 14, 15, 49, 1000, -3})
        for (bool option : {false, true}) EXPECT_EQ(formatter.GetEffectiveFormat(format, option), format);
}

TEST(ModbusFormatter, EveryThreadGetsTheOneInstance)
{
    // The vector has its full size before a thread starts and is not resized later, so the
    // references captured by the threads stay valid. Each thread writes only its own slot, which
    // needs no lock.
    std::vector<ModbusFormatter*> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = ModbusFormatter::GetInstance(); });
    // The joins must come before the slots are read; without them the reads would race with the
    // writes.
    for (auto& t : threads) t.join();
    for (ModbusFormatter* p : seen) EXPECT_EQ(p, ModbusFormatter::GetInstance());
    // One slot is enough here, because the loop has shown that all of them equal the same pointer.
    EXPECT_NE(seen[0], nullptr);
}

} // namespace
