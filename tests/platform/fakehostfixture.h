// The fixture of the tests that run the foundation services against the fake host: fake host
// and fake platform services, a string stream as the system log's stream with the failure hook
// installed, the system log's state and the directory cache as at load, UTC as local time, and
// no notify command.
#pragma once

#include "fakehost.h"
#include "fakeplatform.h"
#include "intlsettings.h"
#include "numformat.h"
#include "orvaneldirectories.h"
#include "systemlog.h"
#include "timezonesource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

class FakeHostTest : public ::testing::Test {
protected:
    FakeHostTest()
    {
        unsetenv(kSyslogNotifyVariable);
        InitIntlSettings(IntlSettings());
        SetNumberFormat(NumberFormat());
        SetTimeZoneSource([] { return std::optional<LocalTimeZone>(LocalTimeZone()); });
        ResetSystemLogState();
        OrvanelDirectories::ForgetDirectories();
        SetSystemLogStream(&stream);
        SetSystemLogFailureHook(&SystemLogFailureHook);
    }
    ~FakeHostTest() override
    {
        SetSystemLogStream(nullptr);
        SetSystemLogFailureHook(nullptr);
        ResetSystemLogState();
        OrvanelDirectories::ForgetDirectories();
        SetTimeZoneSource({});
        unsetenv(kSyslogNotifyVariable);
    }

    // The stream's lines so far, each without its line feed.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(stream.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    ScopedFakePlatform platform;
    FakeHost host;
    std::ostringstream stream;
};
