// Breakdown of seconds since 1970 into calendar fields in UTC or local time, and the way back.
#pragma once

#include "timefields.h"

#include <cstdint>

enum BreakDownMode : int32_t { kBreakDownUtc = 0, kBreakDownLocal = 1 };

// The calendar fields of the seconds in UTC (mode 0) or local time (mode 1), in a buffer of the
// calling thread that its next call overwrites; null when the time cannot be converted or the
// mode is unknown. Local time comes from the host's time-zone component when one can be created
// (a failed conversion throws its ComError), else from the zone record.
TimeFields* BreakDownTime(int64_t seconds, int32_t mode);
TimeFields* BreakDownUtcTime(int64_t seconds);

// Normalises a copy of the fields and returns its seconds since 1970 UTC, replacing the fields
// by the UTC breakdown of the result; -1 (fields unchanged) when they give no time.
int64_t MakeUtcTime(TimeFields* fields);
