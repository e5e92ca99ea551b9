// The fake host's C table and callbacks.
#include "fakehost.h"

#include <string>

namespace {

// Does nothing without a receiver, which lets callbacks that have no value to return pass null to
// Reply.
void AssignHostText(ZMT_HostText* text, const std::string& value)
{
    if (text && text->assign) text->assign(text->target, value.data(), static_cast<uint32_t>(value.size()));
}

} // namespace

// The base class is already built here, so the first table has every component that is present by
// default.
FakeHost::FakeHost() { Register(); }

// Takes the table out before the object goes, because its context pointer is this object.
FakeHost::~FakeHost() { ZMT_RegisterHostComponents(nullptr, nullptr); }

int32_t FakeHost::Register()
{
    // Starts from an empty table, so a component that has become absent loses its earlier
    // callback; entries not set below stay null and count as absent.
    mTable = ZMT_HostComponentTable{};
    mTable.size = sizeof mTable;
    if (logWriter.present) mTable.write_log_text = &WriteLogText;
    if (systemLog.present) mTable.write_system_log = &WriteSystemLog;
    if (settings.present) mTable.default_log_source_name = &DefaultLogSourceName;
    if (baseDirectory.present) mTable.base_directory = &BaseDirectory;
    if (stylesheetDirectory.present) mTable.stylesheet_directory = &StylesheetDirectory;
    if (timeZone.present) mTable.utc_to_local = &UtcToLocal;
    // The context must be this FakeHost pointer, as Self casts it back from void* to exactly that
    // type.
    return ZMT_RegisterHostComponents(&mTable, this);
}

int32_t FakeHost::Reply(const Answer& answer, ZMT_HostText* value, ZMT_HostText* error)
{
    // Only a negative status is a failure, and then the value is not assigned. Any other status is
    // answered as 0.
    if (answer.status < 0) {
        if (answer.withText) AssignHostText(error, answer.text);
        return answer.status;
    }
    AssignHostText(value, answer.text);
    return 0;
}

int32_t FakeHost::WriteLogText(void* context, const char* bytes, uint32_t length, ZMT_HostText* error)
{
    // The view takes the given length, so a batch with NUL bytes is recorded whole.
    return Reply(Self(context)->OnWriteLogText(std::string_view(bytes, length)), nullptr, error);
}

int32_t FakeHost::WriteSystemLog(void* context, int32_t severity, const char* machine, int32_t code,
                                 const char* text, const char* source, const char* detail, ZMT_HostText* error)
{
    // The braces fill SystemLogCall in the order of its fields, copying each text into a string
    // that outlives the call.
    return Reply(Self(context)->OnWriteSystemLog({severity, machine, code, text, source, detail}), nullptr, error);
}

int32_t FakeHost::DefaultLogSourceName(void* context, ZMT_HostText* name, ZMT_HostText* error)
{
    return Reply(Self(context)->OnDefaultLogSourceName(), name, error);
}

int32_t FakeHost::BaseDirectory(void* context, ZMT_HostText* directory, ZMT_HostText* error)
{
    return Reply(Self(context)->OnBaseDirectory(), directory, error);
}

int32_t FakeHost::StylesheetDirectory(void* context, int32_t selector, ZMT_HostText* directory,
                                      ZMT_HostText* error)
{
    return Reply(Self(context)->OnStylesheetDirectory(selector), directory, error);
}

int32_t FakeHost::UtcToLocal(void* context, double utc, int32_t, double* local, ZMT_HostText* error)
{
    return Reply(Self(context)->OnUtcToLocal(utc, *local), nullptr, error);
}
