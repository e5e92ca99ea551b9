// FakeHostComponents: the table of host components (hostcomponents.h) filled by fakes with the
// behaviour and record of FakeHostRecorder, installed for as long as the object lives. It needs
// only the foundation: the components answer as the ones of a host's C table do (a failure with
// the host's text or the standard text of its code, an absent component not registered, a
// ProgID other than the system's an invalid class string).
#pragma once

#include "fakehostrecorder.h"

class FakeHostComponents : public FakeHostRecorder {
public:
    // Installs the table at once.
    FakeHostComponents();
    // Installs the table of absent components.
    ~FakeHostComponents();

    // Installs the table again (after a change of presence). Each installation forgets the
    // answers the module keeps from a former table (directories, default log source name).
    void Register();

private:
    class Reply;
    class Table;
    class Writer;
    class SystemLog;
    class Settings;
    class Directories;
    class TimeZone;
};
