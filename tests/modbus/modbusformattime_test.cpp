// Date and time formats: UTC forms around 2038 and at the ends of the calendar, the local-time
// forms under an injected zone in standard state, daylight state and with a failing query, and
// their not-available rules.
#include "modbusformatter.h"
#include "scopedtimezone.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using XLTEQ::ModbusFormatter;

// 2023-12-31 23:59:59 UTC.
constexpr double kNewYearsEve = 1704067199.0;

// Bias -60 with a StandardBias of -15 and a DaylightBias of -60, so that each of the three
// possible corrections (Bias, Bias + StandardBias, Bias + DaylightBias) is a different number.
std::optional<LocalTimeZone> TestZone(Win32::TimeZoneId state)
{
    // Only the standard bias and the state are replaced. The other fields stay as
    // CentralEuropeanZone gives them, so a change there also moves the corrections expected below.
    LocalTimeZone zone = CentralEuropeanZone();
    zone.information.standardBias = -15;
    zone.id = state;
    return zone;
}

// This is what the time tests compare: whether the record was marked valid, and its number in
// seconds since 1970.
struct Decoded {
    bool valid;
    double number;
};

// A negative notAvailable, the default, switches the check off. Any other value switches it on and
// is handed over as a double, which holds 0xFFFFFFFF exactly.
Decoded DecodeWords(int32_t format, std::vector<uint16_t> registers, int64_t notAvailable = -1)
{
    ModbusDecodeRecord record;
    record.format = format;
    record.checkNotAvailable = notAvailable >= 0;
    record.notAvailableValue = static_cast<double>(notAvailable);
    // The number starts at a value that no case expects, so a decoder that returns true without
    // storing a result is noticed.
    record.number = 777.0;
    EXPECT_TRUE(ModbusFormatter::GetInstance()->Decode(registers.data(), 6, record));
    EXPECT_EQ(record.kind, kModbusNumber);
    return {record.valid, record.number};
}

// The result holds exactly as many words as Encode reports, so comparing vectors checks count and
// contents together. An empty vector means that nothing was written. The filler 0xAAAA exposes a
// word that was counted but not set, and eight words leave room beyond the longest layout here,
// which has six.
std::vector<uint16_t> EncodeValue(int32_t format, double value)
{
    ModbusRequestSpec spec;
    spec.format = format;
    spec.value = value;
    std::vector<uint16_t> words(8, 0xAAAA);
    words.resize(static_cast<size_t>(ModbusFormatter::GetInstance()->Encode(spec, words.data())));
    return words;
}

// The registers of 2023-12-31 23:59:59 (and 250 ms where the format has them) in each layout.
struct LayoutCase {
    int32_t format;
    std::vector<uint16_t> registers;
    // The part of a second that decoding must add to the whole seconds. It is 0 for 47 and 48
    // although their last register holds 59250: these two formats drop the milliseconds.
    double fraction;
};

// In formats 34 to 38 the register 0x0C1F is month 12 and day 31, 0x7B17 is year 123 after 1900
// and hour 23, and 0x3B3B is 59 minutes and 59 seconds. Formats 45 to 48 count the year from 2000
// and pack hour and minute as 0x173B; their last register is seconds and milliseconds together, 59
// * 1000 + 250 = 59250.
const LayoutCase kLayouts[] = {
    {34, {0x0C1F, 0x7B17, 0x3B3B, 250}, 0.25},
    {35, {0x0C1F, 0x7B17, 0x3B3B}, 0.0},
    {36, {0x0C1F, 0x7B17, 0x3B3B, 250}, 0.25},
    {38, {0x0C1F, 0x7B17, 0x3B3B}, 0.0},
    {40, {2023, 12, 31, 23, 59, 59}, 0.0},
    {41, {2023, 12, 31, 23, 59, 59}, 0.0},
    {45, {23, 0x0C1F, 0x173B, 59250}, 0.25},
    {46, {23, 0x0C1F, 0x173B, 59250}, 0.25},
    {47, {23, 0x0C1F, 0x173B, 59250}, 0.0},
    {48, {23, 0x0C1F, 0x173B, 59250}, 0.0},
};

// The correction a format's decoder adds, by zone state, in seconds: 36, 38, 45 and 47 apply
// Bias alone in daylight state, 41 applies Bias + StandardBias in any state; DaylightBias never.
struct ZoneCase {
    const char* what;
    std::optional<LocalTimeZone> zone;
    double byState;  // 36, 38, 45, 47
    double standard; // 41
};

