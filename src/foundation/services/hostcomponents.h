// The table of host components: the services of the host installation that the module reaches
// (log writer, system log, settings, directory service, time zone, password decoding), each
// behind one small
// interface, and the process-wide registry of the table in use.
//
// Every operation returns the component's status as a ComStatus (comerror.h) rather than throwing:
// a code with the top bit set is a failure, and its description (when hasErrorInfo is set) is the
// component's own text. The module's wrappers raise a failed status as a ComError. Every
// component may be absent: its creation then fails with kStatusClassNotRegistered (or, for the
// components named by a ProgID, kStatusInvalidClassString when no class answers the ProgID).
//
// The registry starts with a table in which every component is absent. src/platform installs the
// defaults of the host configuration file and lets a host register its own table.
//
// To grow the table, add a virtual creation method (or an operation of an existing interface)
// whose default body reports the component as absent (or the operation as not implemented), so
// that every existing table keeps compiling and behaving as before.
#pragma once

#include "comerror.h"
#include "timezonesource.h"
#include "zmstring.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// Status codes of the component model that the layer gives itself.
constexpr uint32_t kStatusOk = 0x00000000u;
constexpr uint32_t kStatusNotImplemented = 0x80004001u;     // "Not implemented"
constexpr uint32_t kStatusNoInterface = 0x80004002u;        // "No such interface supported"
constexpr uint32_t kStatusPointer = 0x80004003u;            // "Invalid pointer"
constexpr uint32_t kStatusFail = 0x80004005u;               // "Unspecified error"
constexpr uint32_t kStatusOutOfMemory = 0x8007000Eu;
constexpr uint32_t kStatusInvalidArgument = 0x80070057u;    // "The parameter is incorrect."
constexpr uint32_t kStatusClassNotRegistered = 0x80040154u; // "Class not registered"
constexpr uint32_t kStatusInvalidClassString = 0x800401F3u; // "Invalid class string"

// The ProgIDs by which the module asks for its two ProgID-named components.
inline constexpr const char* kLogWriterProgId = "ZMTDolvrin.DolvrinWriteLogMsg";
inline constexpr const char* kSystemLogProgId = "ZMTSystemLog.SysLog";

inline bool IsFailure(uint32_t code) { return (code & 0x80000000u) != 0; }
inline bool IsFailure(const ComStatus& status) { return IsFailure(status.code); }
// A status without error information, or with the component's own text when one is given.
ComStatus HostStatus(uint32_t code);
ComStatus HostStatus(uint32_t code, const ZMString& description);

// The host's log writer: receives the module's log stream in batches. May be called from several
// threads at once.
class HostLogWriter {
public:
    virtual ~HostLogWriter() = default;
    virtual ComStatus WriteText(std::string_view batch) = 0;
};

// The host's system-log component: records one operator message.
class HostSystemLog {
public:
    virtual ~HostSystemLog() = default;
    virtual ComStatus Write(int32_t severity, const ZMString& machine, int32_t code, const ZMString& text,
                            const ZMString& source, const ZMString& detail) = 0;
};

// The host's settings component. Operations a table does not offer report kStatusNotImplemented.
class HostSettings {
public:
    virtual ~HostSettings() = default;
    // The name under which the module reports to the system log and the event log.
    virtual ComStatus DefaultLogSourceName(ZMString& name);
    // The host database: the ODBC connection string (it may hold a password: never log or show
    // it), the software-node ID offset, the connection time-out in seconds and the network
    // model's refresh interval in milliseconds (0xFFFFFFFF: never automatically).
    virtual ComStatus DatabaseConnectionString(std::string& connectionString);
    virtual ComStatus SoftwareNodeIdOffset(int32_t& offset);
    virtual ComStatus DatabaseConnectionTimeout(int32_t& seconds);
    virtual ComStatus RefreshInterval(uint32_t& milliseconds);
    // The time-out of every database statement, in seconds.
    virtual ComStatus DatabaseQueryTimeout(int32_t& seconds);
    // The key the module hands the password-decoding component with every password; never
    // logged or shown.
    virtual ComStatus ApplicationKey(std::string& key);
};

// The host's password-decoding component: turns a stored password of the Security table into
// its clear text. `password` receives the clear text; the caller wipes it when done.
class HostPasswordDecoder {
public:
    virtual ~HostPasswordDecoder() = default;
    virtual ComStatus Decode(std::string_view applicationKey, std::string_view moduleNumber,
                             std::span<const uint8_t> storedPassword, std::string& password) = 0;
};

// The host's directory service.
class HostDirectoryService {
public:
    virtual ~HostDirectoryService() = default;
    // The base directory of the host installation.
    virtual ComStatus BaseDirectory(ZMString& directory);
    // The directory of the host's stylesheets; the module passes selector 0.
    virtual ComStatus StylesheetDirectory(int32_t selector, ZMString& directory);
};

// The table itself. Each call creates a new component; on failure `out` is left null.
class HostComponents {
public:
    virtual ~HostComponents() = default;
    virtual ComStatus CreateLogWriter(const ZMString& progId, std::unique_ptr<HostLogWriter>& out);
    virtual ComStatus CreateSystemLog(const ZMString& progId, std::unique_ptr<HostSystemLog>& out);
    virtual ComStatus CreateSettings(std::unique_ptr<HostSettings>& out);
    virtual ComStatus CreateDirectories(std::unique_ptr<HostDirectoryService>& out);
    // The time-zone component (HostTimeZone, timezonesource.h); absent means the zone rules.
    virtual ComStatus CreateTimeZone(std::unique_ptr<HostTimeZone>& out);
    // The password-decoding component; absent unless a host gives one.
    virtual ComStatus CreatePasswordDecoder(std::unique_ptr<HostPasswordDecoder>& out);
};

// Installs the table (null: the table of absent components) and makes its time-zone component
// the one that local-time conversion asks. Safe from any thread; calls already under way finish
// with the table they started with.
void SetHostComponents(std::shared_ptr<HostComponents> table);
// The table in use; never null.
std::shared_ptr<HostComponents> CurrentHostComponents();
// Changes with every SetHostComponents, so that holders of a component can tell that theirs is
// no longer the current table's.
uint64_t HostComponentsGeneration();

// The host settings component of the current table: releases what `out` holds, creates the
// component, and returns the status; on failure `out` is null.
ComStatus CreateHostSettingsObject(std::unique_ptr<HostSettings>& out);
// The directory-service component of the current table, in the same way.
ComStatus CreateDirectoryService(std::unique_ptr<HostDirectoryService>& out);
// The password-decoding component of the current table, in the same way.
ComStatus CreatePasswordService(std::unique_ptr<HostPasswordDecoder>& out);
