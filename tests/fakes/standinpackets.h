// The host stand-in's own encoder of the packets a host exchanges with the module, written from
// the wire layouts alone (it shares no code with the module): the packet header (DL_Info) with
// its payload, the VSIN header and the length-prefixed framing, and a node-message body of type
// 0 carrying a NUV message. A small decoder of the packet header reads what the module sends
// back (exchange packets and replies). Every function is pure; nothing here validates beyond
// what a layout needs, so tests can also build packets that break the rules on purpose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

using StandInBytes = std::vector<uint8_t>;

// "01 0a FF" or "010aff": pairs of hexadecimal digits, blanks between them ignored.
StandInBytes HexBytes(std::string_view hex);

// The packet header. Multi-byte numbers are little-endian on the wire, except the node address,
// which is big-endian in its 2-byte form (value below 0x8000) or its 4-byte form (bit 31 set).
struct PacketHeader {
    uint32_t nodeAddress = 0;
    bool twoByteAddress = false; // write the 2-byte address form (only for addresses below 0x8000)
    uint16_t protocolId = 0;
    uint16_t translatorId = 0;
    uint32_t status = 0;
    uint8_t flags = 0;  // bit 0: no reply wanted; bit 2: broadcast
    uint8_t flags2 = 0; // the second flag byte
    uint32_t hostWord1 = 0;
    uint32_t subAddress = 0;
    uint32_t hostWord3 = 0;
    uint16_t hostShort = 0;
    uint16_t deviceId = 0;
    // The payload length field; none writes the payload's own size (cut to 16 bits).
    std::optional<uint16_t> statedPayloadLength;
};

inline constexpr uint8_t kPacketNoReply = 0x01;
inline constexpr uint8_t kPacketBroadcast = 0x04;

// The header followed by the payload: 32 bytes of header in the 4-byte address form, 30 in the
// 2-byte form.
StandInBytes EncodePacket(const PacketHeader& header, const StandInBytes& payload);

struct DecodedPacket {
    PacketHeader header;        // twoByteAddress and statedPayloadLength as read
    StandInBytes payload;       // exactly the stated payload length
    size_t trailingBytes = 0;   // bytes after the payload
};

// Reads a packet header and its payload; none when the bytes end inside the header or the
// payload.
std::optional<DecodedPacket> DecodePacket(const uint8_t* bytes, size_t length);
inline std::optional<DecodedPacket> DecodePacket(const StandInBytes& bytes)
{
    return DecodePacket(bytes.data(), bytes.size());
}

// The VSIN header: message id (big-endian), flags, source and destination (4-byte address form,
// bit 31 set), the password bytes as given (the flags say 2 with bit 1, 8 with bit 2), and the
// session id (little-endian).
struct VsinHeader {
    uint16_t messageId = 0;
    uint8_t flags = 0x01; // bit 0: request
    uint32_t source = 0;
    uint32_t destination = 0;
    StandInBytes password;
    uint32_t sessionId = 0;
};

StandInBytes EncodeVsinHeader(const VsinHeader& header);

// The length prefix and the message: 2 bytes (big-endian) holding n + 2 when that is at most
// 0x7FFF, else 4 bytes holding (n + 4) | 0x80000000, n being the message's size.
StandInBytes FrameVsinMessage(const StandInBytes& headerAndBody);

// A NUV message. Present fields follow the actions: status unless a request (bit 0); frequency
// and priority with create or replace (0x22); the program length (length form: 2 bytes below
// 0x8000, else 4 with bit 31 set) and the program with request or echo (0x11); the result
// length and the result in a reply to execute (bit 2).
struct NuvMessage {
    uint16_t actions = 0x0005; // request, execute
    uint8_t status = 0;
    uint16_t pid = 0;
    uint8_t frequency = 0;
    uint8_t priority = 0;
    StandInBytes program;
    StandInBytes result;
};

inline constexpr uint16_t kNuvRequest = 0x01;
inline constexpr uint16_t kNuvCreate = 0x02;
inline constexpr uint16_t kNuvExecute = 0x04;
inline constexpr uint16_t kNuvDestroy = 0x08;
inline constexpr uint16_t kNuvEcho = 0x10;
inline constexpr uint16_t kNuvReplace = 0x20;

StandInBytes EncodeNuvMessage(const NuvMessage& message);
// The node-message body of type 0: service 1, type 0, the NUV message.
StandInBytes EncodeNuvBody(const NuvMessage& message);

// A whole request: the packet header around the framed VSIN message with a type-0 body.
StandInBytes BuildNuvRequest(const PacketHeader& header, const VsinHeader& vsin, const NuvMessage& message);
