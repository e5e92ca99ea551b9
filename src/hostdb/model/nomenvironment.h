// What the network model is built over: the database connector, the settings, the host's
// password-decoding component, the clock and the operator report. The access layer installs the
// process-wide environment that NOM::Instance uses; tests build a NOM over their own.
#pragma once

#include "dbconnection.h"
#include "dbvalue.h"
#include "secretstring.h"
#include "zmstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The model's settings: the [database] values of the host's settings and the application key
// that the password decoder expects from this module.
struct NOMSettings {
    std::string connectionString;         // never logged or shown
    int32_t connectionTimeout = 60;       // seconds
    int32_t queryTimeout = 30;            // seconds
    uint32_t refreshInterval = 30000;     // milliseconds; kNeverRefresh: never automatically
    int32_t softwareNodeIdOffset = 6000;
    SecretString applicationKey;          // never logged or shown

    static constexpr uint32_t kNeverRefresh = 0xFFFFFFFFu;
};

// Reads the settings; a failure raises ZMXmsg (a ComError of the host's settings component, or
// the settings reader's own error naming a missing key).
class NOMSettingsSource {
public:
    virtual ~NOMSettingsSource() = default;
    virtual NOMSettings Read() = 0;
};

// The host's password-decoding component: one decode per stored password. A failure raises
// ComError (or DbError).
class NOMPasswordDecoder {
public:
    virtual ~NOMPasswordDecoder() = default;
    virtual SecretString Decode(const SecretString& applicationKey, const ZMString& moduleNumber,
                                const DbValue& storedPassword) = 0;
};

// Creates the decoding component for one security load; an absent component raises ComError.
class NOMPasswordDecoderSource {
public:
    virtual ~NOMPasswordDecoderSource() = default;
    virtual std::unique_ptr<NOMPasswordDecoder> Create() = 0;
};

// Milliseconds of a monotonic clock; read without a lock on every Refresh call.
class NOMClock {
public:
    virtual ~NOMClock() = default;
    virtual uint64_t Milliseconds() = 0;
};

// One operator message (an outage's start or end, a failing security load).
using NOMReporter = std::function<void(const ZMString& text)>;

struct NOMEnvironment {
    std::shared_ptr<DbConnector> connector;
    std::shared_ptr<NOMSettingsSource> settings;
    // Null: the host has no password-decoding component.
    std::shared_ptr<NOMPasswordDecoderSource> passwords;
    // Null: CLOCK_MONOTONIC.
    std::shared_ptr<NOMClock> clock;
    // Null: a line of the system log at severity 191, code 100, from the computer's name.
    NOMReporter reporter;
};

// Installs the environment that NOM::Instance builds the model over. It must be installed before
// the first NOM::Instance; a later install does not change a model already built.
void SetNOMEnvironment(NOMEnvironment environment);
// True once an environment with a connector and settings is installed.
bool NOMEnvironmentInstalled();
// A copy of the installed environment (empty members when none is installed).
NOMEnvironment InstalledNOMEnvironment();
