// The ASCII character classes and digit values of the number scanners.
#include "asciidigits.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>

namespace {

static_assert(DigitValue('7') == 7 && DigitValue('f') == 15 && DigitValue('Z') == 35);
static_assert(!IsDigit('/') && !IsDigit(':') && !IsHexDigit('g') && !IsHexDigit('G'));

struct CharCase {
    int c;
    bool digit, hexDigit, letter;
    int value;
};

TEST(AsciiDigits, ClassesAndValuesAtEveryBoundary)
{
    const CharCase cases[] = {
        {'0', true, true, false, 0},        {'9', true, true, false, 9},
        {'/', false, false, false, 36},     {':', false, false, false, 36},
        {'a', false, true, true, 10},       {'f', false, true, true, 15},
        {'g', false, false, true, 16},      {'z', false, false, true, 35},
        {'A', false, true, true, 10},       {'F', false, true, true, 15},
        {'G', false, false, true, 16},      {'Z', false, false, true, 35},
        {'@', false, false, false, 36},     {'[', false, false, false, 36},
        {'`', false, false, false, 36},     {'{', false, false, false, 36},
        {' ', false, false, false, 36},     {0, false, false, false, 36},
        {-1, false, false, false, 36},      // end of input as an int
        {'0' + 256, false, false, false, 36}, // not a byte at all
    };
    for (const CharCase& c : cases) {
        EXPECT_EQ(IsDigit(c.c), c.digit) << c.c;
        EXPECT_EQ(IsHexDigit(c.c), c.hexDigit) << c.c;
        EXPECT_EQ(IsAsciiLetter(c.c), c.letter) << c.c;
        EXPECT_EQ(DigitValue(c.c), c.value) << c.c;
    }
}

TEST(AsciiDigits, AgreeWithTheClassicLocaleForEveryByteAsSignedChar)
{
    // Bytes above 0x7F reach the scanners as negative chars; none of them is a digit or letter.
    for (int byte = 0; byte <= UCHAR_MAX; ++byte) {
        const char c = static_cast<char>(byte);
        const int classic = static_cast<unsigned char>(c);
        const bool ascii = byte < 0x80;
        EXPECT_EQ(IsDigit(c), ascii && std::isdigit(classic) != 0) << byte;
        EXPECT_EQ(IsHexDigit(c), ascii && std::isxdigit(classic) != 0) << byte;
        EXPECT_EQ(IsAsciiLetter(c), ascii && std::isalpha(classic) != 0) << byte;
        EXPECT_EQ(DigitValue(c) < kNoDigitValue, IsDigit(c) || IsAsciiLetter(c)) << byte;
    }
}

} // namespace