// The biases are minutes and the corrections seconds: (-60 - 15) * 60 = -4500 and -60 * 60 =
// -3600. An unknown state counts as standard, and a failed query leaves the time uncorrected.
const ZoneCase kZones[] = {
    {"standard state", TestZone(Win32::TimeZoneId::Standard), -4500, -4500},
    {"unknown state", TestZone(Win32::TimeZoneId::Unknown), -4500, -4500},
    {"daylight state", TestZone(Win32::TimeZoneId::Daylight), -3600, -4500},
    {"failed query", std::nullopt, 0, 0},
};

// The UTC formats 34, 35, 40, 46 and 48 fall to the default and must not move with the zone.
double Correction(int32_t format, const ZoneCase& zone)
{
    switch (format) {
    case 36: case 38: case 45: case 47: return zone.byState;
    case 41: return zone.standard;
    default: return 0;
    }
}

TEST(ModbusFormatTime, DecodersCorrectLocalTimeByTheZoneState)
{
    for (const ZoneCase& zone : kZones) {
        // The source lives for one pass of the outer loop, so it is gone before the next zone is
        // installed.
        ScopedTimeZoneSource source(zone.zone);
        for (const LayoutCase& c : kLayouts) {
            SCOPED_TRACE(testing::Message() << zone.what << ", format " << c.format);
            const Decoded d = DecodeWords(c.format, c.registers);
            EXPECT_TRUE(d.valid);
            // Exact comparison works because whole seconds and quarters have exact doubles. In
            // daylight state format 36 gives 1704067199.25 - 3600 = 1704063599.25.
            EXPECT_EQ(d.number, kNewYearsEve + c.fraction + Correction(c.format, zone));
        }
    }
}

TEST(ModbusFormatTime, EncodersCorrectLocalTimeByBiasAndStandardBiasOnly)
{
    for (const ZoneCase& zone : kZones) {
        ScopedTimeZoneSource source(zone.zone);
        for (const LayoutCase& c : kLayouts) {
            if (c.format >= 45) continue; // no encoder
            SCOPED_TRACE(testing::Message() << zone.what << ", format " << c.format);
            // Encoding takes UTC to local standard time whatever the state.
            const bool utcFormat = c.format == 34 || c.format == 35 || c.format == 40;
            // The expected registers hold local time, so the input is the UTC instant that belongs
            // to them: 1704067199.25 - 4500 for format 36 in standard state. The daylight row uses
            // -4500 too, although decoding 36 there adds -3600, so a value written and read back
            // in that state comes out 900 seconds later.
            const double utc = kNewYearsEve + c.fraction + (utcFormat ? 0 : zone.standard);
            EXPECT_EQ(EncodeValue(c.format, utc), c.registers);
        }
    }
}

struct UtcCase {
    const char* what;
    int32_t format;
    std::vector<uint16_t> registers;
    double seconds;
};

// A date outside 1970 to 2099 decodes to -1 and still counts as valid. The year register 0x8A03 is
// 138 after 1900, thus 2038, with hour 3. 0xFF06 is -250 as a signed 16-bit number. With 1500
// milliseconds only the remainder of 500 is added and the whole second is lost. In the last row,
// 0xF7FB has to be cut to 5 bits of hour and 6 bits of minute to give 0x17 and 0x3B.
const UtcCase kUtc[] = {
    {"the epoch", 35, {0x0101, 0x4600, 0x0000}, 0},
    {"last second of 32-bit time", 35, {0x0113, 0x8A03, 0x0E07}, 2147483647},
    {"first second past 32-bit time", 35, {0x0113, 0x8A03, 0x0E08}, 2147483648},
    {"first second past 32-bit time, fields", 40, {2038, 1, 19, 3, 14, 8}, 2147483648},
    {"first second past 32-bit time, IEC 870", 46, {38, 0x0113, 0x030E, 8000}, 2147483648},
    {"leap day", 40, {2024, 2, 29, 12, 0, 0}, 1709208000},
    {"new year", 35, {0x0101, 0x7C00, 0x0000}, 1704067200},
    {"last second of 2099", 40, {2099, 12, 31, 23, 59, 59}, 4102444799},
    {"first second of 2100 has no time", 40, {2100, 1, 1, 0, 0, 0}, -1},
    {"last second of 1969 has no time", 35, {0x0C1F, 0x4517, 0x3B3B}, -1},
    {"fields carry into the next day", 40, {2023, 12, 31, 23, 59, 60}, 1704067200},
    {"a negative millisecond register subtracts", 34, {0x0C1F, 0x7B17, 0x3B3B, 0xFF06}, kNewYearsEve - 0.25},
    {"milliseconds beyond a second keep the remainder", 34, {0x0C1F, 0x7B17, 0x3B3B, 1500},
     kNewYearsEve + 0.5},
    {"IEC 870 year 2100 stays -1 without milliseconds", 46, {100, 0x0101, 0x0000, 999}, -1},
    {"IEC 870 ignores the bits above each field", 46, {0xFF17, 0xFC1F, 0xF7FB, 59250}, kNewYearsEve + 0.25},
};

