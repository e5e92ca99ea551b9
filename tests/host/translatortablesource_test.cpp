// The Translator table read from a real host database (SQLite through ODBC), and the
// conversions of its rows.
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
    database->Execute("ALTER TABLE Translator RENAME TO Gone");
    EXPECT_THROW(TranslatorTable::GetName(1), DbError);
    database->Execute("ALTER TABLE Gone RENAME TO Translator");
    EXPECT_EQ(TranslatorTable::GetName(1), "KV6240");
}

TEST(TranslatorRows, ValuesOutsideTheirRangeOrKindAreRefused)
{
    struct Case {
        DbValue id, name, protocol;
        const char* failure;
    };
    const Case cases[] = {
        {DbValue(int64_t{40000}), DbValue("A"), DbValue(int64_t{1}), "The Translator table's ID is out of range"},
        {DbValue(int64_t{1}), DbValue("A"), DbValue(int64_t{-1}), "The Translator table's ProtocolID is out of range"},
        {DbValue(DbNull{}), DbValue("A"), DbValue(int64_t{1}), "The Translator table's ID is not a number"},
        {DbValue(int64_t{1}), DbValue(DbNull{}), DbValue(int64_t{1}), "The Translator table's Name is not a text"},
    };
    for (const Case& c : cases) {
        const Recordset result({"id", "NAME", "ProtocolId"}, {{c.id, c.name, c.protocol}});
        try {
            TranslatorRowsOf(result);
            ADD_FAILURE() << c.failure;
        } catch (const ZMXmsg& error) {
            EXPECT_STREQ(error.what(), c.failure);
        }
    }
    const Recordset good({"ID", "Name", "ProtocolID"}, {{DbValue(int64_t{-3}), DbValue("N"), DbValue(int64_t{65535})}});
    const auto rows = TranslatorRowsOf(good);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, -3);
    EXPECT_EQ(rows[0].second.ProtocolID, 65535u);
}

} // namespace
