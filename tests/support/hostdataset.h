// A host data set for the network model's tests: the rows of the six load statements and the
// row versions of the tables, answered through a ScriptedDatabase. Row versions begin with zero
// bytes, so that a comparison that stops at a zero byte sees no change at all.
#pragma once

#include "dbvalue.h"
#include "nomstatements.h"
#include "recordset.h"
#include "scripteddatabase.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Holds database tables in memory and turns them into the answers that a ScriptedDatabase gives to
// the model's statements. A test starts from Standard(), changes rows or version numbers, and
// calls Install, which answers a short test statement and a full load statement for each table.
// The test answer carries the row count and the greatest versions, the load answer the rows
// themselves. Changing a row doesn't raise a version: a test that wants the change noticed must
// raise the matching number itself.
struct ScriptedTable {
    // The order fixes where each value stands in a row. The first column must be the id, as Set
    // and Remove compare only that one.
    std::vector<std::string> columns;
    std::vector<Recordset::Row> rows;

    // A row from (column, value) pairs; columns not given are NULL.
    void Add(std::initializer_list<std::pair<const char*, DbValue>> values)
    {
        Recordset::Row row(columns.size());
        // A misspelt column throws in Index rather than leaving a NULL unnoticed. A column given
        // twice keeps the later value.
        for (const auto& [name, value] : values) row.at(Index(name)) = value;
        rows.push_back(std::move(row));
    }
    // Sets a column of every row whose first column is `id`.
    void Set(int64_t id, std::string_view column, const DbValue& value)
    {
        // Several rows can match: in the security table the id 1000 stands for two rows. With no
        // match nothing changes, and the column name isn't checked either.
        for (auto& row : rows)
            if (row[0] == DbValue(id)) row.at(Index(column)) = value;
    }
    // Removes all rows with this id, so a device loses its security rows together. No match is no
    // error.
    void Remove(int64_t id) { std::erase_if(rows, [&](const Recordset::Row& row) { return row[0] == DbValue(id); }); }
    RecordsetPtr Result() const { return std::make_shared<Recordset>(columns, rows); }

    // The comparison is exact, including letter case.
    size_t Index(std::string_view column) const
    {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == column) return i;
        throw std::out_of_range("no column " + std::string(column));
    }
};

struct HostDataSet {
    // The first braces are the column names, the second the rows, which start out empty.
    ScriptedTable dataServers{{"ID", "Enabled", "Name"}, {}};
    // Each row is a port together with its gate, so two ports behind one gate would repeat the
    // gate's columns. Port and gate have separate enabled flags and row versions.
    ScriptedTable sites{{"ID", "Name", "Address", "EntityClassID", "ByteTimeout", "PadByte", "NumPadByte",
                         "UseAcknaks", "Baudrate", "PortEnabled", "GateEnabled", "ConnectAttempts", "TransmitDelay",
                         "Timesync4QQQEnabled", "Timesync4719Enabled", "TimesyncTEQEnabled", "TimesyncInterval4QQQ",
                         "TimesyncInterval4719", "TimesyncIntervalTEQ", "ByteSize", "StopBits", "Parity", "GateID",
                         "GateClassID", "GateName", "GateAddress", "PortLastUpdate", "GateLastUpdate",
                         "ICMPTimeout", "DataServerID", "MachineName"},
                        {}};
    ScriptedTable channels{{"ID", "Address", "EntityClassID", "DataServerID", "ModemType", "RtsCts", "UseDTR",
                            "Constraints", "Enabled", "MaxConnections", "LastUpdate"},
                           {}};
    // No version column here, so deviceVersion, given out by the test statement, is the place to
    // signal a changed device.
    ScriptedTable devices{{"ID", "Name", "Type", "EntityClassID", "DataServerID", "MachineName", "PortID",
                           "Address", "Enabled", "OnlineEventPriority", "ReceiveTimeout", "TranslatorName",
                           "OfflineEventPriority", "MaxAttemptsMultiple", "AttemptIncrement", "OfflineAttemptNum",
                           "OfflineTimeoutPeriod", "CustomProperty1", "CustomProperty2", "CustomProperty3",
                           "CustomProperty4", "CustomProperty5", "SecurityModules", "UsesFlashFile",
                           "UnsolicitedTickPeriod_ms"},
                          {}};
    ScriptedTable softwareNodes{{"ID", "Name", "Type", "DataServerID", "MachineName"}, {}};
    // The first column is the device, not a key of the row, so Set and Remove act on all modules
    // of a device.
    ScriptedTable security{{"DeviceID", "UnattendedOperationID", "ModuleNumber", "Password"}, {}};

    // The greatest row version of each table (and of the machines in two tests).
    uint8_t dataServerVersion = 1, dataServerMachineVersion = 1, gateVersion = 1, portVersion = 1,
            channelVersion = 1, deviceVersion = 1, softwareNodeVersion = 1, softwareNodeMachineVersion = 1,
            securityVersion = 1;