TEST(ModbusFormatTime, UtcFormatsAroundTheCalendarsEdges)
{
    // A zone with a correction is installed although only UTC formats follow, so one that applied
    // it would be off by an hour or more.
    ScopedTimeZoneSource source(TestZone(Win32::TimeZoneId::Daylight));
    for (const UtcCase& c : kUtc) {
        SCOPED_TRACE(c.what);
        const Decoded d = DecodeWords(c.format, c.registers);
        EXPECT_TRUE(d.valid);
        EXPECT_EQ(d.number, c.seconds);
    }
    EXPECT_EQ(EncodeValue(35, 2147483648.0), (std::vector<uint16_t>{0x0113, 0x8A03, 0x0E08}));
    EXPECT_EQ(EncodeValue(40, 4102444799.0), (std::vector<uint16_t>{2099, 12, 31, 23, 59, 59}));
    // Milliseconds are cut, not rounded: 0.9999 gives 999, where rounding would give 1000 and need
    // a carry into the seconds.
    EXPECT_EQ(EncodeValue(34, kNewYearsEve + 0.9999), (std::vector<uint16_t>{0x0C1F, 0x7B17, 0x3B3B, 999}));
}

// The -1 stands for a missing time and must survive as it is. With the standard correction added
// it would become -4501 and could no longer be told from a real time.
TEST(ModbusFormatTime, IecLocalTimeThatCannotBeFormedIsNotCorrected)
{
    ScopedTimeZoneSource source(TestZone(Win32::TimeZoneId::Standard));
    const Decoded d = DecodeWords(45, {100, 0x0101, 0x0000, 999});
    EXPECT_TRUE(d.valid);
    EXPECT_EQ(d.number, -1);
}

TEST(ModbusFormatTime, TimeWithoutCalendarFormIsNotWritten)
{
    // Encode reports zero words for a time too large for a calendar date. This holds for the local
    // formats as well, with no zone injected here.
    for (int32_t format : {34, 35, 36, 38, 40, 41}) EXPECT_TRUE(EncodeValue(format, 1e300).empty()) << format;
}

TEST(ModbusFormatTime, NotAvailableRegisters)
{
    ScopedTimeZoneSource source(TestZone(Win32::TimeZoneId::Standard));
    const int64_t na = 0xFFFFFFFF; // compared by its low 16 bits
    // The first three registers decide for these formats. The fourth is 0 and does not save the
    // value.
    for (int32_t format : {34, 35, 36, 38})
        EXPECT_FALSE(DecodeWords(format, {0xFFFF, 0xFFFF, 0xFFFF, 0}, na).valid);
    // The field formats need all six registers to match; a single 0 in the seconds makes the value
    // available again.
    for (int32_t format : {40, 41}) {
        EXPECT_FALSE(DecodeWords(format, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, na).valid);
        EXPECT_TRUE(DecodeWords(format, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0}, na).valid);
    }
    // Formats 45 to 48 include the fourth register in the check, unlike format 34, where the first
    // three are enough.
    for (int32_t format : {45, 46, 47, 48}) {
        EXPECT_FALSE(DecodeWords(format, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, na).valid);
        EXPECT_TRUE(DecodeWords(format, {0xFFFF, 0xFFFF, 0xFFFF, 0}, na).valid);
    }
    // Only all three date registers together are not available; a fourth register equal to the
    // value only drops the milliseconds.
    EXPECT_TRUE(DecodeWords(35, {0xFFFF, 0xFFFF, 0x3B3B}, na).valid);
    // With the check on, 0xFFFF in the fourth register means no milliseconds, so the whole second
    // remains. With it off, as in the last line, the same register reads as -1 and subtracts a
    // millisecond.
    const Decoded whole = DecodeWords(34, {0x0C1F, 0x7B17, 0x3B3B, 0xFFFF}, na);
    EXPECT_TRUE(whole.valid);
    EXPECT_EQ(whole.number, kNewYearsEve);
    EXPECT_EQ(DecodeWords(34, {0x0C1F, 0x7B17, 0x3B3B, 0xFFFF}).number, kNewYearsEve - 0.001);
}

} // namespace
