// FakeHostRecorder: the behaviour and the record of a fake host's components, shared by the two
// ways a test installs them: FakeHostComponents (fakehostcomponents.h) fills the foundation's
// component table directly; FakeHost (fakehost.h) registers a host's C table, as a host does.
// Each component may be present or absent and may fail with a code and (optionally) its own
// text; every call is recorded. Change the behaviour fields freely; a change of `present` takes
// effect at the owner's Register().
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class FakeHostRecorder {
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

    FakeHostRecorder(const FakeHostRecorder&) = delete;
    FakeHostRecorder& operator=(const FakeHostRecorder&) = delete;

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

protected:
    // The outcome of one call: 0, or the failing behaviour's (negative) status; the failure's
    // text when the behaviour passes one, or the answer of a call that succeeded.
    struct Answer {
        int32_t status = 0;
        bool withText = false;
        std::string text;
    };

    FakeHostRecorder() = default;
    ~FakeHostRecorder() = default;

    // One call of each component: records it and answers after the component's behaviour.
    Answer OnWriteLogText(std::string_view bytes);
    Answer OnWriteSystemLog(SystemLogCall call);
    Answer OnDefaultLogSourceName();
    Answer OnBaseDirectory();
    Answer OnStylesheetDirectory(int32_t selector);
    Answer OnUtcToLocal(double utc, double& local);

private:
    static Answer Fail(const Behaviour& behaviour);

    mutable std::mutex mLock;
    std::vector<std::string> mBatches;
    std::vector<SystemLogCall> mSystemLogCalls;
    int mSettingsCalls = 0;
    int mBaseDirectoryCalls = 0;
    int mStylesheetDirectoryCalls = 0;
    std::vector<int32_t> mSelectors;
    int mTimeZoneCalls = 0;
};
