// The channel record's constructor from a row, with the NULL rules of its nullable columns.
#include "nomchannel.h"

#include "nomcolumns.h"

NOMChannel::NOMChannel(int32_t id, int32_t dataServerId, const DbValue& address, const DbValue& constraints,
                       const DbValue& modemType, int32_t entityClassId, const DbValue& rtsCts,
                       const DbValue& useDtr, bool enabled, const DbValue& maxConnections,
                       const DbValue& lastUpdate)
    : ID(id), DataServerID(dataServerId), Address(NOMColumns::TextOr(address, "", "Address")),
      Constraints(NOMColumns::TextOr(constraints, "", "Constraints")),
      ModemType(NOMColumns::TextOr(modemType, "", "ModemType")), EntityClassID(entityClassId),
      RtsCts(rtsCts.IsNull() ? true : NOMColumns::ToBool(rtsCts, "RtsCts")),
      UseDTR(useDtr.IsNull() ? false : NOMColumns::ToBool(useDtr, "UseDTR")), Enabled(enabled),
      MaxConnections(maxConnections.IsNull() ? -1 : NOMColumns::ToLong(maxConnections, "MaxConnections")),
      LastUpdate(lastUpdate)
{
}
