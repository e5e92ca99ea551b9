// SLMessage, one message of the system log (its text and its destination), and the bounded
// printf-style formatting of message texts.
#pragma once

#include "zmstring.h"

#include <cstdarg>
#include <cstdint>

// The longest message text; longer formatted output is cut there.
constexpr size_t kMaxMessageTextLength = 1998;

// Formats at most kMaxMessageTextLength characters; a format that fails gives the empty text.
ZMString FormatMessageText(const char* format, va_list arguments);

// Selects the SLMessage constructor of messages for the log stream only.
struct StreamOnlyTag {
    explicit constexpr StreamOnlyTag() = default;
};
inline constexpr StreamOnlyTag StreamOnly{};

class SLMessage {
public:
    enum Destination : uint16_t { kLogStreamOnly = 0, kLogStreamAndComponent = 1 };

    // A message for the log stream and the host's system-log component.
    explicit SLMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A message for the log stream only.
    SLMessage(StreamOnlyTag, const char* format, ...) __attribute__((format(printf, 3, 4)));

    const ZMString& Text() const { return mText; }
    uint16_t DestinationCode() const { return mDestination; }

private:
    ZMString mText;
    uint16_t mDestination;
};
