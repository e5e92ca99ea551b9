// The module name and the load-failure record, written by the load-time entry and read by
// every request thread.
#include "modulestate.h"

#include <atomic>
#include <mutex>

namespace {

struct ModuleState {
    std::mutex lock;
    ZMString name;
    // Read by every request without the lock: once loading has failed it stays failed, and
    // the text is read under the lock only then.
    std::atomic<bool> loadFailed{false};
    ZMString loadFailure;
};

ModuleState& State()
{
    // Never destroyed: requests may still run on host threads while the process exits.
    static ModuleState* state = new ModuleState;
    return *state;
}

} // namespace

ZMString GetModuleName()
{
    std::lock_guard<std::mutex> guard(State().lock);
    return State().name;
}

void SetModuleName(const ZMString& name)
{
    std::lock_guard<std::mutex> guard(State().lock);
    State().name = name;
}

void MarkModuleLoadFailed(const ZMString& reason)
{
    std::lock_guard<std::mutex> guard(State().lock);
    State().loadFailure = reason;
    State().loadFailed.store(true, std::memory_order_release);
}

bool ModuleLoadFailed(ZMString* reason)
{
    // The common case writes nothing shared, so request threads do not contend here.
    if (!State().loadFailed.load(std::memory_order_acquire)) {
        if (reason) *reason = ZMString();
        return false;
    }
    std::lock_guard<std::mutex> guard(State().lock);
    if (reason) *reason = State().loadFailure;
    return true;
}
