// The host-database settings and the password decoder: the defaults of the host configuration
// file's [database] and [security] sections, and the same operations through a host's C table.
#include "configuredcomponents.h"
#include "ctablecomponents.h"
#include "zmthostapi.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The same settings interface is tested over two providers: ConfiguredHostComponents, which reads
// configuration text, and CTableHostComponents, which calls a host's C callbacks. SettingsOf and
// ReadAll work on the common base types, so both providers go through the same five reads, and
// DatabaseValues carries the statuses and values back together. CHost plays the host: it answers
// with fixed values and records what the decoder callback receives. Several tests preset an output
// string to show that a failed read leaves it alone.
HostConfiguration FromText(const std::string& text)
{
    HostConfiguration configuration;
    configuration.file = IniFile::Parse(text);
    return configuration;
}

// Uses EXPECT because the fatal ASSERT macros work only in functions that return void.
std::unique_ptr<HostSettings> SettingsOf(HostComponents& components)
{
    std::unique_ptr<HostSettings> settings;
    EXPECT_FALSE(IsFailure(components.CreateSettings(settings)));
    return settings;
}

// The numbers start at zero, which no successful case expects, so a read that reports success
// without storing a value is noticed.
struct DatabaseValues {
    ComStatus connection, offset, timeout, interval, query;
    std::string connectionString;
    int32_t offsetValue = 0, timeoutValue = 0, queryValue = 0;
    uint32_t intervalValue = 0;
};

// Goes on after a failed read, so one bad key does not hide the results of the others and a test
// can pick out the status that failed.
DatabaseValues ReadAll(HostSettings& settings)
{
    DatabaseValues values;
    values.connection = settings.DatabaseConnectionString(values.connectionString);
    values.offset = settings.SoftwareNodeIdOffset(values.offsetValue);
    values.timeout = settings.DatabaseConnectionTimeout(values.timeoutValue);
    values.interval = settings.RefreshInterval(values.intervalValue);
    values.query = settings.DatabaseQueryTimeout(values.queryValue);
    return values;
}

struct ConfiguredCase {
    const char* name;
    // Further lines for the [database] section, placed after the connection string; an empty text
    // leaves the other four keys to their defaults.
    const char* text;
    int32_t offset, timeout, query;
    uint32_t interval;
};

class ConfiguredDatabaseSettings : public testing::TestWithParam<ConfiguredCase> {};

TEST_P(ConfiguredDatabaseSettings, GivesTheKeysOrTheirDefaults)
{
    const ConfiguredCase& c = GetParam();
    // The value itself contains '=' and ';'. It must come back whole, so only the first '='
    // separates key from value and the semicolon starts no comment here.
    ConfiguredHostComponents components(FromText(std::string("[database]\nconnection_string = DSN=x;PWD=y\n") + c.text));
    const DatabaseValues values = ReadAll(*SettingsOf(components));
    for (const ComStatus* status : {&values.connection, &values.offset, &values.timeout, &values.interval, &values.query})
        EXPECT_FALSE(IsFailure(*status)) << status->description;
    EXPECT_EQ(values.connectionString, "DSN=x;PWD=y");
    EXPECT_EQ(values.offsetValue, c.offset);
    EXPECT_EQ(values.timeoutValue, c.timeout);
    EXPECT_EQ(values.intervalValue, c.interval);
    EXPECT_EQ(values.queryValue, c.query);
}

// The numbers stand in the order offset, timeout, query, interval, with the interval last, unlike
// the order of the reads in ReadAll. The word Never gives 0xFFFFFFFF, and 4294967294 is the value
// just below it, which must still pass as an ordinary number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfiguredDatabaseSettings,
    testing::Values(ConfiguredCase{"Defaults", "", 6000, 60, 30, 30000},
                    ConfiguredCase{"Given", "software_node_id_offset = -5\nconnection_timeout = 7\n"
                                            "refresh_interval = 4294967294\nquery_timeout = 2\n",
                                   -5, 7, 2, 4294967294u},
                    ConfiguredCase{"Never", "refresh_interval = Never\n", 6000, 60, 30, 0xFFFFFFFFu}),
    [](const testing::TestParamInfo<ConfiguredCase>& info) { return std::string(info.param.name); });

TEST(ConfiguredDatabaseSettingsFailures, AMissingConnectionStringNamesTheKey)
{
    ConfiguredHostComponents components(FromText("[database]\nquery_timeout = 3\n"));
    // The preset text makes it visible if a failed read were to overwrite the caller's string.
    std::string connection = "kept";
    const ComStatus status = SettingsOf(components)->DatabaseConnectionString(connection);
    EXPECT_TRUE(IsFailure(status));
    EXPECT_EQ(ComErrorText(status), "The host configuration has no connection_string in [database]");
    EXPECT_EQ(connection, "kept");
}

