// HostDatabase: the process's way to the host database. It takes its settings from the host
// settings component (connection string, connection time-out, refresh interval, software-node ID
// offset, query time-out), re-reading them at most every 10 seconds unless forced, and serialises
// all database work of the process under one connection lock: a query, or a whole refresh of the
// network model, runs on one connection opened for it and closed afterwards.
//
// Opening the connector only prepares the ODBC environment; no connection is made before the
// first query or refresh, so a database that is away costs its time-out once per use, never a
// warm-up on top. The values other code reads without the lock (refresh interval, software-node
// ID offset) are atomics.
#pragma once

#include "dbconnection.h"
#include "hostcomponents.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

class HostDatabase {
public:
    using Clock = std::function<double()>;
    using Work = std::function<void(DbConnection&)>;
    // Creates the host settings component for one read (CreateHostSettingsObject by default).
    using SettingsFactory = std::function<ComStatus(std::unique_ptr<HostSettings>&)>;

    static constexpr double kSettingsReadSeconds = 10.0;
    static constexpr uint32_t kRefreshNever = 0xFFFFFFFFu;

    // `clock` gives seconds as ElapsedSeconds does (the default); `settings` makes the settings
    // component of each read (the current host components' by default). Without a connector
    // every connection fails with DbError.
    explicit HostDatabase(std::shared_ptr<DbConnector> connector, Clock clock = {}, SettingsFactory settings = {});
    HostDatabase(const HostDatabase&) = delete;
    HostDatabase& operator=(const HostDatabase&) = delete;
    ~HostDatabase();

    // The process's host database over ODBC: made on first use, never destroyed.
    static HostDatabase& Shared();

    // Reads the settings when forced, when they were never read, or when the last complete read
    // is more than 10 seconds old. A failing settings component raises ZMXmsg with its text
    // (ComErrorText); values read before the failure keep their new values, and the next call
    // reads again. Takes the connection lock.
    void ReadSettings(bool force);

    // Runs one statement with its parameters bound in order on a connection of its own and
    // returns the whole result, which needs no connection. Under the connection lock; reads the
    // settings (not forced) first. Settings and database failures raise the system's exceptions
    // (ZMXmsg, DbError); anything else becomes ZMXmsg "Unknown exception caught executing "
    // followed by the SQL text.
    RecordsetPtr ExecuteQuery(std::string_view sql, std::span<const DbValue> parameters = {});

    // Runs `work` with one open connection, all of it under the connection lock, after reading
    // the settings (forced or not). Exceptions of the settings, the connection and `work` pass
    // to the caller unchanged; the connection is closed either way.
    void WithConnection(bool forceSettings, const Work& work);

    // Holds the connection lock for the caller's own decisions around its database work (the
    // lock is recursive: WithConnection and ExecuteQuery may run while it is held).
    std::unique_lock<std::recursive_mutex> HoldConnectionLock() { return std::unique_lock(mConnectionLock); }

    // Read without the lock.
    uint32_t RefreshInterval() const { return mRefreshInterval.load(std::memory_order_acquire); }
    int32_t SoftwareNodeIdOffset() const { return mSoftwareNodeIdOffset.load(std::memory_order_acquire); }
    int32_t ConnectionTimeout() const { return mConnectionTimeout.load(std::memory_order_acquire); }
    int32_t QueryTimeout() const { return mQueryTimeout.load(std::memory_order_acquire); }

private:
    std::unique_ptr<DbConnection> Open();

    std::shared_ptr<DbConnector> mConnector;
    Clock mClock;
    SettingsFactory mSettings;
    std::recursive_mutex mConnectionLock;
    std::string mConnectionString; // guarded by mConnectionLock; never logged
    double mLastSettingsRead = -1.0;
    std::atomic<int32_t> mConnectionTimeout{60};
    std::atomic<uint32_t> mRefreshInterval{30000};
    std::atomic<int32_t> mSoftwareNodeIdOffset{6000};
    std::atomic<int32_t> mQueryTimeout{30};
};
