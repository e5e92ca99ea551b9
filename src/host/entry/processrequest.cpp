// The request path behind Process: the request's transaction, its engine, the reply, and the
// system-log line of every failure that reaches the top.
#include "processrequest.h"

#include "comerror.h"
#include "createengine.h"
#include "hostnomenvironment.h"
#include "legacydlitransaction.h"
#include "modulestate.h"
#include "slmessage.h"
#include "systemlog.h"
#include "translatortablesource.h"
#include "zmxmsg.h"

#include <exception>
#include <span>

namespace {

constexpr int32_t kLogCode = 100;
constexpr uint16_t kSeverityError = 191;
constexpr uint16_t kSeverityCaught = 255;

void Log(const SLMessage& message, uint16_t severity)
{
    WriteSystemLog(message, severity, GetModuleName(), kLogCode, "Unknown", ZMString());
}

// The text taken literally. Never throws: it also runs inside the handlers of the top level.
void LogText(const char* text) noexcept
{
    try {
        Log(SLMessage("%s", text), kSeverityError);
    } catch (...) {
    }
}

// A failure the system did not raise itself, with the place that caught it.
void LogCaught(const char* text, int line) noexcept
{
    try {
        Log(SLMessage("Caught: '%s' file %s line %i", text, "dli", line), kSeverityCaught);
    } catch (...) {
    }
}

uint8_t Run(int32_t context, const char* request, int32_t requestLength, char* reply, int32_t* replyLength,
            LegacyDLICallback callback)
{
    std::span<const uint8_t> input;
    if (request && requestLength > 0)
        input = {reinterpret_cast<const uint8_t*>(request), static_cast<size_t>(requestLength)};
    const int32_t capacity = replyLength && *replyLength > 0 ? *replyLength : 0;

    IRefPtr<LegacyDLITransaction> transaction(new LegacyDLITransaction(input, context, callback, capacity));
    IRefPtr<XL::Engine> engine;
    CreateEngine(*transaction, engine);
    if (!NonNull(engine.get())->ProcessTransaction(*transaction)) return 0;
    if (reply && replyLength) {
        ZMString refusal;
        const int32_t written = transaction->WriteReply(
            {reinterpret_cast<uint8_t*>(reply), static_cast<size_t>(capacity)}, refusal);
        // Hosts take -1 as "did not fit" and still count the request as processed.
        if (written < 0) LogText(refusal.c_str());
        *replyLength = written;
    }
    return 1;
}

} // namespace

uint8_t ProcessRequest(int32_t context, const char* request, int32_t requestLength, char* reply,
                       int32_t* replyLength, LegacyDLICallback callback)
{
    try {
        ZMString failure;
        if (ModuleLoadFailed(&failure)) {
            LogText((ZMString("Module not loaded: ") + failure).c_str());
            return 0;
        }
        // The network model over the host's database, and the Translator table read through it:
        // installed at the first request, a check at every later one.
        InstallHostNOMEnvironment();
        EnsureTranslatorTableSource();
        return Run(context, request, requestLength, reply, replyLength, callback);
    } catch (const ComError& error) {
        try {
            LogCaught(ComErrorText(error).c_str(), 385);
        } catch (...) {
        }
    } catch (const ZMXmsg& error) {
        LogText(error.what());
    } catch (const std::exception& error) {
        LogCaught(error.what(), 396);
    } catch (...) {
        LogCaught("Unknown exception", 401);
    }
    return 0;
}
