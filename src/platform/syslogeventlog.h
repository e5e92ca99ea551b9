// The event log as syslog(3): one message per event, "<source>: event <id>: <strings>", at the
// priority of the event type (error LOG_ERR, warning LOG_WARNING, others LOG_INFO), facility
// LOG_USER. The module never calls openlog, so the host's own syslog identity stays as it is.
// Only the local computer has this event log: a server name other than empty, "localhost" or
// the computer's own name is refused with ENOTSUP.
#pragma once

#include "platformservices.h"

#include <string>
#include <vector>

// The longest message sent; longer texts are cut.
constexpr size_t kMaxEventMessageLength = 4096;

class SyslogEventLog {
public:
    using Sink = void (*)(int priority, const char* message);
    // The default sink is syslog(3).
    explicit SyslogEventLog(Sink sink = nullptr);

    void Open(const ZMString& server, const ZMString& source, const ZMString& computerName,
              std::unique_ptr<EventSource>& out, uint32_t& error) const;

private:
    Sink mSink;
};

// The message of one event ("event <id>: <strings>" when the source is empty), strings joined by
// a blank and the whole cut to kMaxEventMessageLength.
std::string FormatEventMessage(const ZMString& source, uint32_t eventId, const std::vector<ZMString>& strings);
// The syslog priority (facility included) of an event type.
int EventPriority(uint16_t type);
