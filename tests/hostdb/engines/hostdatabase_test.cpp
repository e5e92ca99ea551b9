// HostDatabase: when it reads its settings, what a failing settings component leaves, queries
// and whole-refresh connections on a real database, and the text of an unexpected failure.
#include "configuredcomponents.h"
#include "enginefixture.h"
#include "hostcomponents.h"
#include "hostdatabase.h"

#include <stdexcept>

namespace {

// A settings component with fixed answers that counts its creations; `failInterval` makes the
// refresh-interval read fail.
struct SettingsScript {
    std::string connectionString = "unused";
    // Each number differs from the default that the first test checks before any read (60, 6000,
    // 30 and, for the interval, 30000), so a getter shows whether its setting was really read.
    int32_t timeout = 5, offset = 7000, queryTimeout = 2;
    uint32_t interval = 1234;
    bool failInterval = false;
    // Counts created settings components, not single getter calls, so a read that fails halfway
    // still adds one.
    int reads = 0;
};

class ScriptedComponents : public HostComponents {
public:
    // Keeps a reference: the script must outlive the table, and a test can inspect or change it
    // while the table is installed.
    explicit ScriptedComponents(SettingsScript& script) : mScript(script) {}
    ComStatus CreateSettings(std::unique_ptr<HostSettings>& out) override
    {
        ++mScript.reads;
        out = std::make_unique<Settings>(mScript);
        return HostStatus(kStatusOk);
    }

private:
    class Settings : public HostSettings {
    public:
        explicit Settings(SettingsScript& script) : s(script) {}
        ComStatus DatabaseConnectionString(std::string& value) override { return Give(value, s.connectionString); }
        ComStatus SoftwareNodeIdOffset(int32_t& value) override { return Give(value, s.offset); }
        ComStatus DatabaseConnectionTimeout(int32_t& value) override { return Give(value, s.timeout); }
        ComStatus RefreshInterval(uint32_t& value) override
        {
            // Returns before `value` is written, so the caller gets the failure and its text but
            // no interval.
            if (s.failInterval) return HostStatus(kStatusFail, "settings are away");
            return Give(value, s.interval);
        }
        ComStatus DatabaseQueryTimeout(int32_t& value) override { return Give(value, s.queryTimeout); }

