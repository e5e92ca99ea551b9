// W32Xmsg, the exception of a failed operating-system call, whose message names the error
// symbolically ("ENOENT--No such file or directory").
#pragma once

#include "zmxmsg.h"

#include <cstdint>

class W32Xmsg : public ZMXmsg {
public:
    explicit W32Xmsg(uint32_t code);
    uint32_t Code() const { return mCode; }

    // The error's name, "--" and its text; "WIN32 error code not found: " and the code in
    // decimal when the code has no name.
    static ZMString ErrorText(uint32_t code);

private:
    uint32_t mCode;
};
