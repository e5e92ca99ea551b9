// Refreshes that fail: before the first load the caller gets the error; after it the last good
// model keeps answering, each outage is reported once and its end once, and the next due refresh
// recovers. Failing loads leave their tables to be loaded again, not forgotten.
#include "nomfixture.h"
#include "statementlabels.h"

namespace {

using Labels = std::vector<std::string>;

class NOMFaultsTest : public NOMFixture {
protected:
    // Gives a model that has completed its first refresh, which costs one open and one read of the
    // settings; the tests count on from there. The statements of that load are discarded, so later
    // checks see their own refreshes alone.
    std::unique_ptr<NOM> LoadedModel(bool withDecoder = true)
    {
        Publish();
        auto model = MakeModel(withDecoder);
        model->Refresh(false);
        database->TakeStatements();
        return model;
    }
    std::string DeviceName(NOM& model, int32_t id)
    {
        NOMDevice device;
        return model.GetDevice(id, device) ? std::string(device.Name.view()) : std::string("<none>");
    }
};

TEST_F(NOMFaultsTest, FirstRefreshFailureIsThrownAndRetriedAtOnce)
{
    Publish();
    // The failure stays in force for every later open until an empty text clears it.
    database->FailOpen("[08001] unable to open database file");
    auto model = MakeModel();
    try {
        model->Refresh(false);
        FAIL() << "no exception";
    } catch (const ZMXmsg& error) {
        EXPECT_STREQ(error.what(), "[08001] unable to open database file");
    }
    // A negative value means that no refresh has completed yet.
    EXPECT_LT(model->LastRefresh(), 0);
    EXPECT_EQ(model->RefreshesRunning(), 0);
    database->FailOpen("");
    model->Refresh(false); // no time has passed: a model never loaded is due at once
    EXPECT_EQ(DeviceName(*model, 1000), "Meter-North");
    EXPECT_TRUE(Reports().empty());
}

TEST_F(NOMFaultsTest, OutageKeepsTheLastModelReportsOnceAndRecoversAtTheNextDueRefresh)
{
    auto model = LoadedModel();
    database->FailOpen("[08001] server closed the connection");
    // Each round is a due attempt that fails: no exception reaches the caller, and look-ups still
    // answer from the model loaded before the outage.
    for (int i = 0; i < 3; ++i) {
        Advance(30000);
        EXPECT_NO_THROW(model->Refresh(false));
        EXPECT_EQ(DeviceName(*model, 1000), "Meter-North");
    }
    // One open for the first load and three for the failed attempts make 4.
    EXPECT_EQ(database->Opens(), 4);
    // A failed attempt counts as a refresh for the interval: the next comes 30 s later.
    database->FailOpen("");
    // The interval runs from the last failed attempt. At 29999 ms the call does nothing, and the
    // Advance(1) below completes the 30000.
    Advance(29999);
    model->Refresh(false);
    EXPECT_EQ(database->Opens(), 4);
    data.devices.Set(1000, "Name", "Back");
    ++data.deviceVersion;
    Publish();
    Advance(1);
    model->Refresh(false);
    EXPECT_EQ(DeviceName(*model, 1000), "Back");
    const auto reports = Reports();
    // Three failed attempts and one recovery give two lines: the first failure and the return.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("Reason: [08001] server closed the connection"), std::string::npos);
    EXPECT_EQ(reports[1], "The network model is refreshed from the host database again");
    for (const auto& line : reports) EXPECT_EQ(line.find("canary"), std::string::npos);
}

TEST_F(NOMFaultsTest, FailedLoadIsSeenAsAChangeAgainAtTheNextRefresh)
{
    auto model = LoadedModel();
    data.devices.Set(1000, "Name", "Later");
    ++data.deviceVersion;
    Publish();
    // Only the load fails. The change test before it succeeds and sees the new version, which must
    // not be remembered as loaded, or the next refresh would find no change and keep the old name
    // for good.
    database->FailStatement(NOMStatements::kDeviceLoad, "[42S22] no such column: Device.Name");
    Advance(30000);
    model->Refresh(false);
    EXPECT_EQ(DeviceName(*model, 1000), "Meter-North");
    database->FailStatement(NOMStatements::kDeviceLoad, "");
    database->TakeStatements();
    Advance(30000);
    model->Refresh(false);
    // Device is loaded again although its data has not changed since the failed attempt.
    EXPECT_EQ(StatementLabels(database->TakeStatements()),
              (Labels{"DataServer?", "Site?", "Channel?", "Device?", "Device", "SoftwareNode?", "Security?"}));
    EXPECT_EQ(DeviceName(*model, 1000), "Later");
}

// Device has to reload because Site did, and its own change test cannot show that. The need must
// therefore outlast the refresh in which the load failed.
TEST_F(NOMFaultsTest, DependentTableStaysForcedUntilItHasLoaded)
{
    auto model = LoadedModel();
    ++data.portVersion;
    Publish();
    // The sites swap, then the device load fails; the devices have not changed themselves.
    database->FailStatement(NOMStatements::kDeviceLoad, "[HYT00] query timeout expired");
    Advance(30000);
    model->Refresh(false);
    database->FailStatement(NOMStatements::kDeviceLoad, "");
    database->TakeStatements();
    Advance(30000);
    model->Refresh(false);
    // Site is not loaded again, because its own load succeeded and its new state was kept; only
    // the outstanding Device load is made up.
    EXPECT_EQ(StatementLabels(database->TakeStatements()),
              (Labels{"DataServer?", "Site?", "Channel?", "Device?", "Device", "SoftwareNode?", "Security?"}));
    // One successful load ends the forcing, so this refresh is back to change tests alone.
    Advance(30000);
    model->Refresh(false);
    EXPECT_EQ(StatementLabels(database->TakeStatements()),
              (Labels{"DataServer?", "Site?", "Channel?", "Device?", "SoftwareNode?", "Security?"}));
}

TEST_F(NOMFaultsTest, NullInARequiredColumnFailsThatLoadOnly)
{
    auto model = LoadedModel();
    data.sites.Set(10, "ByteTimeout", DbNull{});
    // A valid change in the same row as the NULL shows whether a failed load leaks through: the
    // old name must stay along with the old time-out.
    data.sites.Set(10, "Name", "Renamed Port");
    ++data.portVersion;
    Publish();
    Advance(30000);
    model->Refresh(false);
    NOMSite site;
    ASSERT_TRUE(model->GetSite(10, site));
    EXPECT_EQ(site.Name, "North Port");
    EXPECT_EQ(site.ByteTimeout, 7);
    ASSERT_EQ(Reports().size(), 1u);
    // The report names the column, so the bad value can be found in the database.
    EXPECT_NE(Reports()[0].find("ByteTimeout"), std::string::npos);
}

TEST_F(NOMFaultsTest, MissingDecoderFailsTheSecurityTableOnly)
{
    Publish();
    auto model = MakeModel(false);
    EXPECT_NO_THROW(model->Refresh(false));
    EXPECT_GE(model->LastRefresh(), 0); // the refresh completed
    EXPECT_EQ(DeviceName(*model, 1000), "Meter-North");
    // -1 stands for a table that has not been loaded, which differs from a loaded table with 0
    // rows.
    EXPECT_EQ(model->SecurityRowCount(), -1);
    database->TakeStatements();
    // Retried at every due refresh, reported once.
    Advance(30000);
    model->Refresh(false);
    // The failed load left no state to compare with, so Security is loaded again although its rows
    // are unchanged.
    EXPECT_EQ(StatementLabels(database->TakeStatements()),
              (Labels{"DataServer?", "Site?", "Channel?", "Device?", "SoftwareNode?", "Security?", "Security"}));
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "An error occurred updating the NOM Security map. Reason: Class not registered");
}

