// The loaders' column conversions: what each field type accepts, and the DbError of a NULL, an
// out-of-range value or a value that does not convert.
#include "dbconnection.h"
#include "nomcolumns.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(NOMColumnsTest, LongConversions)
{
    // An empty optional means that the conversion must throw. Halves round to the even neighbour,
    // so 2.5 gives 2 and 3.5 gives 4, and the text "12.5" gives 12. True becomes -1, not 1. Blanks
    // around a number are accepted, but an empty text is an error and not 0.
    const std::pair<DbValue, std::optional<int32_t>> cases[] = {
        {int64_t{42}, 42},           {int64_t{-2147483648LL}, INT32_MIN}, {int64_t{2147483648LL}, std::nullopt},
        {true, -1},                  {false, 0},                          {2.5, 2},
        {3.5, 4},                    {-1e10, std::nullopt},               {" 17 ", 17},
        {"12.5", 12},                {"abc", std::nullopt},               {"", std::nullopt},
        {DbNull{}, std::nullopt},    {DbBytes{1}, std::nullopt}};
    for (const auto& [value, expected] : cases) {
        if (expected) EXPECT_EQ(NOMColumns::ToLong(value, "C"), *expected);
        else EXPECT_THROW(NOMColumns::ToLong(value, "C"), DbError);
    }
}

TEST(NOMColumnsTest, BoolTextAndDoubleConversions)
{
    // Any nonzero number should count as true, so the test uses 2 and not 1.
    EXPECT_TRUE(NOMColumns::ToBool(int64_t{2}, "C"));
    EXPECT_FALSE(NOMColumns::ToBool(int64_t{0}, "C"));
    EXPECT_TRUE(NOMColumns::ToBool("TRUE", "C"));
    EXPECT_FALSE(NOMColumns::ToBool("0", "C"));
    EXPECT_THROW(NOMColumns::ToBool("maybe", "C"), DbError);
    // NULL is refused and not read as false, so a missing flag cannot pass for one that is
    // switched off.
    EXPECT_THROW(NOMColumns::ToBool(DbNull{}, "C"), DbError);
    EXPECT_EQ(NOMColumns::ToText(int64_t{-12}, "C"), "-12");
    EXPECT_EQ(NOMColumns::ToText(1.5, "C"), "1.5");
    EXPECT_EQ(NOMColumns::ToText(true, "C"), "True");
    EXPECT_THROW(NOMColumns::ToText(DbBytes{1}, "C"), DbError);
    EXPECT_EQ(NOMColumns::ToDouble(int64_t{2}, "C"), 2.0);
    EXPECT_EQ(NOMColumns::ToDouble("1.5", "C"), 1.5);
    EXPECT_THROW(NOMColumns::ToDouble(DbNull{}, "C"), DbError);
    Recordset rows({"Name"}, {{DbValue("x")}});
    try {
        // Recordset::Field throws std::out_of_range for an unknown name; this wrapper gives a
        // DbError that names the column, so callers have one exception type to handle.
        NOMColumns::Field(rows, 0, "Missing");
        FAIL() << "no exception";
    } catch (const DbError& error) {
        EXPECT_STREQ(error.what(), "Column Missing is not in the result");
    }
}

} // namespace
