// The network model over a real SQLite host database through ODBC: the tests' fixture scaled to
// 5,000 devices and 5,000 security rows. A full load (every table, into a new model) and a
// refresh in which nothing changed (one connection, the six change tests), beside the cost of
// one connection with one one-row query as the reference of the same run.
#if ZMT_BENCH_SQLITE

#include "fixedhostsettings.h"
#include "nom.h"
#include "odbcconnection.h"
#include "testdatabases.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>

namespace {

// OdbcConnector that counts the statements run, so that each figure states its statements.
class CountingConnector : public DbConnector {
public:
    std::unique_ptr<DbConnection> Open(const DbConnectionSettings& settings) override
    {
        return std::make_unique<Connection>(statements, mReal.Open(settings));
    }
    std::atomic<int64_t> statements{0};

private:
    class Connection : public DbConnection {
    public:
        Connection(std::atomic<int64_t>& count, std::unique_ptr<DbConnection> real)
            : mCount(count), mReal(std::move(real))
        {
        }
        RecordsetPtr Query(std::string_view sql, std::span<const DbValue> parameters) override
        {
            ++mCount;
            return mReal->Query(sql, parameters);
        }

    private:
        std::atomic<int64_t>& mCount;
        std::unique_ptr<DbConnection> mReal;
    };
    OdbcConnector mReal;
};

constexpr int kScaledDevices = 5000;

class CountingDecoders : public NOMPasswordDecoderSource {
public:
    class Decoder : public NOMPasswordDecoder {
    public:
        SecretString Decode(const ZMString& module, const DbValue&) override { return SecretString(module.view()); }
    };
    std::unique_ptr<NOMPasswordDecoder> Create() override { return std::make_unique<Decoder>(); }
};

struct ScaledDatabase {
    ScratchFolder folder{"zmt_bench_hostdb"};
    std::unique_ptr<TestDatabase> database;
    std::shared_ptr<CountingConnector> connector = std::make_shared<CountingConnector>();
    std::shared_ptr<HostDatabase> host;

    ScaledDatabase()
    {
        UseProjectOdbcDrivers();
        database = MakeSqliteDatabase(folder.Path());
        // 5,000 devices on the two sites, one security row each; the software node on a machine
        // that is no data server goes, so that an unchanged database runs the change tests only.
        database->Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(kScaledDevices - 4) +
            ") INSERT INTO Device (ID, Name, DeviceTypeID, EntityClassID, PortID, Address, Enabled, OnlineEventPriority,"
            " ReceiveTimeout, OfflineEventPriority, MaxAttemptsMultiple, AttemptIncrement, OfflineAttemptNum,"
            " OfflineTimeoutPeriod, CustomProperty1) SELECT 10000 + i, 'Device ' || i, 1 + i % 2, 60, 100 + i % 2,"
            " CAST(i AS TEXT), TRUE, 5, 3000, 7, 2, 1, 3, 600, 'Yes' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(kScaledDevices - 4) +
            ") INSERT INTO Security (ID, DeviceID, UnattendedOperationID, ModuleNumber, Password)"
            " SELECT 100 + i, 10000 + i, 1, '01', X'00A1B2C3' FROM n;"
            "DELETE FROM SoftwareNode WHERE ID = 3;");
        HostDatabaseValues values;
        values.connectionString = database->ConnectionString();
        host = FixedSettingsDatabase(connector, values);
    }

    std::unique_ptr<NOM> Model()
    {
        NOMEnvironment environment;
        environment.database = host;
        environment.passwords = std::make_shared<CountingDecoders>();
        environment.reporter = [](const ZMString&) {};
        return std::make_unique<NOM>(environment);
    }
};

ScaledDatabase& Scaled()
{
    static ScaledDatabase* scaled = new ScaledDatabase;
    return *scaled;
}

void BM_SqliteFullLoad(benchmark::State& state)
{
    ScaledDatabase& scaled = Scaled();
    const int64_t before = scaled.connector->statements;
    for (auto _ : state) {
        auto model = scaled.Model();
        model->Refresh(false);
        NOMDevice device;
        if (!model->GetDevice(10000 + kScaledDevices - 4, device)) state.SkipWithError("devices missing");
    }
    state.counters["devices"] = kScaledDevices;
    state.counters["statements"] = benchmark::Counter(static_cast<double>(scaled.connector->statements - before),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SqliteFullLoad)->Unit(benchmark::kMillisecond);

void BM_SqliteNothingChangedRefresh(benchmark::State& state)
{
    ScaledDatabase& scaled = Scaled();
    auto model = scaled.Model();
    model->Refresh(false);
    // Forced: due at once; the settings read is the fixed component's, the rest is the database's.
    const int64_t before = scaled.connector->statements;
    for (auto _ : state) model->Refresh(true);
    state.counters["statements"] = benchmark::Counter(static_cast<double>(scaled.connector->statements - before),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SqliteNothingChangedRefresh)->Unit(benchmark::kMicrosecond);

// The reference: one connection and one one-row query through the same HostDatabase.
void BM_SqliteOneQueryConnection(benchmark::State& state)
{
    ScaledDatabase& scaled = Scaled();
    for (auto _ : state) benchmark::DoNotOptimize(scaled.host->ExecuteQuery("SELECT COUNT(*) FROM Device"));
}
BENCHMARK(BM_SqliteOneQueryConnection)->Unit(benchmark::kMicrosecond);

} // namespace

#endif
