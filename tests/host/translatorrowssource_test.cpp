// The Translator table over the host database: its rows come from the network model's query
// once the model's environment is installed; a failing query is reported and retried after the
// delay; a source installed before is kept. The model is process-wide: like the other model
// tests of this suite, each test needs a process of its own (as ctest runs them).
#include "hostdataset.h"
#include "nomenvironment.h"
#include "scripteddatabase.h"
#include "translatorrows.h"
#include "translatorrowssource.h"
#include "translatortable.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class FixedSettings : public NOMSettingsSource {
public:
    NOMSettings Read() override { return {}; }
};

uint64_t gNow = 0;
uint64_t FakeNow() { return gNow; }

class TranslatorRowsSourceTest : public ::testing::Test {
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
        environment.connector = database;
        environment.settings = std::make_shared<FixedSettings>();
        environment.reporter = [](const ZMString&) {};
        SetNOMEnvironment(environment);
    }
    void TearDown() override
    {
        // Leave the process as the other request-path tests expect it: no model, no table.
        SetNOMEnvironment({});
        TranslatorTable::ResetForTesting();
    }

    std::shared_ptr<ScriptedDatabase> database = std::make_shared<ScriptedDatabase>();
};

} // namespace

TEST_F(TranslatorRowsSourceTest, TheTableIsReadOnceThroughTheModelsQuery)
{
    EnsureTranslatorRowsSource();
    EnsureTranslatorRowsSource();
    EXPECT_EQ(TranslatorTable::GetName(9), "KV6240");
    EXPECT_EQ(TranslatorTable::GetName(40000), "High");
    std::vector<std::string> statements = database->TakeStatements();
    EXPECT_EQ(std::count(statements.begin(), statements.end(), kTranslatorQuery), 1);
}

TEST_F(TranslatorRowsSourceTest, AFailingQueryIsReportedToEachLookupAndRetriedAfterTheDelay)
{
    database->FailStatement(kTranslatorQuery, "no such table: Translator");
    EnsureTranslatorRowsSource();
    for (int lookup = 0; lookup < 2; ++lookup) {
        try {
            TranslatorTable::GetName(9);
            ADD_FAILURE() << "no failure";
        } catch (const ZMXmsg& error) {
            EXPECT_NE(std::string(error.what()).find("no such table: Translator"), std::string::npos);
        }
    }
    std::vector<std::string> statements = database->TakeStatements();
    EXPECT_EQ(std::count(statements.begin(), statements.end(), kTranslatorQuery), 1);
    database->FailStatement(kTranslatorQuery, "");
    gNow += TranslatorTable::kDefaultRetryDelayMs;
    EXPECT_EQ(TranslatorTable::GetName(9), "KV6240");
}

TEST_F(TranslatorRowsSourceTest, ASourceInstalledBeforeIsKept)
{
    TranslatorTable::SetRowsSource([] { return TranslatorTable::Rows{{9, {"Installed", 1}}}; });
    EnsureTranslatorRowsSource();
    EXPECT_EQ(TranslatorTable::GetName(9), "Installed");
    std::vector<std::string> statements = database->TakeStatements();
    EXPECT_EQ(std::count(statements.begin(), statements.end(), kTranslatorQuery), 0);
}