TEST(ConfiguredDatabaseSettingsFailures, ValuesThatAreNoNumberInRangeAreRefusedNamingTheKey)
{
    struct Case {
        const char* line;
        const char* text;
    };
    // Each case spoils one key: trailing letters, a negative timeout, 4294967296 as one more than
    // 32 unsigned bits can hold, and an empty value. An absent key gets its default, but an empty
    // one is refused. A negative number is refused for the timeout, though the offset accepts -5
    // above.
    for (const Case& c : {Case{"query_timeout = 3s", "The host configuration's [database] query_timeout '3s' is refused"},
                          Case{"connection_timeout = -1",
                               "The host configuration's [database] connection_timeout '-1' is refused"},
                          Case{"refresh_interval = 4294967296",
                               "The host configuration's [database] refresh_interval '4294967296' is refused"},
                          Case{"software_node_id_offset = ",
                               "The host configuration's [database] software_node_id_offset '' is refused"}}) {
        ConfiguredHostComponents components(FromText(std::string("[database]\n") + c.line + "\n"));
        const DatabaseValues values = ReadAll(*SettingsOf(components));
        const ComStatus* failed = nullptr;
        // The connection status is left out because these texts give no connection string, so it
        // would fail in each case and hide the key under test.
        for (const ComStatus* status : {&values.offset, &values.timeout, &values.interval, &values.query})
            if (IsFailure(*status)) failed = status;
        ASSERT_NE(failed, nullptr) << c.line;
        EXPECT_EQ(ComErrorText(*failed), c.text);
    }
}

TEST(ConfiguredDatabaseSettingsFailures, TheApplicationKeyComesFromSecurityAndIsNeverInAFailure)
{
    ConfiguredHostComponents with(FromText("[security]\napplication_key = {01234567-89AB-CDEF-0123-456789ABCDEF}\n"));
    std::string key;
    EXPECT_FALSE(IsFailure(SettingsOf(with)->ApplicationKey(key)));
    EXPECT_EQ(key, "{01234567-89AB-CDEF-0123-456789ABCDEF}");

    // Here the key stands in the wrong section. It must not be found there, and the exact
    // comparison of the message shows that its value is not quoted, unlike the refused numbers
    // above.
    ConfiguredHostComponents without(FromText("[database]\napplication_key = {secret}\n"));
    const ComStatus status = SettingsOf(without)->ApplicationKey(key);
    EXPECT_EQ(ComErrorText(status), "The host configuration has no application_key in [security]");
}

TEST(ConfiguredDatabaseSettingsFailures, ThereIsNoPasswordDecoderByDefault)
{
    ConfiguredHostComponents components(FromText("[security]\napplication_key = k\n"));
    std::unique_ptr<HostPasswordDecoder> decoder;
    EXPECT_EQ(components.CreatePasswordDecoder(decoder).code, kStatusClassNotRegistered);
    EXPECT_FALSE(decoder);
    // The plain base class gives the same status code, so callers see no difference between a host
    // without a decoder and this default.
    HostComponents absent;
    EXPECT_EQ(absent.CreatePasswordDecoder(decoder).code, kStatusClassNotRegistered);
}

// A host's callbacks: fixed answers, and the decoder's arguments recorded.
struct CHost {
    std::string connection = "Driver=SQLite3;Database=/x.db;PWD=canary";
    std::string key = "{key}";
    // Filled by the decode_password callback as copies, so the test can compare them after the
    // call has returned.
    std::string seenKey, seenModule;
    std::vector<uint8_t> seenStored;
    // A nonzero value makes the connection string callback fail with that status; the other
    // callbacks ignore it.
    int32_t failWith = 0;

    // Text goes back through the caller's assign function with its length given, so the receiver
    // does not depend on a terminating zero. The target pointer is handed back unchanged.
    static void Give(ZMT_HostText* text, const std::string& value)
    {
        text->assign(text->target, value.data(), static_cast<uint32_t>(value.size()));
    }
    // The context is the CHost address given to CTableHostComponents beside the table, so the
    // CHost must live as long as callbacks can be made.
    static CHost& Of(void* context) { return *static_cast<CHost*>(context); }

