// Registration of a host's C table: size rules, absent entries, texts from the host, the time
// zone through the host, and the return to the defaults.
#include "fakehost.h"
#include "fakehostfixture.h"

#include "hostcomponents.h"
#include "logline.h"
#include "timetext.h"
#include "zmthostapi.h"

#include <cstddef>

namespace {

using HostRegistrationTest = FakeHostFixture<FakeHost>;

// The table variable is full-sized and zeroed, so the refusal rests on the size it states.
// Registration answers through its return value, the status kStatusInvalidArgument as an int32_t,
// and nothing is thrown.
TEST_F(HostRegistrationTest, TableTooSmallForItsSizeIsRefused)
{
    ZMT_HostComponentTable table{};
    table.size = 2;
    EXPECT_EQ(ZMT_RegisterHostComponents(&table, nullptr), static_cast<int32_t>(kStatusInvalidArgument));
}

TEST_F(HostRegistrationTest, EntriesBeyondTheHostsSizeAreAbsent)
{
    // An older host whose table ends after the log writer.
    ZMT_HostComponentTable table = host.Table();
    // offsetof makes write_system_log the first entry outside the stated size. The copy still
    // holds whatever pointers host.Table() put there, so it is the size, not a null entry, that
    // hides them.
    table.size = static_cast<uint32_t>(offsetof(ZMT_HostComponentTable, write_system_log));
    ASSERT_EQ(ZMT_RegisterHostComponents(&table, &host), 0);
    std::unique_ptr<HostLogWriter> writer;
    EXPECT_FALSE(IsFailure(CurrentHostComponents()->CreateLogWriter(kLogWriterProgId, writer)));
    std::unique_ptr<HostSystemLog> log;
    // The provider exists, but the class counts as not registered; a wrong ProgId gives a
    // different status.
    EXPECT_EQ(CurrentHostComponents()->CreateSystemLog(kSystemLogProgId, log).code, kStatusClassNotRegistered);
    std::unique_ptr<HostSettings> settings;
    EXPECT_EQ(CreateHostSettingsObject(settings).code, kStatusClassNotRegistered);
    EXPECT_FALSE(settings);
}

TEST_F(HostRegistrationTest, ATableLargerThanTheModulesIsTakenForWhatItKnows)
{
    // Mimics a host built with one more entry: the known table comes first at the same address,
    // followed by a pointer this module has no name for.
    struct Newer {
        ZMT_HostComponentTable known;
        void* later;
    } newer{host.Table(), nullptr};
    // The size has to cover the extra pointer, otherwise this would be an ordinary registration.
    newer.known.size = sizeof newer;
    ASSERT_EQ(ZMT_RegisterHostComponents(&newer.known, &host), 0);
    WriteSystemLog(SLMessage("x"), 63, "M", 102, "", "");
    EXPECT_EQ(host.SystemLogCalls().size(), 1u);
}

TEST_F(HostRegistrationTest, ProgIdsOtherThanTheSystemsFindNoClass)
{
    std::unique_ptr<HostLogWriter> writer;
    std::unique_ptr<HostSystemLog> log;
    // Each creator gets the ProgId that is valid for the other one, so a known name in the wrong
    // place is refused just as a made-up one would be.
    EXPECT_EQ(CurrentHostComponents()->CreateLogWriter(kSystemLogProgId, writer).code, kStatusInvalidClassString);
    EXPECT_EQ(CurrentHostComponents()->CreateSystemLog(kLogWriterProgId, log).code, kStatusInvalidClassString);
}

TEST_F(HostRegistrationTest, HostTextsAreCutToTheLimit)
{
    // Ten characters too many; the expected length is exactly the limit, so a long text is
    // shortened rather than rejected.
    host.baseDirectoryValue = std::string(ZMT_MAX_HOST_TEXT + 10, 'd');
    EXPECT_EQ(OrvanelDirectories::GetBaseDirectory().length(), ZMT_MAX_HOST_TEXT);
}

TEST_F(HostRegistrationTest, FailureWithoutTextHasTheStandardText)
{
    host.systemLog.status = static_cast<int32_t>(kStatusInvalidArgument);
    host.systemLog.withText = false;
    WriteSystemLog(SLMessage("x"), 63, "M", 102, "", "");
    // The failed write ends up as an event: "M", the third argument of WriteSystemLog, then the
    // standard wording for the status.
    EXPECT_EQ(platform->Events().at(0).strings.at(0), "M: The parameter is incorrect.");
}

TEST_F(HostRegistrationTest, LocalTimeComesFromTheHostsTimeZoneComponent)
{
    // 5.5 hours are 19800 seconds, so 13:05:09.250 UTC becomes 18:35:09.250, written as
    // 06:35:09.250 PM.
    host.timeZoneOffsetSeconds = 5.5 * 3600;
    const double seconds = 1773493509.25; // 13:05:09.250 UTC
    EXPECT_EQ(FormatLogTime(seconds), "06:35:09.250 PM");
    EXPECT_GE(host.TimeZoneCalls(), 1);

    host.timeZone.present = false;
    // The entry was switched off after the earlier registration, so the host registers again;
    // without a time zone component the result is the UTC time.
    host.Register();
    EXPECT_EQ(FormatLogTime(seconds), "01:05:09.250 PM");
}

TEST_F(HostRegistrationTest, NullTableRestoresTheDefaults)
{
    ASSERT_EQ(ZMT_RegisterHostComponents(nullptr, nullptr), 0);
    WriteSystemLog(SLMessage("x"), 63, "M", 102, "", "");
    EXPECT_TRUE(host.SystemLogCalls().empty());
}

TEST_F(HostRegistrationTest, RegistrationForgetsTheAnswersOfTheFormerTable)
{
    EXPECT_EQ(OrvanelDirectories::GetBaseDirectory(), "/srv/host");
    // Called for its effect: the first host's name is fetched now, so a name kept across
    // registrations would show up below.
    DefaultLogSourceName();
    FakeHost other;
    // Set after the construction of `other`, which also registers it; the values still count
    // because they are asked for at first use.
    other.baseDirectoryValue = "/other";
    other.logSourceName = "Other";
    EXPECT_EQ(OrvanelDirectories::GetBaseDirectory(), "/other");
    WriteSystemLog(SLMessage("x"), 63, "M", 102, "", "");
    EXPECT_EQ(other.SystemLogCalls().at(0).source, "Other");
}

} // namespace
