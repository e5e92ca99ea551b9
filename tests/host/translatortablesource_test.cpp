// The Translator table over the host database: its rows come from the network model's query,
// read once; a failing query reaches every lookup and is retried after the delay; a source
// installed before is kept. Over a scripted model, and over the real system's model read from a
// SQLite host database that the host configuration names. The model is process-wide: each test
// needs a process of its own (as ctest runs them).
#include "configuredcomponents.h"
#include "fixedhostsettings.h"
#include "hostdataset.h"
#include "hostnomenvironment.h"
#include "nomenvironment.h"
#include "scripteddatabase.h"
#include "testdatabases.h"
#include "translatorrows.h"
#include "translatortable.h"
#include "translatortablesource.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

uint64_t gNow = 0;
uint64_t FakeNow() { return gNow; }

class ScriptedTranslatorSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TranslatorTable::ResetForTesting();
        TranslatorTable::SetClockForTesting(&FakeNow);
        HostDataSet::Standard().Install(*database);
        database->Answer(kTranslatorQuery,
                         std::make_shared<Recordset>(
                             std::vector<std::string>{"ID", "Name", "ProtocolID"},
                             std::vector<Recordset::Row>{{int64_t{9}, "KV6240", int64_t{0x0777}},
                                                         {int64_t{40000}, "High", int64_t{2}}}));
        NOMEnvironment environment;
        environment.database = FixedSettingsDatabase(database);
        environment.reporter = [](const ZMString&) {};
        SetNOMEnvironment(environment);
    }
    void TearDown() override
    {
        SetNOMEnvironment({});
        TranslatorTable::ResetForTesting();
    }
    int TranslatorQueries()
    {
        const std::vector<std::string> statements = database->TakeStatements();
        return static_cast<int>(std::count(statements.begin(), statements.end(), kTranslatorQuery));
    }

    std::shared_ptr<ScriptedDatabase> database = std::make_shared<ScriptedDatabase>();
};

TEST_F(ScriptedTranslatorSourceTest, TheTableIsReadOnceThroughTheModelsQuery)
{
    EnsureTranslatorTableSource();
    EnsureTranslatorTableSource();
    EXPECT_EQ(TranslatorTable::GetName(9), "KV6240");
    EXPECT_EQ(TranslatorTable::GetName(40000), "High");
    EXPECT_EQ(TranslatorQueries(), 1);
}

TEST_F(ScriptedTranslatorSourceTest, AFailingQueryIsReportedToEachLookupAndRetriedAfterTheDelay)
{
    database->FailStatement(kTranslatorQuery, "no such table: Translator");
    EnsureTranslatorTableSource();
    for (int lookup = 0; lookup < 2; ++lookup) {
        try {
            TranslatorTable::GetName(9);
            ADD_FAILURE() << "no failure";
        } catch (const ZMXmsg& error) {
            EXPECT_NE(std::string(error.what()).find("no such table: Translator"), std::string::npos);
        }
    }
    EXPECT_EQ(TranslatorQueries(), 1);
    database->FailStatement(kTranslatorQuery, "");
    gNow += TranslatorTable::kDefaultRetryDelayMs;
    EXPECT_EQ(TranslatorTable::GetName(9), "KV6240");
}

TEST_F(ScriptedTranslatorSourceTest, ASourceInstalledBeforeIsKept)
{
    TranslatorTable::SetRowsSource([] { return TranslatorTable::Rows{{9, {"Installed", 1}}}; });
    EnsureTranslatorTableSource();
    EXPECT_EQ(TranslatorTable::GetName(9), "Installed");
    EXPECT_EQ(TranslatorQueries(), 0);
}

// The real system's route: the host configuration's [database] connection_string, the shared
// HostDatabase over ODBC, the process's model.
class ConfiguredTranslatorSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProjectOdbcDrivers();
        database = MakeSqliteDatabase(scratch.Path());
        logFile = scratch.Path() + "/system.log";
        HostConfiguration configuration;
        configuration.file = IniFile::Parse("[database]\nconnection_string = " + database->ConnectionString() +
                                            "\n[log]\nsystem_log_file = " + logFile + "\n");
        SetHostComponents(std::make_shared<ConfiguredHostComponents>(std::move(configuration)));
        TranslatorTable::ResetForTesting();
    }
    void TearDown() override
    {
        TranslatorTable::SetRetryDelay(TranslatorTable::kDefaultRetryDelayMs);
        TranslatorTable::ResetForTesting();
        SetHostComponents(nullptr);
    }
    std::string SystemLog() const
    {
        std::ifstream in(logFile);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    ScratchFolder scratch;
    std::unique_ptr<TestDatabase> database;
    std::string logFile;
};

TEST_F(ConfiguredTranslatorSourceTest, TheTableHoldsTheHostDatabasesTranslatorsReadOnce)
{
    InstallHostNOMEnvironment();
    EnsureTranslatorTableSource();
    EXPECT_EQ(TranslatorTable::GetName(1), "KV6240");
    EXPECT_EQ(TranslatorTable::GetName(2), "MODBUS");
    EXPECT_EQ(TranslatorTable::GetName(3), "");
    TranslatorEntry entry;
    ASSERT_TRUE(TranslatorTable::Lookup(2, entry));
    EXPECT_EQ(entry.ProtocolID, 7u);
    database->Execute("UPDATE Translator SET Name = 'RENAMED' WHERE ID = 1");
    EXPECT_EQ(TranslatorTable::GetName(1), "KV6240");
    // The model was loaded on the way; the host has no password decoder, so its security table
    // alone failed, with one report.
    const std::string log = SystemLog();
    const std::string report = "An error occurred updating the NOM Security map. Reason: Class not registered";
    ASSERT_NE(log.find(report), std::string::npos) << log;
    EXPECT_EQ(log.find(report), log.rfind(report));
}

TEST_F(ConfiguredTranslatorSourceTest, ADatabaseFailureReachesTheLookupAndLeavesTheTableUnloaded)
{
    InstallHostNOMEnvironment();
    EnsureTranslatorTableSource();
    TranslatorTable::SetRetryDelay(0); // retry at the next lookup
    database->Execute("ALTER TABLE Translator RENAME TO Gone");
    try {
        TranslatorTable::GetName(1);
        ADD_FAILURE() << "no failure";
    } catch (const ZMXmsg& error) {
        EXPECT_NE(std::string(error.what()).find("Translator"), std::string::npos) << error.what();
    }
    database->Execute("ALTER TABLE Gone RENAME TO Translator");
    EXPECT_EQ(TranslatorTable::GetName(1), "KV6240");
}

} // namespace
