// The host configuration file (an INI file named by the environment variable ZMT_HOST_CONFIG):
// reading it, and the process settings it gives: the regional settings of its [intl] section,
// the number format of the same section, and the time zone of [time].
#pragma once

#include "inifile.h"
#include "intlsettings.h"
#include "numformat.h"
#include "timezonerules.h"
#include "zmstring.h"

#include <optional>
#include <vector>

inline constexpr const char* kHostConfigVariable = "ZMT_HOST_CONFIG";

struct HostConfiguration {
    // None when no file was read; `problem` then says why.
    std::optional<IniFile> file;
    ZMString problem;
};

// The file that ZMT_HOST_CONFIG names.
HostConfiguration ReadHostConfiguration();
HostConfiguration LoadHostConfiguration(const std::string& path);

// "s1159", "s2359", "sTime", "sDate" and "iTime", "iDate" (decimal, as the profile reads them) of
// [intl]; absent keys keep their defaults.
IntlSettings IntlSettingsFrom(const IniFile& file);

// "sDecimal" (1-3 characters), "sThousand" (0-3), "iLZero" (0-1), "sGrouping" (its leading
// number, 0-9), "iNegNumber" (0-4) and "iDigits" (0-9) of [intl], the numbers read as the
// locale's are (a leading 0x is hexadecimal, a leading 0 octal). Absent keys and values out of
// range keep the defaults; each value refused adds a note.
NumberFormat NumberFormatFrom(const IniFile& file, std::vector<ZMString>* notes = nullptr);

// The zone of "zone" in [time], a value as the TZ variable takes it (a POSIX rule, or a zone
// name such as ":Europe/Berlin"); none when the key is absent or empty, or (with a note) when
// the value gives no rule the zone record can hold.
std::optional<LocalTimeZone> TimeZoneFrom(const IniFile& file, std::vector<ZMString>* notes = nullptr);

// Applies the regional settings, the number format and the time zone (the process's own zone
// when the file gives none). Returns notes on what was refused, for the system log.
std::vector<ZMString> ApplyHostConfiguration(const HostConfiguration& configuration);

// The integer of a profile value: optional sign and decimal digits, 0 without digits; limited
// to the 32-bit range.
int32_t ProfileInteger(const ZMString& value);
// The integer of a locale value: as ProfileInteger, with a leading 0x hexadecimal and a leading 0
// octal.
int32_t LocaleInteger(const ZMString& value);
