// Placeholder until the request path is in place: every request fails.
#include "processrequest.h"

uint8_t ProcessRequest(int32_t, const char*, int32_t, char*, int32_t*, LegacyDLICallback)
{
    return 0;
}
