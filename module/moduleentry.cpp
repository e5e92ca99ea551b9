// The module's load-time and unload-time entry, run by the host's dlopen and by the process's
// end in place of a DLL's attach and detach: the platform defaults, the module log stream, the
// module name and the value types' blob check. A constructor cannot fail dlopen, so a failure
// is written to the system log and recorded, and every request then refuses to run.
#include "memoryblob.h"
#include "modulestate.h"
#include "modulestreams.h"
#include "platformdefaults.h"
#include "shutdownhooks.h"
#include "slmessage.h"
#include "systemlog.h"
#include "zmstring.h"
#include "zmxmsg.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <exception>
#include <string_view>
#include <syslog.h>
#include <vector>

namespace {

// Severity of a note on the host configuration (an error the module works around) and of a
// failed load (the module cannot serve any request).
constexpr uint16_t kConfigurationNoteSeverity = 191;
constexpr uint16_t kLoadFailureSeverity = 255;
constexpr int32_t kMessageCode = 100;
const char* const kMessageSource = "Unknown";

// The steps of the attach, in order; a failure before the log stream is in place cannot rely on
// the system log.
enum class AttachStep { PlatformDefaults, LogStream, ModuleName, BlobCheck, Done };

// The file name of the shared object that holds this function: the module's own file, as the
// loader names it, without its directory and upper-cased.
ZMString ModuleFileName()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleFileName), &info) == 0 || !info.dli_fname || !*info.dli_fname)
        throw ZMXmsg("Cannot find DLL name");
    std::string_view path(info.dli_fname);
    const size_t slash = path.rfind('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    if (path.empty()) throw ZMXmsg("Cannot find DLL name");
    ZMString name(path);
    name.ToUpper();
    return name;
}

void WriteModuleMessage(const ZMString& text, uint16_t severity)
{
    WriteSystemLog(SLMessage("%s", text.c_str()), severity, GetModuleName(), kMessageCode, ZMString(kMessageSource),
                   ZMString());
}

void RecordLoadFailure(AttachStep step, const char* reason) noexcept
{
    try {
        MarkModuleLoadFailed(ZMString(reason));
        if (step > AttachStep::LogStream) {
            WriteModuleMessage(ZMString(reason), kLoadFailureSeverity);
            return;
        }
    } catch (...) {
        // Memory or the system log failed as well: the operating system's log still takes the
        // reason.
    }
    syslog(LOG_USER | LOG_ERR, "kv6240translator: loading failed: %s", reason);
}

__attribute__((constructor)) void AttachModule()
{
    AttachStep step = AttachStep::PlatformDefaults;
    try {
        const std::vector<ZMString> notes = InstallPlatformDefaults();
        step = AttachStep::LogStream;
        AttachModuleLogStream();
        step = AttachStep::ModuleName;
        SetModuleName(ModuleFileName());
        step = AttachStep::BlobCheck;
        BlobCheckEnabled.store(false);
        step = AttachStep::Done;
        // What the host configuration could not give, once the messages have their stream and
        // their machine name.
        for (const ZMString& note : notes) WriteModuleMessage(note, kConfigurationNoteSeverity);
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (const std::exception& error) {
        // ZMXmsg and its subclasses give their message as what().
        RecordLoadFailure(step, error.what());
    } catch (...) {
        RecordLoadFailure(step, "unknown exception");
    }
}

__attribute__((destructor)) void DetachModule()
{
    // The module is never unmapped (-z nodelete): this runs when the process ends. Requests that
    // still run afterwards find no log stream and write no lines. The shutdown hooks run first,
    // while their failures can still be logged.
    RunShutdownHooks();
    try {
        DetachModuleLogStream();
    } catch (...) {
        syslog(LOG_USER | LOG_ERR, "kv6240translator: the log stream could not be detached");
    }
}

} // namespace