    // Version(1) is 00 00 01 and Version(2) is 00 00 02: they differ in the last byte alone.
    static DbValue Version(uint8_t v) { return DbBytes{0x00, 0x00, v}; }
    static DbValue Maximum(const ScriptedTable& table, uint8_t v)
    {
        // A maximum over no rows is NULL in SQL, whatever number the member holds.
        return table.rows.empty() ? DbValue() : Version(v);
    }

    void AddDevice(int32_t id, const std::string& name, int32_t portId, const std::string& type)
    {
        // The device belongs to data server 1 on HOSTDS1, and portId should be the ID of a row in
        // sites. The five custom properties aren't given and stay NULL until a test sets them.
        devices.Add({{"ID", id}, {"Name", name}, {"Type", type}, {"EntityClassID", 1}, {"DataServerID", 1},
                     {"MachineName", "HOSTDS1"}, {"PortID", portId}, {"Address", "7"}, {"Enabled", true},
                     {"OnlineEventPriority", 10}, {"ReceiveTimeout", 2500}, {"TranslatorName", "KV6240"},
                     {"OfflineEventPriority", 200}, {"MaxAttemptsMultiple", 4}, {"AttemptIncrement", 2},
                     {"OfflineAttemptNum", 3}, {"OfflineTimeoutPeriod", 60000}, {"SecurityModules", 2},
                     {"UsesFlashFile", false}, {"UnsolicitedTickPeriod_ms", 250}});
    }

    // One data server, two sites (the second behind a disabled gate), two channels, four devices
    // (one with a UTF-8 name, two whose names differ only in letter case), two software nodes
    // and three security rows of two devices.
    static HostDataSet Standard()
    {
        HostDataSet set;
        // The other rows refer to this server by its ID 1 and its name, so changing either here
        // means changing them too.
        set.dataServers.Add({{"ID", 1}, {"Enabled", true}, {"Name", "HOSTDS1"}});
        // This row fills every column. The value types vary on purpose of the check: the baud rate
        // is text and the stop bits a floating-point number, where the next site has an integer.
        set.sites.Add({{"ID", 10}, {"Name", "North Port"}, {"Address", "COM1"}, {"EntityClassID", 4},
                       {"ByteTimeout", 7}, {"PadByte", 255}, {"NumPadByte", 3}, {"UseAcknaks", false},
                       {"Baudrate", "19200"}, {"PortEnabled", true}, {"GateEnabled", true}, {"ConnectAttempts", 5},
                       {"TransmitDelay", 100}, {"Timesync4QQQEnabled", true}, {"Timesync4719Enabled", true},
                       {"TimesyncTEQEnabled", true}, {"TimesyncInterval4QQQ", 3600}, {"TimesyncInterval4719", 7200},
                       {"TimesyncIntervalTEQ", 900}, {"ByteSize", 7}, {"StopBits", 2.0}, {"Parity", "EVEN"},
                       {"GateID", 100}, {"GateClassID", 7}, {"GateName", "North Gate"},
                       {"GateAddress", "10.0.0.5"}, {"PortLastUpdate", Version(1)}, {"GateLastUpdate", Version(2)},
                       {"ICMPTimeout", 1500}, {"DataServerID", 1}, {"MachineName", "HOSTDS1"}});
        // The counterpart with gaps: address, baud rate, parity, two of the time sync intervals,
        // the gate's address, the ICMP timeout and both row versions are NULL, so a reader must
        // cope with missing values.
        set.sites.Add({{"ID", 11}, {"Name", "South Port"}, {"EntityClassID", 4}, {"ByteTimeout", 5},
                       {"PadByte", 0}, {"NumPadByte", 2}, {"UseAcknaks", true}, {"PortEnabled", true},
                       {"GateEnabled", false}, {"ConnectAttempts", 10}, {"TransmitDelay", 150},
                       {"Timesync4QQQEnabled", false}, {"Timesync4719Enabled", false},
                       {"TimesyncTEQEnabled", false}, {"TimesyncInterval4719", 500}, {"ByteSize", 8},
                       {"StopBits", 1}, {"GateID", 101}, {"GateClassID", 7}, {"GateName", "South Gate"},
                       {"DataServerID", 1}, {"MachineName", "HOSTDS1"}});
        set.channels.Add({{"ID", 20}, {"Address", "ttyS0"}, {"EntityClassID", 3}, {"DataServerID", 1},
                          {"ModemType", "Hayes"}, {"RtsCts", false}, {"UseDTR", true}, {"Constraints", "night"},
                          {"Enabled", true}, {"MaxConnections", 4}, {"LastUpdate", Version(1)}});
        // Disabled, and apart from its ids and class all other columns are NULL, while channel 20
        // fills each one.
        set.channels.Add({{"ID", 21}, {"EntityClassID", 3}, {"DataServerID", 1}, {"Enabled", false}});
        set.AddDevice(1000, "Meter-North", 10, "KV6240");
        // Only the first and the last custom property are set, so a mix-up of the five positions
        // would show.
        set.devices.Set(1000, "CustomProperty1", "Yes");
        set.devices.Set(1000, "CustomProperty5", "five");
        // The literal is split before the "d" because d is a hexadecimal digit and would otherwise
        // be read as part of the escape \xBC.
        set.AddDevice(1001, "Z\xC3\xA4hler S\xC3\xBC" "d", 10, "KV6240");
        // AddDevice gives each device the address "7"; this one is set back to NULL.
        set.devices.Set(1001, "Address", DbNull{});
        // Differs from device 1000 in the letter case of its name, and also in port and type.
        set.AddDevice(1002, "meter-NORTH", 11, "KV6241");
        set.AddDevice(1003, "Gatehouse", 11, "KV6240");
        set.softwareNodes.Add({{"ID", 5}, {"Name", "Poller"}, {"Type", "DLI"}, {"DataServerID", 1},
                               {"MachineName", "HOSTDS1"}});
        // Close to the top of the 32-bit range: adding an offset of 6000, the default in
        // HostDatabaseValues, gives 2147486000, more than the 2147483647 an int32_t can hold.
        set.softwareNodes.Add({{"ID", 2147480000}, {"Name", "Edge"}, {"Type", "DLI"}, {"DataServerID", 1},
                               {"MachineName", "HOSTDS1"}});
        // The password begins with a zero byte, so it must be handled by length. The module number
        // is an integer here and text in the next two rows.
        set.security.Add({{"DeviceID", 1000}, {"UnattendedOperationID", 2}, {"ModuleNumber", 12},
                          {"Password", DbBytes{0x00, 0x41}}});
        set.security.Add({{"DeviceID", 1000}, {"UnattendedOperationID", 5}, {"ModuleNumber", "13"},
                          {"Password", DbBytes{0x42}}});
        set.security.Add({{"DeviceID", 1001}, {"UnattendedOperationID", 1}, {"ModuleNumber", "21"},
                          {"Password", DbBytes{0x43}}});
        return set;
    }

