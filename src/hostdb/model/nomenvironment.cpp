// The process-wide environment of NOM::Instance and the default clock and report.
#include "nomenvironment.h"

#include <mutex>

namespace {

struct InstalledState {
    std::mutex lock;
    NOMEnvironment environment;
};

InstalledState& State()
{
    // Never destroyed: the model lives to the end of the process.
    static InstalledState* state = new InstalledState;
    return *state;
}

} // namespace

void SetNOMEnvironment(NOMEnvironment environment)
{
    InstalledState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.environment = std::move(environment);
}

bool SetNOMEnvironmentIfNone(NOMEnvironment environment)
{
    InstalledState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (state.environment.database) return false;
    state.environment = std::move(environment);
    return true;
}

bool NOMEnvironmentInstalled()
{
    InstalledState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    return state.environment.database != nullptr;
}

NOMEnvironment InstalledNOMEnvironment()
{
    InstalledState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    return state.environment;
}
