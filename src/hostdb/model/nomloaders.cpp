// The five table loaders: each runs its change test, and when the table changed or is forced,
// builds complete new maps from the load SELECT (ordered by ID, so that of two rows with one name
// the highest ID wins on every engine) and swaps them in under the table's lock together with
// the maxima of the test. The old maps are destroyed after the lock is left.
#include "nom.h"

#include "nomcolumns.h"
#include "nomstatements.h"

#include <utility>

using NOMColumns::Bool;
using NOMColumns::Double;
using NOMColumns::Field;
using NOMColumns::Long;
using NOMColumns::Text;

namespace {

template <class Map>
RefPtr<Map> NewMap(int32_t count)
{
    RefPtr<Map> map(new Map);
    map->Resize(static_cast<size_t>(HashSizeForCount(count)));
    return map;
}

// An interval column is read only when its enable column is true; otherwise the field is -1.
int32_t Interval(const Recordset& rows, size_t row, std::string_view enabled, std::string_view interval)
{
    return Bool(rows, row, enabled) ? Long(rows, row, interval) : -1;
}

} // namespace

bool NOM::LoadDataServers(DbConnection& connection)
{
    ChangeTest test = DataServersChanged(connection);
    if (!test.changed) return false;
    auto map = NewMap<NOMDataServerMap>(test.count);
    auto names = NewMap<CanStrMap<int32_t>>(test.count);
    const RecordsetPtr rows = connection.Query(NOMStatements::kDataServerLoad);
    for (size_t r = 0; r < rows->RowCount(); ++r) {
        NOMDataServer server;
        server.ID = Long(*rows, r, "ID");
        server.Name = Text(*rows, r, "Name");
        server.Enabled = Bool(*rows, r, "Enabled");
        names->Insert(server.Name, server.ID);
        map->Insert(server.ID, std::move(server));
    }
    std::lock_guard<std::shared_mutex> hold(mDataServerLock);
    std::swap(mDataServers, map);
    std::swap(mDataServerNames, names);
    mDataServerSeen = {std::move(test.first), std::move(test.second)};
    return true;
}

bool NOM::LoadSites(DbConnection& connection, bool force)
{
    ChangeTest test = SitesChanged(connection);
    if (!test.changed && !force) return false;
    auto map = NewMap<NOMSiteMap>(test.count);
    auto names = NewMap<CanStrMap<int32_t>>(test.count);
    const RecordsetPtr rows = connection.Query(NOMStatements::kSiteLoad);
    for (size_t r = 0; r < rows->RowCount(); ++r) {
        const Recordset& row = *rows;
        const bool enabled = Bool(row, r, "PortEnabled") && Bool(row, r, "GateEnabled");
        NOMSite site(Long(row, r, "ID"), Long(row, r, "GateID"), Field(row, r, "ICMPTimeout"),
                     Long(row, r, "ByteTimeout"), Long(row, r, "PadByte"), Long(row, r, "NumPadByte"),
                     Long(row, r, "TransmitDelay"), Long(row, r, "ConnectAttempts"), Long(row, r, "DataServerID"),
                     Long(row, r, "ByteSize"), Interval(row, r, "Timesync4QQQEnabled", "TimesyncInterval4QQQ"),
                     Interval(row, r, "Timesync4719Enabled", "TimesyncInterval4719"),
                     Interval(row, r, "TimesyncTEQEnabled", "TimesyncIntervalTEQ"), Double(row, r, "StopBits"),
                     Text(row, r, "Name"), Field(row, r, "Address"), Text(row, r, "GateName"),
                     Field(row, r, "GateAddress"), Text(row, r, "MachineName"), Field(row, r, "Baudrate"),
                     Field(row, r, "Parity"), Long(row, r, "EntityClassID"), Long(row, r, "GateClassID"),
                     Bool(row, r, "UseAcknaks"), enabled, Field(row, r, "PortLastUpdate"),
                     Field(row, r, "GateLastUpdate"));
        names->Insert(site.Name, site.ID);
        const int32_t id = site.ID;
        map->Insert(id, std::move(site));
    }
    std::lock_guard<std::shared_mutex> hold(mSiteLock);
    std::swap(mSites, map);
    std::swap(mSiteNames, names);
    mSiteSeen = {std::move(test.first), std::move(test.second)};
    return true;
}

