// Conversions between the system's seconds since 1970-01-01 00:00 UTC and the Windows time forms.
#pragma once

#include "win32time.h"

#include <cstdint>

// 116444736000000000: the FILETIME of 1970-01-01 00:00:00 UTC.
constexpr uint64_t kFileTime1970 = 116444736000000000u;

// seconds x 10 000 000 + the FILETIME of 1970. Seconds whose FILETIME cannot be formed give an
// invalid FILETIME (all bits set), which every conversion rejects.
Win32::FileTime SecondsToFileTime(int64_t seconds);
// (value - FILETIME of 1970) / 10 000 000, truncated; -1 for a missing argument.
int64_t FileTimeToSeconds(const Win32::FileTime* time);
// -1 when the fields do not form a FILETIME.
int64_t SystemTimeToSeconds(const Win32::SystemTime* time);
bool SecondsToSystemTime(int64_t seconds, Win32::SystemTime& out);
// Rounded by 0.00005 s before it is cut to 100-ns units; false for NaN and unrepresentable values.
bool DoubleSecondsToSystemTime(double seconds, Win32::SystemTime& out);
bool SecondsToVariantDate(double seconds, Win32::VariantDate& out);
// The date's whole second and its milliseconds (0-999; a fraction that rounds to 1000 ms
// carries into the seconds).
bool VariantDateToSystemTime(Win32::VariantDate date, Win32::SystemTime& out);
// Adds signed seconds to a SYSTEMTIME through its FILETIME; false when either end is invalid.
bool AddSecondsToSystemTime(Win32::SystemTime& time, int64_t seconds);
