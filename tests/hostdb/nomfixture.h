// The network model over a scripted database, a settable clock, scripted settings, a recording
// password decoder and a recording operator report.
#pragma once

#include "hostdataset.h"
#include "nom.h"
#include "scripteddatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class SettableClock : public NOMClock {
public:
    uint64_t Milliseconds() override { return now.load(); }
    std::atomic<uint64_t> now{1000};
};

class ScriptedSettings : public NOMSettingsSource {
public:
    NOMSettings Read() override
    {
        std::lock_guard<std::mutex> hold(lock);
        ++reads;
        if (!failure.empty()) throw ZMXmsg(ZMString(failure));
        return settings;
    }
    std::mutex lock;
    NOMSettings settings;
    std::string failure;
    int reads = 0;
};

// Decodes a password as "module:" followed by its bytes in hex; counts its decodes.
class RecordingDecoders : public NOMPasswordDecoderSource {
public:
    class Decoder : public NOMPasswordDecoder {
    public:
        explicit Decoder(RecordingDecoders& owner) : mOwner(owner) {}
        SecretString Decode(const SecretString& key, const ZMString& module, const DbValue& stored) override
        {
            ++mOwner.decodes;
            mOwner.lastKey = std::string(key.Reveal());
            std::string text = std::string(module.view()) + ":";
            static const char kHex[] = "0123456789abcdef";
            for (uint8_t b : stored.Bytes()) {
                text += kHex[b >> 4];
                text += kHex[b & 15];
            }
            return SecretString(text);
        }

    private:
        RecordingDecoders& mOwner;
    };
    std::unique_ptr<NOMPasswordDecoder> Create() override
    {
        ++creates;
        if (!failure.empty()) throw DbError(ZMString(failure));
        return std::make_unique<Decoder>(*this);
    }
    std::atomic<int> creates{0};
    std::atomic<int> decodes{0};
    std::string lastKey;
    std::string failure;
};

class NOMFixture : public ::testing::Test {
protected:
    NOMFixture()
    {
        settings->settings.connectionString = "Driver=Scripted;PWD=canary";
        settings->settings.applicationKey = SecretString("{00000000-1111-2222-3333-444444444444}");
        data = HostDataSet::Standard();
    }

    std::unique_ptr<NOM> MakeModel(bool withDecoder = true)
    {
        NOMEnvironment environment;
        environment.connector = database;
        environment.settings = settings;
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
