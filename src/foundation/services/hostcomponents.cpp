// The default bodies of the host component interfaces and the process-wide registry.
#include "hostcomponents.h"

#include <atomic>
#include <mutex>

ComStatus HostStatus(uint32_t code) { return ComStatus{code, false, ZMString()}; }

ComStatus HostStatus(uint32_t code, const ZMString& description) { return ComStatus{code, true, description}; }

ComStatus HostSettings::DefaultLogSourceName(ZMString&) { return HostStatus(kStatusNotImplemented); }

ComStatus HostSettings::DatabaseConnectionString(std::string&) { return HostStatus(kStatusNotImplemented); }

ComStatus HostSettings::SoftwareNodeIdOffset(int32_t&) { return HostStatus(kStatusNotImplemented); }

ComStatus HostSettings::DatabaseConnectionTimeout(int32_t&) { return HostStatus(kStatusNotImplemented); }

ComStatus HostSettings::RefreshInterval(uint32_t&) { return HostStatus(kStatusNotImplemented); }

ComStatus HostSettings::DatabaseQueryTimeout(int32_t&) { return HostStatus(kStatusNotImplemented); }

ComStatus HostSettings::ApplicationKey(std::string&) { return HostStatus(kStatusNotImplemented); }

ComStatus HostDirectoryService::BaseDirectory(ZMString&) { return HostStatus(kStatusNotImplemented); }

ComStatus HostDirectoryService::StylesheetDirectory(int32_t, ZMString&) { return HostStatus(kStatusNotImplemented); }

ComStatus HostComponents::CreateLogWriter(const ZMString&, std::unique_ptr<HostLogWriter>& out)
{
    out.reset();
    return HostStatus(kStatusInvalidClassString);
}

ComStatus HostComponents::CreateSystemLog(const ZMString&, std::unique_ptr<HostSystemLog>& out)
{
    out.reset();
    return HostStatus(kStatusInvalidClassString);
}

ComStatus HostComponents::CreateSettings(std::unique_ptr<HostSettings>& out)
{
    out.reset();
    return HostStatus(kStatusClassNotRegistered);
}

ComStatus HostComponents::CreateDirectories(std::unique_ptr<HostDirectoryService>& out)
{
    out.reset();
    return HostStatus(kStatusClassNotRegistered);
}

ComStatus HostComponents::CreateTimeZone(std::unique_ptr<HostTimeZone>& out)
{
    out.reset();
    return HostStatus(kStatusClassNotRegistered);
}

ComStatus HostComponents::CreatePasswordDecoder(std::unique_ptr<HostPasswordDecoder>& out)
{
    out.reset();
    return HostStatus(kStatusClassNotRegistered);
}

namespace {

struct Registry {
    std::mutex lock;
    std::shared_ptr<HostComponents> table = std::make_shared<HostComponents>();
    std::atomic<uint64_t> generation{0};
};

Registry& ProcessRegistry()
{
    // Never destroyed: components may be asked for while other static objects go.
    static Registry* registry = new Registry;
    return *registry;
}

HostTimeZoneFactory TimeZoneFactoryOf(std::shared_ptr<HostComponents> table)
{
    return [table]() -> std::unique_ptr<HostTimeZone> {
        std::unique_ptr<HostTimeZone> zone;
        // A time-zone component that cannot be created is no error: the zone rules apply.
        if (IsFailure(table->CreateTimeZone(zone))) return nullptr;
        return zone;
    };
}

} // namespace

void SetHostComponents(std::shared_ptr<HostComponents> table)
{
    const bool absent = !table;
    if (absent) table = std::make_shared<HostComponents>();
    Registry& registry = ProcessRegistry();
    {
        std::lock_guard<std::mutex> hold(registry.lock);
        registry.table = table;
        registry.generation.fetch_add(1, std::memory_order_acq_rel);
    }
    SetHostTimeZoneFactory(absent ? HostTimeZoneFactory() : TimeZoneFactoryOf(table));
}

std::shared_ptr<HostComponents> CurrentHostComponents()
{
    Registry& registry = ProcessRegistry();
    std::lock_guard<std::mutex> hold(registry.lock);
    return registry.table;
}

uint64_t HostComponentsGeneration() { return ProcessRegistry().generation.load(std::memory_order_acquire); }

ComStatus CreateHostSettingsObject(std::unique_ptr<HostSettings>& out)
{
    out.reset();
    const ComStatus status = CurrentHostComponents()->CreateSettings(out);
    if (IsFailure(status)) out.reset();
    return status;
}

ComStatus CreateDirectoryService(std::unique_ptr<HostDirectoryService>& out)
{
    out.reset();
    const ComStatus status = CurrentHostComponents()->CreateDirectories(out);
    if (IsFailure(status)) out.reset();
    return status;
}

ComStatus CreatePasswordService(std::unique_ptr<HostPasswordDecoder>& out)
{
    out.reset();
    const ComStatus status = CurrentHostComponents()->CreatePasswordDecoder(out);
    if (IsFailure(status)) out.reset();
    return status;
}
