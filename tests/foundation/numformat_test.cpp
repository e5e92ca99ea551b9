// Number texts, grouping by the number format, the pointer hash and the null stream.
#include "nullstream.h"
#include "numformat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Pins the exact texts of the number conversions and shows how grouping rewrites a ZMString in
// place. The tests share no state; tables label each failure with its input. Grouping leaves text
// that is not a number as it was, and this is checked alongside the numbers.
TEST(ToZMString, IntegerForms)
{
    EXPECT_EQ(ToZMString(int32_t{0}), "0");
    EXPECT_EQ(ToZMString(int32_t{INT32_MIN}), "-2147483648");
    EXPECT_EQ(ToZMString(uint32_t{4294967295u}), "4294967295");
    EXPECT_EQ(IntToZMString(-17), "-17");
}

struct WidthCase {
    int width;
    int32_t value;
    const char* expected;
};

TEST(ToZMString, ZeroFilledWidthTable)
{
    // The width is a minimum and counts the sign, and the zeros go in front of it: -5 is two
    // characters, so width 4 gives "00-5", while 123 in width 2 stays whole.
    const WidthCase cases[] = {{2, 7, "07"}, {0, 7, "7"}, {2, 123, "123"}, {4, -5, "00-5"}, {1, 0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(ToZMString(c.width, c.value), c.expected) << c.width << "," << c.value;
}

TEST(ToZMString, FixedDecimalsUseFullStopAndRound)
{
    EXPECT_EQ(ToZMString(1.0 / 3.0, 2), "0.33");
    EXPECT_EQ(ToZMString(2.675, 0), "3");
    EXPECT_EQ(ToZMString(-1.5, 3), "-1.500");
    EXPECT_EQ(ToZMString(1.0 / 3.0, -1), "0.33"); // default fraction digits 2
}

struct GroupCase {
    const char* text;
    const char* expected;
};

TEST(FormatNumberGrouped, EnUsDefaultsTable)
{
    // A fraction is brought to three digits only where the text has a decimal point: "1234.5"
    // gains two zeros, "-1234" gains none. Rounding comes before grouping, since "999.9996"
    // carries into a fourth integer digit and needs a separator.
    const GroupCase cases[] = {
        {"1234567", "1,234,567"},
        {"1234.5", "1,234.500"},
        {"-1234", "-1,234"},
        {"999.9996", "1,000.000"},
        {"123", "123"},
        {".5", "0.500"},
        {"12a", "12a"},
        {"", ""},
        {"1.2.3", "1.2.3"},
    };
    for (const auto& c : cases) {
        ZMString text(c.text);
        FormatNumberGrouped(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(FormatNumberWith, OtherSeparatorsAndNegativeOrders)
{
    NumberFormat german;
    german.decimalSeparator = ",";
    german.thousandsSeparator = ".";
    german.negativeOrder = 0;
    ZMString text("-1234567.25");
    ASSERT_TRUE(FormatNumberWith(german, 2, text));
    EXPECT_EQ(text, "(1.234.567,25)");
}

TEST(PointerHash, XorsWithShiftedKey)
{
    // The key is shifted right by three: 8 ^ (8 >> 3) = 8 ^ 1 = 9, and 0xFFFFFFFF ^ 0x1FFFFFFF =
    // 0xE0000000.
    EXPECT_EQ(PointerHash(uint32_t{8}), 9u);
    EXPECT_EQ(PointerHash(uint32_t{0}), 0u);
    EXPECT_EQ(PointerHash(uint32_t{0xFFFFFFFFu}), 0xE0000000u);
}

TEST(NullStream, DiscardsOutputAndStaysGood)
{
    NullStream out;
    const std::string block(1 << 20, 'x');
    out << block << 42 << std::endl;
    EXPECT_TRUE(out.good());
}

TEST(ToZMString, StreamTextEndsAtFirstNul)
{
    std::ostringstream out;
    out << "ab" << '\0' << "cd";
    EXPECT_EQ(ToZMString(out), "ab");
}

} // namespace
