// Parser of POSIX TZ rules into the Windows-form zone record.
#include "posixtz.h"

#include "asciidigits.h"

#include <cstdint>

namespace {

// A POSIX TZ text is read left to right in one pass, and each piece goes straight into the zone
// record: standard name and offset, daylight name and offset, then the two transition dates.
// RuleReader holds the shared position. Its readers may have moved it when they fail, so a failure
// ends the parse instead of leading to another attempt at the same text. Failing steps return
// false up the chain, and ParsePosixTimeZone then drops the half-filled record.
constexpr int32_t kDefaultTransitionSeconds = 2 * 3600;
constexpr int32_t kMaxOffsetHours = 24;
constexpr int32_t kMaxRuleHours = 167; // the widest hour count a rule time may spell

class RuleReader {
public:
    explicit RuleReader(std::string_view text) : mText(text) {}

    bool AtEnd() const { return mPos >= mText.size(); }
    bool Peek(char c) const { return !AtEnd() && mText[mPos] == c; }
    bool Take(char c)
    {
        if (!Peek(c)) return false;
        ++mPos;
        return true;
    }
    bool PeekName() const { return Peek('<') || (!AtEnd() && IsAsciiLetter(mText[mPos])); }

    // A zone name: three or more letters, or "<...>" of letters, digits and signs.
    bool Name(ZMString& name)
    {
        const bool quoted = Take('<');
        const size_t start = mPos;
        while (!AtEnd() && (IsAsciiLetter(mText[mPos]) || (quoted && (IsDigit(mText[mPos]) || Peek('+') || Peek('-')))))
            ++mPos;
        const size_t length = mPos - start;
        if (quoted && !Take('>')) return false;
        // Quotes let a name hold digits and signs that would otherwise begin the offset: <+03>-3
        // has the name +03 and the offset -3. A quoted name may be as short as one character.
        if (length < 3 && !(quoted && length > 0)) return false;
        name = ZMString(mText.substr(start, length));
        return true;
    }

    // Unsigned number of 1 to maxDigits digits, at most max.
    bool Number(int32_t& value, size_t maxDigits, int32_t max)
    {
        const size_t start = mPos;
        value = 0;
        while (!AtEnd() && IsDigit(mText[mPos]) && mPos - start < maxDigits) value = value * 10 + (mText[mPos++] - '0');
        // Callers allow at most three digits, so the value cannot overflow. A digit beyond the
        // limit stays unread for the next step to deal with.
        return mPos > start && value <= max;
    }

    // [+|-]hh[:mm[:ss]] as signed seconds.
    bool Clock(int32_t& seconds, int32_t maxHours)
    {
        // The sign covers the whole clock, so it is held until the sum is formed: -3:30 gives
        // -(10800 + 1800) = -12600.
        const bool negative = Take('-');
        if (!negative) Take('+');
        int32_t hours = 0, minutes = 0, secs = 0;
        if (!Number(hours, 3, maxHours)) return false;
        // A colon commits to the part after it, so "3:" is refused rather than read as 3 hours.
        if (Take(':') && (!Number(minutes, 2, 59) || (Take(':') && !Number(secs, 2, 59)))) return false;
        seconds = hours * 3600 + minutes * 60 + secs;
        if (negative) seconds = -seconds;
        return true;
    }

