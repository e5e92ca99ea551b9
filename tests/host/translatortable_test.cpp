// The Translator table: its one load from the installed rows source, duplicate and missing IDs.
#include "translatortable.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Rows = std::vector<std::pair<int16_t, TranslatorEntry>>;

class TranslatorTableTest : public ::testing::Test {
protected:
    void SetUp() override { TranslatorTable::ResetForTesting(); }
    void TearDown() override { TranslatorTable::ResetForTesting(); }
};

} // namespace

TEST_F(TranslatorTableTest, LoadsOnceAndTheLaterOfTwoRowsWithOneIdWins)
{
    int loads = 0;
    TranslatorTable::SetRowsSource([&] {
        ++loads;
        return Rows{{5, {"First", 1}}, {-2, {"Negative", 9}}, {5, {"Second", 2}}};
    });
    TranslatorEntry entry;
    ASSERT_TRUE(TranslatorTable::Lookup(5, entry));
    EXPECT_EQ(entry.Name, "Second");
    EXPECT_EQ(entry.ProtocolID, 2);
    EXPECT_EQ(TranslatorTable::GetName(0xFFFE), "Negative"); // the unsigned form of ID -2
    EXPECT_EQ(TranslatorTable::GetName(5), "Second");
    EXPECT_EQ(loads, 1);
}

TEST_F(TranslatorTableTest, MissingIdLeavesTheEntryUntouched)
{
    TranslatorTable::SetRowsSource([] { return Rows{{1, {"One", 1}}}; });
    TranslatorEntry entry;
    entry.Name = "kept";
    entry.ProtocolID = 77;
    EXPECT_FALSE(TranslatorTable::Lookup(2, entry));
    EXPECT_EQ(entry.Name, "kept");
    EXPECT_EQ(entry.ProtocolID, 77);
    EXPECT_EQ(TranslatorTable::GetName(2), "");
}

TEST_F(TranslatorTableTest, WithoutASourceTheTableIsEmptyAndLoadsOnceOneIsInstalled)
{
    TranslatorEntry entry;
    EXPECT_FALSE(TranslatorTable::Lookup(1, entry));
    TranslatorTable::SetRowsSource([] { return Rows{{1, {"One", 3}}}; });
    EXPECT_TRUE(TranslatorTable::Lookup(1, entry));
    EXPECT_EQ(entry.ProtocolID, 3);
    // Once loaded the table stays as it is.
    TranslatorTable::SetRowsSource([] { return Rows{{1, {"Changed", 4}}}; });
    EXPECT_EQ(TranslatorTable::GetName(1), "One");
}

TEST_F(TranslatorTableTest, AFailingSourcePropagatesAndTheNextLookupTriesAgain)
{
    bool fail = true;
    TranslatorTable::SetRowsSource([&] {
        if (fail) throw std::runtime_error("database down");
        return Rows{{1, {"One", 3}}};
    });
    TranslatorEntry entry;
    EXPECT_THROW(TranslatorTable::Lookup(1, entry), std::runtime_error);
    fail = false;
    EXPECT_TRUE(TranslatorTable::Lookup(1, entry));
}
