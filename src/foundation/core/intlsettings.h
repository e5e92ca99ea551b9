// The regional date and time settings ("intl") that the log-line date and time texts follow.
#pragma once

#include "zmstring.h"

#include <cstdint>

// The settings as read, with the defaults of absent keys.
struct IntlSettings {
    ZMString s1159 = "AM"; // designator of morning times on the 12-hour clock
    ZMString s2359 = "PM"; // designator of afternoon times
    ZMString sTime = ":";  // separator of hours, minutes and seconds
    ZMString sDate = "/";  // separator of day, month and year
    int32_t iTime = 0;     // 0 12-hour clock, other values 24-hour clock
    int32_t iDate = 0;     // 0 month-day-year, 2 year-month-day, other values day-month-year
};

// Setting buffers, in bytes with the terminating NUL: a setting keeps at most one less.
constexpr size_t kDesignatorBytes = 5;
constexpr size_t kSeparatorBytes = 2;

// Stores the settings read from the host, each text cut to its buffer. Until it runs, the
// defaults apply (the settings of a host whose "intl" section is empty). Safe from any thread.
void InitIntlSettings(const IntlSettings& read);
IntlSettings CurrentIntlSettings();
