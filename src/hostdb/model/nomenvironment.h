// What the network model is built over: the host database (its settings, connection lock and
// connections), the host's password-decoding component, the clock and the operator report.
// hostnomenvironment.h installs the real system's environment for NOM::Instance; tests build a
// NOM over their own.
#pragma once

#include "dbvalue.h"
#include "hostdatabase.h"
#include "secretstring.h"
#include "zmstring.h"

#include <cstdint>
#include <functional>
#include <memory>

// The host's password-decoding component, bound to the application key that it expects from
// this module: one decode per stored password. A failure raises ComError (or DbError).
class NOMPasswordDecoder {
public:
    virtual ~NOMPasswordDecoder() = default;
    virtual SecretString Decode(const ZMString& moduleNumber, const DbValue& storedPassword) = 0;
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
    // Null: no database (every refresh and query fails with DbError).
    std::shared_ptr<HostDatabase> database;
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
// Installs it only while none is installed; true when it was installed.
bool SetNOMEnvironmentIfNone(NOMEnvironment environment);
// True once an environment with a database is installed.
bool NOMEnvironmentInstalled();
// A copy of the installed environment (empty members when none is installed).
NOMEnvironment InstalledNOMEnvironment();
