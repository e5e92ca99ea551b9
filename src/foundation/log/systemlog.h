// WriteSystemLog, through which every operator message goes: a bracketed line on the module's
// log stream and, unless the message is for the stream only, a call of the host's system-log
// component. When the component fails, the failure goes to the event log (at the first message
// of the process, or once the component has worked) and through the failure hook to the stream.
// A critical message also starts the operator's notify command (ZMT_SYSLOG_NOTIFY).
#pragma once

#include "logline.h"
#include "slmessage.h"
#include "zmstring.h"

#include <cstdint>
#include <iosfwd>

// The environment variable that names the notify command of critical messages.
inline constexpr const char* kSyslogNotifyVariable = "ZMT_SYSLOG_NOTIFY";

// The log stream that lines go to; null (the state at load) writes no lines. The module entry
// sets it when it attaches and clears it before the stream goes. Safe from any thread: it waits
// for a line being written.
void SetSystemLogStream(std::ostream* stream);

// Called with (machine, reason) after a failed write; null (the state at load) calls nothing.
using SystemLogFailureHookFunction = void (*)(const ZMString& machine, const ZMString& reason);
void SetSystemLogFailureHook(SystemLogFailureHookFunction hook);

// Writes one message; returns 0 or the failure status of the line or the component. `source`
// empty selects the default source name. Never throws.
uint32_t WriteSystemLog(const SLMessage& message, uint16_t severity, const ZMString& machine, int32_t code,
                        const ZMString& source, const ZMString& detail);

// Writes one line on the log stream as one piece and flushes it; nothing when no stream is set.
// A stream that fails raises ZMXmsg; a failing host time-zone component raises its ComError.
void WriteLogLine(const ZMString& text, uint16_t severity, const ZMString& machine, const ZMString& detail,
                  const MSecTime& time);

// Fetches the default source name from the host settings component ("Unknown" when that
// fails; the first "." of a longer name is removed) and keeps it.
void DefaultLogSourceName();
// The default source name as kept; empty until it is fetched.
ZMString CurrentDefaultLogSourceName();
// Forgets the default source name, so that the next message fetches it again (after the host's
// components changed).
void ForgetDefaultLogSourceName();

// Starts the command line as it stands (no shell); a failed start is reported to the event log.
void SpawnNotifyCommand(const ZMString& commandLine);

// The hook the module entry installs: writes "Unable to write to the System Log. Reason: "
// and the reason as a stream-only line at severity 191, code 100, source "Unknown".
void SystemLogFailureHook(const ZMString& machine, const ZMString& reason);

// Reports machine + ": " + reason (after "CRITICAL ERROR: " above severity 254) to the event
// log; false when that failed.
bool ReportToEventLog(uint16_t eventType, uint16_t severity, const ZMString& machine, const ZMString& reason);
// Reports one event with the text as its only string; false when that failed.
bool WriteEventLog(uint16_t eventType, const ZMString& text);

// The computer's name (at most 511 characters); empty when it cannot be read.
ZMString GetComputerNameString();

// Restores the state at load of the default source name and the two flags (first write set,
// component not yet reached); the stream and the hook stay.
void ResetSystemLogState();
