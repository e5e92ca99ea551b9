// The local-time rule engine, fed a zone's POSIX rule, against the C library's localtime_r for
// the zone's own file, at every transition instant and one second either side, 1970-2037.
// Only years in which the zone's transitions are those of its current rule are compared: the
// years before the rule took effect follow older laws that a single rule does not describe.
#include "posixtz.h"
#include "zonefile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int64_t k1970 = 0;
constexpr int64_t k2030 = 1893456000;
constexpr int64_t k2038 = 2145916800;
constexpr int64_t k2100 = 4102444800;
constexpr int64_t kScanStep = 6 * 3600; // shorter than any gap between two transitions

struct ZoneState {
    int64_t utcOffset = 0; // seconds east of UTC
    bool daylight = false;
    bool operator==(const ZoneState&) const = default;
};

void PrintTo(const ZoneState& state, std::ostream* out)
{
    *out << "{UTC offset " << state.utcOffset << " s, " << (state.daylight ? "daylight" : "standard") << '}';
}

struct Transition {
    int64_t at = 0; // first second of the new state
    ZoneState before, after;
    bool operator==(const Transition&) const = default;
};

using TransitionsByYear = std::map<int, std::vector<Transition>>;

// Sets TZ for the C library and restores the previous value when it goes.
class ScopedTz {
public:
    explicit ScopedTz(const std::string& value)
    {
        if (const char* old = std::getenv("TZ")) mOld = old;
        setenv("TZ", value.c_str(), 1);
        tzset();
    }
    ~ScopedTz()
    {
        if (mOld) setenv("TZ", mOld->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    ScopedTz(const ScopedTz&) = delete;
    ScopedTz& operator=(const ScopedTz&) = delete;

private:
    std::optional<std::string> mOld;
};

ZoneState LibraryState(int64_t seconds)
{
    const auto t = static_cast<time_t>(seconds);
    tm local{};
    localtime_r(&t, &local);
    return {local.tm_gmtoff, local.tm_isdst > 0};
}

int UtcYear(int64_t seconds)
{
    const auto t = static_cast<time_t>(seconds);
    tm utc{};
    gmtime_r(&t, &utc);
    return utc.tm_year + 1900;
}

// Every change of offset or flag under the given TZ in [start, end), found by stepping and then
// bisecting.
TransitionsByYear ScanLibraryTransitions(const std::string& tz, int64_t start, int64_t end)
{
    ScopedTz scoped(tz);
    TransitionsByYear found;
    ZoneState previous = LibraryState(start);
    for (int64_t t = start + kScanStep; t <= end; t += kScanStep) {
        const ZoneState current = LibraryState(t);
        if (current == previous) continue;
        int64_t low = t - kScanStep, high = t; // state(low) == previous, state(high) != previous
        while (high - low > 1) {
            const int64_t mid = low + (high - low) / 2;
            (LibraryState(mid) == previous ? low : high) = mid;
        }
        found[UtcYear(high)].push_back({high, previous, LibraryState(high)});
        previous = current;
    }
    return found;
}

// The engine's state one second before, at and after the transition, against the library's.
size_t ExpectEngineMatches(const LocalTimeZone& zone, const Transition& transition)
{
    size_t compared = 0;
    for (int64_t delta : {-1, 0, 1}) {
        const int64_t t = transition.at + delta;
        const ZoneState expected = delta < 0 ? transition.before : transition.after;
        const auto offset = LocalTimeOffset(zone, t);
        EXPECT_TRUE(offset) << t;
        if (!offset) continue;
        const ZoneState engine{-int64_t{offset->offsetMinutes} * 60, offset->daylight == 1};
        EXPECT_EQ(engine, expected) << "at " << t;
        ++compared;
    }
    return compared;
}

struct ZoneCase {
    const char* zone;
    const char* rule;      // the footer of the zone file
    int firstRuleYear;     // from this year on the zone follows its rule
};

TEST(TimeZoneCrossCheck, RuleEngineMatchesCLibraryAtEveryTransitionOfCurrentRuleYears)
{
    const ZoneCase cases[] = {
        {"Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3", 1996},
        {"America/New_York", "EST5EDT,M3.2.0,M11.1.0", 2007},
        {"Australia/Sydney", "AEST-10AEDT,M10.1.0,M4.1.0/3", 2008},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.zone);
        const std::string path = std::string("/usr/share/zoneinfo/") + c.zone;
        const auto footer = ReadZoneFileRule(path);
        if (!footer) GTEST_SKIP() << "zone file missing: " << path;
        ASSERT_EQ(*footer, c.rule);
        const auto engineZone = ParsePosixTimeZone(*footer);
        ASSERT_TRUE(engineZone);

        const TransitionsByYear zoneTransitions = ScanLibraryTransitions(":" + path, k1970, k2038);
        const TransitionsByYear ruleTransitions = ScanLibraryTransitions(c.rule, k1970, k2038);
        std::vector<int> ruleYears;
        size_t compared = 0;
        for (int year = 1970; year <= 2037; ++year) {
            const auto zoneYear = zoneTransitions.find(year);
            const auto ruleYear = ruleTransitions.find(year);
            if (zoneYear == zoneTransitions.end() || ruleYear == ruleTransitions.end() ||
                zoneYear->second != ruleYear->second)
                continue;
            ruleYears.push_back(year);
            for (const Transition& transition : zoneYear->second) compared += ExpectEngineMatches(*engineZone, transition);
        }
        ASSERT_FALSE(ruleYears.empty());
        // The rule holds without a gap from its first year to the end of the range.
        EXPECT_EQ(ruleYears.front(), c.firstRuleYear);
        EXPECT_EQ(ruleYears.size(), static_cast<size_t>(2037 - c.firstRuleYear + 1));
        EXPECT_EQ(compared, ruleYears.size() * 2 * 3);
    }
}

// The rules alone, past the 32-bit limit of 2038, including a daylight time behind standard time
// and transitions at 24:00.
TEST(TimeZoneCrossCheck, RuleEngineMatchesCLibraryRulesFrom2030To2099)
{
    const char* rules[] = {
        "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0", "AEST-10AEDT,M10.1.0,M4.1.0/3",
        "IST-1GMT0,M10.5.0,M3.5.0/1", "<-04>4<-03>,M9.1.6/24,M4.1.6/24", "NZST-12NZDT,M9.5.0,M4.1.0/3",
    };
    for (const char* rule : rules) {
        SCOPED_TRACE(rule);
        const auto zone = ParsePosixTimeZone(rule);
        ASSERT_TRUE(zone);
        const TransitionsByYear transitions = ScanLibraryTransitions(rule, k2030, k2100);
        size_t compared = 0;
        for (const auto& [year, list] : transitions) {
            EXPECT_EQ(list.size(), 2u) << year;
            for (const Transition& transition : list) compared += ExpectEngineMatches(*zone, transition);
        }
        EXPECT_EQ(compared, 70u * 2 * 3);
    }
}

} // namespace
