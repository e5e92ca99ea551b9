// The platform services of a POSIX system: the event log as syslog(3), process starts through
// ProcessStarter, the computer's name from gethostname.
#pragma once

#include "platformservices.h"
#include "processstarter.h"
#include "syslogeventlog.h"

class PosixPlatformServices : public PlatformServices {
public:
    explicit PosixPlatformServices(SyslogEventLog eventLog = SyslogEventLog(), ProcessStarter::Clock clock = nullptr);

    void OpenEventSource(const ZMString& server, const ZMString& source, std::unique_ptr<EventSource>& out,
                         uint32_t& error) override;
    uint32_t StartProcess(const ZMString& commandLine) override;
    ZMString ComputerName() override;

    ProcessStarter& Starter() { return mStarter; }

private:
    SyslogEventLog mEventLog;
    ProcessStarter mStarter;
};
