// The texts of host component results, and ComError.
#include "comerror.h"

#include <cstdio>

namespace {

struct KnownCode {
    uint32_t code;
    const char* text;
};

// The standard texts of the result codes that host components report.
constexpr KnownCode kKnownCodes[] = {
    {0x00000000u, "The operation completed successfully."},
    {0x00000001u, "Incorrect function."},
    {0x80004001u, "Not implemented"},
    {0x80004002u, "No such interface supported"},
    {0x80004003u, "Invalid pointer"},
    {0x80004004u, "Operation aborted"},
    {0x80004005u, "Unspecified error"},
    {0x8000FFFFu, "Catastrophic failure"},
    {0x80070005u, "Access is denied."},
    {0x80070006u, "The handle is invalid."},
    {0x8007000Eu, "Not enough memory resources are available to complete this operation."},
    {0x80070057u, "The parameter is incorrect."},
    {0x800401F0u, "CoInitialize has not been called."},
    {0x800401F3u, "Invalid class string"},
    {0x80040154u, "Class not registered"},
};

} // namespace

ZMString ComErrorText(const ComStatus& status)
{
    if (status.hasErrorInfo) return status.description;
    for (const KnownCode& known : kKnownCodes)
        if (known.code == status.code) return ZMString(known.text);
    char text[64];
    if (status.code >= 0x80040201u && status.code <= 0x8004FFFFu)
        std::snprintf(text, sizeof text, "IDispatch error #%d", static_cast<int>(status.code - 0x80040200u));
    else
        std::snprintf(text, sizeof text, "Unknown error 0x%0lX", static_cast<unsigned long>(status.code));
    return ZMString(text);
}

ComError::ComError(const ComStatus& status)
    : ZMXmsg(ComErrorText(status)), code(status.code), hasErrorInfo(status.hasErrorInfo),
      description(status.description)
{
}

ComStatus ComError::Status() const { return ComStatus{code, hasErrorInfo, description}; }

ZMString ComErrorText(const ComError& error) { return error.Message(); }
