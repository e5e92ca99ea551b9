/* The host interface of the KV6240 translator module (kv6240translator.so).
 *
 * A host loads the module with dlopen, calls Init once, then Process for every request packet,
 * from any number of threads at once, and Terminate before it stops using the module. Before
 * its first request a host may register its own host components (log writer, system log,
 * settings, directories, time zone) with ZMT_RegisterHostComponents, declared in zmthostapi.h,
 * which this header includes; without them the module uses those of the host configuration
 * file that the environment variable ZMT_HOST_CONFIG names when the module is loaded.
 *
 * Every integer that crosses this interface has a fixed width. */
#ifndef KV6240_TRANSLATOR_H
#define KV6240_TRANSLATOR_H

#include "zmthostapi.h"

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KV6240_EXPORT __attribute__((visibility("default")))

/* The host function that carries one device exchange, called synchronously on the thread of
 * Process, once per packet and in packet order: the context value given to Process, the
 * exchange packet and its length, the answer buffer, and the answer length, which holds the
 * buffer's capacity on entry and must receive the answer's byte count (0: no answer). The
 * answer is a packet header with the device's bytes as its payload. The result is ignored. */
typedef int32_t (*LegacyDLICallback)(int32_t context, const char* packet, int32_t packetLength, char* answer,
                                     int32_t* answerLength);

/* Take nothing, change nothing and return true. */
KV6240_EXPORT bool Init(void);
KV6240_EXPORT bool Terminate(void);

/* Processes one request packet of requestLength bytes. Returns 1 when the request was processed
 * (a reply may or may not have been written), 0 when processing failed (the reason goes to the
 * system log; reply and *replyLength are untouched). *replyLength is the capacity of reply on
 * entry, which is also the answer capacity offered to every device exchange; on a result of 1
 * with both reply and replyLength given it receives the number of reply bytes written, or -1
 * when the reply did not fit. */
KV6240_EXPORT uint8_t Process(int32_t context, const char* request, int32_t requestLength, char* reply,
                              int32_t* replyLength, LegacyDLICallback callback);

#ifdef __cplusplus
}
#endif

#endif
