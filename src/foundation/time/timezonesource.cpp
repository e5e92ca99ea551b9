// The injected host time-zone component and zone source, and the system's zone.
#include "timezonesource.h"

#include "posixtz.h"
#include "zonefile.h"

#include <cstdlib>
#include <mutex>

namespace {

struct Sources {
    std::mutex lock;
    HostTimeZoneFactory factory;
    TimeZoneSource source;
};

Sources& ProcessSources()
{
    static Sources sources;
    return sources;
}

LocalTimeZone ReadSystemZone()
{
    ZoneFileLocations where;
    if (const char* directory = std::getenv("TZDIR"); directory && *directory) where.zoneDirectory = directory;
    if (const auto rule = TimeZoneRuleFromVariable(std::getenv("TZ"), where))
        if (auto zone = ParsePosixTimeZone(*rule)) return *zone;
    LocalTimeZone utc;
    utc.information.standardName = "UTC";
    return utc;
}

} // namespace

void SetHostTimeZoneFactory(HostTimeZoneFactory factory)
{
    Sources& sources = ProcessSources();
    std::lock_guard<std::mutex> hold(sources.lock);
    sources.factory = std::move(factory);
}

std::unique_ptr<HostTimeZone> CreateHostTimeZone()
{
    HostTimeZoneFactory factory;
    {
        Sources& sources = ProcessSources();
        std::lock_guard<std::mutex> hold(sources.lock);
        factory = sources.factory;
    }
    return factory ? factory() : nullptr;
}

void SetTimeZoneSource(TimeZoneSource source)
{
    Sources& sources = ProcessSources();
    std::lock_guard<std::mutex> hold(sources.lock);
    sources.source = std::move(source);
}

std::optional<LocalTimeZone> ReadTimeZoneInformation()
{
    TimeZoneSource source;
    {
        Sources& sources = ProcessSources();
        std::lock_guard<std::mutex> hold(sources.lock);
        source = sources.source;
    }
    if (source) return source();
    return SystemLocalTimeZone();
}

LocalTimeZone SystemLocalTimeZone()
{
    static const LocalTimeZone zone = ReadSystemZone();
    return zone;
}
