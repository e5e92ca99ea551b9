// Reading the host configuration file and applying its process settings.
#include "hostconfiguration.h"

#include "asciidigits.h"
#include "posixtz.h"
#include "timezonesource.h"
#include "zonefile.h"

#include <cstdlib>

namespace {

// The sign and digits at the start of the text, limited to the 32-bit range.
int32_t ParseInteger(std::string_view text, bool localeBases)
{
    size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    int base = 10;
    if (localeBases && at < text.size() && text[at] == '0') {
        const bool hexPrefix = at + 2 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
                               DigitValue(text[at + 2]) < 16;
        base = hexPrefix ? 16 : 8;
        if (hexPrefix) at += 2;
    }
    int64_t magnitude = 0;
    for (; at < text.size() && DigitValue(text[at]) < base; ++at) {
        magnitude = magnitude * base + DigitValue(text[at]);
        if (magnitude > int64_t{INT32_MAX} + 1) magnitude = int64_t{INT32_MAX} + 1;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(value);
}

void Note(std::vector<ZMString>* notes, const char* key, const ZMString& value)
{
    if (notes) notes->push_back(ZMString("The host configuration's [intl] ") + key + " '" + value + "' is refused");
}

// The integer of a locale key within [low, high]; other values keep `field`.
void ReadRange(const IniFile& file, const char* key, int32_t low, int32_t high, int32_t& field,
               std::vector<ZMString>* notes)
{
    const auto value = file.Value("intl", key);
    if (!value) return;
    const int32_t number = LocaleInteger(*value);
    if (number < low || number > high) return Note(notes, key, *value);
    field = number;
}

void ReadSeparator(const IniFile& file, const char* key, size_t shortest, ZMString& field,
                   std::vector<ZMString>* notes)
{
    const auto value = file.Value("intl", key);
    if (!value) return;
    if (value->length() < shortest || value->length() > 3) return Note(notes, key, *value);
    field = *value;
}

} // namespace

int32_t ProfileInteger(const ZMString& value) { return ParseInteger(value.view(), false); }

int32_t LocaleInteger(const ZMString& value) { return ParseInteger(value.view(), true); }

HostConfiguration LoadHostConfiguration(const std::string& path)
{
    HostConfiguration configuration;
    configuration.file = IniFile::Load(path, configuration.problem);
    return configuration;
}

HostConfiguration ReadHostConfiguration()
{
    const char* path = std::getenv(kHostConfigVariable);
    if (!path || !*path) {
        HostConfiguration none;
        none.problem = ZMString("No host configuration: ") + kHostConfigVariable + " is not set";
        return none;
    }
    return LoadHostConfiguration(path);
}

IntlSettings IntlSettingsFrom(const IniFile& file)
{
    IntlSettings settings;
    if (auto v = file.Value("intl", "s1159")) settings.s1159 = *v;
    if (auto v = file.Value("intl", "s2359")) settings.s2359 = *v;
    if (auto v = file.Value("intl", "sTime")) settings.sTime = *v;
    if (auto v = file.Value("intl", "sDate")) settings.sDate = *v;
    if (auto v = file.Value("intl", "iTime")) settings.iTime = ProfileInteger(*v);
    if (auto v = file.Value("intl", "iDate")) settings.iDate = ProfileInteger(*v);
    return settings;
}

NumberFormat NumberFormatFrom(const IniFile& file, std::vector<ZMString>* notes)
{
    NumberFormat format;
    ReadSeparator(file, "sDecimal", 1, format.decimalSeparator, notes);
    ReadSeparator(file, "sThousand", 0, format.thousandsSeparator, notes);
    ReadRange(file, "iLZero", 0, 1, format.leadingZero, notes);
    ReadRange(file, "sGrouping", 0, 9, format.grouping, notes);
    ReadRange(file, "iNegNumber", 0, 4, format.negativeOrder, notes);
    ReadRange(file, "iDigits", 0, 9, format.fractionDigits, notes);
    return format;
}

std::optional<LocalTimeZone> TimeZoneFrom(const IniFile& file, std::vector<ZMString>* notes)
{
    const auto value = file.Value("time", "zone");
    if (!value || value->isNull()) return std::nullopt;
    ZoneFileLocations where;
    if (const char* directory = std::getenv("TZDIR"); directory && *directory) where.zoneDirectory = directory;
    ZMString reason("it names no zone with a rule");
    if (const auto rule = TimeZoneRuleFromVariable(value->c_str(), where))
        if (auto zone = ParsePosixTimeZone(*rule, &reason)) return zone;
    if (notes) notes->push_back(ZMString("The host configuration's [time] zone '") + *value + "' is refused: " + reason);
    return std::nullopt;
}

std::vector<ZMString> ApplyHostConfiguration(const HostConfiguration& configuration)
{
    std::vector<ZMString> notes;
    if (!configuration.file) {
        InitIntlSettings(IntlSettings());
        SetNumberFormat(NumberFormat());
        SetTimeZoneSource({});
        notes.push_back(configuration.problem);
        return notes;
    }
    const IniFile& file = *configuration.file;
    InitIntlSettings(IntlSettingsFrom(file));
    SetNumberFormat(NumberFormatFrom(file, &notes));
    if (auto zone = TimeZoneFrom(file, &notes))
        SetTimeZoneSource([zone = *zone]() -> std::optional<LocalTimeZone> { return zone; });
    else
        SetTimeZoneSource({});
    if (file.SkippedLines() > 0)
        notes.push_back(ZMString("The host configuration file has ") + ToZMString(static_cast<uint32_t>(file.SkippedLines())) +
                        " lines that were skipped");
    return notes;
}
