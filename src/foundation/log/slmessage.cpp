// System-log messages and their text formatting.
#include "slmessage.h"

#include <cstdio>

ZMString FormatMessageText(const char* format, va_list arguments)
{
    if (!format) return ZMString();
    char buffer[kMaxMessageTextLength + 1] = {};
    const int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    if (written < 0) return ZMString();
    return ZMString(buffer);
}

SLMessage::SLMessage(const char* format, ...) : mDestination(kLogStreamAndComponent)
{
    va_list arguments;
    va_start(arguments, format);
    mText = FormatMessageText(format, arguments);
    va_end(arguments);
}

SLMessage::SLMessage(StreamOnlyTag, const char* format, ...) : mDestination(kLogStreamOnly)
{
    va_list arguments;
    va_start(arguments, format);
    mText = FormatMessageText(format, arguments);
    va_end(arguments);
}
