// NetworkModelAccess: the request path's view of the host's network model, installed
// process-wide by the host-database layer. Without one installed no device is known.
#pragma once

#include "zmstring.h"

#include <cstdint>
#include <memory>

class NetworkModelAccess {
public:
    virtual ~NetworkModelAccess() = default;

    // Re-reads the model when it is stale, or always when force is true.
    virtual void Refresh(bool force) = 0;
    // The type name of the device; false (type untouched) when the model has no such device.
    virtual bool GetDeviceType(int32_t deviceId, ZMString& type) = 0;
};

// Installs the process-wide access (null removes it). Safe from any thread.
void SetNetworkModelAccess(std::shared_ptr<NetworkModelAccess> access);
// The installed access; null when there is none. The reference is the calling thread's own copy,
// valid until that thread's next call: a replaced access stays alive on each thread until then.
const std::shared_ptr<NetworkModelAccess>& GetNetworkModelAccess();
