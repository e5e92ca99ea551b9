// LegacyDLITransaction: the transaction of one host request, the root of every sub-transaction
// its translator builds. It holds the request's DL_Info (without its payload), the one TEQ
// request decoded from that payload, the host's context, callback and reply capacity, and the
// buffers that every device exchange of the request reuses. It answers the device, protocol
// and translator questions of its sub-transactions from the request header, and writes the
// reply packet into the request's own DL_Info.
#pragma once

#include "bytewriter.h"
#include "dlinfo.h"
#include "legacydlicallback.h"
#include "vsintransaction.h"
#include "zmstring.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class LegacyDLITransaction : public XLTEQ::VSINTransaction {
public:
    // Reads the request header (a non-zero status: DL_Info::DL_InfoExec "Bad Packet") and one
    // framed VSIN message from its payload, read in place; a body NodeMessage::Create does not
    // build is refused with ZMXmsg "Bogus request". A capacity below 0 counts as 0.
    LegacyDLITransaction(std::span<const uint8_t> request, int32_t context, LegacyDLICallback callback,
                         int32_t replyCapacity);

    int32_t GetDeviceID() override { return mHeader.DeviceId(); }
    // The device's type in the network model (refreshed when the device is not found at
    // first); empty when no model is installed or it has no such device.
    void GetDeviceType(ZMString& out) override;
    uint16_t GetProtocolID() override { return mHeader.ProtocolId(); }
    int32_t GetTranslatorID() override { return mHeader.TranslatorId(); }
    // The Name of the Translator table row of the header's translator id; empty without one. The
    // table reads the host database once the network model's environment is installed.
    void GetTranslatorName(ZMString& out) override;

    // Writes the reply packet into out and returns its byte count: 0 when the request asked
    // for no reply, -1 when it did not fit (refusal then says why). Response 0 must be an
    // XLTEQ::TEQResponse, else ZMXmsg "Bogus response".
    int32_t WriteReply(std::span<uint8_t> out, ZMString& refusal);

    const DL_Info& Header() const { return mHeader; }
    int32_t Context() const { return mContext; }
    LegacyDLICallback Callback() const { return mCallback; }
    int32_t ReplyCapacity() const { return mReplyCapacity; }

    // The buffers of the request's device exchanges, reused by each: the packet a serial
    // transaction builds, the outgoing exchange and the answer buffer offered to the host (of
    // the reply capacity, made at the first exchange).
    std::vector<uint8_t>& PacketBuffer() { return mPacket; }
    ByteWriter& ExchangeWriter() { return mExchange; }
    std::span<uint8_t> AnswerBuffer();

private:
    int32_t mContext;
    int32_t mReplyCapacity;
    DL_Info mHeader;
    LegacyDLICallback mCallback;
    std::vector<uint8_t> mPacket;
    ByteWriter mExchange;
    std::unique_ptr<uint8_t[]> mAnswer; // zeroed, so a count beyond what the host wrote reads defined bytes
};
