// The event-log writer.
#include "eventlogwriter.h"

#include "modulestreams.h"
#include "systemlog.h"
#include "w32xmsg.h"

#include <cerrno>
#include <ostream>

ZMEventLogWriter::ZMEventLogWriter(const ZMString& server)
{
    uint32_t error = 0;
    CurrentPlatformServices()->OpenEventSource(server, CurrentDefaultLogSourceName(), mSource, error);
    if (!mSource && error != 0) {
        errno = 0;
        throw W32Xmsg(error);
    }
}

ZMEventLogWriter::~ZMEventLogWriter()
{
    if (!mSource) return;
    bool closed = false;
    try {
        closed = mSource->Close();
    } catch (...) {
    }
    if (!closed)
        ModuleStandardError() << "ZMEventLogWriter::~ZMEventLogWriter" << " -- Error Deregistering event source."
                              << std::endl;
}

void ZMEventLogWriter::Report(uint16_t type, const std::vector<ZMString>& strings)
{
    // A source that was refused without an error code is an invalid handle to the report.
    if (!mSource) throw W32Xmsg(EBADF);
    uint32_t error = 0;
    if (!mSource->Report(type, kSystemEventCategory, kSystemEventId, strings, error) && error != 0) {
        errno = 0;
        throw W32Xmsg(error);
    }
}
