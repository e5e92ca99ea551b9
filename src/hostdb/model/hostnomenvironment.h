// The network model's environment on the real system: the process's HostDatabase (unixODBC and
// the host settings component), the host's password-decoding component with the application key
// of the host settings, the monotonic clock and the system log.
#pragma once

#include "nomenvironment.h"

#include <memory>

// The password decoders of the current host components: each security load creates the
// component (CreatePasswordService) and reads the application key ([security] application_key
// of the host settings); an absent component or key fails that load with the component's text.
std::shared_ptr<NOMPasswordDecoderSource> HostPasswordDecoders();

// The environment over HostDatabase::Shared() and HostPasswordDecoders().
NOMEnvironment HostNOMEnvironment();

// Installs HostNOMEnvironment() for NOM::Instance, unless an environment is installed already.
// Runs its installation once per process; later calls only check that it has run.
void InstallHostNOMEnvironment();
