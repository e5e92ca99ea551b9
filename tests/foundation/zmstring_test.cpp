// ZMString: edits, searches, both comparison flavours, the hash, streams and the tokenizer.
#include "zmstring.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Passes the length explicitly, so that zero bytes inside the text are kept; a plain C string
// would end at the first one.
ZMString Bytes(std::string_view text) { return ZMString(text.data(), text.size()); }

TEST(ZMString, CopiesAreIndependentValues)
{
    ZMString a("shared");
    ZMString b(a);
    // Both ways of editing, a member call and a write through operator[], must leave the original
    // alone.
    b.Append("!");
    b[0] = 'S';
    EXPECT_EQ(a, "shared");
    EXPECT_EQ(b, "Shared!");
}

TEST(ZMString, NullTextsCountAsEmpty)
{
    EXPECT_TRUE(ZMString(static_cast<const char*>(nullptr)).isNull());
    ZMString s("ab");
    // The count of 5 is ignored for a null text, so nothing is read through the pointer.
    s.Replace(1, 0, static_cast<const char*>(nullptr), 5);
    EXPECT_EQ(s, "ab");
    EXPECT_EQ(s + static_cast<const char*>(nullptr), "ab");
}

TEST(ZMString, EmbeddedNulBytesAreCharacters)
{
    const ZMString s = Bytes(std::string_view("a\0b", 3));
    EXPECT_EQ(s.length(), 3u);
    EXPECT_FALSE(s == "a");        // the text must have the whole length
    EXPECT_EQ(s.Last('b'), ZMString::NPOS); // Last stops at the first NUL
    std::ostringstream out;
    out << s;
    EXPECT_EQ(out.str(), std::string("a\0b", 3));
}

// Replaces oldCount characters from pos with text. In "hello", position 1 and count 3 cover "ell",
// and "ipp" in its place gives "hippo". A count of 0 inserts, and pos may equal the length, which
// appends.
struct EditCase {
    const char* start;
    size_t pos, oldCount;
    const char* text;
    const char* expected;
};

TEST(ZMString, ReplaceTable)
{
    const EditCase cases[] = {
        {"hello", 0, 0, ">", ">hello"},
        {"hello", 5, 0, "!", "hello!"},
        {"hello", 1, 3, "ipp", "hippo"},
        {"hello", 1, 100, "", "h"},      // oldCount limited to the tail
        {"hello", 2, 2, "LLLL", "heLLLLo"},
        {"", 0, 0, "x", "x"},
    };
    for (const auto& c : cases) {
        ZMString s(c.start);
        s.Replace(c.pos, c.oldCount, c.text, std::char_traits<char>::length(c.text));
        EXPECT_EQ(s, c.expected) << c.start << " @" << c.pos;
    }
}

TEST(ZMString, ReplaceWithItselfUsesTheOldText)
{
    ZMString s("ab");
    // Source and target are the same object, so its text must not be overwritten or freed before
    // it is copied. "ab" becomes "abab", and the append below doubles that.
    s.Replace(0, 0, s);
    EXPECT_EQ(s, "abab");
    s.Append(s);
    EXPECT_EQ(s, "abababab");
}

TEST(ZMString, EditFormsAndCaseMapping)
{
    ZMString s("Mid");
    // Step by step: "<Mid", "<Mid>", "<[Mid>", then the first character goes and "[Mid>" is left.
    // Each call returns the string itself, so the edits add up.
    s.Prepend("<").Append(">").Insert(1, "[").Remove(0, 1);
    EXPECT_EQ(s, "[Mid>");
    // Without a count everything from the position to the end is removed.
    s.Remove(3);
    EXPECT_EQ(s, "[Mi");
    s.AppendBlanks(2);
    EXPECT_EQ(s, "[Mi  ");
    // Only ASCII letters change case; the byte 0xC4 and the digit pass through both mappings
    // unchanged.
    ZMString mixed = Bytes("aZ\xC4q9");
    mixed.ToUpper();
    EXPECT_EQ(mixed, Bytes("AZ\xC4Q9"));
    mixed.ToLower();
    EXPECT_EQ(mixed, Bytes("az\xC4q9"));
}

