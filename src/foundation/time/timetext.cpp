// Log-line date and time texts and the date-time text of log records.
#include "timetext.h"

#include "breakdown.h"
#include "intlsettings.h"
#include "numformat.h"
#include "timeconvert.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr size_t kMillisecondSuffixLength = 4; // decimal separator and three digits

// The integer that the text's leading sign and digits spell; false when there is none.
bool LeadingInteger(const ZMString& text, int64_t& value)
{
    const char* begin = text.data();
    // Parsing stops at the first character that is not a digit, so "60.000" gives 60.
    return std::from_chars(begin, begin + text.length(), value).ec == std::errc();
}

bool WholeSeconds(double seconds, int64_t& whole)
{
    const double truncated = std::trunc(seconds);
    // NaN fails both comparisons, and the bounds lie just inside the 64-bit range, so the cast
    // below is defined.
    if (!(truncated > -9.2e18 && truncated < 9.2e18)) return false;
    whole = static_cast<int64_t>(truncated);
    return true;
}

ZMString Unconvertible(double seconds) { return "??" + ToZMString(seconds, -1); }

ZMString TwoDigits(int32_t value) { return ToZMString(2, value); }

} // namespace

ZMString FormatLogTime(double seconds)
{
    const ZMString text = ToZMString(seconds, 3);
    // Grouping works on a copy because a group separator would end LeadingInteger early. The
    // seconds and the suffix both come from the same rounded text, so when 59.9996 is rounded to
    // 60.000 the seconds move up with it.
    ZMString grouped = text;
    FormatNumberGrouped(grouped);
    // The minimum keeps the start position from wrapping below zero when the text is shorter than
    // the suffix.
    ZMString suffix = grouped.SubString(grouped.length() - std::min(grouped.length(), kMillisecondSuffixLength));

    int64_t whole = 0;
    const TimeFields* fields = LeadingInteger(text, whole) ? BreakDownTime(whole, kBreakDownLocal) : nullptr;
    if (!fields) return Unconvertible(seconds);

    const IntlSettings settings = CurrentIntlSettings();
    int32_t hour = fields->hours;
    if (settings.iTime == 0) {
        const ZMString designators[2] = {settings.s1159, settings.s2359};
        // Hours 0 and 12 both show as 12, and 13 shows as 01. The designator is chosen from the
        // 24-hour value, since the reduced hour no longer tells the halves of the day apart.
        hour = fields->hours % 12 == 0 ? 12 : fields->hours % 12;
        suffix += " ";
        suffix += designators[fields->hours / 12 == 0 ? 0 : 1];
    }
    return TwoDigits(hour) + settings.sTime + TwoDigits(fields->minutes) + settings.sTime +
           TwoDigits(fields->seconds) + suffix;
}

ZMString FormatLogDate(double seconds)
{
    int64_t whole = 0;
    const TimeFields* fields = WholeSeconds(seconds, whole) ? BreakDownTime(whole, kBreakDownLocal) : nullptr;
    if (!fields) return Unconvertible(seconds);

    const IntlSettings settings = CurrentIntlSettings();
    const ZMString year = ToZMString(4, fields->year + 1900);
    const ZMString month = TwoDigits(fields->month + 1);
    const ZMString day = TwoDigits(fields->dayOfMonth);
    const ZMString& sep = settings.sDate;
    if (settings.iDate == 2) return year + sep + month + sep + day;
    if (settings.iDate == 0) return month + sep + day + sep + year;
    // Day first is the fallback for every iDate other than 0 and 2.
    return day + sep + month + sep + year;
}

ZMString FormatTimeText(double seconds)
{
    if (seconds == -1.0 || !std::isfinite(seconds)) return ZMString();
    // The fraction counts forward from the whole second before the time, also before 1970.
    const double whole = std::floor(seconds);
    Win32::VariantDate date = 0.0;
    if (!SecondsToVariantDate(whole, date)) return ZMString();
    // For -0.25 the whole second is -1 and the fraction 0.75, which gives 1969/12/31
    // 23:59:59.750000.
    return FormatVariantDateText(date, seconds - whole);
}

ZMString FormatVariantDateText(Win32::VariantDate date, std::optional<double> fraction)
{
    Win32::SystemTime time;
    if (!VariantDateToSystemTime(date, time)) return ZMString();

    // A fraction passed as 0 means none and does not fall back to the date's milliseconds.
    const double value = fraction ? *fraction : time.milliseconds / 1000.0;
    ZMString fractionText;
    if (value != 0.0 && std::isfinite(value)) {
        // Fixed notation of the largest double takes 309 digits before the point, which fits with
        // the sign and six decimals.
        char buffer[400];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
        if (result.ec == std::errc()) {
            const size_t length = static_cast<size_t>(result.ptr - buffer);
            // A value such as 0.9999996 prints as 1.000000. The added second may carry as far as
            // the date, which is why it goes through AddSecondsToSystemTime.
            if (value > 0.0 && value < 1.0 && buffer[0] == '1') {
                // Rounded up to a whole second: that second is the time shown.
                if (!AddSecondsToSystemTime(time, 1)) return ZMString();
            } else {
                // Dropping the leading digit turns 0.250000 into .250000.
                fractionText = ZMString(buffer + 1, length - 1);
            }
        }
    }
    return ToZMString(int32_t{time.year}) + "/" + TwoDigits(time.month) + "/" + TwoDigits(time.day) + " " +
           TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second) + fractionText;
}
