// The system log's fallbacks: the failure hook, the event-log report, the notify command, and
// the computer's name for callers that report it.
#include "systemlog.h"

#include "eventlogwriter.h"
#include "platformservices.h"
#include "win32error.h"
#include "zmxmsg.h"

void SystemLogFailureHook(const ZMString& machine, const ZMString& reason)
{
    WriteSystemLog(SLMessage(StreamOnly, "Unable to write to the System Log. Reason: %s", reason.c_str()), 191,
                   machine, 100, ZMString("Unknown"), ZMString());
}

bool ReportToEventLog(uint16_t eventType, uint16_t severity, const ZMString& machine, const ZMString& reason)
{
    ZMString text = severity > 254 ? ZMString("CRITICAL ERROR: ") : ZMString();
    text += machine;
    text += ": ";
    text += reason;
    return WriteEventLog(eventType, text);
}

bool WriteEventLog(uint16_t eventType, const ZMString& text)
{
    try {
        ZMEventLogWriter writer{ZMString()};
        writer.Report(eventType, {text});
        return true;
    } catch (const ZMXmsg&) {
        return false;
    }
}

void SpawnNotifyCommand(const ZMString& commandLine)
{
    const uint32_t error = CurrentPlatformServices()->StartProcess(commandLine);
    if (error == 0) return;
    WriteEventLog(kEventTypeError,
                  ZMString("Unable to spawn '") + commandLine + "'. Reason: " + Win32::Exception(error).Message());
}

ZMString GetComputerNameString()
{
    // The name fits the 511 characters of the 512-byte buffer the name was read into.
    return CurrentPlatformServices()->ComputerName().SubString(0, 511);
}
