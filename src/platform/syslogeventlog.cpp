// Events as syslog messages.
#include "syslogeventlog.h"

#include <cerrno>
#include <syslog.h>

namespace {

// The fixed "%s" format keeps percent signs in event texts from being read as conversions.
void WriteToSyslog(int priority, const char* message) { syslog(priority, "%s", message); }

class SyslogEventSource : public EventSource {
public:
    SyslogEventSource(ZMString source, SyslogEventLog::Sink sink) : mSource(std::move(source)), mSink(sink) {}
    // The error argument is left untouched and the result is true whatever the sink did, since a
    // sink returns nothing.
    bool Report(uint16_t type, uint16_t, uint32_t eventId, const std::vector<ZMString>& strings, uint32_t&) override
    {
        // The formatted string lives only until this call ends, so a sink that keeps the message
        // must copy it.
        mSink(EventPriority(type), FormatEventMessage(mSource, eventId, strings).c_str());
        return true;
    }
    bool Close() override { return true; }

private:
    ZMString mSource;
    SyslogEventLog::Sink mSink;
};

} // namespace

SyslogEventLog::SyslogEventLog(Sink sink) : mSink(sink ? sink : &WriteToSyslog) {}

void SyslogEventLog::Open(const ZMString& server, const ZMString& source, const ZMString& computerName,
                          std::unique_ptr<EventSource>& out, uint32_t& error) const
{
    // Cleared first, so a refused server leaves the caller without a source from an earlier call.
    out.reset();
    error = 0;
    const bool local = server.isNull() || server.CompareTo("localhost", true) == 0 ||
                       (!computerName.isNull() && server.CompareTo(computerName.c_str(), true) == 0);
    if (!local) {
        error = ENOTSUP;
        return;
    }
    out = std::make_unique<SyslogEventSource>(source, mSink);
}

std::string FormatEventMessage(const ZMString& source, uint32_t eventId, const std::vector<ZMString>& strings)
{
    std::string message(source.view());
    if (!message.empty()) message += ": ";
    message += "event " + std::to_string(eventId) + ":";
    for (const ZMString& text : strings) {
        message += ' ';
        message += text.view();
        // Tested after the append, so one long text may overshoot the limit before the resize
        // below cuts it. An empty text still adds its blank: source "A", event 7 and texts "x" and
        // "" give "A: event 7: x ".
        if (message.size() >= kMaxEventMessageLength) break;
    }
    if (message.size() > kMaxEventMessageLength) message.resize(kMaxEventMessageLength);
    // A NUL byte would end the message early at the sink.
    for (char& c : message)
        if (c == '\0') c = ' ';
    return message;
}

int EventPriority(uint16_t type)
{
    if (type == 1) return LOG_USER | LOG_ERR;
    if (type == 2) return LOG_USER | LOG_WARNING;
    return LOG_USER | LOG_INFO;
}
