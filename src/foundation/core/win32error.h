// Win32::Exception, the error of the thread and synchronisation wrappers, and the texts of
// error codes. Error codes are errno values here; their texts are the C library's.
#pragma once

#include "zmxmsg.h"

#include <cstdint>

namespace Win32 {

class Exception : public ZMXmsg {
public:
    // Takes the calling thread's last error (errno) once.
    Exception();
    explicit Exception(uint32_t code);
    uint32_t Code() const { return mCode; }

private:
    uint32_t mCode;
};

} // namespace Win32

// The text of an error code: the C library's text of an errno value; otherwise, for a code of
// the Windows Sockets table, "WSA: " and its text; otherwise "Unknown Error Code: %d".
ZMString Win32ErrorText(uint32_t code);

// The symbolic name of an errno value ("ENOENT"); empty when the C library knows none.
ZMString Win32ErrorName(uint32_t code);

// "WSA: " and the table's text of a Windows Sockets error code into `text`; false (and `text`
// unchanged) when the code is not in the table.
bool WinsockErrorText(uint32_t code, ZMString& text);
