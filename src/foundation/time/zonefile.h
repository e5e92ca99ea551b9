// The POSIX TZ rule of the local zone: the footer line of a TZif zone file, or what the TZ
// variable names (a rule, a zone file, or nothing for the default zone file).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The footer is looked for in at most this many bytes at the end of the file.
constexpr size_t kZoneFileTailBytes = 1024;

// The last newline-delimited line of a version 2 or later TZif file; none when the file is not
// a regular TZif file of version 2 or later or has no such line in its tail.
std::optional<std::string> ReadZoneFileRule(const std::string& path);

struct ZoneFileLocations {
    std::string zoneDirectory = "/usr/share/zoneinfo";
    std::string defaultZoneFile = "/etc/localtime";
};

// The rule the TZ value selects, as the C library reads it: unset (null) and ":" give the
// default zone file, "" gives "UTC0", ":name" a zone file (absolute, or below the zone
// directory), and any other value a zone file of that name or else the value itself as a rule.
// None when the selected zone file gives no rule.
std::optional<std::string> TimeZoneRuleFromVariable(const char* tzValue, const ZoneFileLocations& where = {});