    char Current() const { return AtEnd() ? '\0' : mText[mPos]; }

private:
    std::string_view mText;
    size_t mPos = 0;
};

bool Fail(ZMString* reason, const char* text)
{
    if (reason) *reason = text;
    return false;
}

// One transition: "Mm.w.d[/time]" in the Windows rule form.
bool ParseTransition(RuleReader& in, Win32::SystemTime& date, ZMString* reason)
{
    if (in.Peek('J') || IsDigit(in.Current())) return Fail(reason, "Julian-day transition dates have no rule form");
    int32_t month = 0, week = 0, weekday = 0;
    if (!in.Take('M') || !in.Number(month, 2, 12) || month < 1 || !in.Take('.') || !in.Number(week, 1, 5) ||
        week < 1 || !in.Take('.') || !in.Number(weekday, 1, 6))
        return Fail(reason, "malformed transition date");
    int32_t seconds = kDefaultTransitionSeconds;
    if (in.Take('/') && !in.Clock(seconds, kMaxRuleHours)) return Fail(reason, "malformed transition time");
    // Clock lets a sign and up to 167 hours through, so /25 or /-1 is read whole and refused here
    // as out of range, not as malformed.
    if (seconds < 0 || seconds > 24 * 3600) return Fail(reason, "transition time outside 00:00-24:00");

    date = Win32::SystemTime{};
    date.month = static_cast<uint16_t>(month);
    // The day field carries the week number, with 5 for the last such weekday of the month;
    // TransitionDayOfMonth finds the date once the year is known. M10.5.0/3 gives month 10, day 5,
    // dayOfWeek 0 and hour 3.
    date.day = static_cast<uint16_t>(week);
    date.dayOfWeek = static_cast<uint16_t>(weekday);
    if (seconds == 24 * 3600) {
        // The last millisecond of the day: every whole second falls on the same side as 24:00.
        date.hour = 23;
        date.minute = 59;
        date.second = 59;
        date.milliseconds = 999;
    } else {
        date.hour = static_cast<uint16_t>(seconds / 3600);
        date.minute = static_cast<uint16_t>(seconds / 60 % 60);
        date.second = static_cast<uint16_t>(seconds % 60);
    }
    return true;
}

bool OffsetMinutes(int32_t seconds, int32_t& minutes, ZMString* reason)
{
    if (seconds % 60 != 0) return Fail(reason, "offsets with seconds have no rule form");
    minutes = seconds / 60;
    return true;
}

bool ParseRules(RuleReader& in, Win32::TimeZoneInformation& info, ZMString* reason)
{
    if (in.AtEnd()) {
        // The default text gets its own reader, and the recursion stops there because that text is
        // not empty. The caller's reader stays at its end, so Parse finds no trailing characters.
        RuleReader defaults(",M3.2.0,M11.1.0");
        return ParseRules(defaults, info, reason);
    }
    if (!in.Take(',')) return Fail(reason, "malformed rule");
    if (!ParseTransition(in, info.daylightDate, reason)) return false;
    if (!in.Take(',')) return Fail(reason, "missing end of daylight time");
    return ParseTransition(in, info.standardDate, reason);
}

bool Parse(std::string_view rule, LocalTimeZone& zone, ZMString* reason)
{
    RuleReader in(rule);
    Win32::TimeZoneInformation& info = zone.information;
    int32_t standardOffset = 0;
    if (!in.Name(info.standardName)) return Fail(reason, "malformed standard time name");
    if (!in.Clock(standardOffset, kMaxOffsetHours)) return Fail(reason, "malformed standard time offset");
    if (!OffsetMinutes(standardOffset, info.bias, reason)) return false;
    if (in.AtEnd()) {
        // This state makes LocalTimeOffset return the bias alone, without looking at the
        // transition dates.
        zone.id = Win32::TimeZoneId::Unknown;
        return true;
    }

    if (!in.Name(info.daylightName)) return Fail(reason, "malformed daylight time name");
    int32_t daylightOffset = standardOffset - 3600;
    // A comma or the end here means that no daylight offset was given, and the default of one hour
    // ahead stands.
    if (!in.AtEnd() && !in.Peek(',') && !in.Clock(daylightOffset, kMaxOffsetHours))
        return Fail(reason, "malformed daylight time offset");
    int32_t daylightMinutes = 0;
    if (!OffsetMinutes(daylightOffset, daylightMinutes, reason)) return false;
    // For CET-1CEST the offsets are -60 and -120 minutes, so the daylight bias is -120 - (-60) =
    // -60.
    info.daylightBias = daylightMinutes - info.bias;
    if (!ParseRules(in, info, reason)) return false;
    if (!in.AtEnd()) return Fail(reason, "characters after the rule");
    zone.id = Win32::TimeZoneId::Standard;
    return true;
}

} // namespace

std::optional<LocalTimeZone> ParsePosixTimeZone(std::string_view rule, ZMString* reason)
{
    LocalTimeZone zone;
    if (!Parse(rule, zone, reason)) return std::nullopt;
    return zone;
}
