// The POSIX platform services.
#include "posixservices.h"

#include <unistd.h>

PosixPlatformServices::PosixPlatformServices(SyslogEventLog eventLog, ProcessStarter::Clock clock)
    : mEventLog(eventLog), mStarter(clock)
{
}

void PosixPlatformServices::OpenEventSource(const ZMString& server, const ZMString& source,
                                            std::unique_ptr<EventSource>& out, uint32_t& error)
{
    mEventLog.Open(server, source, server.isNull() ? ZMString() : ComputerName(), out, error);
}

uint32_t PosixPlatformServices::StartProcess(const ZMString& commandLine) { return mStarter.Start(commandLine); }

ZMString PosixPlatformServices::ComputerName()
{
    char name[512] = {};
    if (gethostname(name, sizeof name - 1) != 0) return ZMString();
    return ZMString(name);
}
