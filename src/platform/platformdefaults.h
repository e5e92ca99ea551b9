// What the module entry installs when it attaches, before it creates the log stream: the POSIX
// platform services, the process settings of the host configuration file, and the host
// components of that file, which serve until a host registers its own.
#pragma once

#include "zmstring.h"

#include <vector>

// Reads the file that ZMT_HOST_CONFIG names. Returns notes on what could not be used (no file,
// refused values), for the system log once it has its stream.
std::vector<ZMString> InstallPlatformDefaults();

// Installs the host components of the last InstallPlatformDefaults again (the table of absent
// components when it never ran), and forgets what the previous components answered.
void RestoreDefaultHostComponents();

// Forgets the cached answers of the previous host components (the directories and the default
// log source name), after another table was installed.
void ForgetHostAnswers();
