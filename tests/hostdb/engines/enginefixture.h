// The fixture of the suites that run on both engines: a fresh fixture database per test, an
// ODBC connector, and the settings that reach the database.
#pragma once

#include "dbconnection.h"
#include "odbcconnection.h"
#include "testdatabases.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

struct Engine {
    const char* name;
    std::function<std::unique_ptr<TestDatabase>(const std::string& folder)> make;
};

inline const Engine kSqlite{"SQLite", [](const std::string& folder) { return MakeSqliteDatabase(folder); }};
inline const Engine kPostgres{"PostgreSQL", [](const std::string&) { return MakePostgresDatabase(); }};

class EngineTest : public testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { UseProjectOdbcDrivers(); }
    void SetUp() override { database = GetParam().make(scratch.Path()); }

    DbConnectionSettings Settings(int32_t queryTimeout = 30) const
    {
        DbConnectionSettings settings;
        settings.connectionString = database->ConnectionString();
        settings.loginTimeoutSeconds = 10;
        settings.queryTimeoutSeconds = queryTimeout;
        return settings;
    }
    std::unique_ptr<DbConnection> Connect(int32_t queryTimeout = 30) { return connector.Open(Settings(queryTimeout)); }

    ScratchFolder scratch;
    std::unique_ptr<TestDatabase> database;
    OdbcConnector connector;
};

inline std::string EngineName(const testing::TestParamInfo<Engine>& info) { return info.param.name; }

#define ZMT_ON_BOTH_ENGINES(suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, testing::Values(kSqlite, kPostgres), EngineName)
