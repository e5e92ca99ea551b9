// FakeHost: a host that registers a C table of its components (zmthostapi.h) through
// ZMT_RegisterHostComponents, for as long as the object lives. Each component may be present or
// absent and may fail with a code and (optionally) its own text; every call is recorded.
// Change the behaviour fields freely; a change of `present` takes effect at Register().
#pragma once

#include "zmthostapi.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class FakeHost {
public:
    struct Behaviour {
        bool present = true;
        int32_t status = 0;    // negative: the call fails
        bool withText = true;  // a failure passes errorText
        std::string errorText = "fake host failure";
    };

    struct SystemLogCall {
        int32_t severity;
        std::string machine;
        int32_t code;
        std::string text;
        std::string source;
        std::string detail;
    };

    // Registers the table at once.
    FakeHost();
    // Restores the module's default components.
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // Registers the table again (after a change of presence); returns the registration's result.
    int32_t Register();

    Behaviour logWriter, systemLog, settings, baseDirectory, stylesheetDirectory, timeZone;
    std::string logSourceName = "ZMT.Translator";
    std::string baseDirectoryValue = "/srv/host";
    std::string stylesheetDirectoryValue = "/srv/host/xsl";
    double timeZoneOffsetSeconds = 0.0; // local = UTC + offset

    // What the host received (copies; safe while other threads call the host).
    std::vector<std::string> Batches() const;
    std::string AllLogText() const;
    std::vector<SystemLogCall> SystemLogCalls() const;
    int SettingsCalls() const;
    int BaseDirectoryCalls() const;
    int StylesheetDirectoryCalls() const;
    std::vector<int32_t> StylesheetSelectors() const;
    int TimeZoneCalls() const;

    const ZMT_HostComponentTable& Table() const { return mTable; }

private:
    static FakeHost* Self(void* context) { return static_cast<FakeHost*>(context); }
    static int32_t Fail(const Behaviour& behaviour, ZMT_HostText* error);
    static int32_t WriteLogText(void* context, const char* bytes, uint32_t length, ZMT_HostText* error);
    static int32_t WriteSystemLog(void* context, int32_t severity, const char* machine, int32_t code,
                                  const char* text, const char* source, const char* detail, ZMT_HostText* error);
    static int32_t DefaultLogSourceName(void* context, ZMT_HostText* name, ZMT_HostText* error);
    static int32_t BaseDirectory(void* context, ZMT_HostText* directory, ZMT_HostText* error);
    static int32_t StylesheetDirectory(void* context, int32_t selector, ZMT_HostText* directory, ZMT_HostText* error);
    static int32_t UtcToLocal(void* context, double utc, int32_t reserved, double* local, ZMT_HostText* error);

    mutable std::mutex mLock;
    ZMT_HostComponentTable mTable{};
    std::vector<std::string> mBatches;
    std::vector<SystemLogCall> mSystemLogCalls;
    int mSettingsCalls = 0;
    int mBaseDirectoryCalls = 0;
    int mStylesheetDirectoryCalls = 0;
    std::vector<int32_t> mSelectors;
    int mTimeZoneCalls = 0;
};

// Gives a text to the module through a ZMT_HostText.
void AssignHostText(ZMT_HostText* text, const std::string& value);
