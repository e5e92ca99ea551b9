// The network model over a scripted database behind a HostDatabase, a settable clock, a scripted
// settings component, a recording password decoder and a recording operator report.
#pragma once

#include "hostdataset.h"
#include "nom.h"
#include "nomdoubles.h"
#include "scripteddatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class NOMFixture : public ::testing::Test {
protected:
    NOMFixture()
    {
        settings->settings.connectionString = "Driver=Scripted;PWD=canary";
        data = HostDataSet::Standard();
    }

    std::unique_ptr<NOM> MakeModel(bool withDecoder = true)
    {
        NOMEnvironment environment;
        // The host database's settings clock is the model's clock in seconds.
        environment.database = std::make_shared<HostDatabase>(
            database, [clock = clock] { return static_cast<double>(clock->now.load()) / 1000.0; },
            [settings = settings](std::unique_ptr<HostSettings>& out) { return settings->Create(out); });
        if (withDecoder) environment.passwords = decoders;
        environment.clock = clock;
        environment.reporter = [this](const ZMString& text) {
            std::lock_guard<std::mutex> hold(reportLock);
            reports.push_back(std::string(text.view()));
        };
        return std::make_unique<NOM>(environment);
    }

    // Installs the data set's current state as the database's answers.
    void Publish() { data.Install(*database); }

    std::vector<std::string> Reports()
    {
        std::lock_guard<std::mutex> hold(reportLock);
        return reports;
    }

    void Advance(uint64_t ms) { clock->now += ms; }

    std::shared_ptr<ScriptedDatabase> database = std::make_shared<ScriptedDatabase>();
    std::shared_ptr<ScriptedSettings> settings = std::make_shared<ScriptedSettings>();
    std::shared_ptr<RecordingDecoders> decoders = std::make_shared<RecordingDecoders>();
    std::shared_ptr<SettableClock> clock = std::make_shared<SettableClock>();
    HostDataSet data;
    std::mutex reportLock;
    std::vector<std::string> reports;
};