TEST_F(NOMFaultsTest, FailingDecoderKeepsTheOldSecurityMap)
{
    auto model = LoadedModel();
    decoders->failure = "decoder refused";
    // Without a new version the change test would find nothing to load, and the decoder would not
    // be asked for at all.
    ++data.securityVersion;
    Publish();
    Advance(30000);
    model->Refresh(false);
    // The 3 rows are those of the first load: the new map replaces the old one only when it is
    // complete.
    EXPECT_EQ(model->SecurityRowCount(), 3);
    NOMSecurity security;
    EXPECT_TRUE(model->GetSecurity(1000, security));
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "An error occurred updating the NOM Security map. Reason: decoder refused");
}

// Unlike a failed open, a settings failure reaches the caller even when a model is loaded, is not
// reported, and does not restart the interval.
TEST_F(NOMFaultsTest, SettingsFailurePassesToTheCallerAndLeavesNoRefreshRunning)
{
    auto model = LoadedModel();
    settings->failure = "Missing setting [database] connection_string";
    Advance(30000);
    try {
        model->Refresh(true);
        FAIL() << "no exception";
    } catch (const ZMXmsg& error) {
        EXPECT_STREQ(error.what(), "Missing setting [database] connection_string");
    }
    EXPECT_EQ(model->RefreshesRunning(), 0);
    // The one open is that of the first load; the settings are read before a connection is tried.
    EXPECT_EQ(database->Opens(), 1);
    settings->failure.clear();
    model->Refresh(false); // still due: the failed attempt did not count
    EXPECT_EQ(database->Opens(), 2);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(NOMFaultsTest, RefreshIntervalRules)
{
    struct Case {
        uint32_t interval;
        uint64_t after;
        bool refreshes;
    };
    // An interval of 0 makes a call due even when no time has passed. kRefreshNever holds after 1u
    // << 31 ms, almost 25 days.
    const Case cases[] = {{30000, 29999, false},      {30000, 30000, true}, {0, 0, true},
                          {HostDatabase::kRefreshNever, 1u << 31, false}, {1000, 1000, true}};
    for (const Case& c : cases) {
        // The interval is set before the model is made, because a model may go on using settings
        // it has already read for ten seconds.
        settings->settings.refreshInterval = c.interval;
        auto model = LoadedModel();
        // The database is shared by all the cases, so each counts its opens from here, after its
        // own first load.
        const int opens = database->Opens();
        Advance(c.after);
        model->Refresh(false);
        EXPECT_EQ(database->Opens() - opens, c.refreshes ? 1 : 0) << c.interval << " after " << c.after;
        model->Refresh(true); // forced calls always refresh
        // The forced call adds exactly one open to whatever the due call did: 2 if that refreshed,
        // 1 if not.
        EXPECT_EQ(database->Opens() - opens, c.refreshes ? 2 : 1) << c.interval;
    }
}

TEST_F(NOMFaultsTest, SettingsAreReadAtMostEveryTenSecondsUnlessForced)
{
    // With an interval of 0 every call refreshes, so the age of the settings alone decides whether
    // they are read again.
    settings->settings.refreshInterval = 0;
    auto model = LoadedModel();
    EXPECT_EQ(settings->reads, 1);
    // Settings exactly 10000 ms old are still used; at 10001 ms they are read again. The forced
    // call after that reads them once more with no time passed.
    Advance(10000);
    model->Refresh(false);
    EXPECT_EQ(settings->reads, 1);
    Advance(1);
    model->Refresh(false);
    EXPECT_EQ(settings->reads, 2);
    model->Refresh(true);
    EXPECT_EQ(settings->reads, 3);
}

TEST_F(NOMFaultsTest, ExecuteQueryReturnsTheWholeResultOrThrowsTheDriverText)
{
    auto model = LoadedModel();
    const RecordsetPtr rows = model->ExecuteQuery(NOMStatements::kDeviceLoad);
    EXPECT_EQ(rows->RowCount(), 4u);
    try {
        model->ExecuteQuery("SELECT nothing");
        FAIL() << "no exception";
    } catch (const ZMXmsg& error) {
        // The text arrives unchanged, with nothing put before or after it.
        EXPECT_STREQ(error.what(), "No scripted answer for SELECT nothing");
    }
}

// A database made without a connector (a model given none) fails every use with DbError before
// it consults the host's settings.
TEST_F(NOMFaultsTest, ADatabaseWithoutAConnectorFailsWithoutReadingTheHostSettings)
{
    // The factory would count a read in the fixture's settings if it were called, which is what
    // the last check relies on. The capture needs an initializer because a member of the fixture
    // cannot be captured by its name alone.
    HostDatabase without(nullptr, [] { return 0.0; },
                         [settings = settings](std::unique_ptr<HostSettings>& out) { return settings->Create(out); });
    EXPECT_THROW(without.ExecuteQuery("SELECT 1"), DbError);
    EXPECT_THROW(without.WithConnection(true, [](DbConnection&) {}), DbError);
    EXPECT_EQ(settings->reads, 0);
}

} // namespace
