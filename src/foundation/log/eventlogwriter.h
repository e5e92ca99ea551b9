// ZMEventLogWriter: reports events to the event log under the system's event source (the system
// log's default source name), through the event log of the platform services.
#pragma once

#include "platformservices.h"
#include "zmstring.h"

#include <cstdint>
#include <memory>
#include <vector>

// Event types the system reports.
constexpr uint16_t kEventTypeError = 1;
constexpr uint16_t kEventTypeWarning = 2;
// The event id and category of every event the system reports.
constexpr uint32_t kSystemEventId = 1000;
constexpr uint16_t kSystemEventCategory = 0;

class ZMEventLogWriter {
public:
    // Registers the event source on the server, or on the local computer for an empty name.
    // Raises W32Xmsg when that fails with an error code.
    explicit ZMEventLogWriter(const ZMString& server);
    // Deregisters the source; a failure writes a line to the module's standard error.
    ~ZMEventLogWriter();
    ZMEventLogWriter(const ZMEventLogWriter&) = delete;
    ZMEventLogWriter& operator=(const ZMEventLogWriter&) = delete;

    // Reports one event of the type with the strings in order, event id 1000 and category 0.
    // Raises W32Xmsg when that fails with an error code. (No caller passes raw data or a user,
    // and the event log here keeps neither, so the writer takes neither.)
    void Report(uint16_t type, const std::vector<ZMString>& strings);

private:
    std::unique_ptr<EventSource> mSource;
};
