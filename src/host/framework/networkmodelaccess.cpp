// The process-wide network-model access.
#include "networkmodelaccess.h"

#include <atomic>
#include <mutex>

namespace {

struct AccessState {
    std::mutex lock;
    std::shared_ptr<NetworkModelAccess> access;
    // Raised by every install, so each thread knows when its copy is stale.
    std::atomic<uint64_t> generation{1};
};

AccessState& State()
{
    // Never destroyed: requests may still run on host threads while the process exits.
    static AccessState* state = new AccessState;
    return *state;
}

// Each request thread's copy of the installed access: every request asks for it, and a read of
// the shared pointer under the lock would make all request threads write the same lines.
struct ThreadCopy {
    uint64_t generation = 0;
    std::shared_ptr<NetworkModelAccess> access;
};
thread_local ThreadCopy tCopy;

} // namespace

void SetNetworkModelAccess(std::shared_ptr<NetworkModelAccess> access)
{
    AccessState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.access = std::move(access);
    state.generation.fetch_add(1, std::memory_order_release);
}

const std::shared_ptr<NetworkModelAccess>& GetNetworkModelAccess()
{
    AccessState& state = State();
    if (tCopy.generation != state.generation.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> guard(state.lock);
        tCopy.access = state.access;
        tCopy.generation = state.generation.load(std::memory_order_relaxed);
    }
    return tCopy.access;
}
