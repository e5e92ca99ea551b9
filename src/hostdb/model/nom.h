// NOM, the network model: an in-memory copy of the host's network configuration (data servers,
// software nodes, devices, sites, channels, security entries), each table in a map keyed by its
// database ID, with name maps for four of them.
//
// Look-ups copy one record out under the table's lock. Refresh decides whether a reload is due
// (forced, never loaded, or the refresh interval elapsed) and then runs the six loaders in a fixed
// order over one connection; each loader first runs a one-row change test and reloads only when
// its table changed or a table it hangs from was reloaded. A reload builds its maps aside and
// swaps them in under the table's lock, so a reader sees one load's record, never a mixture.
//
// The settings, the connection lock and the connections are the host database's (HostDatabase):
// a refresh or a query of other parts runs under its connection lock on one connection.
//
// Lock order: the instance lock (first refresh only), then the decision lock (released again),
// then the connection lock for a whole refresh or query, then one table lock at a time for a
// comparison or a swap. A call of Refresh(false) when nothing is due takes no lock at all.
#pragma once

#include "dbconnection.h"
#include "nomenvironment.h"
#include "nommaps.h"
#include "refbase.h"
#include "zmstring.h"

#include <atomic>
#include <shared_mutex>
#include <cstdint>
#include <mutex>
#include <string_view>

class NOM {
public:
    explicit NOM(NOMEnvironment environment);
    NOM(const NOM&) = delete;
    NOM& operator=(const NOM&) = delete;

    // The process-wide model over the installed environment (nomenvironment.h): built, and
    // refreshed once, on the first call; an exception of that first refresh passes to the caller
    // and later calls return the model without refreshing it again.
    static NOM* Instance();

    // Brings the model up to date when a refresh is due. A forced call is satisfied by any
    // refresh that starts after it. Failures: the settings' ZMXmsg passes to the caller; a
    // database failure before the first completed refresh throws ZMXmsg with its text, after it
    // is reported once per outage and dropped (the last good model stays in service).
    void Refresh(bool force);

    // Copies the record out; false (out untouched) when the ID is unknown or the table not loaded.
    bool GetDevice(int32_t deviceId, NOMDevice& out) const;
    bool GetSite(int32_t portId, NOMSite& out) const;
    bool GetChannel(int32_t channelId, NOMChannel& out) const;
    bool GetSoftwareNode(int32_t softwareNodeId, NOMSoftwareNode& out) const;
    bool GetDataServer(int32_t dataServerId, NOMDataServer& out) const;
    bool GetSecurity(int32_t deviceId, NOMSecurity& out) const;
    // The ID under the name (letter case ignored); false when unknown.
    bool FindDeviceId(const ZMString& name, int32_t& id) const;
    bool FindSiteId(const ZMString& name, int32_t& id) const;
    bool FindDataServerId(const ZMString& name, int32_t& id) const;
    bool FindSoftwareNodeId(const ZMString& name, int32_t& id) const;
    // Security rows read into the current security map; -1 before it was first loaded.
    int32_t SecurityRowCount() const;

    // Runs one SELECT of another part on a connection of its own, under the connection lock;
    // failures raise ZMXmsg with the settings' or the driver's text.
    RecordsetPtr ExecuteQuery(std::string_view sql);

    // Read without a lock by other parts (the host database's settings).
    uint32_t RefreshInterval() const { return mEnvironment.database->RefreshInterval(); }
    int32_t SoftwareNodeIdOffset() const { return mEnvironment.database->SoftwareNodeIdOffset(); }
    int32_t RefreshesRunning() const { return mRefreshesRunning.load(std::memory_order_acquire); }
    // Clock milliseconds at the end of the last completed refresh; negative while none completed.
    int64_t LastRefresh() const { return mLastRefresh.load(std::memory_order_acquire); }

    // A change test's result: whether the table changed, its row count, the maxima it saw.
    struct ChangeTest {
        bool changed = true;
        int32_t count = 0;
        DbValue first;
        DbValue second;
    };

