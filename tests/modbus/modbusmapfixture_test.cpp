// The KV6240 map fixture read into a map: every entry's fields, the settings, the lists, the
// blocks and exclusions, the map writer's text read back equal, and the extension map.
#include "mapfixture.h"
#include "modbusformatcode.h"
#include "modbusmapwriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using maptest::ExpectSameMap;
using maptest::ReadFixture;

// The mask column cannot be derived from the register count: handles 0x3008 and 0x3009 take one
// register each and still expect k32, while 0x3007, also one register, expects k16.
constexpr uint32_t k16 = 0xFFFF, k32 = 0xFFFFFFFF;
constexpr uint32_t kGlobal = 0xFFFF; // GlobalNotAvailable="0xffff"
// The marker has to be a number that no row expects as a real value. Zero would not do, because
// handle 0x300D expects a check against 0. A new row whose value is 1 would need another marker.
constexpr uint32_t kOff = 1;         // marks "no not-available check" in the table

// One row of expected values for the table test. The address is compared as text because some
// addresses hold more than digits, such as 400200p1 and 2:400101.
struct EntryCase {
    uint32_t handle;
    const char* address;
    const char* requestType;
    int32_t format;
    uint32_t mask;
    uint16_t registers;
    uint32_t notAvailable; // the value checked, or kOff
};

