// Loading the module: its exports, what its load-time entry leaves (the module name, the notes on
// the host configuration, the process's own standard streams) and Init and Terminate.
#include "moduletesting.h"

#include <iostream>
#include <string>

namespace {

TEST(ModuleLoad, LeavesTheProcessStandardStreamsAlone)
{
    // Each test runs in a process of its own under ctest, so this load is the process's first.
    std::streambuf* const out = std::cout.rdbuf();
    std::streambuf* const err = std::cerr.rdbuf();
    LoadModuleForTests();
    EXPECT_EQ(std::cout.rdbuf(), out);
    EXPECT_EQ(std::cerr.rdbuf(), err);
}

TEST(ModuleLoad, ResolvesEveryExport)
{
    const ModuleExports& exports = LoadModuleForTests();
    EXPECT_NE(exports.init, nullptr);
    EXPECT_NE(exports.terminate, nullptr);
    EXPECT_NE(exports.process, nullptr);
    EXPECT_NE(exports.registerHostComponents, nullptr);
}

TEST(ModuleLoad, NotesRefusedConfigurationWithTheModuleNameAsMachine)
{
    LoadModuleForTests();
    // "[" level " " machine " " detail " " date " " time " " text "]": the detail is empty.
    const std::string log = HostStandIn::LoadTimeSystemLog();
    const std::string head = std::string("[ERROR:     ") + kModuleName + "  ";
    const std::string tail = std::string(" ") + kRefusedConfigurationNote + "]\n";
    ASSERT_GE(log.size(), head.size() + tail.size()) << log;
    EXPECT_EQ(log.substr(0, head.size()), head) << log;
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail) << log;
    EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line only: " << log;
}

TEST_F(ModuleTest, InitAndTerminateSucceedAndChangeNothing)
{
    EXPECT_TRUE(host->Init());
    EXPECT_TRUE(host->Terminate());
    EXPECT_TRUE(host->Init());
    EXPECT_TRUE(host->SystemLogLines().empty());
    EXPECT_TRUE(host->Exchanges().empty());
}

TEST_F(ModuleTest, RegistrationRefusesATableTooSmallForItsSize)
{
    ZMT_HostComponentTable table{};
    table.size = 2;
    EXPECT_EQ(host->Exports().registerHostComponents(&table, nullptr), static_cast<int32_t>(0x80070057u));
}

} // namespace
