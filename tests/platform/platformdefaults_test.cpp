// The platform defaults: the host configuration file's components and settings, the system log
// written to a file in the base directory, and the notify command run for real and reaped.
#include "platformdefaults.h"

#include "configuredcomponents.h"
#include "hostcomponents.h"
#include "intlsettings.h"
#include "numformat.h"
#include "orvaneldirectories.h"
#include "posixservices.h"
#include "systemlog.h"
#include "timezonesource.h"

#include <gtest/gtest.h>

#include <regex>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs InstallPlatformDefaults against a configuration file named by ZMT_HOST_CONFIG and checks
// the result through the directories, the settings and the system log. Each test gets its own
// temporary directory, which also serves as the configured base directory. The variable has to be
// set before the install call, which reports problems as a list of notes. Components, services and
// settings are state of the whole process, so the destructor puts them back for the next test.
class PlatformDefaultsTest : public ::testing::Test {
protected:
    PlatformDefaultsTest()
    {
        char pattern[] = "/tmp/zmt_defaults_XXXXXX";
        if (mkdtemp(pattern)) base = pattern;
        ResetSystemLogState();
        // A notify command inherited from the environment must not run during the tests.
        unsetenv("ZMT_SYSLOG_NOTIFY");
    }
    ~PlatformDefaultsTest() override
    {
        // The stream may be a local of the test body and is already destroyed at this point, so it
        // is detached first.
        SetSystemLogStream(nullptr);
        SetSystemLogFailureHook(nullptr);
        ResetSystemLogState();
        SetHostComponents(nullptr);
        SetPlatformServices(nullptr);
        OrvanelDirectories::ForgetDirectories();
        InitIntlSettings(IntlSettings());
        SetNumberFormat(NumberFormat());
        SetTimeZoneSource({});
        unsetenv("ZMT_HOST_CONFIG");
        unsetenv("ZMT_SYSLOG_NOTIFY");
        // The files go before the directory, because rmdir removes only an empty one. Removing a
        // file that a test never made simply fails without effect.
        for (const char* name : {"/host.ini", "/system.log", "/notified"}) std::remove((base + name).c_str());
        rmdir(base.c_str());
    }

    void WriteConfig(const std::string& text)
    {
        std::ofstream(base + "/host.ini") << text;
        // The 1 overwrites a value that is already set.
        setenv("ZMT_HOST_CONFIG", (base + "/host.ini").c_str(), 1);
    }

    // The name starts with a slash, as it is appended directly to the base. A file that can't be
    // opened gives an empty string.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(base + name);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::string base;
};

TEST_F(PlatformDefaultsTest, SampleConfigurationIsInstalled)
{
    setenv("ZMT_HOST_CONFIG", ZMT_FIXTURES "/host_config.ini", 1);
    // No notes means that the sample was accepted without complaint.
    EXPECT_TRUE(InstallPlatformDefaults().empty());
    EXPECT_EQ(OrvanelDirectories::GetBaseDirectory(), "/var/lib/zmt");
    EXPECT_EQ(OrvanelDirectories::GetStylesheetDirectory(), "/usr/share/zmt/stylesheets");
    // Called for its effect; the next line reads the name it leaves behind.
    DefaultLogSourceName();
    EXPECT_EQ(CurrentDefaultLogSourceName(), "ZMTTranslator");
    EXPECT_EQ(CurrentIntlSettings().iDate, 1);
    EXPECT_EQ(ReadTimeZoneInformation()->information.bias, -60);
}

TEST_F(PlatformDefaultsTest, SystemLogGoesToTheFileInTheBaseDirectory)
{
    // The base entry leads the log file into the temporary directory, and UTC0 makes the time
    // independent of the machine's zone.
    WriteConfig("[host]\nlog_source=Test.Source\n[directories]\nbase=" + base + "\n[time]\nzone=UTC0\n");
    InstallPlatformDefaults();
    std::ostringstream stream;
    SetSystemLogStream(&stream);
    EXPECT_EQ(WriteSystemLog(SLMessage("hello %s", "file"), 191, "KV6240", 100, "", "start"), 0u);
    const std::string line = Read("/system.log");
    // The stream and the file each stamp their own line, so their milliseconds may differ.
    const auto withoutTime = [](const std::string& text) {
        // Only the digits are replaced, so an AM or PM after them still has to agree.
        return std::regex_replace(text, std::regex("[0-9]+:[0-9]+:[0-9]+\\.[0-9]+"), "<time>");
    };
    EXPECT_EQ(withoutTime(line), withoutTime(stream.str()));
    // rfind from position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(line.rfind("[ERROR:     KV6240 start ", 0), 0u) << line;
    // The ending is 13 characters long, with the closing bracket and the line feed, and shows that
    // %s was filled in.
    EXPECT_EQ(line.substr(line.size() - 13), " hello file]\n");
}

TEST_F(PlatformDefaultsTest, WithoutConfigurationTheReasonIsNotedAndComponentsFail)
{
    unsetenv("ZMT_HOST_CONFIG");
    const auto notes = InstallPlatformDefaults();
    // Must hold before notes[0] is read.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "No host configuration: ZMT_HOST_CONFIG is not set");
    try {
        OrvanelDirectories::GetBaseDirectory();
        FAIL() << "no exception";
    } catch (const OrvanelDirectories::MissingConfigInfo& error) {
        // The note from the install call returns as the reason in the exception, so the user
        // learns why the directory is missing.
        EXPECT_EQ(error.Message(), "Missing Configuration Information: No host configuration: ZMT_HOST_CONFIG is not set");
    }
    DefaultLogSourceName();
    EXPECT_EQ(CurrentDefaultLogSourceName(), "Unknown");
}

TEST_F(PlatformDefaultsTest, CriticalMessageRunsTheNotifyCommandAndReapsIt)
{
    WriteConfig("[host]\nlog_source=Test\n[directories]\nbase=" + base + "\n");
    InstallPlatformDefaults();
    // Kept in a variable so that the test can still reach the starter after handing the services
    // over.
    auto services = std::make_shared<PosixPlatformServices>();
    SetPlatformServices(services);
    // The quoted "the meter" must arrive as one argument, so the script records two lines, not
    // three. Running it through /bin/sh spares it the execute permission.
    const std::string command = "/bin/sh " + std::string(ZMT_PLATFORM_TEST_DIR) + "/record_args.sh " + base +
                                "/notified critical \"the meter\"";
    setenv("ZMT_SYSLOG_NOTIFY", command.c_str(), 1);
    // The file is expected to hold the command's own two arguments and nothing else, so the quotes
    // and the $(...) of the message never reach the command.
    WriteSystemLog(SLMessage("it's 'quoted' $(not run)"), 255, "KV6240", 100, "", "");
    // The command runs in parallel; reading the file before this wait could find it empty.
    services->Starter().WaitUntilReaped();
    EXPECT_EQ(Read("/notified"), "critical\nthe meter\n");
    // No child of this process is left, zombie or running.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

} // namespace
