// Seconds since 1970 to and from FILETIME, SYSTEMTIME and the VARIANT date.
#include "timeconvert.h"

#include <cmath>

using Win32::FileTime;
using Win32::kFileTimeUnitsPerSecond;
using Win32::SystemTime;
using Win32::VariantDate;

namespace {

constexpr int64_t kUnits = static_cast<int64_t>(kFileTimeUnitsPerSecond);
constexpr int64_t k1970 = static_cast<int64_t>(kFileTime1970);
constexpr double kMillisecondsPerDay = 86400000.0;
// Half a second less a twentieth of a millisecond: subtracted before the conversion to the
// nearest second so that it truncates instead.
const double kAlmostHalfSecondInDays = 499.95 / kMillisecondsPerDay;

// A FILETIME from signed 100-ns units since 1970, when it lies in 0 .. 2^63-1.
bool UnitsSince1970ToFileTime(int64_t units, FileTime& out)
{
    if (units > INT64_MAX - k1970 || units < -k1970) return false;
    out.value = static_cast<uint64_t>(units + k1970);
    return true;
}

} // namespace

FileTime SecondsToFileTime(int64_t seconds)
{
    FileTime out{UINT64_MAX};
    if (seconds > INT64_MAX / kUnits || seconds < INT64_MIN / kUnits) return out;
    FileTime formed;
    if (UnitsSince1970ToFileTime(seconds * kUnits, formed)) out = formed;
    return out;
}

int64_t FileTimeToSeconds(const FileTime* time)
{
    if (!time) return -1;
    const auto value = static_cast<int64_t>(time->value); // values of 2^63 and up read as negative
    if (value >= INT64_MIN + k1970) return (value - k1970) / kUnits;
    // Both parts negative here, and the FILETIME of 1970 is whole seconds: no carry is lost.
    return value / kUnits - k1970 / kUnits;
}

int64_t SystemTimeToSeconds(const SystemTime* time)
{
    if (!time) return -1;
    FileTime fileTime;
    if (!Win32::SystemTimeToFileTime(*time, fileTime)) return -1;
    return FileTimeToSeconds(&fileTime);
}

bool SecondsToSystemTime(int64_t seconds, SystemTime& out)
{
    return Win32::FileTimeToSystemTime(SecondsToFileTime(seconds), out);
}

bool DoubleSecondsToSystemTime(double seconds, SystemTime& out)
{
    const double units = (seconds + 0.00005) * static_cast<double>(kUnits);
    // 2^63 bounds the cast; the FILETIME range check follows.
    if (!(units > -9.2e18 && units < 9.2e18)) return false;
    FileTime fileTime;
    if (!UnitsSince1970ToFileTime(static_cast<int64_t>(units), fileTime)) return false;
    return Win32::FileTimeToSystemTime(fileTime, out);
}

bool SecondsToVariantDate(double seconds, VariantDate& out)
{
    SystemTime time;
    if (!DoubleSecondsToSystemTime(seconds, time)) return false;
    const uint16_t milliseconds = time.milliseconds;
    time.milliseconds = 0;
    VariantDate whole = 0.0;
    if (!Win32::SystemTimeToVariantTime(time, whole)) return false;
    out = Win32::LinearDaysToVariantDate(Win32::VariantDateToLinearDays(whole) + milliseconds / kMillisecondsPerDay);
    return true;
}

bool VariantDateToSystemTime(VariantDate date, SystemTime& out)
{
    const double days = Win32::VariantDateToLinearDays(date);
    SystemTime time;
    if (!Win32::VariantTimeToSystemTime(Win32::LinearDaysToVariantDate(days - kAlmostHalfSecondInDays), time))
        return false;
    VariantDate whole = 0.0;
    if (!Win32::SystemTimeToVariantTime(time, whole)) return false;
    const double milliseconds = (days - Win32::VariantDateToLinearDays(whole)) * kMillisecondsPerDay + 0.5;
    // The shift keeps this within one second of the whole second found.
    int64_t ms = milliseconds > 0.0 ? static_cast<int64_t>(std::fmin(milliseconds, 2000.0)) : 0;
    if (ms >= 1000) {
        if (!AddSecondsToSystemTime(time, ms / 1000)) return false;
        ms %= 1000;
    }
    time.milliseconds = static_cast<uint16_t>(ms);
    out = time;
    return true;
}

bool AddSecondsToSystemTime(SystemTime& time, int64_t seconds)
{
    FileTime fileTime;
    if (!Win32::SystemTimeToFileTime(time, fileTime)) return false;
    if (seconds > INT64_MAX / kUnits || seconds < INT64_MIN / kUnits) return false;
    const int64_t delta = seconds * kUnits;
    const auto start = static_cast<int64_t>(fileTime.value);
    if (delta > 0 ? start > INT64_MAX - delta : start < -delta) return false;
    fileTime.value = static_cast<uint64_t>(start + delta);
    return Win32::FileTimeToSystemTime(fileTime, time);
}
