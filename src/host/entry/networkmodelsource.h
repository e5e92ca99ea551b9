// The network model behind the request path: NetworkModelAccess over NOM, installed on first use
// once the host-database layer has installed the model's environment.
#pragma once

#include "networkmodelaccess.h"

#include <memory>

// The installed access; when none is installed and the model's environment is, installs the one
// over NOM first. Null when neither is there (no device is then known). Valid until the calling
// thread's next call (see GetNetworkModelAccess).
const std::shared_ptr<NetworkModelAccess>& NetworkModelSource();
