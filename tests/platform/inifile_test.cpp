// The INI reader: its rules as a table of cases, and the limits that keep it safe on any input.
#include "inifile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Feeds INI text to IniFile::Parse and looks up one value per case, then checks the skip counters,
// random input and loading from disk. In a case, an expected value of std::nullopt means that the
// key must not be found, while an empty string means that it is found with nothing after the
// equals sign. The load tests write a temporary file first and compare the exact reason text when
// IniFile::Load refuses.
struct IniCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // A std::string rather than a C string, because one case holds a zero byte.
    std::string content;
    const char* section;
    const char* key;
    std::optional<std::string> value;
};

class IniFileRuleTest : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniFileRuleTest, FindsTheValueTheRulesGive)
{
    const IniFile ini = IniFile::Parse(GetParam().content);
    const auto value = ini.Value(GetParam().section, GetParam().key);
    if (!GetParam().value) {
        EXPECT_FALSE(value) << value->str();
    } else {
        // Stops here when the key is missing, since the next line dereferences the result.
        ASSERT_TRUE(value);
        EXPECT_EQ(value->str(), *GetParam().value);
    }
}

std::string Named(const ::testing::TestParamInfo<IniCase>& info) { return info.param.name; }

// Some numbers behind the cases: the text with the zero byte is given its length of 10, 4 for
// "[a]\n" and 6 for the rest, or it would end at that byte. The longest line read is "k=" plus
// 4094 characters, 4096 in all, while 5002 are too many. An overlong line costs only itself: the
// key on the next line is still found.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniFileRuleTest,
    ::testing::Values(
        IniCase{"Plain", "[intl]\nsTime=:\n", "intl", "sTime", ":"},
        IniCase{"BlanksAroundNamesAndValues", "  [ intl ]  \n\t sDate \t=\t - \t\n", "intl", "sDate", "-"},
        IniCase{"CaseOfNamesIgnored", "[INTL]\nITIME=1\n", "Intl", "iTime", "1"},
        IniCase{"CrLfEndings", "[a]\r\nk=v\r\n", "a", "k", "v"},
        IniCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF[a]\nk=v\n", "a", "k", "v"},
        IniCase{"NoFinalLineFeed", "[a]\nk=v", "a", "k", "v"},
        IniCase{"FirstOfEqualKeysCounts", "[a]\nk=1\nk=2\n", "a", "k", "1"},
        IniCase{"SectionsMerge", "[a]\nk=1\n[b]\n[a]\nj=2\n", "a", "j", "2"},
        IniCase{"DoubleQuotesRemoved", "[a]\nk=\" padded \"\n", "a", "k", " padded "},
        IniCase{"SingleQuotesRemoved", "[a]\nk='x'\n", "a", "k", "x"},
        IniCase{"UnmatchedQuoteKept", "[a]\nk=\"x\n", "a", "k", "\"x"},
        IniCase{"EqualsInValueKept", "[a]\nk=a=b\n", "a", "k", "a=b"},
        IniCase{"SemicolonInValueKept", "[a]\nk=a;b\n", "a", "k", "a;b"},
        IniCase{"EmptyValue", "[a]\nk=\n", "a", "k", ""},
        IniCase{"CommentsIgnored", "[a]\n;k=1\n#k=2\nk=3\n", "a", "k", "3"},
        IniCase{"KeyBeforeAnySectionDropped", "k=1\n[a]\n", "", "k", std::nullopt},
        IniCase{"MalformedSectionDropsItsKeys", "[a]\n[b\nk=1\n", "a", "k", std::nullopt},
        IniCase{"GoodSectionAfterMalformedOne", "[b\n[c]\nk=1\n", "c", "k", "1"},
        IniCase{"LineWithoutEqualsSkipped", "[a]\nk\nj=1\n", "a", "k", std::nullopt},
        IniCase{"EmptyKeySkipped", "[a]\n=1\n", "a", "", std::nullopt},
        IniCase{"LineWithNulSkipped", std::string("[a]\nk=x\0y\n", 10), "a", "k", std::nullopt},
        IniCase{"OverlongLineSkipped", "[a]\nk=" + std::string(5000, 'x') + "\nj=1\n", "a", "k", std::nullopt},
        IniCase{"LineAfterOverlongOneRead", "[a]\nk=" + std::string(5000, 'x') + "\nj=1\n", "a", "j", "1"},
        IniCase{"LongestLineRead", "[a]\nk=" + std::string(4094, 'x') + "\n", "a", "k", std::string(4094, 'x')},
        IniCase{"Utf8ValuesKept", "[a]\nk=\xC3\xA9t\xC3\xA9\n", "a", "k", "\xC3\xA9t\xC3\xA9"}),
    Named);

