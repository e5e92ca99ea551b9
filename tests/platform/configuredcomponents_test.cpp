// The default host components of the host configuration file: the log writer's output, the
// system-log file, and the failures that name a missing key or the unread file.
#include "configuredcomponents.h"

#include "timezonesource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The tests build a HostConfiguration in memory, either parsed from text or holding only a problem
// text, and pass it to ConfiguredHostComponents. They then create components from it and check
// what these write or read. Failures are checked by status code, by error text or by both, since
// the text has to tell a user which key or file is at fault. Where a log file is really written,
// it lies in a temporary directory that goes away with the test.
HostConfiguration FromText(const std::string& text)
{
    HostConfiguration configuration;
    configuration.file = IniFile::Parse(text);
    return configuration;
}

// Leaves file unset, as when no configuration could be read. The problem text is what the
// components later report as their own error.
HostConfiguration Unread()
{
    HostConfiguration configuration;
    configuration.problem = "No host configuration: ZMT_HOST_CONFIG is not set";
    return configuration;
}

class TemporaryDirectory {
public:
    TemporaryDirectory()
    {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/zmt_base_XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
    }
    // rmdir removes only an empty directory, so a test that writes a file under another name must
    // add it here, or the directory stays behind.
    ~TemporaryDirectory()
    {
        std::remove((path + "/system.log").c_str());
        std::remove((path + "/other.log").c_str());
        rmdir(path.c_str());
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(path + "/" + name);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::string path;
};

TEST(ConfiguredComponents, LogWriterWritesBatchesToItsOutput)
{
    std::FILE* output = std::tmpfile();
    ASSERT_NE(output, nullptr);
    ConfiguredHostComponents components(Unread(), output);
    std::unique_ptr<HostLogWriter> writer;
    ASSERT_FALSE(IsFailure(components.CreateLogWriter(kLogWriterProgId, writer)));
    // The explicit length of 5 keeps the embedded zero byte as data. Built from the literal alone,
    // the view would end after "abc".
    EXPECT_FALSE(IsFailure(writer->WriteText(std::string_view("abc\0d", 5))));
    // The same stream was just written, so it must be repositioned before it may be read.
    std::rewind(output);
    char read[8] = {};
    EXPECT_EQ(std::fread(read, 1, sizeof read, output), 5u);
    EXPECT_EQ(std::string(read, 5), std::string("abc\0d", 5));
    std::fclose(output);

    // writer still holds the object created above, so the null check that follows shows that a
    // refused ProgId also clears the caller's pointer.
    EXPECT_EQ(components.CreateLogWriter("Other.ProgId", writer).code, kStatusInvalidClassString);
    EXPECT_FALSE(writer);
}

TEST(ConfiguredComponents, SystemLogAppendsBracketedLinesToTheFileInTheBaseDirectory)
{
    // The zone source is shared by the whole process. A default LocalTimeZone replaces it here,
    // and the empty source set at the end keeps it from reaching later tests.
    SetTimeZoneSource([] { return std::optional<LocalTimeZone>(LocalTimeZone()); });
    TemporaryDirectory base;
    // The base ends in a slash here, yet the expected path has just one before the file name, so
    // joining must not double it.
    ConfiguredHostComponents components(FromText("[directories]\nbase=" + base.path + "/\n"));
    EXPECT_EQ(components.SystemLogPath().str(), base.path + "/system.log");
    // Each pass creates a new log object on the same path. The first line survives the second pass
    // only if the file is opened for appending.
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<HostSystemLog> log;
        ASSERT_FALSE(IsFailure(components.CreateSystemLog(kSystemLogProgId, log)));
        EXPECT_FALSE(IsFailure(log->Write(191, "KV6240", 100, "text " + ToZMString(i), "src", "detail")));
    }
    std::istringstream lines(base.Read("system.log"));
    std::string line;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(std::getline(lines, line));
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(line.rfind("[ERROR:     KV6240 detail ", 0), 0u) << line;
        // The tail " text 0]" is exactly 8 characters long, which holds as long as the loop index
        // has one digit.
        EXPECT_EQ(line.substr(line.size() - 8), " text " + std::to_string(i) + "]");
    }
    SetTimeZoneSource({});
}

TEST(ConfiguredComponents, SystemLogFileNameMayBeRelativeOrAbsolute)
{
    EXPECT_EQ(ConfiguredHostComponents(FromText("[directories]\nbase=/b\n[log]\nsystem_log_file=other.log\n"))
                  .SystemLogPath(),
              "/b/other.log");
    EXPECT_EQ(ConfiguredHostComponents(FromText("[log]\nsystem_log_file=/var/log/zmt.log\n")).SystemLogPath(),
              "/var/log/zmt.log");
    // A relative name without a base directory has nothing to be joined to, so the path is empty
    // rather than relative to the working directory.
    EXPECT_EQ(ConfiguredHostComponents(FromText("[log]\nsystem_log_file=x.log\n")).SystemLogPath(), "");
}

