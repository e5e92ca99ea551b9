// XL::SerialTransaction: a sub-transaction whose requests go to a device as numbered packets,
// one after another, through the host exchange. The exchange asks for each packet, sends it,
// and hands the outcome and the answer's payload back to ParseResponse.
#pragma once

#include "responsestatus.h"
#include "transaction.h"

#include <cstdint>
#include <span>
#include <vector>

namespace XL {

class SerialTransaction : public Transaction {
public:
    using Transaction::Transaction;
    ~SerialTransaction() override = default;

    // Appends packet i to `packet` (handed over empty; its storage is reused between packets).
    // False stops the sending of this and every later packet.
    virtual bool BuildPacket(int32_t i, std::vector<uint8_t>& packet) = 0;
    // The outcome of packet i and the answer's payload (empty when nothing came back or the
    // packet was not sent); the bytes belong to the caller and live only during the call.
    virtual void ParseResponse(int32_t i, ResponseStatus status, std::span<const uint8_t> answer) = 0;
    virtual int32_t GetPacketCount() = 0;
    // Every packet goes to GetBroadcastDeviceID(); no answer is expected or parsed.
    virtual bool IsBroadcast() = 0;
    // Packet i expects no answer.
    virtual bool IsNoReply(int32_t i) = 0;
    // The sub-address sent with packet i.
    virtual uint32_t GetUnitID(int32_t) { return 0; }
    virtual uint16_t GetBroadcastDeviceID() = 0;
};

} // namespace XL
