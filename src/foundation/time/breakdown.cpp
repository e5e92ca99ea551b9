// Calendar breakdown in UTC and local time, and fields back to seconds.
#include "breakdown.h"

#include "timeconvert.h"
#include "timezonesource.h"

#include <cmath>

namespace {

TimeFields* BreakDownInto(TimeFields& buffer, int64_t seconds, int32_t daylight)
{
    Win32::SystemTime time;
    if (!SecondsToSystemTime(seconds, time)) return nullptr;
    buffer = SystemTimeToTimeFields(time, daylight);
    return &buffer;
}

TimeFields* BreakDownByHost(TimeFields& buffer, HostTimeZone& host, int64_t seconds)
{
    double local = 0.0;
    const ComStatus status = host.UtcToLocal(static_cast<double>(seconds), 0, local);
    // A status with its top bit set raises, whereas an unusable local time only gives null.
    if (status.code & 0x80000000u) throw ComError(status);
    const double whole = std::trunc(local);
    // Written as a negated range test so that NaN is refused too; the bounds lie just inside the
    // int64_t range, which keeps the cast below defined.
    if (!(whole > -9.2e18 && whole < 9.2e18)) return nullptr;
    return BreakDownInto(buffer, static_cast<int64_t>(whole), 0);
}

TimeFields* BreakDownByRules(TimeFields& buffer, int64_t seconds)
{
    const auto zone = ReadTimeZoneInformation();
    if (!zone) return nullptr;
    const auto offset = LocalTimeOffset(*zone, seconds);
    if (!offset) return nullptr;
    // Local time is UTC minus the shift: 300 minutes give 18000, so second 20000 becomes 2000. The
    // test below rearranges that subtraction so that it cannot itself overflow.
    const int64_t shift = int64_t{offset->offsetMinutes} * 60;
    if (shift > 0 ? seconds < INT64_MIN + shift : seconds > INT64_MAX + shift) return nullptr;
    return BreakDownInto(buffer, seconds - shift, offset->daylight);
}

} // namespace

TimeFields* BreakDownTime(int64_t seconds, int32_t mode)
{
    // One buffer per thread serves both modes, so a returned result lasts only until this thread's
    // next breakdown, including the one MakeUtcTime makes.
    thread_local TimeFields buffer;
    switch (mode) {
    case kBreakDownUtc: return BreakDownInto(buffer, seconds, 0);
    case kBreakDownLocal:
        // A time without a UTC calendar form fails before any local-time source is asked.
        if (Win32::SystemTime utc; !SecondsToSystemTime(seconds, utc)) return nullptr;
        if (const auto host = CreateHostTimeZone()) return BreakDownByHost(buffer, *host, seconds);
        return BreakDownByRules(buffer, seconds);
    default: return nullptr;
    }
}

TimeFields* BreakDownUtcTime(int64_t seconds) { return BreakDownTime(seconds, kBreakDownUtc); }

int64_t MakeUtcTime(TimeFields* fields)
{
    if (!fields) return -1;
    // Working on a copy leaves the caller's fields unchanged on every path that returns -1 early.
    TimeFields copy = *fields;
    if (!NormaliseTimeFields(copy)) return -1;
    const int64_t seconds = TimeFieldsToSeconds(copy);
    if (seconds == -1) return -1;
    const TimeFields* utc = BreakDownUtcTime(seconds);
    if (!utc) return -1;
    *fields = *utc;
    return seconds;
}
