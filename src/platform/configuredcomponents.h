// The host components the module uses when no host registered its own, built from the host
// configuration file:
// - log writer: batches of the log stream go to the process's standard error (or another file);
// - system log: bracketed lines appended to [log] system_log_file (default "system.log"; a
//   relative name lies in the base directory); absent when the file has no place;
// - settings: the default log source name of [host] log_source, the host database of
//   [database] (connection_string required; connection_timeout 60, refresh_interval 30000 or
//   "never", software_node_id_offset 6000, query_timeout 30 when absent) and the application
//   key of [security] application_key;
// - directory service: [directories] base and stylesheets;
// - no time-zone component (local time follows the zone of [time]) and no password decoder.
// Without a configuration file every component but the log writer is absent, and the failures
// name the reason the file was not read.
#pragma once

#include "hostcomponents.h"
#include "hostconfiguration.h"

#include <cstdio>
#include <memory>

class ConfiguredHostComponents : public HostComponents {
public:
    // `logOutput` receives the log stream; it must stay open as long as the components live.
    explicit ConfiguredHostComponents(HostConfiguration configuration, std::FILE* logOutput = stderr);

    ComStatus CreateLogWriter(const ZMString& progId, std::unique_ptr<HostLogWriter>& out) override;
    ComStatus CreateSystemLog(const ZMString& progId, std::unique_ptr<HostSystemLog>& out) override;
    ComStatus CreateSettings(std::unique_ptr<HostSettings>& out) override;
    ComStatus CreateDirectories(std::unique_ptr<HostDirectoryService>& out) override;

    // The file of the system log; empty when it has no place (no base directory for a relative
    // name).
    ZMString SystemLogPath() const;

private:
    std::shared_ptr<const HostConfiguration> mConfiguration;
    std::FILE* mLogOutput;
};
