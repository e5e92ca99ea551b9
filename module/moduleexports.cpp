// The module's exported C functions: Init and Terminate, and Process, which hands the request to
// the request path.
#include "kv6240translator.h"

#include "legacydlicallback.h"
#include "processrequest.h"
#include "shutdownhooks.h"

#include <cxxabi.h>
#include <type_traits>

// The public header and the request path name one callback type (the header's typedef would not
// compile beside a different one; this says so where it is read).
static_assert(std::is_same_v<LegacyDLICallback,
                             int32_t (*)(int32_t, const char*, int32_t, char*, int32_t*)>);

extern "C" {

KV6240_EXPORT bool Init(void) { return true; }

// What must outlive the host's use of the module (the logs' final save) runs here.
KV6240_EXPORT bool Terminate(void)
{
    RunShutdownHooks();
    return true;
}

KV6240_EXPORT uint8_t Process(int32_t context, const char* request, int32_t requestLength, char* reply,
                              int32_t* replyLength, LegacyDLICallback callback)
{
    // The request path catches and logs what it raises; nothing may leave a C function even so.
    try {
        return ProcessRequest(context, request, requestLength, reply, replyLength, callback);
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return 0;
    }
}

} // extern "C"
