// The operating-system services that foundation code reaches beyond the standard library: the
// event log, starting a process, the computer's name. src/platform installs the real ones; until
// then every service is absent (the event log and process start fail with ENOSYS, the computer's
// name is empty).
//
// Error codes are errno values; Win32ErrorText and W32Xmsg::ErrorText give their texts.
#pragma once

#include "zmstring.h"

#include <cstdint>
#include <memory>
#include <vector>

// One registered event source.
class EventSource {
public:
    virtual ~EventSource() = default;
    // Reports one event; false with the error code in `error` when it could not be reported.
    virtual bool Report(uint16_t type, uint16_t category, uint32_t eventId, const std::vector<ZMString>& strings,
                        uint32_t& error) = 0;
    // Deregisters the source; false when that failed.
    virtual bool Close() = 0;
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    // Registers the event source on the server (empty: the local computer). On failure `out` is
    // null and `error` holds the code (0 when the system gave none).
    virtual void OpenEventSource(const ZMString& server, const ZMString& source, std::unique_ptr<EventSource>& out,
                                 uint32_t& error);
    // Starts the command line without waiting for it; 0, or the error code when it could not be
    // started. A start the service declines on purpose (a rate limit) also returns 0.
    virtual uint32_t StartProcess(const ZMString& commandLine);
    // The computer's name; empty when it cannot be read.
    virtual ZMString ComputerName();
};

// Installs the services (null: the absent ones). Safe from any thread.
void SetPlatformServices(std::shared_ptr<PlatformServices> services);
// The services in use; never null.
std::shared_ptr<PlatformServices> CurrentPlatformServices();
