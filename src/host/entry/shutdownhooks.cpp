// The registry of the module's shutdown hooks.
#include "shutdownhooks.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

std::mutex& HookLock()
{
    static std::mutex lock;
    return lock;
}

// Never destroyed, so the module's unload can still run the hooks.
std::vector<ShutdownHook>& Hooks()
{
    static auto* hooks = new std::vector<ShutdownHook>();
    return *hooks;
}

} // namespace

void RegisterShutdownHook(ShutdownHook hook)
{
    if (!hook) return;
    std::lock_guard<std::mutex> hold(HookLock());
    std::vector<ShutdownHook>& hooks = Hooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void RunShutdownHooks() noexcept
{
    std::vector<ShutdownHook> hooks;
    try {
        std::lock_guard<std::mutex> hold(HookLock());
        hooks = Hooks();
    } catch (...) {
        return;
    }
    // Run outside the lock: a hook may take its time and may register another.
    for (ShutdownHook hook : hooks) hook();
}
