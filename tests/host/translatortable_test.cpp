// The Translator table: its load from the installed rows source, duplicate and missing IDs,
// 16-bit ID patterns, the back-off after a failed load, and the rows read from a recordset.
#include "translatorrows.h"
#include "translatortable.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Rows = TranslatorTable::Rows;

uint64_t gNow = 0;
uint64_t FakeNow() { return gNow; }

class TranslatorTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TranslatorTable::ResetForTesting();
        gNow = 1000;
        TranslatorTable::SetClockForTesting(&FakeNow);
    }
    void TearDown() override { TranslatorTable::ResetForTesting(); }
};

} // namespace

TEST_F(TranslatorTableTest, LoadsOnceAndTheLaterOfTwoRowsWithOneIdWins)
{
    int loads = 0;
    TranslatorTable::SetRowsSource([&] {
        ++loads;
        return Rows{{5, {"First", 1}}, {0xFFFE, {"Negative", 9}}, {40000, {"High", 4}}, {5, {"Second", 2}}};
    });
    TranslatorEntry entry;
    ASSERT_TRUE(TranslatorTable::Lookup(5, entry));
    EXPECT_EQ(entry.Name, "Second");
    EXPECT_EQ(entry.ProtocolID, 2);
    EXPECT_EQ(TranslatorTable::GetName(0xFFFE), "Negative");
    // An ID above 32767 is an ID like any other.
    EXPECT_EQ(TranslatorTable::GetName(40000), "High");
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

TEST_F(TranslatorTableTest, AFailedLoadIsReportedToEveryLookupAndRetriedAfterTheDelay)
{
    int loads = 0;
    bool fail = true;
    TranslatorTable::SetRowsSource([&] {
        ++loads;
        if (fail) throw std::runtime_error("database down");
        return Rows{{1, {"One", 3}}};
    });
    TranslatorTable::SetRetryDelay(500);
    TranslatorEntry entry;
    EXPECT_THROW(TranslatorTable::Lookup(1, entry), std::runtime_error);
    fail = false;
    // Within the delay the failure reaches each lookup without a new query.
    gNow += 499;
    EXPECT_THROW(TranslatorTable::Lookup(1, entry), std::runtime_error);
    EXPECT_THROW(TranslatorTable::GetName(1), std::runtime_error);
    EXPECT_EQ(loads, 1);
    gNow += 1;
    EXPECT_TRUE(TranslatorTable::Lookup(1, entry));
    EXPECT_EQ(loads, 2);
}

TEST_F(TranslatorTableTest, ARetryIsDueTenSecondsAfterAFailureByDefault)
{
    int loads = 0;
    TranslatorTable::SetRowsSource([&]() -> Rows {
        ++loads;
        throw ZMXmsg("database down");
    });
    EXPECT_THROW(TranslatorTable::GetName(1), ZMXmsg);
    gNow += 9999;
    EXPECT_THROW(TranslatorTable::GetName(1), ZMXmsg);
    EXPECT_EQ(loads, 1);
    gNow += 1;
    EXPECT_THROW(TranslatorTable::GetName(1), ZMXmsg);
    EXPECT_EQ(loads, 2);
}

TEST_F(TranslatorTableTest, RowsReadBeforeAFailureAreNotPublished)
{
    bool broken = true;
    TranslatorTable::SetRowsSource([&] {
        const Recordset records({"ID", "Name", "ProtocolID"},
                                {{int64_t{1}, "One", int64_t{1}},
                                 {broken ? DbValue(int64_t{70000}) : DbValue(int64_t{2}), "Two", int64_t{2}}});
        return TranslatorRowsFrom(records);
    });
    TranslatorTable::SetRetryDelay(0);
    EXPECT_THROW(TranslatorTable::GetName(1), ZMXmsg);
    broken = false;
    EXPECT_EQ(TranslatorTable::GetName(1), "One");
    EXPECT_EQ(TranslatorTable::GetName(2), "Two");
}

TEST(TranslatorRowsTest, FieldsConvertToSixteenBitPatternsAndText)
{
    const Recordset records({"ID", "Name", "ProtocolID"},
                            {{int64_t{9}, "KV6240", int64_t{0x0777}},
                             {int64_t{65535}, DbNull{}, int64_t{-1}},
                             {"40000", "Text ID", 3.0},
                             {int64_t{-32768}, "Lowest", true}});
    const Rows rows = TranslatorRowsFrom(records);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].first, 9);
    EXPECT_EQ(rows[0].second.Name, "KV6240");
    EXPECT_EQ(rows[0].second.ProtocolID, 0x0777);
    EXPECT_EQ(rows[1].first, 65535);
    EXPECT_EQ(rows[1].second.Name, "");
    EXPECT_EQ(rows[1].second.ProtocolID, 0xFFFF);
    EXPECT_EQ(rows[2].first, 40000);
    EXPECT_EQ(rows[2].second.ProtocolID, 3);
    EXPECT_EQ(rows[3].first, 0x8000);
    EXPECT_EQ(rows[3].second.ProtocolID, 1);
}

TEST(TranslatorRowsTest, FieldsThatAreNoSixteenBitNumberAreRefused)
{
    struct Case {
        Recordset::Row row;
        const char* text;
    };
    const Case cases[] = {
        {{int64_t{65536}, "A", int64_t{1}}, "Translator row 0: ID is not a 16-bit number"},
        {{int64_t{-32769}, "A", int64_t{1}}, "Translator row 0: ID is not a 16-bit number"},
        {{DbNull{}, "A", int64_t{1}}, "Translator row 0: ID is not a 16-bit number"},
        {{"12x", "A", int64_t{1}}, "Translator row 0: ID is not a 16-bit number"},
        {{2.5, "A", int64_t{1}}, "Translator row 0: ID is not a 16-bit number"},
        {{int64_t{1}, "A", int64_t{70000}}, "Translator row 0: ProtocolID is not a 16-bit number"},
        {{int64_t{1}, int64_t{5}, int64_t{1}}, "Translator row 0: Name is not text"},
        {{int64_t{1}, "A"}, "Translator row 0: the record has fewer than 3 fields"},
    };
    for (const Case& c : cases) {
        const Recordset records({"ID", "Name", "ProtocolID"}, {c.row});
        try {
            TranslatorRowsFrom(records);
            ADD_FAILURE() << c.text;
        } catch (const ZMXmsg& error) {
            EXPECT_STREQ(error.what(), c.text);
        }
    }
}