    // Counts and versions are worked out at the time of the call, so after a change to the set
    // Install has to be called again before the test statements show it.
    void Install(ScriptedDatabase& database) const
    {
        // Builds the single row of a test answer: the row count, then one or two greatest
        // versions. The column names are empty, so a reader has to go by position.
        auto test = [](size_t rows, DbValue first, DbValue second, bool two) {
            std::vector<std::string> columns{"", "", ""};
            Recordset::Row row{DbValue(static_cast<int64_t>(rows)), std::move(first), std::move(second)};
            if (!two) {
                // Name and value go together, to keep the row as long as the list of columns. The
                // unused second version is dropped, not sent as NULL.
                columns.pop_back();
                row.pop_back();
            }
            return std::make_shared<Recordset>(columns, std::vector<Recordset::Row>{row});
        };
        database.Answer(NOMStatements::kDataServerTest,
                        test(dataServers.rows.size(), Maximum(dataServers, dataServerVersion),
                             Maximum(dataServers, dataServerMachineVersion), true));
        // The gate's version comes before the port's; swapped, a change to one would be taken for
        // a change to the other.
        database.Answer(NOMStatements::kSiteTest,
                        test(sites.rows.size(), Maximum(sites, gateVersion), Maximum(sites, portVersion), true));
        database.Answer(NOMStatements::kChannelTest,
                        test(channels.rows.size(), Maximum(channels, channelVersion), {}, false));
        database.Answer(NOMStatements::kDeviceTest,
                        test(devices.rows.size(), Maximum(devices, deviceVersion), {}, false));
        database.Answer(NOMStatements::kSoftwareNodeTest,
                        test(softwareNodes.rows.size(), Maximum(softwareNodes, softwareNodeVersion),
                             Maximum(softwareNodes, softwareNodeMachineVersion), true));
        // For the standard set this answers with 3 rows and version 00 00 01.
        database.Answer(NOMStatements::kSecurityTest,
                        test(security.rows.size(), Maximum(security, securityVersion), {}, false));
        // The load answers hold full rows under their column names. An empty table still answers,
        // with its columns and no rows.
        database.Answer(NOMStatements::kDataServerLoad, dataServers.Result());
        database.Answer(NOMStatements::kSiteLoad, sites.Result());
        database.Answer(NOMStatements::kChannelLoad, channels.Result());
        database.Answer(NOMStatements::kDeviceLoad, devices.Result());
        database.Answer(NOMStatements::kSoftwareNodeLoad, softwareNodes.Result());
        database.Answer(NOMStatements::kSecurityLoad, security.Result());
    }
};
