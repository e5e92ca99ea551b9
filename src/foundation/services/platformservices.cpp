// The absent operating-system services and their process-wide registry.
#include "platformservices.h"

#include <cerrno>
#include <mutex>

void PlatformServices::OpenEventSource(const ZMString&, const ZMString&, std::unique_ptr<EventSource>& out,
                                       uint32_t& error)
{
    out.reset();
    error = ENOSYS;
}

uint32_t PlatformServices::StartProcess(const ZMString&) { return ENOSYS; }

ZMString PlatformServices::ComputerName() { return ZMString(); }

namespace {

struct Registry {
    std::mutex lock;
    std::shared_ptr<PlatformServices> services = std::make_shared<PlatformServices>();
};

Registry& ProcessRegistry()
{
    // Never destroyed: the system log may report while other static objects go.
    static Registry* registry = new Registry;
    return *registry;
}

} // namespace

void SetPlatformServices(std::shared_ptr<PlatformServices> services)
{
    if (!services) services = std::make_shared<PlatformServices>();
    Registry& registry = ProcessRegistry();
    std::lock_guard<std::mutex> hold(registry.lock);
    registry.services = std::move(services);
}

std::shared_ptr<PlatformServices> CurrentPlatformServices()
{
    Registry& registry = ProcessRegistry();
    std::lock_guard<std::mutex> hold(registry.lock);
    return registry.services;
}
