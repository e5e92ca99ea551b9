// The network model over a real fixture database of each engine: an ODBC connector that records
// the statements it runs (and can run one step right after a given statement, to break the
// database in the middle of a refresh), a HostDatabase with the fixture's settings, a settable
// clock, a recording password decoder and a recording operator report.
#pragma once

#include "enginefixture.h"
#include "nom.h"
#include "nomdoubles.h"
#include "statementlabels.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class RecordingConnector : public DbConnector {
public:
    std::unique_ptr<DbConnection> Open(const DbConnectionSettings& settings) override
    {
        return std::make_unique<Connection>(*this, mReal.Open(settings));
    }
    // Runs `step` once, right after the next run of `sql`.
    void After(std::string sql, std::function<void()> step)
    {
        std::lock_guard<std::mutex> hold(mLock);
        mAfter = std::move(sql);
        mStep = std::move(step);
    }
    std::vector<std::string> TakeLabels()
    {
        std::lock_guard<std::mutex> hold(mLock);
        return StatementLabels(std::exchange(mStatements, {}));
    }

private:
    class Connection : public DbConnection {
    public:
        Connection(RecordingConnector& owner, std::unique_ptr<DbConnection> real)
            : mOwner(owner), mReal(std::move(real))
        {
        }
        RecordsetPtr Query(std::string_view sql, std::span<const DbValue> parameters) override
        {
            std::function<void()> step;
            {
                std::lock_guard<std::mutex> hold(mOwner.mLock);
                mOwner.mStatements.emplace_back(sql);
            }
            RecordsetPtr rows = mReal->Query(sql, parameters);
            {
                std::lock_guard<std::mutex> hold(mOwner.mLock);
                if (mOwner.mStep && sql == mOwner.mAfter) step = std::exchange(mOwner.mStep, {});
            }
            if (step) step();
            return rows;
        }

    private:
        RecordingConnector& mOwner;
        std::unique_ptr<DbConnection> mReal;
    };

    OdbcConnector mReal;
    std::mutex mLock;
    std::vector<std::string> mStatements;
    std::string mAfter;
    std::function<void()> mStep;
};

class ModelEngineTest : public EngineTest {
protected:
    std::unique_ptr<NOM> MakeModel(std::shared_ptr<NOMPasswordDecoderSource> passwords)
    {
        settings->settings.connectionString = database->ConnectionString() + connectionSuffix;
        settings->settings.connectionTimeout = 10;
        NOMEnvironment environment;
        environment.database = std::make_shared<HostDatabase>(
            connector, [clock = clock] { return static_cast<double>(clock->now.load()) / 1000.0; },
            [settings = settings](std::unique_ptr<HostSettings>& out) { return settings->Create(out); });
        environment.passwords = std::move(passwords);
        environment.clock = clock;
        environment.reporter = [this](const ZMString& text) {
            std::lock_guard<std::mutex> hold(reportLock);
            reports.push_back(std::string(text.view()));
        };
        return std::make_unique<NOM>(environment);
    }
    std::unique_ptr<NOM> MakeModel() { return MakeModel(decoders); }
    // A model after its first refresh, with the statements of that refresh taken.
    std::unique_ptr<NOM> LoadedModel(std::shared_ptr<NOMPasswordDecoderSource> passwords)
    {
        auto model = MakeModel(std::move(passwords));
        model->Refresh(false);
        connector->TakeLabels();
        return model;
    }
    std::unique_ptr<NOM> LoadedModel() { return LoadedModel(decoders); }

    // The next refresh that the interval makes due.
    void DueRefresh(NOM& model)
    {
        clock->now += 30000;
        model.Refresh(false);
    }
    std::vector<std::string> Reports()
    {
        std::lock_guard<std::mutex> hold(reportLock);
        return reports;
    }
    // No report holds the connection string's password.
    void ExpectNoPasswordInReports()
    {
        for (const std::string& line : Reports()) EXPECT_EQ(line.find(database->Password()), std::string::npos) << line;
    }
    static std::string DeviceName(const NOM& model, int32_t id)
    {
        NOMDevice device;
        return model.GetDevice(id, device) ? std::string(device.Name.view()) : std::string("<none>");
    }

    std::string connectionSuffix; // appended to the fixture's connection string
    std::shared_ptr<RecordingConnector> connector = std::make_shared<RecordingConnector>();
    std::shared_ptr<ScriptedSettings> settings = std::make_shared<ScriptedSettings>();
    std::shared_ptr<RecordingDecoders> decoders = std::make_shared<RecordingDecoders>();
    std::shared_ptr<SettableClock> clock = std::make_shared<SettableClock>();
    std::mutex reportLock;
    std::vector<std::string> reports;
};
