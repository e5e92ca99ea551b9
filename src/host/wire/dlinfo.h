// DL_Info: the header the host puts in front of every packet it exchanges with the module (the
// request Process receives, each device exchange through the host callback and its answer, the
// reply). Wire form, numbers little-endian except the node address:
//   node address   4 (written, bit 31 set, most significant first) or 2/4 on input
//   protocol id 2, translator id 2, status 4, flags 1, second flag byte 1,
//   host word 1 4, sub-address 4, host word 3 4, host short 2, device id 2,
//   payload length 2, payload (length bytes).
// The header is 32 bytes as written (30 when a 2-byte address was read).
#pragma once

#include "vsinaddress.h"
#include "zmxmsg.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class ByteReader;
class ByteWriter;

// Values of the status word.
struct DL_InfoStatus {
    static constexpr uint32_t Ok = 0; // a request must carry it
    static constexpr uint32_t BadPacket = 1;
    static constexpr uint32_t Timeout = 2; // also a fresh header's status
    static constexpr uint32_t SiteNotConnected = 3;
    static constexpr uint32_t SiteNotResponding = 4;
};

// Bits of the flags byte the module reads and writes; the others pass through.
struct DL_InfoFlags {
    // A request with it gets no reply packet; an exchange with it expects no answer.
    static constexpr uint8_t NoReply = 0x01;
    // An exchange sent to the broadcast device id.
    static constexpr uint8_t Broadcast = 0x04;
};

class DL_Info {
public:
    // A request whose status is not 0, read with the status check on.
    class DL_InfoExec : public ZMXmsg {
    public:
        DL_InfoExec() : ZMXmsg("Bad Packet") {}
    };

    // The most payload bytes the 16-bit length can carry.
    static constexpr size_t kMaxPayload = 0xFFFF;
    // Bit 1 of host word 1, cleared in every reply.
    static constexpr uint32_t kHostWord1ReplyClear = 0x02;

    // Every number 0, no payload, status Timeout.
    DL_Info() = default;
    DL_Info(const DL_Info&) = default;
    DL_Info& operator=(const DL_Info&) = default;
    DL_Info(DL_Info&&) = default;
    DL_Info& operator=(DL_Info&&) = default;
    ~DL_Info() = default;

    // Copies the three host words, host short, device id and the payload.
    void CopyFields(const DL_Info& other);

    // Fills the header from the input. Every field is read against the end of the input:
    // UnderflowStream when it ends inside one, or when the payload length exceeds the bytes
    // that remain (nothing is allocated then). With checkStatus a non-zero status throws
    // DL_InfoExec after the status and flag bytes are read, the rest cleared. Bytes after the
    // payload are left unread.
    void Read(ByteReader& in, bool checkStatus);
    // Writes the 32-byte header and the payload. A payload over kMaxPayload bytes cannot be
    // described by its 16-bit length: nothing is written, the writer is marked failed (as when
    // the packet does not fit the writer's capacity) and false is returned. Otherwise returns
    // !out.Failed().
    bool Write(ByteWriter& out) const;

    // Read without taking the payload in: the header keeps no payload and the payload is
    // returned as a view into the input (for requests and answers decoded where they lie).
    std::span<const uint8_t> ReadInPlace(ByteReader& in, bool checkStatus);
    // Write with the given payload in place of the header's own (refused like Write's).
    bool WriteWithPayload(ByteWriter& out, std::span<const uint8_t> payload) const;
    // Writes the 32 header bytes alone, announcing payloadLength bytes to follow; refused like
    // Write's when payloadLength exceeds kMaxPayload.
    bool WriteHeader(ByteWriter& out, size_t payloadLength) const;

    const VSIN_Address& NodeAddress() const { return mNodeAddress; }
    VSIN_Address& NodeAddress() { return mNodeAddress; }
    void SetNodeAddress(const VSIN_Address& address) { mNodeAddress = address; }
    uint16_t ProtocolId() const { return mProtocolId; }
    void SetProtocolId(uint16_t id) { mProtocolId = id; }
    uint16_t TranslatorId() const { return mTranslatorId; }
    void SetTranslatorId(uint16_t id) { mTranslatorId = id; }
    uint32_t Status() const { return mStatus; }
    void SetStatus(uint32_t status) { mStatus = status; }

    uint8_t Flags() const { return mFlags; }
    void SetFlags(uint8_t flags) { mFlags = flags; }
    bool NoReply() const { return (mFlags & DL_InfoFlags::NoReply) != 0; }
    void SetNoReply(bool on) { SetFlagBit(DL_InfoFlags::NoReply, on); }
    bool Broadcast() const { return (mFlags & DL_InfoFlags::Broadcast) != 0; }
    void SetBroadcast(bool on) { SetFlagBit(DL_InfoFlags::Broadcast, on); }
    uint8_t SecondFlags() const { return mSecondFlags; }
    void SetSecondFlags(uint8_t flags) { mSecondFlags = flags; }

    uint32_t HostWord1() const { return mHostWord1; }
    void SetHostWord1(uint32_t word) { mHostWord1 = word; }
    // What a reply does to host word 1.
    void ClearHostWord1ReplyBit() { mHostWord1 &= ~kHostWord1ReplyClear; }
    uint32_t SubAddress() const { return mSubAddress; }
    void SetSubAddress(uint32_t address) { mSubAddress = address; }
    uint32_t HostWord3() const { return mHostWord3; }
    void SetHostWord3(uint32_t word) { mHostWord3 = word; }
    uint16_t HostShort() const { return mHostShort; }
    void SetHostShort(uint16_t value) { mHostShort = value; }
    uint16_t DeviceId() const { return mDeviceId; }
    void SetDeviceId(uint16_t id) { mDeviceId = id; }

    std::span<const uint8_t> Payload() const { return mPayload; }
    size_t PayloadLength() const { return mPayload.size(); }
    // Any size is kept; Write refuses one over kMaxPayload.
    void SetPayload(std::span<const uint8_t> bytes) { mPayload.assign(bytes.begin(), bytes.end()); }
    void ClearPayload() { mPayload.clear(); }

private:
    void SetFlagBit(uint8_t bit, bool on)
    {
        mFlags = static_cast<uint8_t>(on ? (mFlags | bit) : (mFlags & ~bit));
    }

    uint32_t mHostWord1 = 0;
    uint32_t mSubAddress = 0;
    uint32_t mHostWord3 = 0;
    uint16_t mHostShort = 0;
    uint16_t mDeviceId = 0;
    std::vector<uint8_t> mPayload;
    VSIN_Address mNodeAddress;
    uint16_t mProtocolId = 0;
    uint16_t mTranslatorId = 0;
    uint32_t mStatus = DL_InfoStatus::Timeout;
    uint8_t mFlags = 0;
    uint8_t mSecondFlags = 0;
};
