// The included messages that carry raw bytes for the device: VerbatimIncluded and
// BufferIncluded (a 4-byte count and the bytes) and CTTPIncluded (a packet that starts with its
// own 2-byte total length). Every count from the input is checked against what remains before
// anything is allocated.
#pragma once

#include "nodemessage.h"

#include <span>
#include <vector>

// A 4-byte count, most significant first, then that many bytes.
class CountedBytesMessage : public IncludedMessage {
public:
    void Write(ByteWriter& out) const override;
    std::span<const uint8_t> Bytes() const { return mBytes; }
    void SetBytes(std::span<const uint8_t> bytes);

protected:
    explicit CountedBytesMessage(uint8_t type) : IncludedMessage(type, 6) {}
    CountedBytesMessage(const CountedBytesMessage&) = default;
    void ReadCounted(ByteReader& in, int32_t number);
    // header, the count, a newline; with bytes the raw bytes and a newline.
    void DumpCounted(std::ostream& out, bool withBytes, const char* header) const;

    std::vector<uint8_t> mBytes;
};

class VerbatimIncluded : public CountedBytesMessage {
public:
    VerbatimIncluded() : CountedBytesMessage(kTypeVerbatim) {}
    std::unique_ptr<NodeMessage> Clone() const override;
    void Dump(std::ostream& out, bool withBytes) const override;
    void Read(ByteReader& in) override;
    VerbatimIncluded* AsVerbatimIncluded() override { return this; }
};

class BufferIncluded : public CountedBytesMessage {
public:
    BufferIncluded() : CountedBytesMessage(kTypeBuffer) {}
    std::unique_ptr<NodeMessage> Clone() const override;
    void Dump(std::ostream& out, bool withBytes) const override;
    void Read(ByteReader& in) override;
    BufferIncluded* AsBufferIncluded() override { return this; }
};

class CTTPIncluded : public IncludedMessage {
public:
    // An empty packet: just its length field, 2.
    CTTPIncluded();
    std::unique_ptr<NodeMessage> Clone() const override;
    void Write(ByteWriter& out) const override;
    void Dump(std::ostream& out, bool withBytes) const override;
    // A length field below 2 (a packet that cannot hold its own length) is refused with
    // VSIN_Exception "Bad CTTP packet length".
    void Read(ByteReader& in) override;
    CTTPIncluded* AsCTTPIncluded() override { return this; }

    // The whole packet, its length field first.
    std::span<const uint8_t> Packet() const { return mPacket; }
    // Makes the packet from the bytes after its length field; false (nothing changed) when the
    // packet would exceed the 16-bit length.
    bool SetPayload(std::span<const uint8_t> payload);

private:
    std::vector<uint8_t> mPacket;
};
