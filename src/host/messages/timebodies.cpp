// The type-only included messages and the full time stamp.
#include "timebodies.h"

#include "breakdown.h"
#include "timefields.h"

#include <chrono>
#include <cstdio>
#include <iomanip>

namespace {

// " type: " and the type in hexadecimal, width 2; the stream's format is left as it was.
void DumpHexType(std::ostream& out, uint8_t type)
{
    const std::ios_base::fmtflags flags = out.flags();
    out << " type: " << std::hex << std::setw(2) << unsigned{type};
    out.flags(flags);
}

// The calendar text of seconds since 1970 in UTC, "Thu Jan  1 00:00:01 1970"; the number
// itself when the time has no breakdown.
void DumpCalendarText(std::ostream& out, uint32_t seconds)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const TimeFields* fields = BreakDownUtcTime(seconds);
    if (!fields || fields->dayOfWeek < 0 || fields->dayOfWeek > 6 || fields->month < 0 || fields->month > 11) {
        out << seconds;
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %d", kDays[fields->dayOfWeek],
                  kMonths[fields->month], fields->dayOfMonth, fields->hours, fields->minutes, fields->seconds,
                  fields->year + 1900);
    out << text;
}

} // namespace

std::unique_ptr<NodeMessage> XLUseChannelMessage::Clone() const
{
    return std::make_unique<XLUseChannelMessage>(*this);
}
void XLUseChannelMessage::Dump(std::ostream& out, bool) const { DumpHexType(out, mType); }
void XLUseChannelMessage::Read(ByteReader& in) { ReadServiceAndType(in, 142); }

std::unique_ptr<NodeMessage> TimeMessageIncluded::Clone() const
{
    return std::make_unique<TimeMessageIncluded>(*this);
}
void TimeMessageIncluded::Dump(std::ostream& out, bool) const { DumpHexType(out, mType); }
void TimeMessageIncluded::Read(ByteReader& in) { ReadServiceAndType(in, 269); }

TimeMessageIncludedFull::TimeMessageIncludedFull() : IncludedMessage(kTypeTimeFull, 10) { UpdateTime(); }

TimeMessageIncludedFull::TimeMessageIncludedFull(uint32_t seconds, uint32_t microseconds)
    : IncludedMessage(kTypeTimeFull, 10), mSeconds(seconds), mMicroseconds(microseconds)
{
}

std::unique_ptr<NodeMessage> TimeMessageIncludedFull::Clone() const
{
    return std::make_unique<TimeMessageIncludedFull>(*this);
}

void TimeMessageIncludedFull::Write(ByteWriter& out) const
{
    IncludedMessage::Write(out);
    out.WriteU32BE(mSeconds);
    out.WriteU32BE(mMicroseconds);
}

void TimeMessageIncludedFull::Dump(std::ostream& out, bool) const
{
    DumpHexType(out, mType);
    out << ' ';
    DumpCalendarText(out, mSeconds);
    const std::ios_base::fmtflags flags = out.flags();
    const char fill = out.fill('0');
    out << ' ' << std::dec << std::setw(6) << mMicroseconds << '\n';
    out.fill(fill);
    out.flags(flags);
}

void TimeMessageIncludedFull::Read(ByteReader& in)
{
    ReadServiceAndType(in, 446);
    mSeconds = in.ReadU32BE();
    mMicroseconds = in.ReadU32BE();
    mEncodedLength = 10;
}

void TimeMessageIncludedFull::UpdateTime()
{
    using namespace std::chrono;
    // The Windows file time of now: 100-ns units since 1601.
    constexpr uint64_t kUnixEpochInFileTime = 116444736000000000u;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    Win32::FileTime now{kUnixEpochInFileTime + static_cast<uint64_t>(sinceEpoch) * 10000u};
    Win32::SystemTime utc;
    if (Win32::FileTimeToSystemTime(now, utc)) SetTime(utc);
}

void TimeMessageIncludedFull::SetTime(const Win32::SystemTime& utc)
{
    TimeFields fields = SystemTimeToTimeFields(utc, 0);
    const int64_t seconds = MakeUtcTime(&fields);
    mSeconds = seconds < 0 ? 0 : static_cast<uint32_t>(seconds);
    mMicroseconds = uint32_t{utc.milliseconds} * 1000u;
}
