// NOMChannel: one row of the Channel table with its modem type.
#pragma once

#include "dbvalue.h"
#include "zmstring.h"

#include <cstdint>

class NOMChannel {
public:
    // From a row: NULL gives Address, Constraints and ModemType "", RtsCts true, UseDTR false
    // and MaxConnections -1. A value that does not convert raises DbError.
    NOMChannel(int32_t id, int32_t dataServerId, const DbValue& address, const DbValue& constraints,
               const DbValue& modemType, int32_t entityClassId, const DbValue& rtsCts, const DbValue& useDtr,
               bool enabled, const DbValue& maxConnections, const DbValue& lastUpdate);

    int32_t ID;
    int32_t DataServerID;
    ZMString Address;
    ZMString Constraints;
    ZMString ModemType;
    int32_t EntityClassID;
    bool RtsCts;
    bool UseDTR;
    bool Enabled;
    int32_t MaxConnections;
    DbValue LastUpdate;
};
