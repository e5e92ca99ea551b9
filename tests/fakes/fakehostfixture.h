// The fixture of the tests that run the foundation services against a fake host: the host's
// components (FakeHostComponents, or FakeHost's registered C table) and fake platform services,
// a string stream as the system log's stream with the failure hook installed, the system log's
// state and the directory cache as at load, UTC as local time, and no notify command.
#pragma once

#include "fakehostcomponents.h"
#include "fakeplatform.h"
#include "intlsettings.h"
#include "numformat.h"
#include "orvaneldirectories.h"
#include "systemlog.h"
#include "timezonesource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

template <class Host>
class FakeHostFixture : public ::testing::Test {
protected:
    FakeHostFixture()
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
    ~FakeHostFixture() override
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
    Host host;
    std::ostringstream stream;
};

using FakeHostTest = FakeHostFixture<FakeHostComponents>;
