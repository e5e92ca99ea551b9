// The map file reader over small documents: the value syntax, the DeviceInfo conversions, the
// entry attributes, the cases it accepts silently, and a table of malformed maps with their
// messages.
#include "mapfixture.h"
#include "mapvalues.h"
#include "modbusformatcode.h"
#include "modbusmapwriter.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using maptest::ReadText;

// The body starts on the third line of the document, after the XML declaration and the root's
// start tag. This matters to a case that expects a line number in its message.
std::string Doc(const std::string& body) { return "<?xml version=\"1.0\"?>\n<Map>\n" + body + "\n</Map>\n"; }

// One ModbusInfo element with the required attributes and extra ones.
std::string Entry(const std::string& extra = "", const std::string& children = "", const char* handle = "0x3001")
{
    std::string text = std::string("<ModbusInfo TEQHandle=\"") + handle +
                       "\" Name=\"E\" ModbusAddress=\"400001\" RequestType=\"R\" Format=\"U16-21\" " + extra;
    // Without children the element closes itself; otherwise they are placed inside it as given.
    return children.empty() ? text + "/>" : text + ">" + children + "</ModbusInfo>";
}

// The result refers to the entry that Find returned and is not a copy, so callers keep the map in
// a local variable while they use it.
const TranslationInfo& Only(const IRefPtr<TranslationMap>& map, uint32_t handle = 0x3001)
{
    TranslationInfo* entry = nullptr;
    EXPECT_TRUE(map->Find(handle, entry));
    // A failed EXPECT_TRUE does not leave the function. The static empty entry lets the calling
    // test go on and report its own mismatches where a null pointer would crash it.
    static const TranslationInfo kNone;
    return entry ? *entry : kNone;
}

