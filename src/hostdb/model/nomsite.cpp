// The site record's constructor from a row, with the NULL rules of its nullable columns.
#include "nomsite.h"

#include "nomcolumns.h"

NOMSite::NOMSite(int32_t id, int32_t gateId, const DbValue& icmpTimeout, int32_t byteTimeout, int32_t padByte,
                 int32_t numPadByte, int32_t transmitDelay, int32_t connectAttempts, int32_t dataServerId,
                 int32_t byteSize, int32_t timesyncInterval4QQQ, int32_t timesyncInterval4719,
                 int32_t timesyncIntervalTEQ, double stopBits, const ZMString& name, const DbValue& address,
                 const ZMString& gateName, const DbValue& gateAddress, const ZMString& machineName,
                 const DbValue& baudrate, const DbValue& parity, int32_t entityClassId, int32_t gateClassId,
                 bool useAcknaks, bool enabled, const DbValue& portLastUpdate, const DbValue& gateLastUpdate)
    : ID(id), GateID(gateId),
      ICMPTimeout(icmpTimeout.IsNull() ? 2000 : NOMColumns::ToLong(icmpTimeout, "ICMPTimeout")),
      ByteTimeout(byteTimeout), PadByte(padByte), NumPadByte(numPadByte), TransmitDelay(transmitDelay),
      ConnectAttempts(connectAttempts), DataServerID(dataServerId), ByteSize(byteSize),
      TimesyncInterval4QQQ(timesyncInterval4QQQ), TimesyncInterval4719(timesyncInterval4719),
      TimesyncIntervalTEQ(timesyncIntervalTEQ), StopBits(stopBits), Name(name),
      Address(NOMColumns::TextOr(address, "", "Address")), GateName(gateName),
      GateAddress(NOMColumns::TextOr(gateAddress, "", "GateAddress")), MachineName(machineName),
      Baudrate(NOMColumns::TextOr(baudrate, "9600", "Baudrate")), Parity(NOMColumns::TextOr(parity, "", "Parity")),
      EntityClassID(entityClassId), GateClassID(gateClassId), UseAcknaks(useAcknaks), Enabled(enabled),
      PortLastUpdate(portLastUpdate), GateLastUpdate(gateLastUpdate)
{
}
