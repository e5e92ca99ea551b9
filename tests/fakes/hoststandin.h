// HostStandIn: a host as the tests need one. It loads the built module with dlopen (the tests
// link none of the module's libraries), registers its own table of host components through the
// exported ZMT_RegisterHostComponents so that it captures the system-log lines and the log
// stream, calls Init, Terminate and Process, and answers every device exchange of a request
// through its device side (StandInDevices): from a script kept per context value, or by
// forwarding it to a Modbus TCP server, recording each exchange for assertions.
//
// The module is loaded once per process and never unloaded (it is linked with -z nodelete).
// Before loading, the stand-in writes a host configuration into a temporary folder and points
// ZMT_HOST_CONFIG at it; what the module writes to the system log while it loads (before any
// host can register) goes to that configuration's system-log file.
//
// One HostStandIn may exist at a time: the device callback, which carries no pointer of its
// own, reaches it through a process-wide pointer. Its records are safe to read while other
// threads call Process.
#pragma once

#include "standindevices.h"
#include "standinpackets.h"
#include "kv6240translator.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct SystemLogLine {
    int32_t severity = 0;
    std::string machine;
    int32_t code = 0;
    std::string text;
    std::string source;
    std::string detail;
    bool operator==(const SystemLogLine&) const = default;
};
// "{severity, machine, code, "text", source, detail}", for test failures.
std::ostream& operator<<(std::ostream& out, const SystemLogLine& line);

struct ProcessOutcome {
    uint8_t result = 0;
    int32_t replyLength = 0; // the reply length after the call
    StandInBytes reply;      // the whole reply buffer after the call
    // The reply bytes the module reported (none unless the result is 1 and the length fits).
    StandInBytes Written() const;
};

struct ModuleExports {
    bool (*init)(void) = nullptr;
    bool (*terminate)(void) = nullptr;
    uint8_t (*process)(int32_t, const char*, int32_t, char*, int32_t*, LegacyDLICallback) = nullptr;
    int32_t (*registerHostComponents)(const ZMT_HostComponentTable*, void*) = nullptr;
};

class HostStandIn {
public:
    // Each byte of a reply buffer before Process, so that untouched bytes show.
    static constexpr uint8_t kReplyFill = 0xA5;
    // What the stand-in's settings component names as the default log source.
    static constexpr const char* kLogSourceName = "ZMT.StandIn";

    // Loads the module unless it is loaded, with the stand-in's host configuration followed by
    // `extraConfiguration` (INI lines; only the first load of the process uses them). Throws
    // std::runtime_error when the module cannot be loaded or lacks an export.
    static const ModuleExports& LoadModule(const std::string& extraConfiguration = "");
    // The module's file as loaded; the folder of the host configuration (also the host's base
    // and stylesheet directory); the configuration's system-log file and its text so far.
    static std::string ModulePath();
    static std::string ConfigurationFolder();
    static std::string LoadTimeSystemLog();

    // Loads the module and registers the stand-in's host components.
    HostStandIn();
    // Restores the module's own components.
    ~HostStandIn();
    HostStandIn(const HostStandIn&) = delete;
    HostStandIn& operator=(const HostStandIn&) = delete;

    const ModuleExports& Exports() const { return *mExports; }
    bool Init() const;
    bool Terminate() const;

    // Calls Process with the request, a reply buffer of replyCapacity bytes (none when it is
    // below 1) filled with kReplyFill, the capacity as reply length, and the stand-in's callback.
    ProcessOutcome Process(int32_t context, const StandInBytes& request, int32_t replyCapacity) const;
    // Calls Process with exactly these arguments; withCallback false passes a null callback.
    uint8_t ProcessRaw(int32_t context, const char* request, int32_t requestLength, char* reply,
                       int32_t* replyLength, bool withCallback = true) const;

    // Appends answers to the script of a context; an exchange without a scripted answer gets none
    // (unless the context is routed to a Modbus TCP server, see Devices()).
    void Script(int32_t context, std::vector<DeviceAnswer> answers) { mDevices.Script(context, std::move(answers)); }
    // Answers still scripted for a context.
    size_t PendingAnswers(int32_t context) const { return mDevices.PendingAnswers(context); }

    std::vector<DeviceExchange> Exchanges() const { return mDevices.Exchanges(); }
    StandInDevices& Devices() { return mDevices; }
    std::vector<SystemLogLine> SystemLogLines() const;
    std::string LogText() const;
    // Forgets the exchanges, the system-log lines, the log text and the scripts.
    void ClearRecords();

    // The callback that Process receives: answers the exchange from the script of its context
    // and records it (no stand-in: no answer). Tests may call it directly.
    static int32_t DeviceCallback(int32_t context, const char* packet, int32_t packetLength, char* answer,
                                  int32_t* answerLength)
    {
        return StandInDevices::Callback(context, packet, packetLength, answer, answerLength);
    }

private:
    static int32_t WriteLogText(void* self, const char* bytes, uint32_t length, ZMT_HostText* error);
    static int32_t WriteSystemLog(void* self, int32_t severity, const char* machine, int32_t code, const char* text,
                                  const char* source, const char* detail, ZMT_HostText* error);
    static int32_t DefaultLogSourceName(void* self, ZMT_HostText* name, ZMT_HostText* error);
    static int32_t BaseDirectory(void* self, ZMT_HostText* directory, ZMT_HostText* error);
    static int32_t StylesheetDirectory(void* self, int32_t selector, ZMT_HostText* directory, ZMT_HostText* error);

    const ModuleExports* mExports;
    ZMT_HostComponentTable mTable{};
    mutable std::mutex mLock;
    StandInDevices mDevices;
    std::vector<SystemLogLine> mSystemLog;
    std::string mLogText;
};