    private:
        // T is deduced from both arguments, so a script field must have exactly the type of its
        // getter's out parameter or the call does not compile.
        template <typename T>
        static ComStatus Give(T& out, const T& value)
        {
            out = value;
            return HostStatus(kStatusOk);
        }
        SettingsScript& s;
    };
    SettingsScript& mScript;
};

// Installs a table for the test's life.
class InstalledComponents {
public:
    explicit InstalledComponents(std::shared_ptr<HostComponents> table) { SetHostComponents(std::move(table)); }
    // Runs on early returns and exceptions too, so no later test finds a table that refers to this
    // test's dead script. Declare the object after the script, so that it is destroyed first.
    ~InstalledComponents() { SetHostComponents(nullptr); }
};

class NoConnector : public DbConnector {
public:
    // Throws rather than returning null, so a test that should never reach the database cannot go
    // on with a connection.
    std::unique_ptr<DbConnection> Open(const DbConnectionSettings&) override { throw std::logic_error("opened"); }
};

TEST(HostDatabaseSettings, AreReadAtMostEveryTenSecondsUnlessForced)
{
    SettingsScript script;
    InstalledComponents installed(std::make_shared<ScriptedComponents>(script));
    double now = 100.0;
    // Captures `now` by reference: assigning to it below moves the database's clock without any
    // waiting.
    HostDatabase database(std::make_shared<NoConnector>(), [&] { return now; });
    EXPECT_EQ(database.ConnectionTimeout(), 60);
    EXPECT_EQ(database.RefreshInterval(), 30000u);
    EXPECT_EQ(database.SoftwareNodeIdOffset(), 6000);
    EXPECT_EQ(database.QueryTimeout(), 30);

    database.ReadSettings(false);
    EXPECT_EQ(script.reads, 1);
    EXPECT_EQ(database.ConnectionTimeout(), 5);
    EXPECT_EQ(database.RefreshInterval(), 1234u);
    EXPECT_EQ(database.SoftwareNodeIdOffset(), 7000);
    EXPECT_EQ(database.QueryTimeout(), 2);
    struct Step {
        double at;
        bool force;
        int reads;
    };
    // The first read was at 100. At 110 exactly ten seconds have passed, which is not yet enough;
    // the forced read at 110 counts and restarts the wait, so 120 is again too early and 120.5
    // reads for the third time.
    for (const Step& step : {Step{110.0, false, 1}, Step{110.0, true, 2}, Step{120.0, false, 2}, Step{120.5, false, 3}}) {
        now = step.at;
        database.ReadSettings(step.force);
        EXPECT_EQ(script.reads, step.reads) << step.at;
    }
}

TEST(HostDatabaseSettings, AFailedReadKeepsWhatItReadAndReadsAgainNextTime)
{
    SettingsScript script;
    script.failInterval = true;
    InstalledComponents installed(std::make_shared<ScriptedComponents>(script));
    HostDatabase database(std::make_shared<NoConnector>(), [] { return 1.0; });
    try {
        database.ReadSettings(false);
        FAIL() << "the read succeeded";
    } catch (const ZMXmsg& error) {
        EXPECT_STREQ(error.what(), "settings are away");
    }
    // The time-out is fetched before the interval and keeps its new value 5; the interval and the
    // offset, which comes after it, still hold their defaults.
    EXPECT_EQ(database.ConnectionTimeout(), 5);
    EXPECT_EQ(database.RefreshInterval(), 30000u);
    EXPECT_EQ(database.SoftwareNodeIdOffset(), 6000);
    // The clock stands still at 1.0, so this second read happens only because a failed read does
    // not start the ten-second wait.
    EXPECT_THROW(database.ReadSettings(false), ZMXmsg);
    EXPECT_EQ(script.reads, 2);
    // A failed read opens no connection.
    EXPECT_THROW(database.ExecuteQuery("SELECT 1"), ZMXmsg);
    // The query made the third read itself, without an earlier successful ReadSettings.
    EXPECT_EQ(script.reads, 3);
}

TEST(HostDatabaseSettings, WithoutAConnectionStringTheQueryFailsNamingTheKey)
{
    HostConfiguration configuration;
    // The section exists and holds another key, so the failure concerns the missing key alone.
    configuration.file = IniFile::Parse("[database]\nquery_timeout = 3\n");
    InstalledComponents installed(std::make_shared<ConfiguredHostComponents>(std::move(configuration)));
    HostDatabase database(std::make_shared<NoConnector>());
    try {
        database.ExecuteQuery("SELECT 1");
        FAIL() << "the query ran";
    } catch (const ZMXmsg& error) {
        EXPECT_STREQ(error.what(), "The host configuration has no connection_string in [database]");
    }
}

class ThrowingConnector : public DbConnector {
public:
    class Connection : public DbConnection {
    public:
        // A plain runtime_error is not a DbError, so it takes the path for unexpected failures.
        RecordsetPtr Query(std::string_view, std::span<const DbValue>) override { throw std::runtime_error("odd"); }
    };
    std::unique_ptr<DbConnection> Open(const DbConnectionSettings&) override { return std::make_unique<Connection>(); }
};

TEST(HostDatabaseQueries, AnUnexpectedFailureNamesTheStatement)
{
    SettingsScript script;
    InstalledComponents installed(std::make_shared<ScriptedComponents>(script));
    HostDatabase database(std::make_shared<ThrowingConnector>());
    try {
        database.ExecuteQuery("SELECT ID FROM Device");
        FAIL() << "the query ran";
    } catch (const DbError&) {
        FAIL() << "not a database error";
    } catch (const ZMXmsg& error) {
        // The message carries the statement's text in place of the exception's own "odd".
        EXPECT_STREQ(error.what(), "Unknown exception caught executing SELECT ID FROM Device");
    }
}

// The configured components of the host configuration file, on the test's database.
class HostDatabaseTest : public EngineTest {
protected:
    void SetUp() override
    {
        // Must come first: the configuration below takes its connection string from the base
        // fixture's database.
        EngineTest::SetUp();
        HostConfiguration configuration;
        configuration.file = IniFile::Parse("[database]\nconnection_string = " + database->ConnectionString() +
                                            "\nconnection_timeout = 10\nquery_timeout = 5\n");
        components = std::make_unique<InstalledComponents>(
            std::make_shared<ConfiguredHostComponents>(std::move(configuration)));
    }
    // A pointer, because the table can be installed only in SetUp, once the connection string is
    // known; it is removed when the fixture is destroyed.
    std::unique_ptr<InstalledComponents> components;
};

TEST_P(HostDatabaseTest, QueriesReturnResultsThatOutliveTheirConnection)
{
    HostDatabase host(std::make_shared<OdbcConnector>());
    const DbValue parameters[] = {DbValue(int64_t{1})};
    const RecordsetPtr result = host.ExecuteQuery("SELECT Name FROM Translator WHERE ID = ?", parameters);
    ASSERT_EQ(result->RowCount(), 1u);
    // The statement says Name and the look-up says name: letter case must not matter, as
    // PostgreSQL folds unquoted names to lower case.
    EXPECT_EQ(result->Field(0, "name"), DbValue("KV6240"));
    // 5 is the configured value, not the default 30, so the query read the settings on its way.
    EXPECT_EQ(host.QueryTimeout(), 5);
}

TEST_P(HostDatabaseTest, ARefreshRunsItsQueriesOnOneConnection)
{
    // The connector counts the connections it opens.
    class Counting : public DbConnector {
    public:
        std::unique_ptr<DbConnection> Open(const DbConnectionSettings& settings) override
        {
            // Counted before the real open, so a failed attempt would count too.
            ++opened;
            return real.Open(settings);
        }
        OdbcConnector real;
        int opened = 0;
    };
    auto connector = std::make_shared<Counting>();
    HostDatabase host(connector);
    std::vector<int64_t> counts;
    host.WithConnection(true, [&](DbConnection& connection) {
        for (const char* sql : {"SELECT COUNT(*) FROM Device", "SELECT COUNT(*) FROM Port", "SELECT COUNT(*) FROM Security"})
            counts.push_back(connection.Query(sql)->Field(0, 0).Integer());
    });
    EXPECT_EQ(counts, (std::vector<int64_t>{4, 2, 4}));
    // Three statements but one open: the connection lasts for the whole work, not for one
    // statement.
    EXPECT_EQ(connector->opened, 1);
    // A failure inside the work passes unchanged.
    EXPECT_THROW(host.WithConnection(false, [](DbConnection& connection) { connection.Query("SELECT Nothing FROM Nowhere"); }),
                 DbError);
    // The second call opened its own connection, so none is carried over from one WithConnection
    // to the next.
    EXPECT_EQ(connector->opened, 2);
}

ZMT_ON_BOTH_ENGINES(HostDatabaseTest);

} // namespace
