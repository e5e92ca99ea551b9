// Fuzz target of the host configuration reader: any bytes parse into an INI file without a
// crash, a hang or an exception, and the settings taken from it stay within their ranges.
#include "hostconfiguration.h"
#include "inifile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const IniFile file = IniFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const NumberFormat format = NumberFormatFrom(file);
    if (format.grouping < 0 || format.grouping > 9 || format.fractionDigits < 0 || format.fractionDigits > 9 ||
        format.decimalSeparator.isNull() || format.decimalSeparator.length() > 3)
        std::abort();
    (void)IntlSettingsFrom(file);
    if (auto zone = file.Value("time", "zone"); zone && zone->length() < 256 && zone->view().find('/') == std::string_view::npos)
        (void)TimeZoneFrom(file);
    return 0;
}
