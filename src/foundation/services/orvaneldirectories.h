// OrvanelDirectories: the base directory of the host installation and the directory of its
// stylesheets, from the host's directory service, fetched once per process and kept.
#pragma once

#include "zmstring.h"
#include "zmxmsg.h"

class OrvanelDirectories {
public:
    // "Missing Configuration Information: " followed by the reason.
    class MissingConfigInfo : public ZMXmsg {
    public:
        explicit MissingConfigInfo(const ZMString& reason);
    };

    // The directory as the service gives it (a trailing separator is up to the host). A failing
    // service raises MissingConfigInfo with the component's error text; the base directory's
    // getter also turns other ZMXmsg into MissingConfigInfo. An empty answer is not kept, so the
    // next call asks again. Safe from any thread; the service is asked once per successful fetch.
    static ZMString GetBaseDirectory();
    static ZMString GetStylesheetDirectory();

    // Forgets both directories, so that the next calls ask the service again (after the host's
    // components changed).
    static void ForgetDirectories();
};
