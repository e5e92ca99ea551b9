// The tests' SQLite files and PostgreSQL cluster.
#include "testdatabases.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <pwd.h>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace {

const std::string kFixtures = std::string(ZMT_FIXTURES) + "/hostdb/";

std::string Quote(std::string_view text)
{
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Runs a shell command with its output in `log`; `environment` goes before it and is never
// shown in a failure.
// A password that appears in no file before the test makes it: a compiler's temporary file of
// a concurrent build must not count as a leak.
std::string RunTimeCanary(const char* prefix)
{
    std::random_device entropy;
    std::ostringstream text;
    text << prefix << std::hex << getpid() << '-' << entropy() << entropy();
    return text.str();
}

void Run(const std::string& command, const std::string& log, const std::string& environment = "")
{
    const std::string line = environment + " " + command + " >" + Quote(log) + " 2>&1";
    if (std::system(line.c_str()) != 0)
        throw std::runtime_error("command failed: " + command + "\n" + ReadFile(log));
}

class SqliteDatabase : public TestDatabase {
public:
    SqliteDatabase(const std::string& folder, std::string password)
        : mFolder(folder), mFile(folder + "/hostdb.sqlite"), mPassword(std::move(password))
    {
        std::filesystem::remove(mFile);
        Run("sqlite3 -bail " + Quote(mFile) + " " + Quote(".read " + kFixtures + "schema.sql") + " " +
                Quote(".read " + kFixtures + "sqlite_rowversions.sql") + " " + Quote(".read " + kFixtures + "data.sql"),
            mFolder + "/sqlite3.log");
    }
    const char* Engine() const override { return "SQLite"; }
    std::string ConnectionString() const override { return For(mFile); }
    std::string MissingDatabaseConnectionString() const override { return For(mFolder + "/missing.sqlite"); }
    std::string Password() const override { return mPassword; }
    void Execute(std::string_view sql) const override
    {
        Run("sqlite3 -bail " + Quote(mFile) + " " + Quote(sql), mFolder + "/sqlite3.log");
    }

private:
    std::string For(const std::string& file) const
    {
        return "Driver=SQLite3;Database=" + file + ";NoCreat=1;PWD=" + mPassword + ";";
    }

    std::string mFolder, mFile, mPassword;
};

// The executable's cluster: started on first use, stopped at exit.
class PostgresCluster {
public:
    static PostgresCluster& Instance()
    {
        static PostgresCluster* cluster = [] {
            auto* made = new PostgresCluster;
            std::atexit([] { Instance().Stop(); });
            return made;
        }();
        return *cluster;
    }

    const std::string& Socket() const { return mSocket; }
    const std::string& Password() const { return mPassword; }

    // Runs SQL in `database` with psql, stopping at the first error.
    void Psql(const std::string& database, const std::string& argument) const
    {
        Run("psql -X -q -v ON_ERROR_STOP=1 -h " + Quote(mSocket) + " -p 5432 -U zmt -d " + Quote(database) + " " +
                argument,
            mFolder + "/psql.log", "PGPASSWORD=" + Quote(mPassword));
    }

    std::string CreateDatabase()
    {
        static std::atomic<int> next{0};
        const std::string name = "hostdb" + std::to_string(next++);
        Psql("postgres", "-c " + Quote("CREATE DATABASE " + name + " ENCODING 'UTF8' TEMPLATE template0"));
        for (const char* file : {"postgresql_prelude.sql", "schema.sql", "postgresql_rowversions.sql"})
            Psql(name, "-f " + Quote(kFixtures + file));
        // Binary literals X'..' of the shared data become BYTEA literals.
        const std::string data = std::regex_replace(ReadFile(kFixtures + "data.sql"), std::regex("X'([0-9A-Fa-f]*)'"),
                                                    "'\\x$1'::BYTEA");
        WriteFile(mFolder + "/data.sql", data);
        Psql(name, "-f " + Quote(mFolder + "/data.sql"));
        return name;
    }

private:
    PostgresCluster()
    {
        char pattern[] = "/tmp/zmt_pg_XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("cannot make the cluster's folder");
        mFolder = pattern;
        mSocket = mFolder + "/socket";
        std::filesystem::create_directory(mSocket);
        // initdb refuses root: the cluster then belongs to the postgres user.
        if (geteuid() == 0) {
            const passwd* user = getpwnam("postgres");
            if (!user) throw std::runtime_error("running as root, but there is no postgres user");
            for (const std::string& path : {mFolder, mSocket})
                if (chown(path.c_str(), user->pw_uid, user->pw_gid) != 0)
                    throw std::runtime_error("cannot give " + path + " to postgres");
            mAs = "runuser -u postgres -- ";
        }
        const std::string bin = std::filesystem::exists("/usr/lib/postgresql/15/bin/initdb")
                                    ? "/usr/lib/postgresql/15/bin/"
                                    : "";
        // The password file is removed at once; the cluster keeps only its SCRAM hash.
        const std::string passwordFile = mFolder + "/pw";
        WriteFile(passwordFile, mPassword + "\n");
        if (geteuid() == 0) Run("chown postgres " + Quote(passwordFile), mFolder + "/chown.log");
        try {
            Run(mAs + bin + "initdb -D " + Quote(mFolder + "/data") + " -U zmt -E UTF8 --no-locale" +
                    " --auth-local=scram-sha-256 --auth-host=reject --pwfile=" + Quote(passwordFile),
                mFolder + "/initdb.log");
        } catch (...) {
            std::filesystem::remove(passwordFile);
            throw;
        }
        std::filesystem::remove(passwordFile);
        Start();
    }

public:
    void Start()
    {
        if (mRunning) return;
        Run(mAs + Bin() + "pg_ctl -D " + Quote(mFolder + "/data") + " -l " + Quote(mFolder + "/server.log") +
                " -w -o " + Quote("-c listen_addresses='' -k " + mSocket + " -p 5432") + " start",
            mFolder + "/pg_ctl.log");
        mRunning = true;
    }

    void StopServer()
    {
        if (!mRunning) return;
        Run(mAs + Bin() + "pg_ctl -D " + Quote(mFolder + "/data") + " -m immediate -w stop", mFolder + "/pg_ctl.log");
        mRunning = false;
    }

private:
    static std::string Bin()
    {
        return std::filesystem::exists("/usr/lib/postgresql/15/bin/pg_ctl") ? "/usr/lib/postgresql/15/bin/" : "";
    }

    void Stop()
    {
        if (mRunning) {
            mRunning = false;
            const std::string bin = std::filesystem::exists("/usr/lib/postgresql/15/bin/pg_ctl")
                                        ? "/usr/lib/postgresql/15/bin/"
                                        : "";
            const std::string line = mAs + bin + "pg_ctl -D " + Quote(mFolder + "/data") + " -m immediate -w stop >/dev/null 2>&1";
            (void)std::system(line.c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    std::string mFolder, mSocket, mAs;
    std::string mPassword = RunTimeCanary("pg-canary-");
    bool mRunning = false;
};

class PostgresDatabase : public TestDatabase {
public:
    PostgresDatabase() : mCluster(PostgresCluster::Instance()), mName(mCluster.CreateDatabase()) {}
    const char* Engine() const override { return "PostgreSQL"; }
    std::string ConnectionString() const override { return For(mName); }
    std::string MissingDatabaseConnectionString() const override { return For("nosuchdatabase"); }
    std::string Password() const override { return mCluster.Password(); }
    void Execute(std::string_view sql) const override { mCluster.Psql(mName, "-c " + Quote(sql)); }

private:
    std::string For(const std::string& database) const
    {
        return "Driver=PostgreSQL Unicode;Servername=" + mCluster.Socket() + ";Port=5432;Database=" + database +
               ";Uid=zmt;PWD=" + mCluster.Password() + ";BoolsAsChar=0;";
    }

    PostgresCluster& mCluster;
    std::string mName;
};

} // namespace

void UseProjectOdbcDrivers() { setenv("ODBCSYSINI", ZMT_ODBCSYSINI_DIR, 1); }

ScratchFolder::ScratchFolder(const char* prefix)
{
    std::string pattern = std::string("/tmp/") + prefix + "_XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    mPath = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

std::unique_ptr<TestDatabase> MakeSqliteDatabase(const std::string& folder, std::string password)
{
    if (password.empty()) password = RunTimeCanary("sqlite-pw-");
    return std::make_unique<SqliteDatabase>(folder, std::move(password));
}

std::unique_ptr<TestDatabase> MakePostgresDatabase() { return std::make_unique<PostgresDatabase>(); }

void StopPostgresServer() { PostgresCluster::Instance().StopServer(); }

void StartPostgresServer() { PostgresCluster::Instance().Start(); }
