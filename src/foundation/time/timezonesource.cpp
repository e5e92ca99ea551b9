// The injected host time-zone component and zone source, and the system's zone.
#include "timezonesource.h"

#include "posixtz.h"
#include "zonefile.h"

#include <chrono>
#include <cstdlib>
#include <mutex>

namespace {

// Keeps a process-wide component factory and zone source behind one mutex and answers local-time
// queries from them. The setters swap a stored function under the lock; the readers copy it under
// the lock and call the copy once the lock is released. Without a source, a query takes the
// system's zone, parsed once from the environment, and works out its standard or daylight state
// afresh for the current instant.
struct Sources {
    std::mutex lock;
    HostTimeZoneFactory factory;
    TimeZoneSource source;
};

Sources& ProcessSources()
{
    // Built on first use, so a setter that runs during static initialization elsewhere still finds
    // a constructed mutex.
    static Sources sources;
    return sources;
}

LocalTimeZone ReadSystemZone()
{
    ZoneFileLocations where;
    if (const char* directory = std::getenv("TZDIR"); directory && *directory) where.zoneDirectory = directory;
    if (const auto rule = TimeZoneRuleFromVariable(std::getenv("TZ"), where))
        if (auto zone = ParsePosixTimeZone(*rule)) return *zone;
    // The id stays Unknown and the bias 0, so WithCurrentState hands this record back without
    // evaluating any rule.
    LocalTimeZone utc;
    utc.information.standardName = "UTC";
    return utc;
}

int64_t CurrentUtcSeconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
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
        // Only the copy is made under the lock: a factory that calls SetHostTimeZoneFactory would
        // otherwise lock the same non-recursive mutex twice.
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
    return WithCurrentState(SystemLocalTimeZone(), CurrentUtcSeconds());
}

LocalTimeZone WithCurrentState(LocalTimeZone zone, int64_t utcSeconds)
{
    // A zone with daylight rules reports which period the instant falls in, as a Windows zone
    // query does: callers such as the local-time register formats pick their bias by it.
    if (zone.id != Win32::TimeZoneId::Standard || zone.information.standardDate.month == 0) return zone;
    // When the rules cannot be applied there is no offset, and the id stays Standard.
    if (const auto offset = LocalTimeOffset(zone, utcSeconds); offset && offset->daylight)
        zone.id = Win32::TimeZoneId::Daylight;
    return zone;
}

LocalTimeZone SystemLocalTimeZone()
{
    static const LocalTimeZone zone = ReadSystemZone();
    return zone;
}
