// The words of a command line, as a table of cases.
#include "commandline.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a raw command line with the words SplitCommandLine must return. One
// parameterized test compares the two vectors whole, so the count, the order and empty words all
// matter.
struct SplitCase {
    const char* line;
    std::vector<std::string> words;
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, SplitsAsTheWindowsRulesDo)
{
    EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().words);
}

// Backslashes are literal unless they run up to a quote: two before a quote give one backslash and
// the quote opens a quoted part, while three give one backslash and a literal quote.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCommandLineTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{" \t ", {}}, SplitCase{"prog", {"prog"}},
                      SplitCase{"  prog  a\tb  ", {"prog", "a", "b"}},
                      SplitCase{"prog \"two words\" x", {"prog", "two words", "x"}},
                      SplitCase{"prog a\"b c\"d", {"prog", "ab cd"}}, SplitCase{"prog \"\"", {"prog", ""}},
                      SplitCase{"prog \"open", {"prog", "open"}},
                      SplitCase{R"(prog a\b c:\dir\)", {"prog", R"(a\b)", R"(c:\dir\)"}},
                      SplitCase{R"(prog \"quoted\")", {"prog", "\"quoted\""}},
                      SplitCase{R"(prog a\\"b c")", {"prog", R"(a\b c)"}},
                      SplitCase{R"(prog a\\\"b)", {"prog", R"(a\"b)"}},
                      SplitCase{"prog ; rm -rf / $(x) `y` | z > w", {"prog", ";", "rm", "-rf", "/", "$(x)", "`y`", "|", "z", ">", "w"}}));

} // namespace
