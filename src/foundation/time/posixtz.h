// Conversion of a POSIX TZ rule ("CET-1CEST,M3.5.0,M10.5.0/3") into the Windows-form zone record
// that the local-time rule engine takes.
//
// POSIX offsets count west of Greenwich, as the Windows bias does: the bias is the standard
// offset in minutes and the daylight bias the daylight offset less the standard one (one hour
// ahead when the rule gives no daylight offset). A zone without a daylight name has no rules
// (state Unknown); one with rules has the state Standard. A daylight name without rules takes
// M3.2.0,M11.1.0, as the C library does.
// Rule dates "Mm.w.d" become the Windows rule form; a transition time of 24:00 becomes
// 23:59:59.999, which decides every whole second the same way. Rules with no Windows form are
// refused: Julian-day dates ("Jn", "n"), transition times outside 00:00-24:00, offsets with
// seconds.
#pragma once

#include "timezonerules.h"
#include "zmstring.h"

#include <optional>
#include <string_view>

// The record of the rule, or none with the reason when the text is not a rule this form holds.
std::optional<LocalTimeZone> ParsePosixTimeZone(std::string_view rule, ZMString* reason = nullptr);
