// The module's log stream and its own standard output and error streams. The module does not
// redirect the process's std::cout and std::cerr (the host shares them): its diagnostics go to
// ModuleStandardOutput and ModuleStandardError, which reach the host's log writer while the
// module is attached and are discarded otherwise.
#pragma once

#include <ostream>

// Creates the log stream for the log writer's ProgID, points the module's standard streams at
// it, makes it the system log's stream and installs the system log's failure hook. Raises the
// stream's ZMXmsg (and changes nothing) when the stream cannot be created; a second call while
// attached changes nothing.
void AttachModuleLogStream();
// Points the module's standard streams at nothing, clears the system log's stream and deletes
// the log stream (sending what it still holds).
void DetachModuleLogStream();

// Their forwarding is safe from any thread, also while the module attaches or detaches. Each is
// one std::ostream object: threads that share it should write whole lines in one piece (an
// unformatted write), as the system log does.
std::ostream& ModuleStandardOutput();
std::ostream& ModuleStandardError();
