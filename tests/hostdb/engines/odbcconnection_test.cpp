// The ODBC connection on both engines: every kind of column, bound parameters, names in any
// case, fields of any length, and the failures (no database, a rejected statement, a lock held
// past the query time-out) with the driver's own text.
#include "enginefixture.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace {

using OdbcConnectionTest = EngineTest;

// Both strings are taken by value, so the lower-casing works on copies and the caller's text stays
// as it was. Letters are folded byte by byte: "NoSuchColumn" and "nosuchcolumn" both become
// "nosuchcolumn" before the search.
bool ContainsIgnoringCase(std::string text, std::string part)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of UTF-8 text can be where char is signed.
    for (std::string* s : {&text, &part})
        std::transform(s->begin(), s->end(), s->begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find(part) != std::string::npos;
}

TEST_P(OdbcConnectionTest, ColumnsArriveAsTheirKinds)
{
    // ORDER BY fixes which port is row 0 (ID 100) and which is row 1, since the checks below
    // address fields by row number.
    const RecordsetPtr sites = Connect()->Query(
        "SELECT Port.ID, Port.Name, Port.UseAcknaks, Port.StopBits, Port.Baudrate, Port.Parity, Port.LastUpdate "
        "FROM Port ORDER BY Port.ID");
    ASSERT_EQ(sites->RowCount(), 2u);
    ASSERT_EQ(sites->ColumnCount(), 7u);
    EXPECT_EQ(sites->Field(0, 0), DbValue(int64_t{100}));
    EXPECT_EQ(sites->Field(0, 1), DbValue("North Site"));
    EXPECT_EQ(sites->Field(0, 2), DbValue(true));
    EXPECT_EQ(sites->Field(1, 2), DbValue(false));
    // 1.0 and 1.5 have exact binary forms, so plain equality is enough for these doubles.
    EXPECT_EQ(sites->Field(0, 3), DbValue(1.0));
    EXPECT_EQ(sites->Field(1, 3), DbValue(1.5));
    EXPECT_EQ(sites->Field(0, 4), DbValue(int64_t{19200}));
    // A NULL number must arrive as null and not as 0, or a port without a baud rate would look
    // like one set to 0.
    EXPECT_TRUE(sites->Field(1, 4).IsNull());
    EXPECT_EQ(sites->Field(0, 5), DbValue("N"));
    EXPECT_TRUE(sites->Field(1, 5).IsNull());
    // Row versions begin with a zero byte and are delivered whole.
    const DbValue& version = sites->Field(0, 6);
    ASSERT_TRUE(version.IsBytes());
    // A value cut at its first zero byte, as a C string would be, would have no more than one byte
    // here.
    EXPECT_GT(version.Bytes().size(), 1u);
    EXPECT_EQ(version.Bytes().front(), 0u);
    EXPECT_NE(version, sites->Field(1, 6));
}

TEST_P(OdbcConnectionTest, ChangeTestsGiveACountAndTheGreatestRowVersion)
{
    // One connection serves both readings, while the update between them goes through the
    // fixture's database object. The second query must therefore see a change that this connection
    // did not make.
    const auto connection = Connect();
    const RecordsetPtr before = connection->Query("SELECT COUNT(*), MAX(Device.LastUpdate) FROM Device");
    ASSERT_EQ(before->RowCount(), 1u);
    EXPECT_EQ(before->Field(0, 0), DbValue(int64_t{4}));
    ASSERT_TRUE(before->Field(0, 1).IsBytes());
    EXPECT_EQ(before->Field(0, 1).Bytes().front(), 0u);

    // Updating a row leaves the count at 4, so the greatest row version is the only part of the
    // change test that can reveal it.
    database->Execute("UPDATE Device SET Enabled = TRUE WHERE ID = 1002");
    const RecordsetPtr after = connection->Query("SELECT COUNT(*), MAX(Device.LastUpdate) FROM Device");
    EXPECT_EQ(after->Field(0, 0), DbValue(int64_t{4}));
    ASSERT_TRUE(after->Field(0, 1).IsBytes());
    // Byte strings compare from the front, so a later version has to be larger at the first byte
    // that differs, as 00 02 is after 00 01.
    EXPECT_GT(after->Field(0, 1).Bytes(), before->Field(0, 1).Bytes());

    // An aggregate without GROUP BY gives one row even when nothing matches: COUNT is 0 and MAX is
    // NULL. A change test on an empty table therefore still has a row to read.
    const RecordsetPtr empty = connection->Query("SELECT COUNT(*), MAX(Channel.LastUpdate) FROM Channel WHERE ID < 0");
    EXPECT_EQ(empty->Field(0, 0), DbValue(int64_t{0}));
    EXPECT_TRUE(empty->Field(0, 1).IsNull());
}

