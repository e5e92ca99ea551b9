// What the module's load-time entry leaves for the request path: the module name (its own file
// name without the directory, upper-cased), and whether loading failed. A constructor cannot
// fail the host's dlopen, so a failed load is remembered and every request refuses to run.
#pragma once

#include "zmstring.h"

// The module name; empty until the load-time entry has stored it.
ZMString GetModuleName();
void SetModuleName(const ZMString& name);

// Records that loading failed, with the reason written to the system log.
void MarkModuleLoadFailed(const ZMString& reason);
// True once loading has failed; reason receives the recorded text.
bool ModuleLoadFailed(ZMString* reason = nullptr);