TEST(ConfiguredComponents, SystemLogWithoutAPlaceIsAbsent)
{
    // The file was read but has neither a base directory nor a log file name, so the error differs
    // from the one for an unread file.
    ConfiguredHostComponents components(FromText("[host]\nlog_source=x\n"));
    std::unique_ptr<HostSystemLog> log;
    const ComStatus status = components.CreateSystemLog(kSystemLogProgId, log);
    EXPECT_EQ(status.code, kStatusClassNotRegistered);
    EXPECT_EQ(ComErrorText(status), "The host configuration gives the system log file no place");
}

TEST(ConfiguredComponents, UnwritableSystemLogFileFailsWithTheReason)
{
    ConfiguredHostComponents components(FromText("[log]\nsystem_log_file=/no/such/dir/system.log\n"));
    std::unique_ptr<HostSystemLog> log;
    // Creation succeeds even though the directory does not exist; the path is first tried by
    // Write, which reports the failure.
    ASSERT_FALSE(IsFailure(components.CreateSystemLog(kSystemLogProgId, log)));
    const ComStatus status = log->Write(63, "M", 100, "t", "s", "d");
    // This is the HRESULT form of Win32 error 2, file not found, matching the system's "No such
    // file or directory" in the text.
    EXPECT_EQ(status.code, 0x80070002u);
    EXPECT_EQ(ComErrorText(status),
              "Cannot write the system log file '/no/such/dir/system.log': No such file or directory");
}

TEST(ConfiguredComponents, SettingsAndDirectoriesReadTheirKeys)
{
    ConfiguredHostComponents components(
        FromText("[host]\nlog_source=ZMT.Translator\n[directories]\nbase=/b\nstylesheets=/s\n"));
    std::unique_ptr<HostSettings> settings;
    ASSERT_FALSE(IsFailure(components.CreateSettings(settings)));
    ZMString name;
    EXPECT_FALSE(IsFailure(settings->DefaultLogSourceName(name)));
    EXPECT_EQ(name, "ZMT.Translator");
    std::unique_ptr<HostDirectoryService> directories;
    ASSERT_FALSE(IsFailure(components.CreateDirectories(directories)));
    ZMString base, stylesheets;
    EXPECT_FALSE(IsFailure(directories->BaseDirectory(base)));
    EXPECT_FALSE(IsFailure(directories->StylesheetDirectory(0, stylesheets)));
    EXPECT_EQ(base, "/b");
    EXPECT_EQ(stylesheets, "/s");
}

TEST(ConfiguredComponents, MissingKeysFailWithTheirNames)
{
    ConfiguredHostComponents components(FromText("[other]\nx=1\n"));
    std::unique_ptr<HostSettings> settings;
    ASSERT_FALSE(IsFailure(components.CreateSettings(settings)));
    ZMString value;
    EXPECT_EQ(ComErrorText(settings->DefaultLogSourceName(value)), "The host configuration has no log_source in [host]");
    std::unique_ptr<HostDirectoryService> directories;
    ASSERT_FALSE(IsFailure(components.CreateDirectories(directories)));
    EXPECT_EQ(ComErrorText(directories->BaseDirectory(value)), "The host configuration has no base in [directories]");
    EXPECT_EQ(ComErrorText(directories->StylesheetDirectory(0, value)),
              "The host configuration has no stylesheets in [directories]");
}

TEST(ConfiguredComponents, WithoutAFileOnlyTheLogWriterIsPresent)
{
    ConfiguredHostComponents components(Unread());
    std::unique_ptr<HostSettings> settings;
    std::unique_ptr<HostDirectoryService> directories;
    std::unique_ptr<HostSystemLog> log;
    std::unique_ptr<HostTimeZone> zone;
    std::unique_ptr<HostLogWriter> writer;
    // The braced list runs the three calls in order and holds their statuses, so one body can
    // check that each repeats the configuration's problem text.
    for (const ComStatus& status : {components.CreateSettings(settings), components.CreateDirectories(directories),
                                   components.CreateSystemLog(kSystemLogProgId, log)}) {
        EXPECT_EQ(status.code, kStatusClassNotRegistered);
        EXPECT_EQ(ComErrorText(status), "No host configuration: ZMT_HOST_CONFIG is not set");
    }
    EXPECT_EQ(components.CreateTimeZone(zone).code, kStatusClassNotRegistered);
    EXPECT_FALSE(IsFailure(components.CreateLogWriter(kLogWriterProgId, writer)));
}

} // namespace
