// FakeHost: a host that registers a C table of its components (zmthostapi.h) through
// ZMT_RegisterHostComponents, for as long as the object lives, with the behaviour and record of
// FakeHostRecorder. Tests of the registration itself and of the host stand-in use it; tests of
// foundation code use FakeHostComponents, which needs no platform library.
#pragma once

#include "fakehostrecorder.h"
#include "zmthostapi.h"

#include <cstdint>

class FakeHost : public FakeHostRecorder {
public:
    // Registers the table at once.
    FakeHost();
    // Restores the module's default components.
    ~FakeHost();

    // Registers the table again (after a change of presence); returns the registration's result.
    int32_t Register();

    const ZMT_HostComponentTable& Table() const { return mTable; }

private:
    static FakeHost* Self(void* context) { return static_cast<FakeHost*>(context); }
    static int32_t Reply(const Answer& answer, ZMT_HostText* value, ZMT_HostText* error);
    static int32_t WriteLogText(void* context, const char* bytes, uint32_t length, ZMT_HostText* error);
    static int32_t WriteSystemLog(void* context, int32_t severity, const char* machine, int32_t code,
                                  const char* text, const char* source, const char* detail, ZMT_HostText* error);
    static int32_t DefaultLogSourceName(void* context, ZMT_HostText* name, ZMT_HostText* error);
    static int32_t BaseDirectory(void* context, ZMT_HostText* directory, ZMT_HostText* error);
    static int32_t StylesheetDirectory(void* context, int32_t selector, ZMT_HostText* directory,
                                       ZMT_HostText* error);
    static int32_t UtcToLocal(void* context, double utc, int32_t reserved, double* local, ZMT_HostText* error);

    ZMT_HostComponentTable mTable{};
};
