// The real host databases of the tests, made from tests/fixtures/hostdb: a SQLite file through
// the sqlite3 program, and a PostgreSQL 15 cluster that the test executable starts itself
// (initdb into a temporary folder, a unix socket only, as the postgres user when the test runs
// as root, since initdb refuses root) and stops when it exits. Both are reached through the
// project's odbcinst.ini, which UseProjectOdbcDrivers makes the driver manager read.
#pragma once

#include <memory>
#include <string>
#include <string_view>

// Points ODBCSYSINI at the project's odbcinst.ini; call before the first ODBC use.
void UseProjectOdbcDrivers();

// A folder below the system's temporary directory, removed with its content at destruction.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* prefix = "zmt_hostdb");
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

// One fixture database of one engine, fresh from the fixture files.
class TestDatabase {
public:
    virtual ~TestDatabase() = default;
    virtual const char* Engine() const = 0;
    // The connection string of this database, with Password() as its PWD (PostgreSQL's login
    // password; SQLite ignores it).
    virtual std::string ConnectionString() const = 0;
    // A connection string like it whose database does not exist.
    virtual std::string MissingDatabaseConnectionString() const = 0;
    // The password in the connection strings.
    virtual std::string Password() const = 0;
    // Runs SQL outside ODBC (the engine's own command-line client); throws on failure.
    virtual void Execute(std::string_view sql) const = 0;
};

// A fresh SQLite file of the fixture in `folder`.
// An empty password gives one made at run time, so no source or build file holds the canary
// that the secrecy tests look for.
std::unique_ptr<TestDatabase> MakeSqliteDatabase(const std::string& folder, std::string password = "");
// A fresh database of the fixture in the executable's PostgreSQL cluster, which the first call
// starts. Throws when the cluster cannot be started: the tests fail, they do not skip.
std::unique_ptr<TestDatabase> MakePostgresDatabase();
// Stops the executable's PostgreSQL server (its sessions end at once) and starts it again on the
// same socket, for outages; the cluster and its databases stay.
void StopPostgresServer();
void StartPostgresServer();