// A leading 0x selects base 16 and a leading 0 selects base 8, so 0125 is 64 + 16 + 5 = 85.
// Reading stops at the first character that is no digit of the base: 09 gives 0 because 9 is not
// octal, and 0x without digits gives 0 too. Numbers beyond 32 bits stop at the nearest limit and
// do not wrap.
TEST(ModbusMapValues, IntegersTakeTheirBaseFromThePrefixAndCountTheLeadingDigits)
{
    struct Case {
        const char* text;
        int32_t value;
    } const cases[] = {
        {"125", 125},   {"0x7D", 125},   {"0X7d", 125}, {"0125", 85},  {"  42", 42},    {"-7", -7},
        {"12abc", 12},  {"abc", 0},      {"", 0},       {"0", 0},      {"09", 0},       {"0x", 0},
        {"+5", 5},      {"99999999999", 2147483647},    {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseMapInteger(c.text), c.value) << c.text;
}

// A real takes the longest number at the start of the text, so a list yields its first item and a
// word yields 0. Masks are hexadecimal with or without the prefix.
TEST(ModbusMapValues, RealsMasksAndValueOrReferenceTexts)
{
    EXPECT_EQ(ParseMapReal("2.5"), 2.5);
    EXPECT_EQ(ParseMapReal(" -1e3x"), -1000.0);
    EXPECT_EQ(ParseMapReal("1,2,PASS"), 1.0);
    EXPECT_EQ(ParseMapReal("PASS"), 0.0);
    EXPECT_EQ(ParseMapMask("ff00"), 0xFF00u);
    EXPECT_EQ(ParseMapMask("0x0001"), 1u);
    EXPECT_EQ(ParseMapMask("FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(ParseMapMask("10"), 0x10u); // never decimal

    // A leading r or 0x, in either case, makes the text a register reference; anything else is a
    // plain number. After the r the base rules of integers apply, so r12 is handle 12 and r012 is
    // handle 10. Null and empty text both count as absent.
    struct Case {
        const char* text;
        bool present;
        uint32_t handle;
        double value;
    } const cases[] = {
        {"r0x7a00", true, 0x7A00, 1.0}, {"0x7a00", true, 0x7A00, 1.0}, {"R0X7A00", true, 0x7A00, 1.0},
        {"r12", true, 12, 1.0},         {"r012", true, 10, 1.0},       {"2.5", true, 0, 2.5},
        {"", false, 0, 1.0},            {nullptr, false, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(absent)");
        uint32_t handle = 0;
        // The value starts at 1.0, which is also the result expected for references and for absent
        // text, so a function that overwrote it with 0 would fail in those rows.
        double value = 1.0;
        EXPECT_EQ(ParseMapValueOrRegister(c.text, handle, value), c.present);
        EXPECT_EQ(handle, c.handle);
        EXPECT_EQ(value, c.value);
    }
    // The writer's texts read back to the same numbers.
    for (double v : {0.1, -1.5, 1e-300, 123456789.123, 0.0})
        EXPECT_EQ(ParseMapReal(MapRealText(v).view()), v) << v;
    // ParseMapInteger stops at 2147483647, so 0xFFFFFFFF written as 4294967295 would come back too
    // small. The text has to be one that reads as -1, which the cast turns into 0xFFFFFFFF again.
    for (uint32_t v : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
        EXPECT_EQ(static_cast<uint32_t>(ParseMapInteger(MapIntegerText(v).view())), v) << v;
    // The mask text must be hexadecimal, because ParseMapMask would take decimal digits for
    // hexadecimal ones.
    EXPECT_EQ(ParseMapMask(MapMaskText(0xFF00).view()), 0xFF00u);
}

// These defaults apply to maps that leave out DeviceInfo or the optional attributes of an entry.
// Changing one changes how such maps behave without any edit to them.
TEST(ModbusMapReader, DocumentWithoutDeviceInfoHasTheDefaults)
{
    const IRefPtr<TranslationMap> map = ReadText(Doc(Entry()));
    EXPECT_EQ(map->lowSpeedUpdateRate, 30000u);
    EXPECT_EQ(map->highSpeedUpdateRate, 10000u);
    EXPECT_EQ(map->Config().maxRequestRegisters, 0);
    EXPECT_TRUE(map->Config().multiplePresetSupported);
    EXPECT_FALSE(map->Config().scatteredReadSupported);
    EXPECT_TRUE(map->autoCacheControlHandles);
    EXPECT_FALSE(map->dateTimeValidation);
    EXPECT_EQ(map->timeSyncInterval, 1);
    EXPECT_TRUE(map->timeSyncWithDST);
    EXPECT_FALSE(map->globalNotAvailableDefined);
    EXPECT_FALSE(map->tracing);
    EXPECT_EQ(map->Config().diagnosticFlags, 0u);
    const TranslationInfo& entry = Only(map);
    // The not-available value is filled in although the check is off, so a reader of the entry
    // must look at the flag and not at the value.
    EXPECT_FALSE(entry.notAvailableCheck);
    EXPECT_EQ(entry.notAvailableValue, 0xFFFFFFFFu);
    EXPECT_TRUE(entry.configWrite);
    EXPECT_EQ(entry.writeValue, 1.0);
    EXPECT_EQ(entry.checkRegister, 0.0);
    EXPECT_EQ(entry.registerCount, 1);
    // An entry without the elements has no enumeration but does have a dynamic label object, so
    // code may look into the label without a null test, yet not into the enumeration.
    EXPECT_FALSE(entry.enumeration);
    EXPECT_TRUE(entry.dynamicLabel);
}

// The seconds are multiplied by 1000 in unsigned 32 bits and only then limited to 5000 to 900000.
// So 4294968 becomes 4294968000 - 4294967296 = 704 and is raised to 5000, while 4294973 becomes
// 5704 and stays. -1 wraps to a huge number and ends at the upper limit.
TEST(ModbusMapReader, UpdateRatesAreSecondsWithinFiveSecondsAndFifteenMinutes)
{
    struct Case {
        const char* seconds;
        uint32_t ms;
    } const cases[] = {{"2", 5000}, {"1000", 900000}, {"60", 60000}, {"-1", 900000}, {"5", 5000}, {"900", 900000},
                       {"4294968", 5000} /* wraps to 704 ms */, {"4294973", 5704} /* wraps into the range */};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const std::string info = std::string("<DeviceInfo LowSpeedUpdateRate=\"") + c.seconds +
                                 "\" HighSpeedUpdateRate=\"" + c.seconds + "\"/>";
        const IRefPtr<TranslationMap> map = ReadText(Doc(info));
        EXPECT_EQ(map->lowSpeedUpdateRate, c.ms);
        EXPECT_EQ(map->highSpeedUpdateRate, c.ms);
        // The writer gives seconds that read back to the same rate.
        EXPECT_EQ(ReadText(ModbusMapToText(*map))->lowSpeedUpdateRate, c.ms);
    }
}

// Only the exact spellings NotSpecified and AllBitsSet are keywords. In another case they are read
// as integers without digits, so the value is defined as 0. Numbers lose their upper bits, 0x12345
// becoming 0x2345, whereas AllBitsSet keeps all 32.
TEST(ModbusMapReader, GlobalNotAvailableKeywordsAreExactAndNumbersKeepTheirLow16Bits)
{
    struct Case {
        const char* text;
        bool defined;
        uint32_t value;
    } const cases[] = {
        {"65535", true, 0xFFFF},        {"0xffff", true, 0xFFFF},   {"0x12345", true, 0x2345},
        {"NotSpecified", false, 0},     {"notspecified", true, 0},  {"AllBitsSet", true, 0xFFFFFFFF},
        {"allbitsset", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const IRefPtr<TranslationMap> map =
            ReadText(Doc(std::string("<DeviceInfo GlobalNotAvailable=\"") + c.text + "\"/>" + Entry()));
        EXPECT_EQ(map->globalNotAvailableDefined, c.defined);
        const TranslationInfo& entry = Only(map);
        EXPECT_EQ(entry.notAvailableCheck, c.defined);
        // When nothing is defined the global value has no meaning, and only the flags are
        // compared.
        if (c.defined) {
            EXPECT_EQ(map->globalNotAvailableValue, c.value);
            EXPECT_EQ(entry.notAvailableValue, c.value);
        }
    }
}

// Booleans are integers tested against zero: 2 is true, 0x0 is false, and yes is false because it
// has no digits.
TEST(ModbusMapReader, DeviceInfoIntegersAndBooleans)
{
    const IRefPtr<TranslationMap> map =
        ReadText(Doc("<DeviceInfo MaxRequestRegisters=\"0125\" MultiplePresetSupported=\"0\" ScatteredReadSupported=\"2\" "
                     "TimeSyncInterval=\"-5\" AutoCacheControlHandles=\"0x0\" DateTimeValidation=\"yes\"/>"));
    EXPECT_EQ(map->Config().maxRequestRegisters, 85); // octal
    EXPECT_FALSE(map->Config().multiplePresetSupported);
    EXPECT_TRUE(map->Config().scatteredReadSupported);
    EXPECT_EQ(map->timeSyncInterval, -5);
    EXPECT_FALSE(map->autoCacheControlHandles);
    EXPECT_FALSE(map->dateTimeValidation); // no digits: 0
    // The register limit is kept in 16 bits, so 65537 turns into 1 and not into the largest value.
    EXPECT_EQ(ReadText(Doc("<DeviceInfo MaxRequestRegisters=\"65537\"/>"))->Config().maxRequestRegisters, 1);
}

TEST(ModbusMapReader, EntryAttributesThatTheReaderNormalises)
{
    // Each entry has its own handle, and the checks below pick it by that number. Two attributes
    // may need to be seen together, as with the not-available value and the switch that disables
    // it.
    const IRefPtr<TranslationMap> map = ReadText(Doc(
        "<ModbusInfo TEQHandle=\"1\" Name=\"A\" ModbusAddress=\"400100P3\" RequestType=\"rw\" Format=\"s16-21\"/>"
        "<ModbusInfo TEQHandle=\"2\" Name=\"B\" ModbusAddress=\"400001\" RequestType=\"R\" Format=\"U16-21\" Scale=\"r0x7a00\"/>"
        "<ModbusInfo TEQHandle=\"3\" Name=\"C\" ModbusAddress=\"400001\" RequestType=\"R\" Format=\"U16-21\" Scale=\"0x7a00\"/>"
        "<ModbusInfo TEQHandle=\"4\" Name=\"D\" ModbusAddress=\"400001\" RequestType=\"R\" Format=\"U16-21\" Scale=\"2.5\"/>"
        "<ModbusInfo TEQHandle=\"5\" Name=\"E\" ModbusAddress=\"400001\" RequestType=\"R\" Format=\"U16-21\" Scale=\"\" TEQMin=\"\"/>"
        "<ModbusInfo TEQHandle=\"6\" Name=\"F\" ModbusAddress=\"400001\" RequestType=\"R\" Format=\"U16-21\" "
        "NotAvailableValue=\"0\" DisableNotAvailableCheck=\"1\"/>"
        "<ModbusInfo TEQHandle=\"7\" Name=\"G\" ModbusAddress=\"400001\" RequestType=\"R\" Format=\"U16-21\" "
        "NotAvailableValue=\"0\" DisableNotAvailableCheck=\"0\"/>"
        "<ModbusInfo TEQHandle=\"8\" Name=\"H\" ModbusAddress=\"400001\" RequestType=\"R\" Format=\"U16-21\" "
        "WriteValue=\"1,2,PASS\" NumberOfRegisters=\"0x10001\" CacheSpec=\"d,c\" Mask=\"0x00ff\"/>"
        "<ModbusInfo TEQHandle=\"9\" Name=\"I\" ModbusAddress=\"400001\" RequestType=\"CW\" Format=\"U16-12-ARRAY\" "
        "WriteValue=\"1,2,PASS\" TEQMax=\"r5\"/>"));
    const TranslationInfo& a = Only(map, 1);
    // Case is changed in opposite directions: the address becomes lower case, while request type
    // and format become upper case. The format depends on this, since ParseFormat accepts
    // upper-case names only.
    EXPECT_EQ(a.modbusAddress, "400100p3");
    EXPECT_EQ(a.requestType, "RW");
    EXPECT_EQ(a.format, MBF_S16_21);
    // Both spellings, with and without the r, give the same reference. The scale stays at the
    // neutral factor 1.0 while a handle is set.
    for (uint32_t handle : {2u, 3u}) {
        EXPECT_TRUE(Only(map, handle).scalingPresent);
        EXPECT_EQ(Only(map, handle).scaleHandle, 0x7A00u);
        EXPECT_EQ(Only(map, handle).scale, 1.0);
    }
    EXPECT_EQ(Only(map, 4).scale, 2.5);
    EXPECT_EQ(Only(map, 4).scaleHandle, 0u);
    // An empty attribute counts as absent, so it switches on neither scaling nor the range.
    EXPECT_FALSE(Only(map, 5).scalingPresent);
    EXPECT_FALSE(Only(map, 5).rangePresent);
    // The disabling attribute wins over a not-available value given in the same entry. With 0 it
    // disables nothing, and the value 0 is then a real one to compare with, not a sign that none
    // was given.
    EXPECT_FALSE(Only(map, 6).notAvailableCheck);
    EXPECT_TRUE(Only(map, 7).notAvailableCheck);
    EXPECT_EQ(Only(map, 7).notAvailableValue, 0u);
    const TranslationInfo& h = Only(map, 8);
    // A list as the write value yields its first number. The full text is kept only for the array
    // format of entry 9; this plain format leaves it empty.
    EXPECT_EQ(h.writeValue, 1.0);
    EXPECT_EQ(h.writeValueText, "");
    EXPECT_EQ(h.registerCount, 1); // kept in 16 bits
    EXPECT_EQ(h.cacheSpec, "D,C");
    // A Mask attribute replaces the default that the format set, here 0xFFFF for U16-21.
    EXPECT_EQ(h.mask, 0xFFu);
    const TranslationInfo& i = Only(map, 9);
    EXPECT_EQ(i.writeValueText, "1,2,PASS");
    EXPECT_EQ(i.writeValue, 1.0);
    EXPECT_TRUE(i.rangePresent);
    // One limit is enough to mark the range as present, and a reference fills the handle of that
    // limit.
    EXPECT_EQ(i.teqMaxHandle, 5u);
}

// A missing ordinal is the previous one plus 1, and the first in a list is 0. The count starts
// afresh in each list, so handle 2 does not go on from the options of handle 1. An ordinal may be
// hexadecimal: 0x10 is followed by 17.
TEST(ModbusMapReader, OptionsWithoutOrdinalFollowThePreviousOne)
{
    const IRefPtr<TranslationMap> map = ReadText(
        Doc(Entry("", "<Enumeration Value=\"A\"/><Enumeration Value=\"B\"/><Enumeration Value=\"C\"/>", "1") +
            Entry("", "<Enumeration Ordinal=\"5\" Value=\"F\"/><Enumeration Value=\"G\"/>", "2") +
            "<EnumInfo Name=\"S\"><Option Ordinal=\"0x10\" Value=\"P\"/><Option Value=\"Q\"/></EnumInfo>"));
    EXPECT_EQ(Only(map, 1).enumeration->Ordinals(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(Only(map, 2).enumeration->Ordinals(), (std::vector<uint32_t>{5, 6}));
    EXPECT_EQ(map->FindSharedEnumeration("S")->Ordinals(), (std::vector<uint32_t>{16, 17}));
}

TEST(ModbusMapReader, SilentlyAcceptedCasesKeepTheirValues)
{
    // An integer without digits reads as 0, also for a handle.
    EXPECT_TRUE(ReadText(Doc(Entry("", "", "none")))->Contains(0));
    // Element and attribute names are exact-case: others are not read at all.
    const IRefPtr<TranslationMap> map = ReadText(Doc(
        "<modbusinfo TEQHandle=\"1\"/><deviceinfo MaxRequestRegisters=\"5\"/>" + Entry("scale=\"2\" mask=\"1\"", "", "2")));
    // The lower-case elements leave no trace: the count is 1 although the first element lacks
    // required attributes, and the register limit keeps its default.
    EXPECT_EQ(map->GetCount(), 1);
    EXPECT_EQ(map->Config().maxRequestRegisters, 0);
    EXPECT_FALSE(Only(map, 2).scalingPresent);
    // The mask is still the one that the format U16-21 sets.
    EXPECT_EQ(Only(map, 2).mask, 0xFFFFu);
    // ConfigValues without ConfigValueHandle, and ConfigLabels without ConfigLabelHandle, are not read.
    const IRefPtr<TranslationMap> listMap = ReadText(Doc(Entry("", "<ConfigValues Value=\"x\"/><ConfigLabels Value=\"y\"/>")));
    const TranslationInfo& lists = Only(listMap);
    // Without the handle attribute on the entry the child elements are skipped, so no empty list
    // is created for them.
    EXPECT_FALSE(lists.configValueInfo);
    EXPECT_FALSE(lists.configLabelInfo);
    // A dynamic label naming an enumeration the map lacks has none, without error.
    const IRefPtr<TranslationMap> labelMap = ReadText(Doc(Entry("", "<DynamicLabel EnumName=\"Nope\" ActiveFormat=\"Fixed\"/>")));
    const TranslationInfo& label = Only(labelMap);
    EXPECT_FALSE(label.dynamicLabel->Enumeration());
    EXPECT_TRUE(label.dynamicLabel->IsActive());
    // Elements are found at any depth, and a CalcInfo repeated is listed twice.
    const IRefPtr<TranslationMap> nested =
        ReadText(Doc("<a><b>" + Entry() + "</b></a><CalcInfo TEQHandle=\"7\"/><x><CalcInfo TEQHandle=\"7\"/></x>"));
    EXPECT_EQ(nested->GetCount(), 1);
    // Handles keep document order and repeats. Only entries are checked for duplicate handles, so
    // code that walks this list must cope with seeing one twice.
    EXPECT_EQ(nested->CalcModuleHandles(), (std::vector<uint32_t>{7, 7}));
    // A block's end wraps in 16 bits.
    const IRefPtr<TranslationMap> blocks =
        ReadText(Doc("<DatasetAddressBlock ModbusAddress=\"465536\" NumberOfRegisters=\"2\"/>"
                     "<InvalidAddressRange ModbusAddress=\"400001\" NumberOfRegisters=\"0\"/>"));
    // The three numbers are first register, last register and count. Address 465536 is register
    // 65535, and with 2 registers the end is 65535 + 2 - 1 = 65536, which wraps to 0.
    EXPECT_EQ(blocks->Config().datasetAddressBlocks, (std::vector<TransactionConfig::RegisterItem>{{65535, 0, 2}}));
    // Address 400001 is register 0. With a count of 0 the end is 0 + 0 - 1, which wraps to 65535,
    // so the end alone does not show that the range is empty.
    EXPECT_EQ(blocks->Config().invalidAddressRanges, (std::vector<TransactionConfig::RegisterItem>{{0, 65535, 0}}));
}

// A row gives the whole document and the full text of the error, not a part of it.
struct MalformedCase {
    const char* what;
    std::string document;
    std::string message;
};

// Missing required attributes and XML errors arrive with this beginning, which names the file.
// Errors in the meaning of the map, such as duplicates and unknown names, carry only their own
// text.
const std::string kLoadFailure = "Failed to load the modbus map file: test.xml\nReason: ";

// Some rows hold two errors to fix the order of the checks. An entry without TEQHandle also lacks
// RequestType and Format, yet TEQHandle is reported. A repeated EnumInfo name comes second to a
// duplicate ordinal inside it, because the options are read before the name is entered. An unknown
// EnumName is reported before the incomplete exclusion and CalcInfo elements that stand earlier in
// the document.
std::vector<MalformedCase> MalformedCases()
{
    // This text is used once as a valid list and twice in a row to get a duplicate name. Its only
    // option has no ordinal and so gets 0.
    const std::string wiring = "<EnumInfo Name=\"Wiring\"><Option Value=\"Wye\"/></EnumInfo>";
    // The list has one label and a handle of its own, so by itself it is complete; the rows using
    // it fail only through what they add.
    const std::string labels = "<ConfigLabelInfo Name=\"L\" TEQHandle=\"9\"><ConfigLabels Value=\"x\"/></ConfigLabelInfo>";
    // Handles and ordinals are compared as numbers: 0x3001 collides with 12289, and 0x10 with 16.
    // In dynamic labels $DL needs a device label and $EV an enumeration; a name that was not found
    // is shown empty, and the trigger Feeder|F is shown up to the bar. Address blocks accept only
    // class 4. The mismatched tag is reported at position 5, where the name begins after two
    // blanks and the two characters of the end tag.
    return {
        {"unknown format",
         Doc("<ModbusInfo TEQHandle=\"1\" Name=\"A\" ModbusAddress=\"400001\" RequestType=\"R\" Format=\"xyz\"/>"),
         "Unknown format: XYZ"},
        {"missing Format",
         Doc("<ModbusInfo TEQHandle=\"1\" Name=\"A\" ModbusAddress=\"400001\" RequestType=\"R\"/>"),
         kLoadFailure + "Required attribute Format missing in element ModbusInfo."},
        {"missing TEQHandle, reported first",
         Doc("<ModbusInfo Name=\"A\" ModbusAddress=\"400001\"/>"),
         kLoadFailure + "Required attribute TEQHandle missing in element ModbusInfo."},
        {"attribute name in another case",
         Doc("<ModbusInfo TEQHandle=\"1\" name=\"A\" ModbusAddress=\"400001\" RequestType=\"R\" Format=\"U16-21\"/>"),
         kLoadFailure + "Required attribute Name missing in element ModbusInfo."},
        {"duplicate handle", Doc(Entry() + Entry("", "", "12289")),
         "Invalid setup: Duplicate handle present in map file. handle=12289"},
        {"option without Value", Doc("<EnumInfo Name=\"E\"><Option Ordinal=\"1\"/></EnumInfo>"),
         kLoadFailure + "Required attribute Value missing in element Option."},
        {"EnumInfo without Name", Doc("<EnumInfo/>"),
         kLoadFailure + "Required attribute Name missing in element EnumInfo."},
        {"CalcInfo without TEQHandle", Doc("<CalcInfo/>"),
         kLoadFailure + "Required attribute TEQHandle missing in element CalcInfo."},
        {"duplicate enumeration ordinal",
         Doc("<EnumInfo Name=\"E\"><Option Ordinal=\"1\" Value=\"A\"/><Option Ordinal=\"1\" Value=\"B\"/></EnumInfo>"),
         "Duplicate ordinal in enumeration list - ordinal: 1 value: B"},
        {"duplicate local enumeration ordinal", Doc(Entry("", "<Enumeration Value=\"A\"/><Enumeration Ordinal=\"0\" Value=\"Z\"/>")),
         "Duplicate ordinal in enumeration list - ordinal: 0 value: Z"},
        {"duplicate configuration value ordinal",
         Doc(Entry("ConfigValueHandle=\"2\"", "<ConfigValues Ordinal=\"3\" Value=\"a\"/><ConfigValues Ordinal=\"3\" Value=\"b\"/>")),
         "Duplicate ordinal in ConfigValue list - ordinal: 3 value: b"},
        {"duplicate label ordinal, shared",
         Doc("<ConfigLabelInfo Name=\"L\"><ConfigLabels Value=\"a\"/><ConfigLabels Ordinal=\"0\" Value=\"b\"/></ConfigLabelInfo>"),
         "Duplicate ordinal in ConfigLabel list - ordinal: 0 value: b"},
        {"duplicate label ordinal, local",
         Doc(Entry("ConfigLabelHandle=\"2\"", "<ConfigLabels Ordinal=\"7\" Value=\"a\"/><ConfigLabels Ordinal=\"7\" Value=\"c\"/>")),
         "Duplicate ordinal in ConfigLabel list - ordinal: 7 value: c"},
        {"duplicate EnumInfo name, after its options", Doc(wiring + "<EnumInfo Name=\"Wiring\"><Option Value=\"X\"/><Option Ordinal=\"0\" Value=\"Y\"/></EnumInfo>"),
         "Duplicate ordinal in enumeration list - ordinal: 0 value: Y"},
        {"duplicate EnumInfo name", Doc(wiring + wiring), "Duplicate EnumInfo entry: Wiring"},
        {"duplicate ConfigLabelInfo name", Doc(labels + labels), "Duplicate ConfigLabelInfo entry: L"},
        {"shared and local enumeration", Doc(wiring + Entry("EnumName=\"Wiring\"", "<Enumeration Value=\"A\"/>")),
         "Invalid setup: Both shared EnumInfo and local Enumeration declared."},
        {"shared and local labels",
         Doc(labels + Entry("ConfigLabelHandle=\"3\" ConfigLabelName=\"L\"", "<ConfigLabels Value=\"A\"/>")),
         "Invalid setup: Both shared ConfigLabelInfo and local ConfigLabels declared."},
        {"unknown EnumName, exact case", Doc(wiring + Entry("EnumName=\"wiring\"")), "Unknown EnumInfo item: wiring"},
        {"unknown ConfigLabelName", Doc(Entry("ConfigLabelName=\"Missing\"")), "Unknown ConfigLabelListItem item: Missing"},
        {"dynamic label using $DL without device label",
         Doc(Entry("", "<DynamicLabel ActiveFormat=\"$DL volts\" InactiveFormat=\"volts\"/>")),
         "Invalid dynamic label definition for handle 12289: Ordinal Handle=0; Enumeration Name=; Enumeration Found=no; "
         "Device Label Handle=0; Device Label Trigger=; Active Format=$DL volts; Inactive Format=volts"},
        {"dynamic label using $EV without enumeration",
         Doc(Entry("", "<DynamicLabel EnumOrdinalHandle=\"5\" EnumName=\"None\" ActiveFormat=\"$EV\"/>")),
         "Invalid dynamic label definition for handle 12289: Ordinal Handle=5; Enumeration Name=; Enumeration Found=no; "
         "Device Label Handle=0; Device Label Trigger=; Active Format=$EV; Inactive Format="},
        {"dynamic label with a trigger but no device label",
         Doc(wiring + Entry("", "<DynamicLabel DeviceLabelTrigger=\"Feeder|F\" ActiveFormat=\"x\"/>")),
         "Invalid dynamic label definition for handle 12289: Ordinal Handle=0; Enumeration Name=; Enumeration Found=no; "
         "Device Label Handle=0; Device Label Trigger=Feeder; Active Format=x; Inactive Format="},
        {"dynamic label without active format", Doc(Entry("", "<DynamicLabel InactiveFormat=\"x\"/>")),
         "Invalid dynamic label definition for handle 12289: Ordinal Handle=0; Enumeration Name=; Enumeration Found=no; "
         "Device Label Handle=0; Device Label Trigger=; Active Format=; Inactive Format=x"},
        {"dynamic label on an entry with a shared label list",
         Doc(labels + Entry("ConfigLabelName=\"L\"", "<DynamicLabel ActiveFormat=\"x\"/>")),
         "Invalid map configuration: handle 12289 has both config label and dynamic label enabled."},
        {"dataset block without address", Doc("<DatasetAddressBlock NumberOfRegisters=\"2\"/>"),
         "Invalid configuration for DatasetAddressBlock: missing ModbusAddress field"},
        {"dataset block with a bad address", Doc("<DatasetAddressBlock ModbusAddress=\"4x0001\" NumberOfRegisters=\"2\"/>"),
         "Invalid Modbus Register Address: 4x0001"},
        {"dataset block in class 3", Doc("<DatasetAddressBlock ModbusAddress=\"300001\" NumberOfRegisters=\"2\"/>"),
         "Invalid Modbus Register Address Class: 300001"},
        {"dataset block without count", Doc("<DatasetAddressBlock ModbusAddress=\"400001\"/>"),
         "Invalid configuration for DatasetAddressBlock: missing NumberOfRegisters field"},
        {"duplicate dataset block",
         Doc("<DatasetAddressBlock ModbusAddress=\"400001\" NumberOfRegisters=\"10\"/>"
             "<DatasetAddressBlock ModbusAddress=\"400001\" NumberOfRegisters=\"4\"/>"),
         "Invalid configuration for DatasetAddressBlock: duplicate entry for 400001"},
        {"invalid range without address", Doc("<InvalidAddressRange NumberOfRegisters=\"2\"/>"),
         "Invalid configuration for InvalidAddressRange: missing ModbusAddress field"},
        {"invalid range with a bad address", Doc("<InvalidAddressRange ModbusAddress=\"\" NumberOfRegisters=\"2\"/>"),
         "Invalid Modbus Register Address: "},
        {"invalid range in class 0", Doc("<InvalidAddressRange ModbusAddress=\"000001\" NumberOfRegisters=\"2\"/>"),
         "Invalid Modbus Register Address Class: 000001"},
        {"invalid range without count", Doc("<InvalidAddressRange ModbusAddress=\"400001\"/>"),
         "Invalid configuration for InvalidAddressRange: missing NumberOfRegisters field"},
        {"duplicate invalid range",
         Doc("<InvalidAddressRange ModbusAddress=\"400010\" NumberOfRegisters=\"1\"/>"
             "<InvalidAddressRange ModbusAddress=\"400010\" NumberOfRegisters=\"1\"/>"),
         "Invalid configuration for InvalidAddressRange: duplicate entry for 400010"},
        {"exclusion without handle", Doc("<HandleExclusionList ConfigTEQHandle=\"1\"/>"),
         "Invalid configuration for HandleExclusionList: missing Handle field"},
        {"exclusion without configuration handle", Doc("<HandleExclusionList TEQHandle=\"1\"/>"),
         "Invalid configuration for HandleExclusionList: missing ConfigHandle field"},
        {"duplicate exclusion",
         Doc("<HandleExclusionList TEQHandle=\"0x10\" ConfigTEQHandle=\"1\"/><HandleExclusionList TEQHandle=\"16\" ConfigTEQHandle=\"2\"/>"),
         "Invalid configuration for HandleExclusionList: duplicate entry for 16"},
        {"entry errors come before the later sections, whatever the document order",
         Doc("<HandleExclusionList/><CalcInfo/>" + Entry("EnumName=\"Nope\"")), "Unknown EnumInfo item: Nope"},
        {"mismatched end tag", "<Map>\n  <ModbusInfo TEQHandle=\"1\">\n  </Modbus>\n</Map>\n",
         kLoadFailure + "Start-end tags mismatch\nSource Text:  </Modbus>\nLine : 3\nLine position: 5"},
        {"empty document", "", kLoadFailure + "No document element found\nSource Text:\nLine : 1\nLine position: 1"},
        {"undeclared namespace prefix", "<Map><x:ModbusInfo/></Map>",
         kLoadFailure + "The document is not well-formed, namespace-correct XML.\nSource Text:<Map><x:ModbusInfo/></Map>\n"
                        "Line : 1\nLine position: 1"},
    };
}

TEST(ModbusMapReader, MalformedMapsFailWithTheirMessages)
{
    for (const MalformedCase& c : MalformedCases()) {
        SCOPED_TRACE(c.what);
        try {
            ReadText(c.document);
            // This line is reached only when no exception came. It marks the case as failed and
            // lets the loop go on with the next one.
            ADD_FAILURE() << "read without error";
        } catch (const ZMXmsg& error) {
            // The whole text is compared, so changing a word or a line break in a message also
            // means changing the table. An exception of another type is not caught here and ends
            // the test as failed.
            EXPECT_EQ(error.Message().str(), c.message);
        }
    }
}

TEST(ModbusMapReader, FilesThatDoNotLoadNameThemselves)
{
    // The path in the message is the one passed in. The line position is 0 here, while a document
    // that was read but is empty reports position 1, so the two failures can be told apart by more
    // than their reason.
    try {
        ReadModbusMap("/nonexistent/kv6240.xml");
        ADD_FAILURE() << "read without error";
    } catch (const ZMXmsg& error) {
        EXPECT_EQ(error.Message(), "Failed to load the modbus map file: /nonexistent/kv6240.xml\nReason: The file does "
                                   "not exist or is not a regular file.\nSource Text:\nLine : 1\nLine position: 0");
    }
    // A folder exists but is not a regular file, so it must fail with the same exception type.
    // Only the type is checked, because the message would contain a path that depends on the
    // build.
    EXPECT_THROW(ReadModbusMap(ZMString(ZMT_FIXTURES)), ZMXmsg); // a folder
}

} // namespace
