// The host function that carries one device exchange, called synchronously on the thread of
// Process: the host's context value, the packet and its length, the answer buffer, and the
// answer length (the buffer's capacity on entry, the answer's byte count on return). Its
// result is ignored.
#pragma once

#include <stdint.h>

extern "C" {
typedef int32_t (*LegacyDLICallback)(int32_t context, const char* packet, int32_t packetLength,
                                     char* answer, int32_t* answerLength);
}
