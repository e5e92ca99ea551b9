// The process's host database: settings, the connection lock, queries and refresh connections.
#include "hostdatabase.h"

#include "comerror.h"
#include "hostcomponents.h"
#include "odbcconnection.h"
#include "trace.h"
#include "wipe.h"

#include <cxxabi.h>
#include <new>

namespace {

void Check(const ComStatus& status)
{
    if (IsFailure(status)) throw ZMXmsg(ComErrorText(status));
}

// Without a connector there is no database to use: that is the failure, before any settings are
// read (a database made without one must not consult the host's settings).
void RequireConnector(const std::shared_ptr<DbConnector>& connector)
{
    if (!connector) throw DbError("No host database connector is installed");
}

} // namespace

HostDatabase::HostDatabase(std::shared_ptr<DbConnector> connector, Clock clock, SettingsFactory settings)
    : mConnector(std::move(connector)), mClock(clock ? std::move(clock) : Clock(&ElapsedSeconds)),
      mSettings(settings ? std::move(settings) : SettingsFactory(&CreateHostSettingsObject))
{
}

HostDatabase::~HostDatabase() { WipeText(mConnectionString); }

HostDatabase& HostDatabase::Shared()
{
    // Never destroyed: host threads may query while the process's static objects go.
    static HostDatabase* shared = new HostDatabase(std::make_shared<OdbcConnector>());
    return *shared;
}

void HostDatabase::ReadSettings(bool force)
{
    std::lock_guard<std::recursive_mutex> hold(mConnectionLock);
    const double now = mClock();
    if (!force && mLastSettingsRead >= 0.0 && now - mLastSettingsRead <= kSettingsReadSeconds) return;

    std::unique_ptr<HostSettings> settings;
    Check(mSettings(settings));
    if (!settings) Check(HostStatus(kStatusPointer));
    std::string connectionString;
    const ComStatus connectionStatus = settings->DatabaseConnectionString(connectionString);
    if (IsFailure(connectionStatus)) WipeText(connectionString);
    Check(connectionStatus);
    WipeText(mConnectionString);
    mConnectionString.swap(connectionString);
    int32_t timeout = 0;
    Check(settings->DatabaseConnectionTimeout(timeout));
    mConnectionTimeout.store(timeout, std::memory_order_release);
    uint32_t interval = 0;
    Check(settings->RefreshInterval(interval));
    mRefreshInterval.store(interval, std::memory_order_release);
    int32_t offset = 0;
    Check(settings->SoftwareNodeIdOffset(offset));
    mSoftwareNodeIdOffset.store(offset, std::memory_order_release);
    // A settings component without the query time-out keeps the default of 30 seconds.
    int32_t queryTimeout = 0;
    const ComStatus queryStatus = settings->DatabaseQueryTimeout(queryTimeout);
    if (queryStatus.code != kStatusNotImplemented) {
        Check(queryStatus);
        mQueryTimeout.store(queryTimeout, std::memory_order_release);
    }
    mLastSettingsRead = mClock();
}

std::unique_ptr<DbConnection> HostDatabase::Open()
{
    DbConnectionSettings settings;
    settings.connectionString = mConnectionString;
    settings.loginTimeoutSeconds = ConnectionTimeout();
    settings.queryTimeoutSeconds = QueryTimeout();
    std::unique_ptr<DbConnection> connection;
    try {
        connection = mConnector->Open(settings);
    } catch (...) {
        WipeText(settings.connectionString);
        throw;
    }
    WipeText(settings.connectionString);
    if (!connection) throw DbError("The database connection cannot be opened");
    return connection;
}

RecordsetPtr HostDatabase::ExecuteQuery(std::string_view sql, std::span<const DbValue> parameters)
{
    RequireConnector(mConnector);
    std::lock_guard<std::recursive_mutex> hold(mConnectionLock);
    ReadSettings(false);
    try {
        const std::unique_ptr<DbConnection> connection = Open();
        return connection->Query(sql, parameters);
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (const ZMXmsg&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        throw ZMXmsg(ZMString("Unknown exception caught executing ") + ZMString(sql));
    }
}

void HostDatabase::WithConnection(bool forceSettings, const Work& work)
{
    RequireConnector(mConnector);
    std::lock_guard<std::recursive_mutex> hold(mConnectionLock);
    ReadSettings(forceSettings);
    const std::unique_ptr<DbConnection> connection = Open();
    work(*connection);
}
