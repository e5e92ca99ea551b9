// One device exchange and the two status mappings between DL_Info and XL::ResponseStatus.
#include "exchangewithhost.h"

#include "bytereader.h"
#include "bytewriter.h"
#include "dlinfo.h"
#include "legacydlitransaction.h"
#include "zmxmsg.h"

XL::ResponseStatus ResponseStatusOfAnswer(uint32_t dlInfoStatus)
{
    switch (dlInfoStatus) {
    case DL_InfoStatus::Ok: return XL::ResponseOkay;
    case DL_InfoStatus::BadPacket: return XL::ResponseBadPacket;
    case DL_InfoStatus::Timeout: return XL::ResponseTimeout;
    case DL_InfoStatus::SiteNotConnected: return XL::ResponseSiteNotConnected;
    case DL_InfoStatus::SiteNotResponding: return XL::ResponseSiteNotResponding;
    default: return XL::ResponseBadPacket;
    }
}

uint32_t DLInfoStatusOfResponse(XL::ResponseStatus status)
{
    switch (status) {
    case XL::ResponseOkay: return DL_InfoStatus::Ok;
    case XL::ResponseTimeout: return DL_InfoStatus::Timeout;
    case XL::ResponseBadPacket: return DL_InfoStatus::BadPacket;
    case XL::ResponseSiteNotConnected: return DL_InfoStatus::SiteNotConnected;
    case XL::ResponseSiteNotResponding: return DL_InfoStatus::SiteNotResponding;
    default: return DL_InfoStatus::BadPacket;
    }
}

XL::ResponseStatus ExchangeWithHost(std::span<const uint8_t> packet, LegacyDLITransaction& origin,
                                    uint16_t deviceId, uint32_t unitId, uint16_t protocolId,
                                    bool wantAnswer, std::span<const uint8_t>& answer, bool broadcast)
{
    answer = {};
    DL_Info header(origin.Header());
    header.SetDeviceId(deviceId);
    header.SetProtocolId(protocolId);
    header.SetSubAddress(unitId);
    // Each exchange says for itself whether it is a broadcast; the request's bit is not kept.
    header.SetBroadcast(broadcast);
    header.SetNoReply(!wantAnswer);

    ByteWriter& out = origin.ExchangeWriter();
    out.Clear();
    if (!header.WriteWithPayload(out, packet)) throw ZMXmsg("Device packet too long");

    const LegacyDLICallback callback = origin.Callback();
    if (!callback) ThrowNullPointer();
    std::span<uint8_t> buffer = origin.AnswerBuffer();
    int32_t answerCount = static_cast<int32_t>(buffer.size());
    callback(origin.Context(), reinterpret_cast<const char*>(out.Data()), static_cast<int32_t>(out.Size()),
             buffer.empty() ? nullptr : reinterpret_cast<char*>(buffer.data()), &answerCount);

    if (!wantAnswer) return XL::ResponseNone;
    if (answerCount == 0) return XL::ResponseTimeout;
    // A count the offered buffer cannot hold is not an answer: nothing past the buffer is read.
    if (answerCount < 0 || static_cast<size_t>(answerCount) > buffer.size()) return XL::ResponseBadPacket;

    ByteReader in(buffer.first(static_cast<size_t>(answerCount)));
    DL_Info answerHeader;
    std::span<const uint8_t> payload;
    try {
        payload = answerHeader.ReadInPlace(in, false);
    } catch (const UnderflowStream&) {
        return XL::ResponseBadPacket; // a header cut short
    }
    answer = payload;
    return ResponseStatusOfAnswer(answerHeader.Status());
}
