// Starting notify commands: the program gets the words of the command line unchanged and no
// shell, is reaped (no zombie remains), gets no descriptor beyond the standard ones, and starts
// are limited.
#include "processstarter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts real programs through ProcessStarter and looks at what they leave behind. The script
// named here is given a record file and further words, and the tests read that file back line by
// line to see which arguments arrived. WaitUntilReaped has to come before the record is read or
// the child is checked, since the program runs in parallel. The limit test replaces the clock by a
// variable, so it needn't wait.
const std::string kScript = std::string(ZMT_PLATFORM_TEST_DIR) + "/record_args.sh";

class ProcessStarterTest : public ::testing::Test {
protected:
    ProcessStarterTest()
    {
        char pattern[] = "/tmp/zmt_args_XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0) close(fd);
        record = pattern;
        // Only the unique name is wanted. With the file gone, any recorded line must come from the
        // started program.
        std::remove(record.c_str());
    }
    ~ProcessStarterTest() override { std::remove(record.c_str()); }

    std::vector<std::string> Recorded() const
    {
        std::vector<std::string> lines;
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // ECHILD means that the process is no longer a child of this one. A running child would give
    // 0, and a zombie its own id.
    static bool Reaped(pid_t child) { return waitpid(child, nullptr, WNOHANG) == -1 && errno == ECHILD; }

    std::string record;
};

TEST_F(ProcessStarterTest, RunsTheProgramWithTheWordsOfTheLineAndReapsIt)
{
    ProcessStarter starter;
    pid_t child = 0;
    // Of this line only the quotes have a meaning: they join "two words". The dollar sign,
    // semicolon, backquotes and bar would act in a shell, but here they arrive as plain words.
    const std::string line = "/bin/sh " + kScript + " " + record + " \"two words\" $HOME ; `id` | x";
    EXPECT_EQ(starter.Start(ZMString(line), &child), 0u);
    // Stops the test otherwise, because waitpid with 0 would ask about a whole process group.
    ASSERT_GT(child, 0);
    starter.WaitUntilReaped();
    EXPECT_TRUE(Reaped(child));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"two words", "$HOME", ";", "`id`", "|", "x"}));
}

TEST_F(ProcessStarterTest, ProgramIsFoundOnThePath)
{
    ProcessStarter starter;
    pid_t child = 0;
    // No slash in the program name, so it has to be looked up in PATH.
    EXPECT_EQ(starter.Start(ZMString("sh " + kScript + " " + record + " found"), &child), 0u);
    starter.WaitUntilReaped();
    EXPECT_TRUE(Reaped(child));
    EXPECT_EQ(Recorded(), std::vector<std::string>{"found"});
}

TEST_F(ProcessStarterTest, ChildGetsNoOtherDescriptor)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // High numbers that the shell itself would not use; not close-on-exec.
    const int readEnd = fcntl(ends[0], F_DUPFD, 200);
    // F_DUPFD gives the lowest free number from 201 up, so the test compares with the number
    // returned, not with 201.
    const int writeEnd = fcntl(ends[1], F_DUPFD, 201);
    close(ends[0]);
    close(ends[1]);
    ProcessStarter starter;
    // The redirection works because the line itself starts a shell; the quotes hand it over as one
    // word.
    const std::string line = "/bin/sh -c \"ls /proc/self/fd > " + record + "\"";
    EXPECT_EQ(starter.Start(ZMString(line)), 0u);
    starter.WaitUntilReaped();
    const auto descriptors = Recorded();
    // With an empty list the loop below would pass without having checked anything.
    ASSERT_FALSE(descriptors.empty());
    for (const std::string& fd : descriptors) {
        EXPECT_NE(fd, std::to_string(readEnd));
        EXPECT_NE(fd, std::to_string(writeEnd));
    }
    close(readEnd);
    close(writeEnd);
}

TEST_F(ProcessStarterTest, MissingProgramFailsWithItsError)
{
    ProcessStarter starter;
    // The error comes from Start itself, so a caller learns of a missing program without waiting
    // for a child.
    EXPECT_EQ(starter.Start("/no/such/program arg"), static_cast<uint32_t>(ENOENT));
    starter.WaitUntilReaped();
}

TEST_F(ProcessStarterTest, LineWithoutProgramOrTooLongIsRefused)
{
    ProcessStarter starter;
    EXPECT_EQ(starter.Start(""), static_cast<uint32_t>(EINVAL));
    EXPECT_EQ(starter.Start("   "), static_cast<uint32_t>(EINVAL));
    // The first word is there but empty, which counts as no program even though an argument
    // follows.
    EXPECT_EQ(starter.Start("\"\" x"), static_cast<uint32_t>(EINVAL));
    EXPECT_EQ(starter.Start(ZMString(std::string(40000, 'x'))), static_cast<uint32_t>(E2BIG));
}

// The clock is handed over as a plain function, so its time has to live in a global.
uint64_t gFakeNow = 0;
uint64_t FakeClock() { return gFakeNow; }

TEST_F(ProcessStarterTest, StartsBeyondTheLimitAreSkipped)
{
    gFakeNow = 1000;
    // At most 2 starts within 60000 units of the fake clock.
    ProcessStarter starter(&FakeClock, 2, 60000);
    const ZMString line("/bin/true");
    pid_t child = 0;
    EXPECT_EQ(starter.Start(line, &child), 0u);
    EXPECT_GT(child, 0);
    EXPECT_EQ(starter.Start(line, &child), 0u);
    // The third start in the window still returns 0; the skip shows in the child id, set back to
    // 0, and in the counter.
    EXPECT_EQ(starter.Start(line, &child), 0u);
    EXPECT_EQ(child, 0); // skipped: nothing started
    EXPECT_EQ(starter.SkippedStarts(), 1u);
    // The clock goes from 1000 to 61000. The first two starts are then exactly 60000 old and no
    // longer count.
    gFakeNow += 60000;
    EXPECT_EQ(starter.Start(line, &child), 0u);
    EXPECT_GT(child, 0);
    starter.WaitUntilReaped();
    EXPECT_TRUE(Reaped(child));
}

} // namespace