// Every entry of kv6240_modbus.xml.
const EntryCase kEntries[] = {
    {0x3001, "400001", "R", MBF_F32_4321, k32, 2, kGlobal},
    {0x3002, "400003", "R", MBF_F32_4321, k32, 2, kGlobal},
    {0x3003, "400005", "R", MBF_F32_4321, k32, 2, kGlobal},
    {0x3004, "400007", "R", MBF_F32_2143, k32, 2, kGlobal},
    {0x3005, "400009", "R", MBF_F32_2143, k32, 2, kGlobal},
    {0x3011, "400011", "R", MBF_F32_2143, k32, 2, kGlobal}, // TEQHandle="030021", octal
    {0x3006, "400013", "R", MBF_F32_4321, k32, 2, kGlobal},
    {0x3007, "400015", "R", MBF_U16_21, k16, 1, kGlobal},
    {0x3008, "400016", "R", MBF_PF_Nexus, k32, 1, kGlobal},
    {0x3009, "400017", "R", MBF_S16_1_15, k32, 1, kGlobal},
    {0x300A, "400018", "R", MBF_S32_4321, k32, 2, kGlobal},
    {0x300B, "400020", "R", MBF_S16_21, k16, 1, 0x8000},
    {0x300C, "400021", "R", MBF_U16_12, k16, 1, kOff},
    {0x300D, "400022", "R", MBF_S16_12, k16, 1, 0},
    {0x3010, "400023", "R", MBF_U16_21, k16, 1, kGlobal}, // TEQHandle="12304", decimal
    {0x3020, "400101", "R", MBF_U32_M10k_4321, k32, 2, kGlobal},
    {0x3021, "400103", "R", MBF_S32_M10k_4321, k32, 2, kGlobal},
    {0x3022, "400105", "R", MBF_U32_M10k_2143, k32, 2, kGlobal},
    {0x3023, "400107", "R", MBF_S32_M10k_2143, k32, 2, kGlobal},
    {0x3024, "400109", "R", MBF_U64_M10k_21_87, k32, 4, kGlobal},
    {0x3025, "400113", "R", MBF_S64_M10k_21_87, k32, 4, kGlobal},
    {0x3026, "400117", "R", MBF_U48_M10k_21_65, k32, 3, kGlobal},
    {0x3027, "400120", "R", MBF_S48_M10k_21_65, k32, 3, kGlobal},
    {0x3028, "400123", "R", MBF_U64_87_21, k32, 4, kGlobal},
    {0x3029, "400127", "R", MBF_S64_87_21, k32, 4, kGlobal},
    {0x302A, "400131", "R", MBF_U64_21_87, k32, 4, kGlobal},
    {0x302B, "400135", "R", MBF_S64_21_87, k32, 4, kGlobal},
    {0x302C, "400139", "R", MBF_U32_4321, k32, 2, kGlobal},
    {0x302D, "400141", "R", MBF_U32_2143, k32, 2, kGlobal},
    {0x302E, "400143", "R", MBF_S32_2143, k32, 2, kGlobal},
    {0x302F, "400145", "R", MBF_U32_1234, k32, 2, kGlobal},
    {0x3030, "400147", "R", MBF_S32_1234, k32, 2, kGlobal},
    {0x3031, "400149", "R", MBF_F64_87_21, k32, 4, kGlobal},
    {0x3032, "400153", "R", MBF_F64_12_78, k32, 4, kGlobal},
    {0x3033, "400157", "R", MBF_PF32, k32, 2, kGlobal},
    {0x3034, "2:400101", "R", MBF_U32_M10k_4321, k32, 2, kGlobal},
    {0x3040, "400200p0", "R", MBF_U16_21, k16, 1, kGlobal},
    {0x3041, "400200p1", "R", MBF_U16_21, k16, 1, kGlobal},
    {0x3042, "400200p2", "R", MBF_U16_21, k16, 1, kGlobal},
    {0x3100, "400301", "RW", MBF_U16_21, k16, 1, kGlobal},
    {0x3101, "400302", "RW", MBF_U16_21, k16, 1, kGlobal},
    {0x3102, "400303", "RW", MBF_U16_21, k16, 1, kGlobal},
    {0x3103, "400304", "RW", MBF_MaskedBool, 0x1, 1, kGlobal},
    {0x3104, "400304", "RW", MBF_MaskedBool, 0x2, 1, kGlobal},
    {0x3105, "400304", "R", MBF_InvertedMaskedBool, 0xC, 1, kGlobal},
    {0x3106, "400305", "R", MBF_U16_21, 0xFF00, 1, kGlobal},
    {0x3110, "100001", "R", MBF_U16_21, k16, 1, kGlobal},
    {0x3111, "100002", "R", MBF_U16_21, k16, 1, kGlobal},
    {0x3112, "400306", "RW", MBF_U16_21, k16, 1, kGlobal},
    {0x3113, "000001", "RW", MBF_U16_21, k16, 1, kGlobal},
    {0x3114, "300001", "R", MBF_U16_21, 0xFF, 1, kGlobal},
    {0x3120, "400401", "RW", MBF_ASCII, k32, 16, kGlobal},
    {0x3121, "400417", "R", MBF_ASCII_Reverse, k32, 8, kGlobal},
    {0x3122, "400425", "R", MBF_BCD, k32, 1, kGlobal},
    {0x3123, "400426", "R", MBF_PackedBCD, k32, 2, kGlobal},
    {0x3124, "400428", "R", MBF_U16_12_ARRAY, k32, 4, kGlobal},
    {0x3130, "400501", "CW", MBF_U16_21_ARRAY, k32, 3, kGlobal},
    {0x3131, "400504", "W", MBF_U16_21, k16, 1, kGlobal},
    {0x3132, "400505", "W", MBF_S16_21, k16, 1, kGlobal},
    {0x3140, "400601", "RW", MBF_DateTime4_UTC, k32, 4, kGlobal},
    {0x3141, "400605", "R", MBF_DateTime3_LOCAL, k32, 3, kGlobal},
    {0x3142, "400608", "R", MBF_DateTime_YMDhms_UTC, k32, 6, kGlobal},
    {0x3143, "400614", "R", MBF_DateTime4_LOCAL, k32, 4, kGlobal},
    {0x3144, "400618", "R", MBF_DateTime3_UTC, k32, 3, kGlobal},
    {0x3145, "400621", "R", MBF_DateTime_YMDhms_LOCAL, k32, 6, kGlobal},
    {0x3146, "400627", "R", MBF_DateTime_IEC870_UTC, k32, 4, kGlobal},
    {0x3150, "400701", "R", MBF_F32_4321, k32, 2, kGlobal},
    {0x3151, "400703", "R", MBF_F32_4321, k32, 2, kGlobal},
    {0x3152, "400705", "R", MBF_F32_4321, k32, 2, kGlobal},
    {0x3160, "400801", "R", MBF_F32_4321, k32, 2, kGlobal},
    {0x3161, "400803", "R", MBF_F32_4321, k32, 2, kGlobal},
};