TEST_P(OdbcConnectionTest, TextIsUtf8AndFieldsAreFoundByNameInAnyCase)
{
    const RecordsetPtr devices = Connect()->Query("SELECT Device.ID, Device.Name, Device.Address AS DeviceAddress "
                                                  "FROM Device WHERE Device.ID = 1001");
    ASSERT_EQ(devices->RowCount(), 1u);
    // The literal is split before the final d because a hex escape takes in every hex digit that
    // follows; unsplit, \xBC and d would be read as one escape.
    EXPECT_EQ(devices->Field(0, "NAME"), DbValue("Z\xC3\xA4hler S\xC3\xBC" "d"));
    EXPECT_EQ(devices->Field(0, "deviceaddress"), DbValue("3"));
    EXPECT_EQ(devices->Field(0, "Id"), DbValue(int64_t{1001}));
    EXPECT_THROW(devices->Field(0, "Missing"), std::out_of_range);
}

TEST_P(OdbcConnectionTest, ParametersOfEveryKindAreBound)
{
    const auto connection = Connect();
    // Each statement has a single parameter marker and is judged by the IDs it selects, so a value
    // bound as the wrong kind shows as missing or extra rows.
    struct Case {
        const char* sql;
        DbValue parameter;
        std::vector<int64_t> ids;
    };
    // The last case binds NULL. In SQL a comparison with NULL is not true for any row, so the
    // expected list is empty although the statement succeeds.
    const Case cases[] = {
        {"SELECT ID FROM Device WHERE PortID = ? ORDER BY ID", DbValue(int64_t{100}), {1000, 1002, 1003}},
        {"SELECT ID FROM Device WHERE Enabled = ? ORDER BY ID", DbValue(false), {1002}},
        {"SELECT ID FROM Port WHERE StopBits = ?", DbValue(1.5), {101}},
        {"SELECT ID FROM Device WHERE Name = ?", DbValue("Z\xC3\xA4hler S\xC3\xBC" "d"), {1001}},
        {"SELECT ID FROM Security WHERE Password = ?", DbValue(DbBytes{0x00, 0xA1, 0xB2, 0xC3}), {1}},
        {"SELECT ID FROM Device WHERE Address = ?", DbValue(DbNull{}), {}},
    };
    for (const Case& c : cases) {
        const DbValue parameters[] = {c.parameter};
        const RecordsetPtr result = connection->Query(c.sql, parameters);
        std::vector<int64_t> ids;
        // The IDs are kept in row order and compared as a list, which is why the statements
        // expecting several rows have an ORDER BY.
        for (size_t row = 0; row < result->RowCount(); ++row) ids.push_back(result->Field(row, 0).Integer());
        EXPECT_EQ(ids, c.ids) << c.sql;
    }
}

