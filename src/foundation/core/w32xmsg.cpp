// The symbolic texts of error codes.
#include "w32xmsg.h"

#include "numformat.h"
#include "win32error.h"

// Turns an error code into the exception's message, where an empty symbolic name selects the
// decimal fallback and skips the descriptive text.
W32Xmsg::W32Xmsg(uint32_t code) : ZMXmsg(ErrorText(code)), mCode(code) {}

ZMString W32Xmsg::ErrorText(uint32_t code)
{
    const ZMString name = Win32ErrorName(code);
    if (name.isNull()) return ZMString("WIN32 error code not found: ") + ToZMString(code);
    return name + "--" + Win32ErrorText(code);
}
