// The packet loop of a serial transaction and its stop rules.
#include "legacydlicomm.h"

#include "exchangewithhost.h"
#include "legacydlitransaction.h"
#include "serialtransaction.h"
#include "zmxmsg.h"

#include <span>
#include <vector>

namespace {

// The outcomes after which the device is taken as unreachable for the rest of the transaction.
bool StopsTheTransaction(XL::ResponseStatus status)
{
    return status == XL::ResponseTimeout || status == XL::ResponseSiteNotConnected ||
           status == XL::ResponseSiteNotResponding;
}

} // namespace

bool LegacyDLIComm::ProcessTransaction(XL::Transaction& transaction)
{
    auto* serial = dynamic_cast<XL::SerialTransaction*>(&transaction);
    if (!serial) throw ZMXmsg("Request not serializable");
    auto* origin = dynamic_cast<LegacyDLITransaction*>(&transaction.GetOrigin());
    if (!origin) throw ZMXmsg("Do not support transaction of unknown origin");

    bool stopped = false;
    XL::ResponseStatus stopStatus = XL::ResponseNone;
    std::vector<uint8_t>& packet = origin->PacketBuffer();
    const int32_t count = serial->GetPacketCount();
    for (int32_t i = 0; i < count; ++i) {
        packet.clear();
        if (!serial->BuildPacket(i, packet)) break;

        if (serial->IsBroadcast()) {
            // Sent even after a stop; nothing comes back to parse.
            std::span<const uint8_t> none;
            ExchangeWithHost(packet, *origin, serial->GetBroadcastDeviceID(), 0, serial->GetProtocolID(),
                             false, none, true);
            continue;
        }

        const bool wantAnswer = !serial->IsNoReply(i);
        XL::ResponseStatus status = stopStatus;
        std::span<const uint8_t> answer;
        if (!wantAnswer || !stopped) {
            status = ExchangeWithHost(packet, *origin, static_cast<uint16_t>(serial->GetDeviceID()),
                                      serial->GetUnitID(i), serial->GetProtocolID(), wantAnswer, answer,
                                      false);
            if (StopsTheTransaction(status)) {
                stopped = true;
                stopStatus = status;
            }
        }
        if (wantAnswer) serial->ParseResponse(i, status, answer);
    }
    return true;
}