// Looks an entry up by handle and hands out a reference, so that a check can be written on one
// line. The reference points into the map's entry, so the caller has to keep the map alive while
// using it. An unknown handle fails the test but does not stop it.
const TranslationInfo& EntryOf(TranslationMap& map, uint32_t handle)
{
    TranslationInfo* entry = nullptr;
    // This has to be EXPECT_TRUE: the fatal ASSERT macros of GoogleTest return without a value and
    // so do not compile in a function that returns a reference.
    EXPECT_TRUE(map.Find(handle, entry)) << std::hex << handle;
    static const TranslationInfo kNone;
    return entry ? *entry : kNone;
}

TEST(ModbusMapFixture, EveryEntryReadsItsAddressAccessFormatMaskCountAndNotAvailableRule)
{
    const IRefPtr<TranslationMap> map = ReadFixture("kv6240_modbus.xml");
    // The loop below finds handles that are missing from the map; only the count shows entries
    // that the map has and the table lacks. The table's handles are all different, so both checks
    // together pin the exact set.
    ASSERT_EQ(map->GetCount(), static_cast<int32_t>(std::size(kEntries)));
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(testing::Message() << std::hex << "handle 0x" << c.handle);
        const TranslationInfo& entry = EntryOf(*map, c.handle);
        EXPECT_EQ(entry.handle, c.handle);
        EXPECT_EQ(entry.modbusAddress, c.address);
        EXPECT_EQ(entry.requestType, c.requestType);
        EXPECT_EQ(entry.format, c.format);
        EXPECT_EQ(entry.mask, c.mask);
        EXPECT_EQ(entry.registerCount, c.registers);
        EXPECT_EQ(entry.notAvailableCheck, c.notAvailable != kOff);
        // The value is compared only where a check is expected, since kOff is a marker and not a
        // value. Handle 0x300C expects no check at all; 0x300D expects one against 0, so a zero
        // value must not be taken for a disabled check.
        if (c.notAvailable != kOff) {
            EXPECT_EQ(entry.notAvailableValue, c.notAvailable);
        }
        // Date and time formats are their own time source; ReadTime names another source.
        const bool dateTime = IsDateTimeModbusFormat(c.format);
        // For example, 0x3140 has a date and time format, so its read time handle must be 0x3140
        // itself. For other formats the handle is left to the tests that know the source.
        if (dateTime) {
            EXPECT_EQ(entry.readTimeHandle, c.handle);
        }
        // The three handles 0x3150 to 0x3152 are the entries without a date format that still
        // carry a read time. A new fixture entry of that sort has to be added to this range.
        EXPECT_EQ(entry.readTimePresent, dateTime || (c.handle >= 0x3150 && c.handle <= 0x3152));
    }
}