    // The change tests and loaders, run by Refresh over its connection under the connection
    // lock. A loader returns true when it swapped in new maps; it stores the change test's maxima
    // with them, so a failed load is seen as a change again at the next test.
    ChangeTest DataServersChanged(DbConnection& connection);
    ChangeTest SitesChanged(DbConnection& connection);
    ChangeTest ChannelsChanged(DbConnection& connection);
    ChangeTest DevicesChanged(DbConnection& connection);
    ChangeTest SoftwareNodesChanged(DbConnection& connection);
    ChangeTest SecurityChanged(DbConnection& connection);
    bool LoadDataServers(DbConnection& connection);
    bool LoadSites(DbConnection& connection, bool force);
    bool LoadChannels(DbConnection& connection, bool force);
    bool LoadDevices(DbConnection& connection, bool force);
    bool LoadSoftwareNodes(DbConnection& connection, bool force);
    // Failures after the change test are this table's alone: reported once until the table loads
    // again, the current security map stays, and the refresh goes on.
    bool LoadSecurity(DbConnection& connection);

private:
    struct StoredMaxima {
        DbValue first;
        DbValue second;
    };

    int64_t Now() const;
    bool Due(int64_t now) const;
    void RunRefresh(bool force, int64_t now);
    void LoadTables(DbConnection& connection);
    void Report(const ZMString& text) const;
    ChangeTest RunChangeTest(DbConnection& connection, std::string_view sql, int maxima, std::shared_mutex& lock,
                             const StoredMaxima& stored, int64_t (NOM::*currentCount)() const);
    int64_t DataServerCount() const;
    int64_t SiteCount() const;
    int64_t ChannelCount() const;
    int64_t DeviceCount() const;
    int64_t SoftwareNodeCount() const;
    int64_t SecurityCount() const;

    NOMEnvironment mEnvironment;

    // Refresh state: the counters and times read without a lock are atomics.
    std::mutex mDecisionLock;
    std::atomic<int32_t> mRefreshesRunning{0};
    std::atomic<uint64_t> mRefreshesStarted{0};
    std::atomic<int64_t> mLastRefresh{-1};

    // Under the host database's connection lock.
    bool mPendingSites = false;
    bool mPendingChannels = false;
    bool mPendingDevices = false;
    bool mPendingSoftwareNodes = false;
    bool mInOutage = false;
    bool mSecurityFailing = false;
    bool mFirstLoadFailed = false;
    ZMString mFirstLoadFailure;

    // The tables; each holder, its name map and its stored maxima under the table's lock. A
    // look-up holds it shared, so the request threads that look up at once never wait for each
    // other; a swap, a change test and the stored maxima hold it alone.
    using TableLock = std::shared_mutex;
    mutable TableLock mDataServerLock;
    mutable TableLock mDeviceLock;
    mutable TableLock mSoftwareNodeLock;
    mutable TableLock mSiteLock;
    mutable TableLock mChannelLock;
    mutable TableLock mSecurityLock;
    RefPtr<NOMDeviceMap> mDevices;
    RefPtr<NOMSoftwareNodeMap> mSoftwareNodes;
    RefPtr<NOMDataServerMap> mDataServers;
    RefPtr<NOMSiteMap> mSites;
    RefPtr<NOMChannelMap> mChannels;
    RefPtr<NOMSecurityMap> mSecurity;
    RefPtr<CanStrMap<int32_t>> mDataServerNames;
    RefPtr<CanStrMap<int32_t>> mDeviceNames;
    RefPtr<CanStrMap<int32_t>> mSoftwareNodeNames;
    RefPtr<CanStrMap<int32_t>> mSiteNames;
    StoredMaxima mDataServerSeen;   // DataServer.LastUpdate, Machine.LastUpdate
    StoredMaxima mSiteSeen;         // Gate.LastUpdate, Port.LastUpdate
    StoredMaxima mChannelSeen;      // Channel.LastUpdate
    StoredMaxima mDeviceSeen;       // Device.LastUpdate
    StoredMaxima mSoftwareNodeSeen; // SoftwareNode.LastUpdate, Machine.LastUpdate
    StoredMaxima mSecuritySeen;     // Security.LastUpdate
};

// Equal change values: the same kind, and both NULL, or both byte strings of equal bytes (zero
// bytes included). Values of any other kind are never equal, so such a table counts as changed
// at every test.
bool VariantsEqual(const DbValue& a, const DbValue& b);