TEST(ZMString, SubStringLimitsStartAndCount)
{
    const ZMString s("abcdef");
    EXPECT_EQ(s.SubString(2, 3), "cde");
    EXPECT_EQ(s.SubString(4, 100), "ef");
    // A start at the length or beyond gives an empty result, not an exception.
    EXPECT_TRUE(s.SubString(6, 1).isNull());
    EXPECT_TRUE(s.SubString(ZMString::NPOS, 1).isNull());
}

struct IndexCase {
    const char* text;
    const char* pattern;
    size_t start;
    bool ignoreCase;
    size_t expected;
};

TEST(ZMString, IndexTable)
{
    // An empty pattern is found at the start position itself as long as that is not past the end:
    // 5 in "abcde", but not in "abcd". In "aaab" the search for "aab" fails at 0 on the third
    // character and has to resume at 1, not after the part already matched.
    constexpr size_t N = ZMString::NPOS;
    const IndexCase cases[] = {
        {"hello world", "o", 0, false, 4},
        {"hello world", "o", 5, false, 7},
        {"hello world", "WORLD", 0, false, N},
        {"hello world", "WORLD", 0, true, 6},
        {"hello world", "world!", 0, false, N},
        {"abcde", "", 5, false, 5},
        {"abcd", "", 5, false, N},
        {"abc", "abcd", 0, false, N},
        {"aaab", "aab", 0, false, 1},
        {"xxAbCdEfG", "abcdefg", 0, true, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZMString(c.text).Index(c.pattern, c.start, c.ignoreCase), c.expected)
            << c.text << " / " << c.pattern;
    EXPECT_TRUE(ZMString("a.b").Contains("."));
    EXPECT_EQ(ZMString("a/b/c").Last('/'), 3u);
    EXPECT_EQ(ZMString("abc").Last('/'), ZMString::NPOS);
}

// The two overloads can differ for the same input. The string overload is exact and compares bytes
// as unsigned; the text overload takes the ignoreCase flag and compares them as signed. So "ABC"
// against "abc" gives -1 from the first and 0 from the second when case is ignored.
struct CompareCase {
    std::string_view left, right;
    bool ignoreCase;
    int withString; // CompareTo(const ZMString&)
    int withText;   // CompareTo(const char*)
};

TEST(ZMString, CompareToTable)
{
    const CompareCase cases[] = {
        {"ab", "abc", false, -1, -1},
        {"abcd", "abc", false, 1, 1},
        {"abc", "abc", false, 0, 0},
        {"", "", false, 0, 0},
        {"x", "", false, 1, 1},
        {"", "x", false, -1, -1},
        {"ABC", "abc", true, -1, 0},
        {"abd", "abc", false, 1, 1},
        // Bytes from 0x80 sort after ASCII as unsigned, before it as signed.
        {"\x80", "\x41", false, 1, -1},
    };
    for (const auto& c : cases) {
        const ZMString left = Bytes(c.left), right = Bytes(c.right);
        EXPECT_EQ(left.CompareTo(right), c.withString) << c.left << " vs " << c.right;
        EXPECT_EQ(left.CompareTo(right.data(), c.ignoreCase), c.withText) << c.left << " vs " << c.right;
    }
}

struct HashCase {
    std::string_view text;
    uint32_t expected;
};

// Fixed numbers pin the algorithm itself, so any change to it shows here. The single byte 0x80
// gives a value whose upper 24 bits are all set, as happens when a byte is widened with its sign.
TEST(ZMStringHash, GoldenValues)
{
    const HashCase cases[] = {
        {"", 0x00000000u},
        {"ab", 0x00006122u},
        {"abcd", 0x646362E1u},
        {"abcde", 0x8C6C5849u},
        {"\x80", 0xFFFFFFA0u},
        {"Register", 0x5E89FE3Eu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZMStringHash(Bytes(c.text)), c.expected) << c.text;
}

TEST(ZMString, StreamOutputHonoursWidthAndAdjustment)
{
    std::ostringstream right, left;
    // The width applies to the next output only and is then reset: "ab" gets four fill characters
    // in front, while the "|" after it gets none.
    right.width(6);
    right.fill('.');
    right << ZMString("ab") << ZMString("|");
    EXPECT_EQ(right.str(), "....ab|");
    left.width(4);
    left << std::left << ZMString("ab") << "|";
    EXPECT_EQ(left.str(), "ab  |");
}

TEST(ZMString, ReadTokenReadsOneWordAndLeavesTheDelimiter)
{
    std::istringstream in("  alpha beta");
    ZMString word;
    in >> word;
    EXPECT_EQ(word, "alpha");
    EXPECT_EQ(in.get(), ' ');
    std::istringstream narrow("  alpha beta");
    // The width caps the word at 3 characters, so "alpha" is cut to "alp", and is back at 0
    // afterwards. The leading blanks do not count towards it.
    narrow.width(3);
    narrow >> word;
    EXPECT_EQ(word, "alp");
    EXPECT_EQ(narrow.width(), 0);
    std::istringstream last("end");
    last >> word;
    EXPECT_EQ(word, "end");
    // The word ends with the input, so looking for a delimiter reaches the end and sets eof
    // although the read succeeded.
    EXPECT_TRUE(last.eof());
}

TEST(ZMString, ReadFileStopsAtNulByte)
{
    std::istringstream in(std::string("x\0y", 3));
    ZMString text;
    text.ReadFile(in);
    EXPECT_EQ(text, "x");
    // The zero byte is consumed but not stored, so reading goes on right behind it.
    EXPECT_EQ(in.get(), 'y');
    std::istringstream whole("line one\nline two\n");
    // The second read replaces the old text; the "x" from before is gone.
    text.ReadFile(whole);
    EXPECT_EQ(text, "line one\nline two\n");
    EXPECT_TRUE(whole.eof());
}

TEST(ZMStringTokenizer, SkipsEmptyTokensAndTreatsNulAsComma)
{
    const auto tokens = [](const ZMString& text) {
        ZMStringTokenizer tokenizer(text);
        std::vector<std::string> out;
        // Empty tokens are skipped, so a null token can only mean the end: ",a,,bc," yields "a"
        // and "bc" and then stops the loop.
        for (ZMSubString t = tokenizer.NextCommaToken(); !t.isNull(); t = tokenizer.NextCommaToken())
            out.emplace_back(t.data(), t.length());
        return out;
    };
    EXPECT_EQ(tokens(",a,,bc,"), (std::vector<std::string>{"a", "bc"}));
    EXPECT_EQ(tokens(""), std::vector<std::string>{});
    EXPECT_EQ(tokens(Bytes(std::string_view("a\0b", 3))), (std::vector<std::string>{"a", "b"}));
    // The argument is a temporary that is gone after this statement, so the tokens read below must
    // not depend on it.
    ZMStringTokenizer once(ZMString("only"));
    EXPECT_EQ(ZMString(once.NextCommaToken()), "only");
    EXPECT_TRUE(once.NextCommaToken().isNull());
}

TEST(ZMString, ElementAccessOutOfRangeThrowsInsteadOfEndingTheProcess)
{
    ZMString s("abc");
    // Index 2 is the last valid one. Index 3 equals the length and already throws, so the end of
    // the text cannot be read as a character.
    EXPECT_EQ(s[2], 'c');
    try {
        (void)s[3];
        FAIL() << "no exception";
    } catch (const ZMXmsg& e) {
        EXPECT_EQ(e.Message(), "[INDEX] Index (3) out of range [0->2]");
    }
    EXPECT_THROW((void)s[ZMString::NPOS], ZMXmsg);
}

TEST(ReplaceMatchesWithBlank, FlattensControlCharactersAndSqueezesBlanks)
{
    ZMString text("a\n\tb\rc");
    // Without the second argument of the class, each match becomes one blank: the newline and the
    // tab give two.
    ReplaceMatchesWithBlank(ZMCharClass("\n\r\t"), text);
    EXPECT_EQ(text, "a  b c");
    // The two blanks stay although squeezing is on, because it applies to runs of matching
    // characters and a blank is not in the class.
    ReplaceMatchesWithBlank(ZMCharClass("\n\r\t", true), text); // nothing left to match
    EXPECT_EQ(text, "a  b c");
    ZMString runs("x\n\n\ny");
    // Here the three newlines form one run and become a single blank.
    ReplaceMatchesWithBlank(ZMCharClass("\n", true), runs);
    EXPECT_EQ(runs, "x y");
}

TEST(ZMString, NullStringIsOneSharedEmptyString)
{
    // Compares the returned pointers, not the texts: both calls must give the same object.
    EXPECT_EQ(ZMString::NullString(), ZMString::NullString());
    EXPECT_TRUE(ZMString::NullString()->isNull());
}

} // namespace