// Covers what belongs to the whole map and not to one entry. Part of it sits directly on the map
// and part in its transaction settings, reached through Config().
TEST(ModbusMapFixture, DeviceSettingsComeFromTheFirstDeviceInfoAndTheLastDiagnostics)
{
    const IRefPtr<TranslationMap> map = ReadFixture("kv6240_modbus.xml");
    EXPECT_EQ(map->deviceType, "KV6240");
    EXPECT_EQ(map->Config().maxRequestRegisters, 125);    // "0x7D"
    EXPECT_TRUE(map->globalNotAvailableDefined);
    EXPECT_EQ(map->globalNotAvailableValue, 0xFFFFu);
    EXPECT_TRUE(map->Config().multiplePresetSupported);
    EXPECT_EQ(map->lowSpeedUpdateRate, 60000u);
    EXPECT_EQ(map->highSpeedUpdateRate, 5000u);           // 2 s raised to the 5 s floor
    EXPECT_TRUE(map->Config().scatteredReadSupported);
    EXPECT_EQ(map->timeSyncInterval, 3600);
    EXPECT_TRUE(map->dateTimeValidation);
    EXPECT_TRUE(map->autoCacheControlHandles);
    EXPECT_FALSE(map->timeSyncWithDST);
    EXPECT_FALSE(map->tracing);                           // the second Diagnostics wins
    EXPECT_EQ(map->Config().diagnosticFlags, 3u);
    using Item = TransactionConfig::RegisterItem;
    // Each item reads first, last and count, with both ends included: 199 to 208 is 10, 49 to 98
    // is 50 and 159 to 198 is 40.
    EXPECT_EQ(map->Config().datasetAddressBlocks, (std::vector<Item>{{199, 208, 10}}));
    EXPECT_EQ(map->Config().invalidAddressRanges, (std::vector<Item>{{49, 98, 50}, {159, 198, 40}}));
    EXPECT_EQ(map->CalcModuleHandles(), (std::vector<uint32_t>{0x7001, 0x7002}));
    // An exclusion may pair a calculation module with an entry, as 0x7002 with 0x3100, or two
    // entries, as 0x3113 with 0x3102.
    EXPECT_EQ(map->ExclusionList(), (TranslationMap::ExclusionTable{{0x7002, 0x3100}, {0x3113, 0x3102}}));
}

// Picks single entries for the optional fields that the table test leaves out, each chosen for a
// different way of filling them.
TEST(ModbusMapFixture, ScalingRangesReadTimesAndWriteValues)
{
    const IRefPtr<TranslationMap> map = ReadFixture("kv6240_modbus.xml");
    const TranslationInfo& kw = EntryOf(*map, 0x3006);
    EXPECT_TRUE(kw.scalingPresent);
    EXPECT_FALSE(kw.rangePresent);
    EXPECT_EQ(kw.scale, 1.0);
    // The doubles are compared exactly, so the reader has to turn the text into the same nearest
    // double as the compiler does for the literal.
    EXPECT_EQ(kw.multiplier, 0.001);
    EXPECT_EQ(kw.offset, -1.5);
    // Scaling and range are flagged separately: 0x3006 has only the first, this entry only the
    // second.
    const TranslationInfo& freq = EntryOf(*map, 0x3007);
    EXPECT_FALSE(freq.scalingPresent);
    EXPECT_TRUE(freq.rangePresent);
    EXPECT_EQ(freq.modbusMax, 10000.0);
    EXPECT_EQ(freq.teqMax, 100.0);
    const TranslationInfo& kvar = EntryOf(*map, 0x300A);
    EXPECT_TRUE(kvar.scalingPresent);
    EXPECT_EQ(kvar.scaleHandle, 0x3010u); // "r0x3010": the scale comes from that register
    // When the scale is taken from a register, the fixed scale stays at the neutral 1.0 beside the
    // handle.
    EXPECT_EQ(kvar.scale, 1.0);
    EXPECT_EQ(EntryOf(*map, 0x300B).scale, 0.1);
    EXPECT_EQ(EntryOf(*map, 0x3150).readTimeHandle, 0x3142u); // "r0x3142"
    EXPECT_EQ(EntryOf(*map, 0x3151).readTimeHandle, 0x3143u); // "0x3143" holds an x
    // This entry's read time is a fixed number, so the source handle stays 0 and the value,
    // fraction included, lands in readTime.
    EXPECT_EQ(EntryOf(*map, 0x3152).readTimeHandle, 0u);
    EXPECT_EQ(EntryOf(*map, 0x3152).readTime, 1704067200.5);
    const TranslationInfo& reset = EntryOf(*map, 0x3130);
    // The array format of 0x3130 keeps the whole list as text and also its leading number, 1. The
    // single register format of 0x3131 below keeps just the number and leaves the text empty.
    EXPECT_EQ(reset.writeValueText, "1,2,PASS");
    EXPECT_EQ(reset.writeValue, 1.0);
    EXPECT_EQ(reset.checkRegister, 400101.0);
    EXPECT_EQ(reset.checkRegValue, 0.0);
    EXPECT_EQ(EntryOf(*map, 0x3131).writeValueText, "");
    EXPECT_EQ(EntryOf(*map, 0x3131).writeValue, 1.0); // "1,2,PASS" as a real
    EXPECT_EQ(EntryOf(*map, 0x3132).writeValue, -1.0);
    EXPECT_FALSE(EntryOf(*map, 0x3132).configWrite);
    // The pattern 4 lies inside this entry's mask 0xC, which covers bits 2 and 3, so it asks for
    // bit 2 set and bit 3 clear.
    EXPECT_EQ(EntryOf(*map, 0x3105).matchPattern, 4); // "04", octal
    // A narrow mask alone sets no pattern: 0x3103 has the mask 0x1 and still expects -1, a value
    // distinct from a pattern of 0.
    EXPECT_EQ(EntryOf(*map, 0x3103).matchPattern, -1);
    // The specification is kept as written, with its empty middle part, and not split up here.
    EXPECT_EQ(EntryOf(*map, 0x3100).cacheSpec, "D,,C");
    EXPECT_TRUE(EntryOf(*map, 0x3100).setupRegister);
    EXPECT_FALSE(EntryOf(*map, 0x3101).setupRegister);
}

