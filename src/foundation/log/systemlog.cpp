// The system log's process-wide state, WriteSystemLog and the log line.
#include "systemlog.h"

#include "eventlogwriter.h"
#include "hostcomponents.h"

#include <cstdlib>
#include <cxxabi.h>
#include <mutex>
#include <ostream>

namespace {

struct SystemLogState {
    std::recursive_mutex lock;
    std::ostream* stream = nullptr;
    SystemLogFailureHookFunction hook = nullptr;
    ZMString defaultSource;
    bool firstWrite = true;
    bool componentReached = false;
};

SystemLogState& State()
{
    // Never destroyed: messages may be written while other static objects go.
    static SystemLogState* state = new SystemLogState;
    return *state;
}

// Set while this thread runs the failure hook: a failure of the hook's own line must not call
// the hook again, or a failure that repeats (a time conversion that keeps failing) would recurse
// without end.
thread_local bool tInFailureHook = false;

class FailureHookScope {
public:
    FailureHookScope() { tInFailureHook = true; }
    ~FailureHookScope() { tInFailureHook = false; }
    FailureHookScope(const FailureHookScope&) = delete;
    FailureHookScope& operator=(const FailureHookScope&) = delete;
};

// Line breaks, tabs, backspaces and the bar would break the line format of the readers.
const ZMCharClass& FlattenedCharacters()
{
    static const ZMCharClass set("\n|\t\b\r");
    return set;
}

void CallSystemLogComponent(const ZMString& text, uint16_t severity, const ZMString& machine, int32_t code,
                            const ZMString& source, const ZMString& detail)
{
    std::unique_ptr<HostSystemLog> component;
    ComStatus status = CurrentHostComponents()->CreateSystemLog(ZMString(kSystemLogProgId), component);
    if (IsFailure(status)) throw ComError(status);
    if (!component) throw ComError(HostStatus(kStatusNoInterface));
    status = component->Write(severity, machine, code, text, source, detail);
    if (IsFailure(status)) throw ComError(status);
}

struct ScopeResult {
    uint32_t status = kStatusOk;
    ZMString reason;
};

// The line and the component call of one message; every failure becomes the result.
ScopeResult WriteInFailureScope(SystemLogState& state, const SLMessage& message, const ZMString& text,
                                uint16_t severity, const ZMString& machine, int32_t code, const ZMString& source,
                                const ZMString& detail)
{
    ScopeResult result;
    try {
        const uint16_t destination = message.DestinationCode();
        if (destination <= SLMessage::kLogStreamAndComponent) WriteLogLine(text, severity, machine, detail, MSecTime());
        if (destination == SLMessage::kLogStreamAndComponent) {
            CallSystemLogComponent(text, severity, machine, code, source.isNull() ? state.defaultSource : source,
                                   detail);
            state.componentReached = true;
        }
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (const ComError& error) {
        result.status = IsFailure(error.code) ? error.code : kStatusFail;
        result.reason = ComErrorText(error);
    } catch (...) {
        result.status = kStatusFail;
        result.reason = "Failed to write to the systemlog";
    }
    return result;
}

} // namespace

void SetSystemLogStream(std::ostream* stream)
{
    SystemLogState& state = State();
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    state.stream = stream;
}

void SetSystemLogFailureHook(SystemLogFailureHookFunction hook)
{
    SystemLogState& state = State();
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    state.hook = hook;
}

uint32_t WriteSystemLog(const SLMessage& message, uint16_t severity, const ZMString& machine, int32_t code,
                        const ZMString& source, const ZMString& detail)
{
    SystemLogState& state = State();
    try {
        std::lock_guard<std::recursive_mutex> hold(state.lock);
        // Declared after the lock, so the flag is cleared while the lock is still held, on every
        // way out.
        struct ClearFirstWrite {
            SystemLogState& state;
            ~ClearFirstWrite() { state.firstWrite = false; }
        } clearFirstWrite{state};

        if (state.defaultSource.isNull()) DefaultLogSourceName();
        ZMString text = message.Text();
        ReplaceMatchesWithBlank(FlattenedCharacters(), text);

        const ScopeResult result = WriteInFailureScope(state, message, text, severity, machine, code, source, detail);
        if (IsFailure(result.status)) {
            if (state.firstWrite || state.componentReached)
                ReportToEventLog(severity < 128 ? kEventTypeWarning : kEventTypeError, severity, machine,
                                 result.reason);
            if (state.hook && !tInFailureHook) {
                FailureHookScope inHook;
                state.hook(machine, result.reason);
            }
        }
        if (severity >= 255)
            if (const char* command = std::getenv(kSyslogNotifyVariable)) SpawnNotifyCommand(ZMString(command));
        return result.status;
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return kStatusFail;
    }
}

void WriteLogLine(const ZMString& text, uint16_t severity, const ZMString& machine, const ZMString& detail,
                  const MSecTime& time)
{
    SystemLogState& state = State();
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    if (!state.stream) return;
    const ZMString line = FormatLogLine(text, severity, machine, detail, time);
    state.stream->write(line.data(), static_cast<std::streamsize>(line.length()));
    state.stream->flush();
    if (!*state.stream) {
        // Cleared, so that the next line is tried again.
        state.stream->clear();
        throw ZMXmsg("Failed to write to the systemlog");
    }
}

void DefaultLogSourceName()
{
    SystemLogState& state = State();
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    ZMString name;
    try {
        std::unique_ptr<HostSettings> settings;
        ComStatus status = CreateHostSettingsObject(settings);
        if (IsFailure(status)) throw ComError(status);
        if (!settings) throw ComError(HostStatus(kStatusPointer));
        status = settings->DefaultLogSourceName(name);
        if (IsFailure(status)) throw ComError(status);
        const size_t dot = name.Index(".");
        if (dot != ZMString::NPOS && name.length() > 1) name.Remove(dot, 1);
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        name = "Unknown";
    }
    state.defaultSource = name;
}

ZMString CurrentDefaultLogSourceName()
{
    SystemLogState& state = State();
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    return state.defaultSource;
}

void ForgetDefaultLogSourceName()
{
    SystemLogState& state = State();
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    state.defaultSource = ZMString();
}

void ResetSystemLogState()
{
    SystemLogState& state = State();
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    state.defaultSource = ZMString();
    state.firstWrite = true;
    state.componentReached = false;
}
