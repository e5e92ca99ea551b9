// Request packets for tests, fuzzers and benchmarks of the request path: a DL_Info header with
// chosen fields around a framed VSIN message. The fields default to a valid request of
// translator 9 for device 21.
#pragma once

#include "bytewriter.h"
#include "dlinfo.h"

#include <cstdint>
#include <span>
#include <vector>

struct RequestFields {
    uint32_t nodeAddress = 0x0102;
    uint16_t protocolId = 5;
    uint16_t translatorId = 9;
    uint32_t status = 0;
    uint8_t flags = 0;
    uint8_t secondFlags = 0x5A;
    uint32_t hostWord1 = 0x0000000F;
    uint32_t subAddress = 0x11223344;
    uint32_t hostWord3 = 0x55667788;
    uint16_t hostShort = 0x99AA;
    uint16_t deviceId = 21;
    std::vector<uint8_t> payload;
};

// A framed VSIN message: id 1, request flag, source 2, destination 3, session 0x04030201, and
// the given body (a TimeMessageIncluded, service 1 type 16, unless given).
inline std::vector<uint8_t> FramedMessage(std::span<const uint8_t> body = {})
{
    static const uint8_t kTimeBody[] = {0x01, 0x10};
    if (body.empty()) body = kTimeBody;
    ByteWriter out;
    const size_t n = 15 + body.size();
    if (n + 2 <= 0x7FFF)
        out.WriteU16BE(static_cast<uint16_t>(n + 2));
    else
        out.WriteU32BE(static_cast<uint32_t>(n + 4) | 0x80000000u);
    out.WriteU16BE(0x0001);
    out.WriteU8(0x01);
    out.WriteU32BE(0x80000002);
    out.WriteU32BE(0x80000003);
    out.WriteU32LE(0x04030201);
    out.WriteBytes(body);
    return {out.Bytes().begin(), out.Bytes().end()};
}

// The body of a VerbatimIncluded carrying count bytes of a repeating pattern.
inline std::vector<uint8_t> VerbatimBody(size_t count)
{
    ByteWriter out;
    out.WriteU8(0x01);
    out.WriteU8(0x01);
    out.WriteU32BE(static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) out.WriteU8(static_cast<uint8_t>(i * 7));
    return {out.Bytes().begin(), out.Bytes().end()};
}

inline std::vector<uint8_t> BuildRequest(const RequestFields& fields)
{
    DL_Info header;
    header.SetNodeAddress(VSIN_Address(fields.nodeAddress));
    header.SetProtocolId(fields.protocolId);
    header.SetTranslatorId(fields.translatorId);
    header.SetStatus(fields.status);
    header.SetFlags(fields.flags);
    header.SetSecondFlags(fields.secondFlags);
    header.SetHostWord1(fields.hostWord1);
    header.SetSubAddress(fields.subAddress);
    header.SetHostWord3(fields.hostWord3);
    header.SetHostShort(fields.hostShort);
    header.SetDeviceId(fields.deviceId);
    header.SetPayload(fields.payload.empty() ? FramedMessage() : fields.payload);
    ByteWriter out;
    header.Write(out);
    return {out.Bytes().begin(), out.Bytes().end()};
}
