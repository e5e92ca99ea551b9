// One host request, from the request packet to the reply: what the exported Process does.
// Returns 1 when the request was processed (a reply may or may not have been written), 0 when
// processing failed; *replyLength is the reply buffer's capacity on entry and the number of
// reply bytes on exit (-1 when the reply did not fit).
#pragma once

#include "legacydlicallback.h"

#include <cstdint>

uint8_t ProcessRequest(int32_t context, const char* request, int32_t requestLength, char* reply,
                       int32_t* replyLength, LegacyDLICallback callback);
