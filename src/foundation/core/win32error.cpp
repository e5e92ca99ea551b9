// Win32::Exception and the texts of error codes.
#include "win32error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Turns numeric error codes into names and messages, asking the C library first and a fixed table
// second. Win32ErrorText tries both sources in that order and ends with a numbered text, and the
// exception constructors hand its result to their base class. A code known to both sources
// therefore gets the C library's text there, while WinsockErrorText looks at the table alone.
struct WinsockError {
    uint32_t code;
    const char* text;
};

// Searched from the first row; the first match wins.
constexpr WinsockError kWinsockErrors[] = {
    {10013, "Permission denied. "},
    {10048, "Address already in use. "},
    {10049, "Cannot assign requested address. "},
    {10047, "Address family not supported by protocol family. "},
    {10037, "Operation already in progress. "},
    {10053, "Software caused connection abort. "},
    {10061, "Connection refused. "},
    {10054, "Connection reset by peer. "},
    {10039, "Destination address required. "},
    {10014, "Bad address. "},
    {10064, "Host is down. "},
    {10065, "No route to host. "},
    {10036, "Operation now in progress. "},
    {10004, "Interrupted function call. "},
    {10022, "Invalid argument. "},
    {10056, "Socket is already connected. "},
    {10024, "Too many open files. "},
    {10040, "Message too long. "},
    {10050, "Network is down. "},
    {10052, "Network dropped connection on reset. "},
    {10051, "Network is unreachable. "},
    {10055, "No buffer space available. "},
    {10042, "Bad protocol option. "},
    {10057, "Socket is not connected. "},
    {10038, "Socket operation on non-socket. "},
    {10045, "Operation not supported. "},
    {10046, "Protocol family not supported. "},
    {10067, "Too many processes. "},
    {10043, "Protocol not supported. "},
    {10041, "Protocol wrong type for socket. "},
    {10058, "Cannot send after socket shutdown. "},
    {10044, "Socket type not supported. "},
    {10060, "Connection timed out. "},
    {10035, "Resource temporarily unavailable. "},
    {11001, "Host not found. "},
    {6, "Specified event object handle is invalid."},
    {87, "One or more parameters are invalid."},
    {997, "Overlapped operations will complete later."},
    {996, "Overlapped I/O event object not in signaled state."},
    {8, "Insufficient memory available."},
    {10093, "Successful WSAStartup not yet performed. "},
    {11004, "Valid name, no data record of requested type. "},
    {11003, "This is a non-recoverable error. "},
    {10107, "System call failure. "},
    {10091, "Network subsystem is unavailable. "},
    {11002, "Non-authoritative host not found. "},
    {10092, "WINSOCK.DLL version out of range. "},
    {10101, "Graceful shutdown in progress. "},
    {995, "Overlapped operation aborted."},
};

// The C library's text when the code is an errno value it knows.
bool SystemErrorText(uint32_t code, ZMString& text)
{
    const int value = static_cast<int>(code);
    // Codes above 0x7FFFFFFF turn negative in the cast and are refused. The name lookup decides
    // whether the value is known, because strerror_r produces a text even for unknown numbers and
    // the table would then never be reached.
    if (value < 0 || strerrorname_np(value) == nullptr) return false;
    char buffer[512];
    // This strerror_r returns the text's address, which need not be buffer, so the returned
    // pointer is what gets copied.
    text = ZMString(strerror_r(value, buffer, sizeof buffer));
    return true;
}

} // namespace

// The table plays no part here: 10061 has no errno name and gives an empty string, although
// Win32ErrorText finds "WSA: Connection refused. " for it.
ZMString Win32ErrorName(uint32_t code)
{
    const int value = static_cast<int>(code);
    const char* name = value < 0 ? nullptr : strerrorname_np(value);
    return name ? ZMString(name) : ZMString();
}

bool WinsockErrorText(uint32_t code, ZMString& text)
{
    for (const WinsockError& row : kWinsockErrors)
        if (row.code == code) {
            text = ZMString("WSA: ") + row.text;
            return true;
        }
    return false;
}

ZMString Win32ErrorText(uint32_t code)
{
    ZMString text;
    if (SystemErrorText(code, text) || WinsockErrorText(code, text)) return text;
    char buffer[64];
    // The code is printed as a signed number, so 0xFFFFFFFF ends the text as -1.
    std::snprintf(buffer, sizeof buffer, "Unknown Error Code: %d", static_cast<int>(static_cast<int32_t>(code)));
    return ZMString(buffer);
}

namespace Win32 {

// errno is read as the delegated constructor's argument, before the message is built, so library
// calls made while building it cannot change the code that is stored.
Exception::Exception() : Exception(static_cast<uint32_t>(errno)) {}

Exception::Exception(uint32_t code) : ZMXmsg(Win32ErrorText(code)), mCode(code) {}

} // namespace Win32
