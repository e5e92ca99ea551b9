// The module name and the load-failure record, written by the load-time entry and read by
// every request thread.
#include "modulestate.h"

#include <mutex>

namespace {

struct ModuleState {
    std::mutex lock;
    ZMString name;
    bool loadFailed = false;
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
    State().loadFailed = true;
    State().loadFailure = reason;
}

bool ModuleLoadFailed(ZMString* reason)
{
    std::lock_guard<std::mutex> guard(State().lock);
    if (reason) *reason = State().loadFailure;
    return State().loadFailed;
}
