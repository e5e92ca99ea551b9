// The process-wide network-model access.
#include "networkmodelaccess.h"

#include "threadcachedshared.h"

namespace {

struct NetworkModelAccessSlot;
using InstalledAccess = ThreadCachedShared<NetworkModelAccess, NetworkModelAccessSlot>;

} // namespace

void SetNetworkModelAccess(std::shared_ptr<NetworkModelAccess> access)
{
    InstalledAccess::Install(std::move(access));
}

const std::shared_ptr<NetworkModelAccess>& GetNetworkModelAccess()
{
    return InstalledAccess::Get();
}
