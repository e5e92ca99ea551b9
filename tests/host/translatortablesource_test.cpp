// The Translator table read from a real host database (SQLite through ODBC).
#include "configuredcomponents.h"
#include "odbcconnection.h"
#include "testdatabases.h"
#include "translatortablesource.h"

#include <gtest/gtest.h>

namespace {

class TranslatorTableSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        UseProjectOdbcDrivers();
        database = MakeSqliteDatabase(scratch.Path());
        HostConfiguration configuration;
        configuration.file = IniFile::Parse("[database]\nconnection_string = " + database->ConnectionString() + "\n");
        SetHostComponents(std::make_shared<ConfiguredHostComponents>(std::move(configuration)));
        TranslatorTable::ResetForTesting();
    }
    void TearDown() override
    {
        TranslatorTable::SetRetryDelay(TranslatorTable::kDefaultRetryDelayMs);
        TranslatorTable::ResetForTesting();
        SetHostComponents(nullptr);
    }
    ScratchFolder scratch;
    std::unique_ptr<TestDatabase> database;
};

TEST_F(TranslatorTableSourceTest, TheTableHoldsTheHostDatabasesTranslators)
{
    HostDatabase host(std::make_shared<OdbcConnector>());
    InstallTranslatorTableSource(host);
    EXPECT_EQ(TranslatorTable::GetName(1), "KV6240");
    EXPECT_EQ(TranslatorTable::GetName(2), "MODBUS");
    EXPECT_EQ(TranslatorTable::GetName(3), "");
    TranslatorEntry entry;
    ASSERT_TRUE(TranslatorTable::Lookup(2, entry));
    EXPECT_EQ(entry.ProtocolID, 7u);
    // Read once: later rows of the database do not reach the table.
    database->Execute("UPDATE Translator SET Name = 'RENAMED' WHERE ID = 1");
    EXPECT_EQ(TranslatorTable::GetName(1), "KV6240");
}

TEST_F(TranslatorTableSourceTest, ADatabaseFailureReachesTheLookupAndLeavesTheTableUnloaded)
{
    HostDatabase host(std::make_shared<OdbcConnector>());
    InstallTranslatorTableSource(host);
    TranslatorTable::SetRetryDelay(0); // retry at the next lookup
    database->Execute("ALTER TABLE Translator RENAME TO Gone");
    EXPECT_THROW(TranslatorTable::GetName(1), DbError);
    database->Execute("ALTER TABLE Gone RENAME TO Translator");
    EXPECT_EQ(TranslatorTable::GetName(1), "KV6240");
}

} // namespace