bool NOM::LoadChannels(DbConnection& connection, bool force)
{
    ChangeTest test = ChannelsChanged(connection);
    if (!test.changed && !force) return false;
    auto map = NewMap<NOMChannelMap>(test.count);
    const RecordsetPtr rows = connection.Query(NOMStatements::kChannelLoad);
    for (size_t r = 0; r < rows->RowCount(); ++r) {
        const Recordset& row = *rows;
        NOMChannel channel(Long(row, r, "ID"), Long(row, r, "DataServerID"), Field(row, r, "Address"),
                           Field(row, r, "Constraints"), Field(row, r, "ModemType"), Long(row, r, "EntityClassID"),
                           Field(row, r, "RtsCts"), Field(row, r, "UseDTR"), Bool(row, r, "Enabled"),
                           Field(row, r, "MaxConnections"), Field(row, r, "LastUpdate"));
        const int32_t id = channel.ID;
        map->Insert(id, std::move(channel));
    }
    std::lock_guard<std::shared_mutex> hold(mChannelLock);
    std::swap(mChannels, map);
    mChannelSeen = {std::move(test.first), std::move(test.second)};
    return true;
}

bool NOM::LoadDevices(DbConnection& connection, bool force)
{
    ChangeTest test = DevicesChanged(connection);
    if (!test.changed && !force) return false;
    auto map = NewMap<NOMDeviceMap>(test.count);
    auto names = NewMap<CanStrMap<int32_t>>(test.count);
    const RecordsetPtr rows = connection.Query(NOMStatements::kDeviceLoad);
    static constexpr const char* kCustom[] = {"CustomProperty1", "CustomProperty2", "CustomProperty3",
                                              "CustomProperty4", "CustomProperty5"};
    for (size_t r = 0; r < rows->RowCount(); ++r) {
        const Recordset& row = *rows;
        NOMDevice device(Long(row, r, "ID"), Long(row, r, "DataServerID"), Long(row, r, "AttemptIncrement"),
                         Long(row, r, "MaxAttemptsMultiple"), Long(row, r, "OnlineEventPriority"),
                         Long(row, r, "OfflineEventPriority"), Long(row, r, "PortID"),
                         Long(row, r, "ReceiveTimeout"), Long(row, r, "OfflineAttemptNum"),
                         Long(row, r, "OfflineTimeoutPeriod"), Long(row, r, "SecurityModules"),
                         Long(row, r, "UnsolicitedTickPeriod_ms"),
                         NOMColumns::TextOr(Field(row, r, "Address"), "", "Address"), Bool(row, r, "Enabled"),
                         Bool(row, r, "UsesFlashFile"), Text(row, r, "Name"), Text(row, r, "Type"),
                         Text(row, r, "MachineName"), Text(row, r, "TranslatorName"),
                         Long(row, r, "EntityClassID"));
        ZMString* custom[] = {&device.CustomProperty1, &device.CustomProperty2, &device.CustomProperty3,
                              &device.CustomProperty4, &device.CustomProperty5};
        for (size_t i = 0; i < 5; ++i) {
            const DbValue& value = Field(row, r, kCustom[i]);
            if (!value.IsNull()) *custom[i] = NOMColumns::ToText(value, kCustom[i]);
        }
        names->Insert(device.Name, device.ID);
        const int32_t id = device.ID;
        map->Insert(id, std::move(device));
    }
    std::lock_guard<std::shared_mutex> hold(mDeviceLock);
    std::swap(mDevices, map);
    std::swap(mDeviceNames, names);
    mDeviceSeen = {std::move(test.first), std::move(test.second)};
    return true;
}

bool NOM::LoadSoftwareNodes(DbConnection& connection, bool force)
{
    ChangeTest test = SoftwareNodesChanged(connection);
    if (!test.changed && !force) return false;
    auto map = NewMap<NOMSoftwareNodeMap>(test.count);
    auto names = NewMap<CanStrMap<int32_t>>(test.count);
    const int32_t offset = SoftwareNodeIdOffset();
    const RecordsetPtr rows = connection.Query(NOMStatements::kSoftwareNodeLoad);
    for (size_t r = 0; r < rows->RowCount(); ++r) {
        NOMSoftwareNode node;
        node.ID = Long(*rows, r, "ID");
        node.NodeID = SoftwareNodeNodeId(node.ID, offset);
        node.DataServerID = Long(*rows, r, "DataServerID");
        node.Name = Text(*rows, r, "Name");
        node.Type = Text(*rows, r, "Type");
        node.MachineName = Text(*rows, r, "MachineName");
        names->Insert(node.Name, node.ID);
        const int32_t id = node.ID;
        map->Insert(id, std::move(node));
    }
    std::lock_guard<std::shared_mutex> hold(mSoftwareNodeLock);
    std::swap(mSoftwareNodes, map);
    std::swap(mSoftwareNodeNames, names);
    mSoftwareNodeSeen = {std::move(test.first), std::move(test.second)};
    return true;
}
