// The network model's test doubles around its database: a settable clock, a scripted host
// settings component, and a password decoder that records its calls.
#pragma once

#include "fixedhostsettings.h"
#include "nomenvironment.h"
#include "zmxmsg.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class SettableClock : public NOMClock {
public:
    uint64_t Milliseconds() override { return now.load(); }
    std::atomic<uint64_t> now{1000};
};

// The host settings component of the model's HostDatabase: the values below, or the failure
// text as the component's error when set; counts its reads (one component per read).
class ScriptedSettings {
public:
    ComStatus Create(std::unique_ptr<HostSettings>& out)
    {
        std::lock_guard<std::mutex> hold(lock);
        ++reads;
        out = std::make_unique<FixedHostSettings>(settings, failure);
        return HostStatus(kStatusOk);
    }

    std::mutex lock;
    HostDatabaseValues settings;
    std::string failure;
    int reads = 0;
};

// Decodes a password as "module:" followed by its bytes in hex; counts its decodes.
class RecordingDecoders : public NOMPasswordDecoderSource {
public:
    class Decoder : public NOMPasswordDecoder {
    public:
        explicit Decoder(RecordingDecoders& owner) : mOwner(owner) {}
        SecretString Decode(const ZMString& module, const DbValue& stored) override
        {
            ++mOwner.decodes;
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
    std::string failure;
};
