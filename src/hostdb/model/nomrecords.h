// The small records of the network model: software nodes, data servers and the security
// entries of one device. Decoded passwords are held as SecretString only: wiped when the record
// goes, never printed.
#pragma once

#include "secretstring.h"
#include "zmstring.h"

#include <cstdint>

class NOMSoftwareNode {
public:
    int32_t ID = 0;
    // ID plus the software-node ID offset in force when the row was loaded (wrapping at 32 bits).
    int32_t NodeID = 0;
    int32_t DataServerID = 0;
    ZMString Name;
    ZMString Type;
    ZMString MachineName;
};

class NOMDataServer {
public:
    int32_t ID = 0;
    ZMString Name;
    bool Enabled = false;
};

// The module numbers and decoded passwords of a device's unattended operations 1, 2 and 3;
// empty for an operation the device has no row for.
class NOMSecurity {
public:
    int32_t DeviceID = 0;
    ZMString ModuleNumber1;
    SecretString Password1;
    ZMString ModuleNumber2;
    SecretString Password2;
    ZMString ModuleNumber3;
    SecretString Password3;
};

// ID + offset as the 32-bit sum wraps, computed without signed overflow.
inline int32_t SoftwareNodeNodeId(int32_t id, int32_t offset)
{
    return static_cast<int32_t>(static_cast<uint32_t>(id) + static_cast<uint32_t>(offset));
}
