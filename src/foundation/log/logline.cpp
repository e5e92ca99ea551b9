// Time stamps, level names and the text of system-log lines.
#include "logline.h"

#include "timetext.h"

#include <chrono>

MSecTime::MSecTime()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    seconds = static_cast<double>(sinceEpoch.count()) / 1000.0;
}

const char* SeverityLevelName(uint16_t severity)
{
    if (severity <= 5) return "DIAG:     ";
    if (severity <= 25) return "INFO:     ";
    if (severity <= 127) return "WARNING:  ";
    if (severity <= 254) return "ERROR:    ";
    return "CRITICAL: ";
}

ZMString FormatLogLine(const ZMString& text, uint16_t severity, const ZMString& machine, const ZMString& detail,
                       const MSecTime& time)
{
    ZMString line("[");
    line += SeverityLevelName(severity);
    line += " ";
    line += machine;
    line += " ";
    line += detail;
    line += " ";
    line += FormatLogDate(time.seconds);
    line += " ";
    line += FormatLogTime(time.seconds);
    line += " ";
    line += text;
    line += "]\n";
    return line;
}
