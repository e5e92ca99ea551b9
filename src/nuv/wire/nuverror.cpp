// The codec's exception.
#include "nuverror.h"

#include <cstdio>

namespace {

ZMString CodecErrorText(NUVErrors code)
{
    char text[32];
    std::snprintf(text, sizeof text, "NUV codec error %d", static_cast<int>(code));
    return ZMString(text);
}

} // namespace

NuvError::NuvError(NUVErrors code) : ZMXmsg(CodecErrorText(code)), mCode(code) {}

void ThrowNuvError(NUVErrors code) { throw NuvError(code); }
