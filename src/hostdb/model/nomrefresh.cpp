// The refresh cycle: the due decision, the six loaders in their order over one connection, the
// forces of the dependent tables, and the handling of a database that goes away.
#include "nom.h"

#include "comerror.h"
#include "zmxmsg.h"

#include <memory>

namespace {

// Counts one refresh as running for the life of the block (also when an exception passes).
class RunningCount {
public:
    explicit RunningCount(std::atomic<int32_t>& count) : mCount(count) {}
    RunningCount(const RunningCount&) = delete;
    RunningCount& operator=(const RunningCount&) = delete;
    ~RunningCount() { mCount.fetch_sub(1, std::memory_order_acq_rel); }

private:
    std::atomic<int32_t>& mCount;
};

} // namespace

bool NOM::Due(int64_t now) const
{
    const int64_t last = LastRefresh();
    if (last < 0) return true;
    const uint32_t interval = RefreshInterval();
    if (interval == HostDatabase::kRefreshNever) return false;
    return now - last >= static_cast<int64_t>(interval);
}

void NOM::Refresh(bool force)
{
    const int64_t now = Now();
    uint64_t ticket = 0;
    if (!force) {
        // The common case, on every request: nothing is due, decided from atomics alone.
        if (RefreshesRunning() > 0 || !Due(now)) return;
        std::lock_guard<std::mutex> decide(mDecisionLock);
        if (RefreshesRunning() > 0 || !Due(now)) return;
        mRefreshesRunning.fetch_add(1, std::memory_order_acq_rel);
    } else {
        std::lock_guard<std::mutex> decide(mDecisionLock);
        ticket = mRefreshesStarted.load(std::memory_order_acquire);
        mRefreshesRunning.fetch_add(1, std::memory_order_acq_rel);
    }
    RunningCount running(mRefreshesRunning);
    const auto connectionLock = mEnvironment.database->HoldConnectionLock();
    if (force && mRefreshesStarted.load(std::memory_order_acquire) != ticket) {
        // A refresh that started after this call has run to its end while this one waited: its
        // outcome answers this call too, so a queue of forced callers costs one attempt.
        if (LastRefresh() < 0 && mFirstLoadFailed) throw ZMXmsg(mFirstLoadFailure);
        return;
    }
    mRefreshesStarted.fetch_add(1, std::memory_order_acq_rel);
    RunRefresh(force, now);
}

void NOM::LoadTables(DbConnection& connection)
{
    // A table stays forced until it has loaded: a failed load of a dependent table after the
    // table it hangs from was swapped is retried with force at the next refresh.
    if (LoadDataServers(connection)) mPendingSites = mPendingChannels = mPendingDevices = mPendingSoftwareNodes = true;
    if (LoadSites(connection, mPendingSites)) {
        mPendingSites = false;
        mPendingDevices = true;
    }
    if (LoadChannels(connection, mPendingChannels)) mPendingChannels = false;
    if (LoadDevices(connection, mPendingDevices)) mPendingDevices = false;
    if (LoadSoftwareNodes(connection, mPendingSoftwareNodes)) mPendingSoftwareNodes = false;
    LoadSecurity(connection);
}

void NOM::RunRefresh(bool force, int64_t now)
{
    bool failed = false;
    ZMString failure;
    try {
        // The settings' own failure (a ZMXmsg, never a DbError or ComError) passes to the caller
        // and is never taken for a database outage.
        mEnvironment.database->WithConnection(force, [this](DbConnection& connection) { LoadTables(connection); });
    } catch (const DbError& error) {
        failed = true;
        failure = error.MessageRef();
    } catch (const ComError& error) {
        failed = true;
        failure = error.MessageRef();
    }
    if (failed) {
        if (LastRefresh() < 0) {
            mFirstLoadFailed = true;
            mFirstLoadFailure = failure;
            throw ZMXmsg(failure);
        }
        // The last good model stays in service; the next attempt comes after the interval.
        mLastRefresh.store(now, std::memory_order_release);
        if (!mInOutage)
            Report(ZMString("The network model could not be refreshed from the host database and keeps its last "
                            "loaded state. Reason: ") +
                   failure);
        mInOutage = true;
        return;
    }
    mFirstLoadFailed = false;
    mLastRefresh.store(Now(), std::memory_order_release);
    if (mInOutage) Report("The network model is refreshed from the host database again");
    mInOutage = false;
}
