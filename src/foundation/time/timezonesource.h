// Where local time comes from: the host's time-zone component when one is installed, otherwise
// the zone record of the time-zone source. Both are injected; by default there is no host
// component and the zone record is the system's (the TZ variable or the default zone file).
#pragma once

#include "timezonerules.h"
#include "comerror.h"

#include <functional>
#include <memory>
#include <optional>

// One instance of the host's time-zone component.
class HostTimeZone {
public:
    virtual ~HostTimeZone() = default;
    // Converts UTC seconds since 1970 to local seconds (reserved is passed as 0). Returns the
    // call's status: a code with the top bit set is a failure, and localSeconds is then unset.
    virtual ComStatus UtcToLocal(double utcSeconds, int32_t reserved, double& localSeconds) = 0;
};

// Creates a new component; null when it cannot be created (the zone rules are used then).
using HostTimeZoneFactory = std::function<std::unique_ptr<HostTimeZone>()>;
// An empty factory removes the component. Safe from any thread.
void SetHostTimeZoneFactory(HostTimeZoneFactory factory);
std::unique_ptr<HostTimeZone> CreateHostTimeZone();

// The zone record and its state; none when the information cannot be read.
using TimeZoneSource = std::function<std::optional<LocalTimeZone>()>;
// An empty source restores the system's zone. Safe from any thread.
void SetTimeZoneSource(TimeZoneSource source);
// The system's zone carries the state of the current instant (Daylight while daylight time is in
// effect, Standard otherwise); an injected source answers for itself.
std::optional<LocalTimeZone> ReadTimeZoneInformation();
// The zone with its state at the given UTC instant: a zone with daylight rules becomes Daylight
// inside its daylight period; any other zone is returned as it is.
LocalTimeZone WithCurrentState(LocalTimeZone zone, int64_t utcSeconds);

// The system's zone: the rule selected by TZ (zone files below TZDIR when it is set), UTC when
// that gives no usable rule. Read once, at the first call.
LocalTimeZone SystemLocalTimeZone();
