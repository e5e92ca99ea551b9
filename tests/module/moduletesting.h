// What every test of the loaded module shares: the module loaded with one host configuration
// (whichever test of a process loads it first), and a stand-in per test.
#pragma once

#include "hoststandin.h"

#include <gtest/gtest.h>

#include <memory>

// A value the host configuration's [intl] section refuses: the module writes a note on it to the
// system log while it loads, with its module name as the machine.
inline constexpr const char* kRefusedConfigurationLine = "[intl]\niDigits = 12\n";
inline constexpr const char* kRefusedConfigurationNote = "The host configuration's [intl] iDigits '12' is refused";
inline constexpr const char* kModuleName = "KV6240TRANSLATOR.SO";

inline const ModuleExports& LoadModuleForTests() { return HostStandIn::LoadModule(kRefusedConfigurationLine); }

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadModuleForTests();
        host = std::make_unique<HostStandIn>();
    }
    void TearDown() override { host.reset(); }

    std::unique_ptr<HostStandIn> host;
};