TEST_P(OdbcConnectionTest, LongTextsAndBytesArriveWhole)
{
    std::string text;
    // Each round adds 4 bytes but 3 characters, so the text is 12000 bytes and 9000 characters
    // long; mixing up the two lengths would cut it or read past it. The literal is split because b
    // and c are hex digits too.
    for (int i = 0; i < 3000; ++i) text += "\xC3\xA4" "bc";
    DbBytes bytes(20000);
    // The cast keeps the low 8 bits of i * 7. As 7 is odd, each run of 256 bytes holds every byte
    // value once, zero included, so a field cut at a zero byte or joined wrongly from pieces would
    // differ.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    const auto connection = Connect();
    const DbValue update[] = {DbValue(bytes)};
    connection->Query("UPDATE Security SET Password = ? WHERE ID = 3", update);
    EXPECT_EQ(connection->Query("SELECT Password FROM Security WHERE ID = 3")->Field(0, 0), DbValue(bytes));
    const DbValue suffix[] = {DbValue(text)};
    // The parameter comes back inside a computed column, so one statement tests sending and
    // fetching a long text. The result is the 12 bytes of the name followed by the 12000 of the
    // suffix.
    const RecordsetPtr joined = connection->Query("SELECT Name || ? AS Joined FROM Device WHERE ID = 1001", suffix);
    EXPECT_EQ(joined->Field(0, "Joined"), DbValue("Z\xC3\xA4hler S\xC3\xBC" "d" + text));
}

TEST_P(OdbcConnectionTest, AMissingDatabaseIsAnError)
{
    DbConnectionSettings settings = Settings();
    settings.connectionString = database->MissingDatabaseConnectionString();
    EXPECT_THROW(connector.Open(settings), DbError);
    // SQLite can create a missing file when it opens a database, so the test also checks that the
    // failed attempt left no empty one behind.
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() + "/missing.sqlite"));
}

TEST_P(OdbcConnectionTest, ARejectedStatementGivesTheDriversText)
{
    const auto connection = Connect();
    try {
        connection->Query("SELECT NoSuchColumn FROM Device");
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        // Without it, a statement that was accepted would pass unnoticed.
        FAIL() << "the statement ran";
    } catch (const DbError& error) {
        // Case is ignored because an engine may fold unquoted names: PostgreSQL reports the column
        // in lower case.
        EXPECT_TRUE(ContainsIgnoringCase(error.what(), "nosuchcolumn")) << error.what();
    }
    // The connection stays usable.
    EXPECT_EQ(connection->Query("SELECT COUNT(*) FROM Translator")->Field(0, 0), DbValue(int64_t{2}));
}

TEST_P(OdbcConnectionTest, AQueryHeldByALockFailsAtTheQueryTimeOut)
{
    const auto holder = Connect();
    const bool sqlite = std::string(GetParam().name) == "SQLite";
    // BEGIN EXCLUSIVE locks a whole SQLite database at once. On the other engine BEGIN only opens
    // the transaction that LOCK TABLE needs, and the lock lasts until that transaction ends.
    holder->Query(sqlite ? "BEGIN EXCLUSIVE" : "BEGIN");
    if (!sqlite) holder->Query("LOCK TABLE Device IN ACCESS EXCLUSIVE MODE");
    // The SQLite driver waits for a lock as long as its own Timeout (milliseconds) of the
    // connection string says, whatever the query time-out.
    DbConnectionSettings settings = Settings(1);
    if (sqlite) settings.connectionString += "Timeout=1000;";
    const auto waiter = connector.Open(settings);
    // The waiter runs on its own thread, so that a driver ignoring the time-out fails the test
    // instead of hanging it.
    auto attempt = std::async(std::launch::async, [&] {
        try {
            // SQLite gets a write, which needs the lock that the holder has. An ACCESS EXCLUSIVE
            // lock keeps out plain reads too, so a SELECT is enough on the other engine.
            waiter->Query(sqlite ? "UPDATE Device SET Enabled = TRUE" : "SELECT COUNT(*) FROM Device");
            return std::string("no error");
        } catch (const DbError& error) {
            return std::string(error.what());
        }
    });
    ASSERT_EQ(attempt.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    const std::string text = attempt.get();
    EXPECT_NE(text, "no error");
    EXPECT_TRUE(ContainsIgnoringCase(text, sqlite ? "locked" : "cancel")) << text;
    // The holder gives up its lock only after the attempt has ended, so the waiter cannot succeed
    // by getting the lock late.
    holder->Query("ROLLBACK");
}

ZMT_ON_BOTH_ENGINES(OdbcConnectionTest);

} // namespace
