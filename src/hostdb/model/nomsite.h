// NOMSite: one port of the host's Port table with the gate, data server and machine behind it,
// keyed by the port's ID. A site is enabled only when its port and its gate both are.
#pragma once

#include "dbvalue.h"
#include "zmstring.h"

#include <cstdint>

class NOMSite {
public:
    // The values of a site that no row has filled. Parity is "NONE" here, while a loaded row
    // whose Parity is NULL keeps "". The time-sync intervals of an unfilled site are -1.
    NOMSite() = default;
    // From a row: the nullable columns come as DbValue and get the NULL rule of each field
    // (ICMPTimeout 2000, Address and GateAddress "", Baudrate "9600", Parity ""). A value that
    // does not convert raises DbError.
    NOMSite(int32_t id, int32_t gateId, const DbValue& icmpTimeout, int32_t byteTimeout, int32_t padByte,
            int32_t numPadByte, int32_t transmitDelay, int32_t connectAttempts, int32_t dataServerId,
            int32_t byteSize, int32_t timesyncInterval4QQQ, int32_t timesyncInterval4719,
            int32_t timesyncIntervalTEQ, double stopBits, const ZMString& name, const DbValue& address,
            const ZMString& gateName, const DbValue& gateAddress, const ZMString& machineName,
            const DbValue& baudrate, const DbValue& parity, int32_t entityClassId, int32_t gateClassId,
            bool useAcknaks, bool enabled, const DbValue& portLastUpdate, const DbValue& gateLastUpdate);

    int32_t ID = 0;
    int32_t GateID = 0;
    int32_t ICMPTimeout = 2000;
    int32_t ByteTimeout = 5;
    int32_t PadByte = 0;
    int32_t NumPadByte = 2;
    int32_t TransmitDelay = 150;
    int32_t ConnectAttempts = 10;
    int32_t DataServerID = 0;
    int32_t ByteSize = 8;
    int32_t TimesyncInterval4QQQ = -1;
    int32_t TimesyncInterval4719 = -1;
    int32_t TimesyncIntervalTEQ = -1;
    double StopBits = 1.0;
    ZMString Name;
    ZMString Address;
    ZMString GateName;
    ZMString GateAddress;
    ZMString MachineName;
    ZMString Baudrate = "9600";
    ZMString Parity = "NONE";
    int32_t EntityClassID = 4;
    int32_t GateClassID = 7;
    bool UseAcknaks = true;
    bool Enabled = true;
    DbValue PortLastUpdate;
    DbValue GateLastUpdate;
};
