// The default host components of the host configuration file.
#include "configuredcomponents.h"

#include "logline.h"
#include "win32error.h"

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using Configuration = std::shared_ptr<const HostConfiguration>;

// HRESULT_FROM_WIN32 of an errno value.
uint32_t StatusOfErrno(int error) { return 0x80070000u | (static_cast<uint32_t>(error) & 0xFFFFu); }

ComStatus MissingKey(const char* section, const char* key)
{
    return HostStatus(kStatusFail, ZMString("The host configuration has no ") + key + " in [" + section + "]");
}

// The key's value, or the failure that names the missing key.
ComStatus ReadKey(const HostConfiguration& configuration, const char* section, const char* key, ZMString& out)
{
    const auto value = configuration.file->Value(section, key);
    if (!value) return MissingKey(section, key);
    out = *value;
    return HostStatus(kStatusOk);
}

// The [database] number of that key: `fallback` when the key is absent; a value that is not a
// decimal number within [low, high] fails, naming the key.
template <typename T>
ComStatus ReadNumber(const HostConfiguration& configuration, const char* key, T fallback, T low, T high, T& out)
{
    const auto value = configuration.file->Value("database", key);
    if (!value) {
        out = fallback;
        return HostStatus(kStatusOk);
    }
    const std::string_view text = value->view();
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < low || number > high)
        return HostStatus(kStatusInvalidArgument,
                          ZMString("The host configuration's [database] ") + key + " '" + *value + "' is refused");
    out = number;
    return HostStatus(kStatusOk);
}

// A secret's value; the failure names the key, never a value.
ComStatus ReadSecret(const HostConfiguration& configuration, const char* section, const char* key, std::string& out)
{
    const auto value = configuration.file->Value(section, key);
    if (!value) return MissingKey(section, key);
    out.assign(value->view());
    return HostStatus(kStatusOk);
}

bool IsNever(std::string_view text)
{
    constexpr std::string_view never = "never";
    if (text.size() != never.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if ((text[i] | 0x20) != never[i]) return false;
    return true;
}

class StandardErrorLogWriter : public HostLogWriter {
public:
    explicit StandardErrorLogWriter(std::FILE* output) : mOutput(output) {}
    ComStatus WriteText(std::string_view batch) override
    {
        const size_t written = std::fwrite(batch.data(), 1, batch.size(), mOutput);
        if (written != batch.size() || std::fflush(mOutput) != 0)
            return HostStatus(kStatusFail, "Cannot write the log stream to its output");
        return HostStatus(kStatusOk);
    }

private:
    std::FILE* mOutput;
};

class FileSystemLog : public HostSystemLog {
public:
    explicit FileSystemLog(ZMString path) : mPath(std::move(path)) {}
    ComStatus Write(int32_t severity, const ZMString& machine, int32_t, const ZMString& text, const ZMString&,
                    const ZMString& detail) override
    {
        const auto level = static_cast<uint16_t>(std::clamp<int32_t>(severity, 0, UINT16_MAX));
        ZMString line;
        try {
            line = FormatLogLine(text, level, machine, detail, MSecTime());
        } catch (const ComError& error) {
            return error.Status();
        }
        std::FILE* file = std::fopen(mPath.c_str(), "ab");
        if (!file) return Failure(errno);
        const bool written = std::fwrite(line.data(), 1, line.length(), file) == line.length();
        const int writeError = errno;
        const bool closed = std::fclose(file) == 0;
        if (!written || !closed) return Failure(written ? errno : writeError);
        return HostStatus(kStatusOk);
    }

private:
    ComStatus Failure(int error) const
    {
        return HostStatus(StatusOfErrno(error), ZMString("Cannot write the system log file '") + mPath + "': " +
                                                    Win32ErrorText(static_cast<uint32_t>(error)));
    }

    ZMString mPath;
};

class ConfiguredSettings : public HostSettings {
public:
    explicit ConfiguredSettings(Configuration configuration) : mConfiguration(std::move(configuration)) {}
    ComStatus DefaultLogSourceName(ZMString& name) override
    {
        return ReadKey(*mConfiguration, "host", "log_source", name);
    }
    ComStatus DatabaseConnectionString(std::string& connectionString) override
    {
        return ReadSecret(*mConfiguration, "database", "connection_string", connectionString);
    }
    ComStatus SoftwareNodeIdOffset(int32_t& offset) override
    {
        return ReadNumber<int32_t>(*mConfiguration, "software_node_id_offset", 6000, INT32_MIN, INT32_MAX, offset);
    }
    ComStatus DatabaseConnectionTimeout(int32_t& seconds) override
    {
        return ReadNumber<int32_t>(*mConfiguration, "connection_timeout", 60, 0, INT32_MAX, seconds);
    }
    ComStatus RefreshInterval(uint32_t& milliseconds) override
    {
        const auto value = mConfiguration->file->Value("database", "refresh_interval");
        if (value && IsNever(value->view())) {
            milliseconds = UINT32_MAX;
            return HostStatus(kStatusOk);
        }
        return ReadNumber<uint32_t>(*mConfiguration, "refresh_interval", 30000, 0, UINT32_MAX, milliseconds);
    }
    ComStatus DatabaseQueryTimeout(int32_t& seconds) override
    {
        return ReadNumber<int32_t>(*mConfiguration, "query_timeout", 30, 0, INT32_MAX, seconds);
    }
    ComStatus ApplicationKey(std::string& key) override
    {
        return ReadSecret(*mConfiguration, "security", "application_key", key);
    }

private:
    Configuration mConfiguration;
};

class ConfiguredDirectories : public HostDirectoryService {
public:
    explicit ConfiguredDirectories(Configuration configuration) : mConfiguration(std::move(configuration)) {}
    ComStatus BaseDirectory(ZMString& directory) override
    {
        return ReadKey(*mConfiguration, "directories", "base", directory);
    }
    ComStatus StylesheetDirectory(int32_t, ZMString& directory) override
    {
        return ReadKey(*mConfiguration, "directories", "stylesheets", directory);
    }

private:
    Configuration mConfiguration;
};

} // namespace

