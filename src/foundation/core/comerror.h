// The result of a host component call (ComStatus), its text, and ComError, the exception that
// carries a failed result.
#pragma once

#include "zmstring.h"
#include "zmxmsg.h"

#include <cstdint>

// What a host component call returns: its 32-bit result code (the top bit marks a failure) and,
// when the component supplied error information, its description. A value, never thrown.
struct ComStatus {
    uint32_t code = 0;
    bool hasErrorInfo = false;
    ZMString description;
};

// The description when the status carries error information (empty when it has none); otherwise
// the standard text of the code.
ZMString ComErrorText(const ComStatus& status);

// A failed host component call raised as the system's exception. It keeps the status's fields;
// its message is ComErrorText of the status.
class ComError : public ZMXmsg {
public:
    explicit ComError(const ComStatus& status);
    ComStatus Status() const;

    const uint32_t code;
    const bool hasErrorInfo;
    const ZMString description;
};

// The same text as ComErrorText of the error's status (its message).
ZMString ComErrorText(const ComError& error);