    static ZMT_HostComponentTable Table()
    {
        ZMT_HostComponentTable table{};
        // The size tells the reader how far the table reaches, and entries beyond it count as
        // absent whatever they hold.
        table.size = sizeof table;
        // The lambdas capture nothing, because only then do they convert to plain C function
        // pointers. Any state has to come in through context.
        table.database_connection_string = [](void* context, ZMT_HostText* value, ZMT_HostText* error) -> int32_t {
            if (Of(context).failWith) {
                Give(error, "no database configured");
                return Of(context).failWith;
            }
            Give(value, Of(context).connection);
            return 0;
        };
        table.software_node_id_offset = [](void*, int32_t* offset, ZMT_HostText*) -> int32_t {
            *offset = 7000;
            return 0;
        };
        table.database_connection_timeout = [](void*, int32_t* seconds, ZMT_HostText*) -> int32_t {
            *seconds = 5;
            return 0;
        };
        table.refresh_interval = [](void*, uint32_t* milliseconds, ZMT_HostText*) -> int32_t {
            *milliseconds = 0xFFFFFFFFu;
            return 0;
        };
        table.database_query_timeout = [](void*, int32_t* seconds, ZMT_HostText*) -> int32_t {
            *seconds = 9;
            return 0;
        };
        table.application_key = [](void* context, ZMT_HostText* value, ZMT_HostText*) -> int32_t {
            Give(value, Of(context).key);
            return 0;
        };
        table.decode_password = [](void* context, const char* key, const char* module, const uint8_t* stored,
                                   uint32_t length, ZMT_HostText* password, ZMT_HostText*) -> int32_t {
            CHost& host = Of(context);
            host.seenKey = key;
            host.seenModule = module;
            // Copies by pointer and length, since the stored password is binary and may contain
            // zero bytes.
            host.seenStored.assign(stored, stored + length);
            Give(password, "clear-" + std::string(module));
            return 0;
        };
        return table;
    }
};

TEST(CTableDatabaseSettings, TheHostsAnswersPassThroughWithoutALogSourceName)
{
    CHost host;
    CTableHostComponents components(CHost::Table(), &host);
    const DatabaseValues values = ReadAll(*SettingsOf(components));
    EXPECT_EQ(values.connectionString, host.connection);
    EXPECT_EQ(values.offsetValue, 7000);
    EXPECT_EQ(values.timeoutValue, 5);
    EXPECT_EQ(values.intervalValue, 0xFFFFFFFFu);
    EXPECT_EQ(values.queryValue, 9);
    ZMString name;
    // Table() sets no callback for the log source name, so the settings object exists but this one
    // call reports that it is not implemented.
    EXPECT_EQ(SettingsOf(components)->DefaultLogSourceName(name).code, kStatusNotImplemented);

    // The components already exist at this point. The change still takes effect because the
    // callback reads failWith through the context at each call.
    host.failWith = static_cast<int32_t>(kStatusFail);
    std::string connection = "kept";
    const ComStatus failed = SettingsOf(components)->DatabaseConnectionString(connection);
    EXPECT_EQ(ComErrorText(failed), "no database configured");
    EXPECT_EQ(connection, "kept");
}

TEST(CTableDatabaseSettings, TheDecoderGetsKeyModuleAndEveryStoredByte)
{
    CHost host;
    CTableHostComponents components(CHost::Table(), &host);
    std::unique_ptr<HostPasswordDecoder> decoder;
    ASSERT_FALSE(IsFailure(components.CreatePasswordDecoder(decoder)));
    // Zero bytes at the start and in the middle would cut the data short if it were passed as a C
    // string; all 4 bytes must arrive.
    const std::vector<uint8_t> stored{0x00, 0x41, 0x00, 0xFF};
    std::string password;
    ASSERT_FALSE(IsFailure(decoder->Decode("{key}", "M1", stored, password)));
    EXPECT_EQ(password, "clear-M1");
    EXPECT_EQ(host.seenKey, "{key}");
    EXPECT_EQ(host.seenModule, "M1");
    EXPECT_EQ(host.seenStored, stored);
}

TEST(CTableDatabaseSettings, AnOlderHostsTableHasNeitherDatabaseSettingsNorDecoder)
{
    CHost host;
    ZMT_HostComponentTable table = CHost::Table();
    // Ends the table just before its first database entry. The pointers after it are still set, so
    // the size alone must make the components treat them as missing.
    table.size = static_cast<uint32_t>(offsetof(ZMT_HostComponentTable, database_connection_string));
    CTableHostComponents components(table, &host);
    std::unique_ptr<HostSettings> settings;
    EXPECT_EQ(components.CreateSettings(settings).code, kStatusClassNotRegistered);
    std::unique_ptr<HostPasswordDecoder> decoder;
    EXPECT_EQ(components.CreatePasswordDecoder(decoder).code, kStatusClassNotRegistered);
}

} // namespace