ConfiguredHostComponents::ConfiguredHostComponents(HostConfiguration configuration, std::FILE* logOutput)
    : mConfiguration(std::make_shared<const HostConfiguration>(std::move(configuration))), mLogOutput(logOutput)
{
}

ZMString ConfiguredHostComponents::SystemLogPath() const
{
    if (!mConfiguration->file) return ZMString();
    const ZMString name = mConfiguration->file->Value("log", "system_log_file").value_or(ZMString("system.log"));
    if (name.isNull()) return ZMString();
    if (name.view().front() == '/') return name;
    const auto base = mConfiguration->file->Value("directories", "base");
    if (!base || base->isNull()) return ZMString();
    return base->view().back() == '/' ? *base + name : *base + "/" + name;
}

ComStatus ConfiguredHostComponents::CreateLogWriter(const ZMString& progId, std::unique_ptr<HostLogWriter>& out)
{
    out.reset();
    if (progId != kLogWriterProgId) return HostStatus(kStatusInvalidClassString);
    if (!mLogOutput) return HostStatus(kStatusClassNotRegistered);
    out = std::make_unique<StandardErrorLogWriter>(mLogOutput);
    return HostStatus(kStatusOk);
}

ComStatus ConfiguredHostComponents::CreateSystemLog(const ZMString& progId, std::unique_ptr<HostSystemLog>& out)
{
    out.reset();
    if (progId != kSystemLogProgId) return HostStatus(kStatusInvalidClassString);
    if (!mConfiguration->file) return HostStatus(kStatusClassNotRegistered, mConfiguration->problem);
    const ZMString path = SystemLogPath();
    if (path.isNull())
        return HostStatus(kStatusClassNotRegistered, "The host configuration gives the system log file no place");
    out = std::make_unique<FileSystemLog>(path);
    return HostStatus(kStatusOk);
}

ComStatus ConfiguredHostComponents::CreateSettings(std::unique_ptr<HostSettings>& out)
{
    out.reset();
    if (!mConfiguration->file) return HostStatus(kStatusClassNotRegistered, mConfiguration->problem);
    out = std::make_unique<ConfiguredSettings>(mConfiguration);
    return HostStatus(kStatusOk);
}

ComStatus ConfiguredHostComponents::CreateDirectories(std::unique_ptr<HostDirectoryService>& out)
{
    out.reset();
    if (!mConfiguration->file) return HostStatus(kStatusClassNotRegistered, mConfiguration->problem);
    out = std::make_unique<ConfiguredDirectories>(mConfiguration);
    return HostStatus(kStatusOk);
}
