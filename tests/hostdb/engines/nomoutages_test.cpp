// The network model when the real database fails under it: the database file goes missing, the
// server stops in the middle of a refresh, a column is renamed and restored, a lock holds a query
// past the query time-out. Each time the
// look-ups keep answering from the last good model, the outage is reported once when it starts
// and once when it ends, and the next due refresh after the repair loads what changed meanwhile.
// No report holds the connection string's password.
#include "modelfixture.h"

#include <algorithm>
#include <filesystem>

namespace {

using Labels = std::vector<std::string>;

const char* const kRecovered = "The network model is refreshed from the host database again";
const char* const kOutagePrefix =
    "The network model could not be refreshed from the host database and keeps its last loaded state. Reason: ";

class NOMOutageTest : public ModelEngineTest {
protected:
    void TearDown() override
    {
        if (std::string(GetParam().name) == "PostgreSQL") StartPostgresServer();
    }
    // Exactly one outage report, then the recovery.
    void ExpectOneOutageAndItsEnd()
    {
        const auto lines = Reports();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].rfind(kOutagePrefix, 0), 0u) << lines[0];
        EXPECT_GT(lines[0].size(), std::string(kOutagePrefix).size()); // the driver's text follows
        EXPECT_EQ(lines[1], kRecovered);
        ExpectNoPasswordInReports();
    }
};

using NOMSqliteOutageTest = NOMOutageTest;
using NOMPostgresOutageTest = NOMOutageTest;

TEST_P(NOMSqliteOutageTest, AMissingDatabaseFileFailsTheFirstLoadAndIsSurvivedAfterIt)
{
    const std::filesystem::path file = scratch.Path() + "/hostdb.sqlite";
    const std::filesystem::path away = scratch.Path() + "/hostdb.away";
    std::filesystem::rename(file, away);
    auto model = MakeModel();
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            model->Refresh(false);
            ADD_FAILURE() << "the first load did not fail";
        } catch (const ZMXmsg& error) {
            EXPECT_EQ(std::string(error.what()).find(database->Password()), std::string::npos) << error.what();
        }
        EXPECT_LT(model->LastRefresh(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(file)); // NoCreat: nothing made in its place
    std::filesystem::rename(away, file);
    model->Refresh(false);
    EXPECT_EQ(DeviceName(*model, 1000), "Feeder 1");
    EXPECT_TRUE(Reports().empty());

    std::filesystem::rename(file, away);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NO_THROW(DueRefresh(*model));
        EXPECT_EQ(DeviceName(*model, 1000), "Feeder 1");
    }
    std::filesystem::rename(away, file);
    database->Execute("UPDATE Device SET Name = 'Feeder One' WHERE ID = 1000");
    connector->TakeLabels();
    DueRefresh(*model);
    EXPECT_EQ(DeviceName(*model, 1000), "Feeder One");
    ExpectOneOutageAndItsEnd();
}

TEST_P(NOMPostgresOutageTest, AServerStoppedInTheMiddleOfARefreshIsSurvived)
{
    auto model = LoadedModel();
    database->Execute("UPDATE Port SET ByteTimeout = 61 WHERE ID = 100");
    // The server goes away after the site change test saw the change, before the site load.
    connector->After(NOMStatements::kSiteTest, [] { StopPostgresServer(); });
    EXPECT_NO_THROW(DueRefresh(*model));
    EXPECT_EQ(connector->TakeLabels(), (Labels{"DataServer?", "Site?", "Site"}));
    NOMSite site;
    ASSERT_TRUE(model->GetSite(100, site));
    EXPECT_EQ(site.ByteTimeout, 50);
    EXPECT_EQ(DeviceName(*model, 1000), "Feeder 1");
    // Still away: the connection fails; no second report.
    EXPECT_NO_THROW(DueRefresh(*model));
    EXPECT_EQ(Reports().size(), 1u);

    StartPostgresServer();
    DueRefresh(*model);
    // The site change is seen again: its maxima were not kept by the failed load.
    const Labels labels = connector->TakeLabels();
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Site"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Device"), labels.end());
    ASSERT_TRUE(model->GetSite(100, site));
    EXPECT_EQ(site.ByteTimeout, 61);
    ExpectOneOutageAndItsEnd();
}

using NOMBothEnginesOutageTest = NOMOutageTest;

TEST_P(NOMBothEnginesOutageTest, ARenamedColumnFailsTheLoadUntilItIsRestored)
{
    auto model = LoadedModel();
    database->Execute("ALTER TABLE Device RENAME COLUMN CustomProperty5 TO Spare5");
    database->Execute("UPDATE Device SET Name = 'Feeder One' WHERE ID = 1000");
    for (int i = 0; i < 2; ++i) {
        DueRefresh(*model);
        EXPECT_EQ(DeviceName(*model, 1000), "Feeder 1");
        const Labels labels = connector->TakeLabels();
        EXPECT_NE(std::find(labels.begin(), labels.end(), "Device"), labels.end()); // tried at every refresh
    }
    EXPECT_EQ(Reports().size(), 1u);
    database->Execute("ALTER TABLE Device RENAME COLUMN Spare5 TO CustomProperty5");
    DueRefresh(*model);
    EXPECT_EQ(DeviceName(*model, 1000), "Feeder One");
    NOMDevice device;
    ASSERT_TRUE(model->GetDevice(1002, device));
    EXPECT_EQ(device.CustomProperty5, "x");
    ExpectOneOutageAndItsEnd();
}

TEST_P(NOMBothEnginesOutageTest, AQueryHeldByALockPastTheQueryTimeOutIsSurvived)
{
    const bool sqlite = std::string(GetParam().name) == "SQLite";
    settings->settings.queryTimeout = 1;
    // The SQLite driver waits for a lock as long as its connection string's Timeout says.
    if (sqlite) connectionSuffix = "Timeout=1000;";
    auto model = LoadedModel();
    const auto holder = Connect();
    holder->Query(sqlite ? "BEGIN EXCLUSIVE" : "BEGIN");
    if (!sqlite) holder->Query("LOCK TABLE DataServer IN ACCESS EXCLUSIVE MODE");
    EXPECT_NO_THROW(DueRefresh(*model));
    EXPECT_EQ(connector->TakeLabels(), (Labels{"DataServer?"})); // the first statement waited and failed
    EXPECT_EQ(DeviceName(*model, 1000), "Feeder 1");
    holder->Query("ROLLBACK");
    database->Execute("UPDATE Device SET Name = 'Feeder One' WHERE ID = 1000");
    DueRefresh(*model);
    EXPECT_EQ(DeviceName(*model, 1000), "Feeder One");
    ExpectOneOutageAndItsEnd();
}

INSTANTIATE_TEST_SUITE_P(Engines, NOMSqliteOutageTest, testing::Values(kSqlite), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, NOMPostgresOutageTest, testing::Values(kPostgres), EngineName);
ZMT_ON_BOTH_ENGINES(NOMBothEnginesOutageTest);

} // namespace
