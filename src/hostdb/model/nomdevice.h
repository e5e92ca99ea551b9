// NOMDevice: one device of the network model with its type, translator, the data server of its
// gate and the data server's machine. A plain value: copied whole, owned by its map.
#pragma once

#include "zmstring.h"

#include <cstdint>

class NOMDevice {
public:
    // The defaults of a device that no row has filled.
    NOMDevice() = default;
    // The twenty values from ID to EntityClassID; the custom properties stay empty.
    NOMDevice(int32_t id, int32_t dataServerId, int32_t attemptIncrement, int32_t maxAttemptsMultiple,
              int32_t onlineEventPriority, int32_t offlineEventPriority, int32_t portId, int32_t receiveTimeout,
              int32_t offlineAttemptNum, int32_t offlineTimeoutPeriod, int32_t securityModules,
              int32_t unsolicitedTickPeriodMs, const ZMString& address, bool enabled, bool usesFlashFile,
              const ZMString& name, const ZMString& type, const ZMString& machineName,
              const ZMString& translatorName, int32_t entityClassId);

    int32_t ID = 0;
    int32_t DataServerID = 0;
    int32_t AttemptIncrement = 3;
    int32_t MaxAttemptsMultiple = 3;
    int32_t OnlineEventPriority = 0;
    int32_t OfflineEventPriority = 128;
    int32_t PortID = 0;
    int32_t ReceiveTimeout = 1800;
    int32_t OfflineAttemptNum = 1;
    int32_t OfflineTimeoutPeriod = 30000;
    int32_t SecurityModules = 0;
    int32_t UnsolicitedTickPeriod_ms = 0;
    ZMString Address;
    bool Enabled = true;
    bool UsesFlashFile = false;
    ZMString Name;
    ZMString Type;
    ZMString MachineName;
    ZMString TranslatorName;
    int32_t EntityClassID = 1;
    ZMString CustomProperty1;
    ZMString CustomProperty2;
    ZMString CustomProperty3;
    ZMString CustomProperty4;
    ZMString CustomProperty5;
};
