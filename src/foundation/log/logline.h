// The line of the system log: its time stamp (MSecTime), the level name of a severity, and the
// bracketed line "[level machine detail date time text]".
#pragma once

#include "zmstring.h"

#include <cstdint>

// A time stamp: seconds since 1970-01-01 00:00 UTC with the milliseconds as fraction.
class MSecTime {
public:
    // The current wall-clock time, taken directly as UTC: no local-time round trip, so that a
    // stamp in the repeated hour of a change from daylight time is still right.
    MSecTime();
    explicit MSecTime(double secondsSince1970) : seconds(secondsSince1970) {}

    double seconds;
};

// "DIAG:     " (0-5), "INFO:     " (6-25), "WARNING:  " (26-127), "ERROR:    " (128-254),
// "CRITICAL: " (255 and more): always 10 characters.
const char* SeverityLevelName(uint16_t severity);

// "[" level " " machine " " detail " " date " " time " " text "]" and a line feed, the date and
// time in local time after the regional settings. A host time-zone component that fails throws
// its ComError.
ZMString FormatLogLine(const ZMString& text, uint16_t severity, const ZMString& machine, const ZMString& detail,
                       const MSecTime& time);
