// The date and time texts of log lines (after the regional settings) and of log records.
#pragma once

#include "win32time.h"
#include "zmstring.h"

#include <optional>

// "hh:mm:ss.fff" in local time with the settings' separator; on the 12-hour clock the hour runs
// 12, 01 .. 11 and a blank and the designator follow. "??" and the number when the time has no
// local breakdown.
ZMString FormatLogTime(double seconds);
// "mm/dd/yyyy", "yyyy/mm/dd" or "dd/mm/yyyy" in local time after iDate, with the settings'
// separator; "??" and the number when the time has no local breakdown.
ZMString FormatLogDate(double seconds);
// "year/mm/dd hh:mm:ss" in UTC with ".ffffff" when the time has a fraction; empty for -1 and
// for times that do not convert.
ZMString FormatTimeText(double seconds);
// The same text for a variant date; without a fraction the date's milliseconds give it.
ZMString FormatVariantDateText(Win32::VariantDate date, std::optional<double> fraction);
