// The process-wide network-model access.
#include "networkmodelaccess.h"

#include <mutex>

namespace {

struct AccessState {
    std::mutex lock;
    std::shared_ptr<NetworkModelAccess> access;
};

AccessState& State()
{
    // Never destroyed: requests may still run on host threads while the process exits.
    static AccessState* state = new AccessState;
    return *state;
}

} // namespace

void SetNetworkModelAccess(std::shared_ptr<NetworkModelAccess> access)
{
    AccessState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.access = std::move(access);
}

std::shared_ptr<NetworkModelAccess> GetNetworkModelAccess()
{
    AccessState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.access;
}