// Follows the links from entries to lists, both shared lists found by name and lists of an entry's
// own.
TEST(ModbusMapFixture, EnumerationsLabelListsAndDynamicLabelsAreBoundToTheirEntries)
{
    const IRefPtr<TranslationMap> map = ReadFixture("kv6240_modbus.xml");
    const IRefPtr<EnumerationInfo> wiring = map->FindSharedEnumeration("Wiring");
    ASSERT_TRUE(wiring);
    EXPECT_EQ(wiring->Ordinals(), (std::vector<uint32_t>{0, 1, 5, 6}));
    EXPECT_EQ(wiring->DefaultText(), "Unknown wiring");
    // Comparing the pointers shows that the entry refers to the shared object itself; a copy with
    // equal contents would fail.
    EXPECT_EQ(EntryOf(*map, 0x3100).enumeration.get(), wiring.get());
    EXPECT_TRUE(map->FindSharedEnumeration("OnOff"));
    EXPECT_FALSE(map->FindSharedEnumeration("onoff")); // names are exact-case

    const TranslationInfo& mode = EntryOf(*map, 0x3101);
    ASSERT_TRUE(mode.enumeration);
    // An entry's own list has an empty name, which tells it from a shared one like Wiring,
    // although both have the same ordinals here.
    EXPECT_EQ(mode.enumeration->Name(), "");
    EXPECT_EQ(mode.enumeration->Ordinals(), (std::vector<uint32_t>{0, 1, 5, 6}));
    // The label for ordinal 6 is the text "1", so a label that looks like a number must neither be
    // converted nor be mistaken for an ordinal.
    EXPECT_EQ(*mode.enumeration->FindText(6), "1");
    EXPECT_EQ(mode.defaultEnumValue, "Spare");

    const IRefPtr<ConfigLabelInfo> inputs = map->FindSharedConfigLabel("InputLabels");
    ASSERT_TRUE(inputs);
    EXPECT_EQ(inputs->TEQHandle(), 0x3102u);
    EXPECT_EQ(inputs->Ordinals(), (std::vector<uint32_t>{0, 1, 8})); // "010", octal
    EXPECT_EQ(EntryOf(*map, 0x3110).configLabelInfo.get(), inputs.get());
    EXPECT_EQ(EntryOf(*map, 0x3110).configLabelHandle, 0x3102u); // from the shared list
    const TranslationInfo& input2 = EntryOf(*map, 0x3111);
    EXPECT_EQ(input2.configLabelHandle, 0x3102u);
    ASSERT_TRUE(input2.configLabelInfo);
    // This entry uses the same label handle as 0x3110 but its own list: ordinals 0 and 3 here
    // against 0, 1 and 8 in the shared one.
    EXPECT_EQ(input2.configLabelInfo->Ordinals(), (std::vector<uint32_t>{0, 3}));
    const TranslationInfo& ct = EntryOf(*map, 0x3112);
    EXPECT_EQ(ct.configValueHandle, 0x3100u);
    ASSERT_TRUE(ct.configValueInfo);
    EXPECT_TRUE(ct.configValueInfo->HasValue(1));
    EXPECT_FALSE(ct.configValueInfo->HasValue(3)); // "-NA-"

    const XLTEQ::DynamicLabel& aux = *EntryOf(*map, 0x3160).dynamicLabel;
    EXPECT_TRUE(aux.IsActive());
    EXPECT_EQ(aux.OrdinalHandle(), 0x3100u);
    EXPECT_EQ(aux.Enumeration().get(), wiring.get());
    ZMString label;
    // With an empty device label the text depends on the ordinal alone. The result comes back
    // through the last argument, and the return value tells whether there is a label.
    ASSERT_TRUE(aux.GetLabel(1, "", label));
    EXPECT_EQ(label, "Aux Delta");
    // Two DynamicLabel elements write into one label.
    const XLTEQ::DynamicLabel& feeder = *EntryOf(*map, 0x3161).dynamicLabel;
    EXPECT_EQ(feeder.DeviceLabelHandle(), 0x3120u);
    EXPECT_EQ(feeder.OrdinalHandle(), 0x3101u);
    EXPECT_EQ(feeder.Trigger(), "Feeder");
    EXPECT_EQ(feeder.Replacement(), "Fdr");
    // The trigger is found in the device label and replaced, so "Feeder 3" becomes "Fdr 3", and
    // the label ends in the ordinal.
    ASSERT_TRUE(feeder.GetLabel(5, "Feeder 3", label));
    EXPECT_EQ(label, "Fdr 3 current (5)");
    // "Bus 2" does not contain the trigger, so the same ordinal gives the plain label, and the
    // call still succeeds.
    ASSERT_TRUE(feeder.GetLabel(5, "Bus 2", label));
    EXPECT_EQ(label, "Current");
    // An entry without an active dynamic label still holds an object, so the pointer can be
    // dereferenced before asking IsActive.
    EXPECT_FALSE(EntryOf(*map, 0x3001).dynamicLabel->IsActive());
}

