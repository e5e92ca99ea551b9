// HostStandIn: a host as the tests need one. It loads the built module with dlopen (the tests
// link none of the module's libraries), registers its own table of host components through the
// exported ZMT_RegisterHostComponents so that it captures the system-log lines and the log
// stream, calls Init, Terminate and Process, and answers every device exchange of a request
// from a script kept per context value, recording each exchange for assertions.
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

// One scripted answer to a device exchange.
struct DeviceAnswer {
    enum class Kind {
        Packet,  // a packet header with `status` and `bytes` as payload, its other fields those of
                 // the exchange packet; cut at the offered capacity
        None,    // no answer: count 0
        Raw,     // `bytes` as they are (malformed answers), cut at the offered capacity
        Count,   // `bytes` as far as they fit, and `count` as the answer length, whatever it is
    };

    static DeviceAnswer Reply(uint32_t status, StandInBytes pdu);
    static DeviceAnswer NoAnswer();
    static DeviceAnswer Raw(StandInBytes bytes);
    static DeviceAnswer FalseCount(int32_t count, StandInBytes bytes = {});

    Kind kind = Kind::None;
    uint32_t status = 0;
    StandInBytes bytes;
    int32_t count = 0;
};

// One device exchange as the stand-in saw it.
struct DeviceExchange {
    int32_t context = 0;
    StandInBytes packet;
    std::optional<DecodedPacket> decoded; // none when the packet is not a whole packet header
    bool answerBufferGiven = false;
    bool answerLengthGiven = false;
    int32_t capacity = 0;    // the answer length on entry (0 without one)
    int32_t answerCount = 0; // what the stand-in left in the answer length
    StandInBytes answer;     // the bytes it wrote into the answer buffer
};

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

    // Appends answers to the script of a context; an exchange without a scripted answer gets none.
    void Script(int32_t context, std::vector<DeviceAnswer> answers);
    // Answers still scripted for a context.
    size_t PendingAnswers(int32_t context) const;

    std::vector<DeviceExchange> Exchanges() const;
    std::vector<SystemLogLine> SystemLogLines() const;
    std::string LogText() const;
    // Forgets the exchanges, the system-log lines, the log text and the scripts.
    void ClearRecords();

    // The callback that Process receives: answers the exchange from the script of its context
    // and records it (no stand-in: no answer). Tests may call it directly.
    static int32_t DeviceCallback(int32_t context, const char* packet, int32_t packetLength, char* answer,
                                  int32_t* answerLength);

private:
    static int32_t WriteLogText(void* self, const char* bytes, uint32_t length, ZMT_HostText* error);
    static int32_t WriteSystemLog(void* self, int32_t severity, const char* machine, int32_t code, const char* text,
                                  const char* source, const char* detail, ZMT_HostText* error);
    static int32_t DefaultLogSourceName(void* self, ZMT_HostText* name, ZMT_HostText* error);
    static int32_t BaseDirectory(void* self, ZMT_HostText* directory, ZMT_HostText* error);
    static int32_t StylesheetDirectory(void* self, int32_t selector, ZMT_HostText* directory, ZMT_HostText* error);

    void AnswerExchange(DeviceExchange& exchange, char* answer, int32_t* answerLength);

    const ModuleExports* mExports;
    ZMT_HostComponentTable mTable{};
    mutable std::mutex mLock;
    std::map<int32_t, std::deque<DeviceAnswer>> mScripts;
    std::vector<DeviceExchange> mExchanges;
    std::vector<SystemLogLine> mSystemLog;
    std::string mLogText;
};
