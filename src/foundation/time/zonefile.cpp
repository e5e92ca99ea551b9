// Bounded reading of the rule footer of TZif zone files, and the zone the TZ variable selects.
#include "zonefile.h"

#include "fileio.h"

#include <fstream>
#include <string_view>

namespace {

constexpr size_t kHeaderBytes = 5; // "TZif" and the version byte

std::string ZonePath(std::string_view name, const ZoneFileLocations& where)
{
    if (!name.empty() && name.front() == '/') return std::string(name);
    return where.zoneDirectory + "/" + std::string(name);
}

} // namespace

std::optional<std::string> ReadZoneFileRule(const std::string& path)
{
    // Devices and pipes are refused before they are opened: reading them may never end.
    if (!IsRegularFile(path)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    char header[kHeaderBytes] = {};
    if (!file.read(header, sizeof header)) return std::nullopt;
    if (std::string_view(header, 4) != "TZif" || header[4] < '2' || header[4] > '9') return std::nullopt;

    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    constexpr auto kHeader = static_cast<std::streamoff>(kHeaderBytes);
    constexpr auto kTail = static_cast<std::streamoff>(kZoneFileTailBytes);
    if (size < kHeader) return std::nullopt;
    const std::streamoff tailStart = size - kHeader > kTail ? size - kTail : kHeader;
    std::string tail(static_cast<size_t>(size - tailStart), '\0');
    file.seekg(tailStart);
    if (!file.read(tail.data(), static_cast<std::streamsize>(tail.size()))) return std::nullopt;

    // The footer is "\n" rule "\n" at the very end; an empty rule means the file has none.
    if (tail.size() < 2 || tail.back() != '\n') return std::nullopt;
    const size_t previous = tail.rfind('\n', tail.size() - 2);
    if (previous == std::string::npos || previous + 2 == tail.size()) return std::nullopt;
    return tail.substr(previous + 1, tail.size() - 2 - previous);
}

std::optional<std::string> TimeZoneRuleFromVariable(const char* tzValue, const ZoneFileLocations& where)
{
    if (!tzValue) return ReadZoneFileRule(where.defaultZoneFile);
    const std::string_view value(tzValue);
    if (value.empty()) return std::string("UTC0");
    if (value.front() == ':') {
        const std::string_view name = value.substr(1);
        return ReadZoneFileRule(name.empty() ? where.defaultZoneFile : ZonePath(name, where));
    }
    if (auto rule = ReadZoneFileRule(ZonePath(value, where))) return rule;
    return std::string(value);
}
