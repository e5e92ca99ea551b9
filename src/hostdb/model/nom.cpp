// The network model's instance, look-ups, settings read and query of other parts.
#include "nom.h"

#include "slmessage.h"
#include "systemlog.h"
#include "trace.h"
#include "zmxmsg.h"

#include <exception>
#include <memory>
#include <shared_mutex>

namespace {

constexpr uint16_t kReportSeverity = 191;
constexpr int32_t kReportCode = 100;

// Look-up in the table's current map under its lock, held shared; the record is copied before
// the lock goes.
template <class Map, class Record>
bool CopyOut(std::shared_mutex& lock, const RefPtr<Map>& holder, int32_t id, Record& out)
{
    std::shared_lock<std::shared_mutex> hold(lock);
    const Map* map = holder.get();
    if (!map) return false;
    const Record* found = map->Find(id);
    if (!found) return false;
    out = *found;
    return true;
}

bool FindName(std::shared_mutex& lock, const RefPtr<CanStrMap<int32_t>>& holder, const ZMString& name, int32_t& id)
{
    std::shared_lock<std::shared_mutex> hold(lock);
    const CanStrMap<int32_t>* map = holder.get();
    if (!map) return false;
    const int32_t* found = map->Find(name);
    if (!found) return false;
    id = *found;
    return true;
}

} // namespace

NOM::NOM(NOMEnvironment environment) : mEnvironment(std::move(environment))
{
    if (!mEnvironment.database) mEnvironment.database = std::make_shared<HostDatabase>(nullptr);
}

NOM* NOM::Instance()
{
    // Every request asks for the model: once it exists the answer is one load, with no lock
    // that the request threads would all write. The model is never destroyed.
    static std::atomic<NOM*> instance{nullptr};
    if (NOM* made = instance.load(std::memory_order_acquire)) return made;
    static std::mutex* instanceLock = new std::mutex;
    std::lock_guard<std::mutex> hold(*instanceLock);
    if (NOM* made = instance.load(std::memory_order_relaxed)) return made;
    // Published only after its first refresh, as the lock published it before: a caller that
    // meets a model always meets a loaded (or failed-first-load) one.
    NOM* made = new NOM(InstalledNOMEnvironment());
    try {
        made->Refresh(false);
    } catch (...) {
        instance.store(made, std::memory_order_release);
        throw;
    }
    instance.store(made, std::memory_order_release);
    return made;
}

int64_t NOM::Now() const
{
    const uint64_t ms = mEnvironment.clock ? mEnvironment.clock->Milliseconds() : MonotonicMilliseconds();
    return static_cast<int64_t>(ms & 0x7FFFFFFFFFFFFFFFull);
}

void NOM::Report(const ZMString& text) const
{
    try {
        if (mEnvironment.reporter) {
            mEnvironment.reporter(text);
            return;
        }
        WriteSystemLog(SLMessage("%s", text.c_str()), kReportSeverity, GetComputerNameString(), kReportCode,
                       ZMString(), ZMString());
    } catch (...) {
        // A report must never turn a survived outage into a failed request.
    }
}

bool NOM::GetDevice(int32_t deviceId, NOMDevice& out) const { return CopyOut(mDeviceLock, mDevices, deviceId, out); }
bool NOM::GetSite(int32_t portId, NOMSite& out) const { return CopyOut(mSiteLock, mSites, portId, out); }
bool NOM::GetChannel(int32_t channelId, NOMChannel& out) const
{
    return CopyOut(mChannelLock, mChannels, channelId, out);
}
bool NOM::GetSoftwareNode(int32_t softwareNodeId, NOMSoftwareNode& out) const
{
    return CopyOut(mSoftwareNodeLock, mSoftwareNodes, softwareNodeId, out);
}
bool NOM::GetDataServer(int32_t dataServerId, NOMDataServer& out) const
{
    return CopyOut(mDataServerLock, mDataServers, dataServerId, out);
}
bool NOM::GetSecurity(int32_t deviceId, NOMSecurity& out) const
{
    return CopyOut(mSecurityLock, mSecurity, deviceId, out);
}

bool NOM::FindDeviceId(const ZMString& name, int32_t& id) const { return FindName(mDeviceLock, mDeviceNames, name, id); }
bool NOM::FindSiteId(const ZMString& name, int32_t& id) const { return FindName(mSiteLock, mSiteNames, name, id); }
bool NOM::FindDataServerId(const ZMString& name, int32_t& id) const
{
    return FindName(mDataServerLock, mDataServerNames, name, id);
}
bool NOM::FindSoftwareNodeId(const ZMString& name, int32_t& id) const
{
    return FindName(mSoftwareNodeLock, mSoftwareNodeNames, name, id);
}

int32_t NOM::SecurityRowCount() const
{
    std::shared_lock<std::shared_mutex> hold(mSecurityLock);
    return mSecurity ? mSecurity->RowCount() : -1;
}

RecordsetPtr NOM::ExecuteQuery(std::string_view sql)
{
    try {
        return mEnvironment.database->ExecuteQuery(sql);
    } catch (const ZMXmsg& error) {
        // The settings' and the driver's failures alike reach other parts as the model's ZMXmsg.
        throw ZMXmsg(error.MessageRef());
    }
}