TEST(IniFile, CountsSkippedLines)
{
    // Four lines are skipped: the key before any section, the unclosed section, the line without
    // an equals sign, and the 5000 characters that end without a line feed. Only j=2 is kept.
    const IniFile ini = IniFile::Parse("k=1\n[a\nnot a line\n[b]\nj=2\n" + std::string(5000, 'x'));
    EXPECT_EQ(ini.SkippedLines(), 4u);
    EXPECT_EQ(ini.KeyCount(), 1u);
}

TEST(IniFile, AnyBytesParseWithoutHarm)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> byte(0, 255);
    // The zero byte in the middle belongs to the alphabet; the terminating one is left out by the
    // `sizeof alphabet - 1` below.
    const char alphabet[] = "[]=;#\"' \t\r\n\0ab";
    for (int round = 0; round < 300; ++round) {
        std::string content;
        // Between 0 and 2040 bytes. Even rounds draw from the alphabet to hit the syntax often,
        // odd rounds use the full byte range.
        const int size = byte(random) * 8;
        for (int i = 0; i < size; ++i)
            content += round % 2 ? static_cast<char>(byte(random)) : alphabet[byte(random) % (sizeof alphabet - 1)];
        // Nothing is compared: the test is that parsing and lookup return at all.
        const IniFile ini = IniFile::Parse(content);
        (void)ini.Value("a", "b");
    }
}

class IniFileLoadTest : public ::testing::Test {
protected:
    IniFileLoadTest()
    {
        // mkstemp writes the final name into this array, so it can't be a string literal.
        char pattern[] = "/tmp/zmt_ini_XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0) close(fd);
        path = pattern;
    }
    ~IniFileLoadTest() override { std::remove(path.c_str()); }
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // Load opens the file. Binary mode keeps the byte count exact.
    void Fill(const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

    std::string path;
};

TEST_F(IniFileLoadTest, LoadsAFile)
{
    Fill("[a]\nk=v\n");
    ZMString reason;
    const auto ini = IniFile::Load(path, reason);
    ASSERT_TRUE(ini) << reason.str();
    EXPECT_EQ(ini->Value("a", "k")->str(), "v");
}

TEST_F(IniFileLoadTest, RefusesAFileLargerThanTheLimit)
{
    // One byte over the limit, 1048577 bytes. The content is a single comment line, so the size
    // alone is the ground for refusal.
    Fill(std::string(IniFile::kMaxFileBytes + 1, ';'));
    ZMString reason;
    EXPECT_FALSE(IniFile::Load(path, reason));
    EXPECT_EQ(reason.str(), "The host configuration file '" + path + "' is larger than 1048576 bytes");
}

TEST_F(IniFileLoadTest, ReadsAFileOfExactlyTheLimit)
{
    // The section and key lines take 8 bytes, and the line feeds fill the rest up to the limit.
    Fill("[a]\nk=v\n" + std::string(IniFile::kMaxFileBytes - 8, '\n'));
    ZMString reason;
    EXPECT_TRUE(IniFile::Load(path, reason));
}

TEST(IniFileLoad, MissingFileAndDirectoryGiveTheReason)
{
    ZMString reason;
    EXPECT_FALSE(IniFile::Load("/no/such/zmt.ini", reason));
    EXPECT_EQ(reason.str(), "Cannot open the host configuration file '/no/such/zmt.ini': No such file or directory");
    // A directory can be opened for reading but not read, hence "Cannot read" here and "Cannot
    // open" above. The second reason replaces the first in the same string.
    EXPECT_FALSE(IniFile::Load("/tmp", reason));
    EXPECT_EQ(reason.str(), "Cannot read the host configuration file '/tmp': Is a directory");
}

// A pipe in the configuration's place is refused at once: opening it for reading would wait for
// a writer, and the module loads its configuration while the host loads the module.
TEST(IniFileLoad, APipeIsRefusedWithoutWaiting)
{
    char folder[] = "/tmp/zmt-ini-pipe-XXXXXX";
    // A fresh directory guarantees a free name, since mkfifo fails on a path that exists.
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string pipe = std::string(folder) + "/host.ini";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ZMString reason;
    EXPECT_FALSE(IniFile::Load(pipe, reason));
    EXPECT_EQ(reason.str(), "Cannot read the host configuration file '" + pipe + "': Invalid argument");
    ::unlink(pipe.c_str());
    ::rmdir(folder);
}

} // namespace