// Reads each fixture, writes it as text and reads that again. Comparing the maps shows that
// nothing compared was lost; comparing the second text with the first also catches differences in
// order or spelling that equal maps would hide.
TEST(ModbusMapFixture, MapWriterTextReadsBackToAnEqualMap)
{
    for (const char* name : {"kv6240_modbus.xml", "ext_kv6240_modbus.xml"}) {
        SCOPED_TRACE(name);
        const IRefPtr<TranslationMap> map = ReadFixture(name);
        const std::string text = ModbusMapToText(*map);
        const IRefPtr<TranslationMap> again = maptest::ReadText(text);
        ExpectSameMap(*map, *again);
        // The writer's own text is a fixed point.
        EXPECT_EQ(ModbusMapToText(*again), text);
    }
}

TEST(ModbusMapFixture, MapWriterFileReadsBackToAnEqualMap)
{
    const IRefPtr<TranslationMap> map = ReadFixture("kv6240_modbus.xml");
    // The process id in the folder name keeps test processes that run at the same time from
    // overwriting each other's file.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("mbmap_writer_test." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "written.xml").string();
    ASSERT_TRUE(WriteModbusMap(*map, ZMString(path.c_str())));
    const IRefPtr<TranslationMap> again = ReadModbusMap(ZMString(path.c_str()));
    ExpectSameMap(*map, *again);
    std::filesystem::remove_all(dir);
    // The writer must report a path whose folder does not exist by returning false, without
    // creating the folder or throwing.
    EXPECT_FALSE(WriteModbusMap(*map, "/nonexistent-folder/map.xml"));
}

} // namespace
