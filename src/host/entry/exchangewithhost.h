// ExchangeWithHost: one device exchange through the host callback. The packet goes out behind
// a copy of the request's DL_Info with the device, protocol, sub-address and the two flag bits
// of this exchange; the host answers into the request's answer buffer with a DL_Info of its own
// whose payload is the device's answer.
#pragma once

#include "responsestatus.h"

#include <cstdint>
#include <span>

class LegacyDLITransaction;

// Sends packet to the device and maps the host's answer to a status: ResponseNone when no
// answer is wanted, ResponseTimeout for an empty answer, ResponseBadPacket for an answer count
// outside the offered buffer or a header cut short, else the answer header's status. answer
// receives the answer's payload (empty unless one came), a view that stays valid until the
// next exchange of the same request. A packet over 65,535 bytes throws ZMXmsg "Device packet
// too long"; a null callback throws "Null pointer".
XL::ResponseStatus ExchangeWithHost(std::span<const uint8_t> packet, LegacyDLITransaction& origin,
                                    uint16_t deviceId, uint32_t unitId, uint16_t protocolId,
                                    bool wantAnswer, std::span<const uint8_t>& answer, bool broadcast);

// The status a device answer's DL_Info status word stands for.
XL::ResponseStatus ResponseStatusOfAnswer(uint32_t dlInfoStatus);
// The DL_Info status word written in a reply for the response's status.
uint32_t DLInfoStatusOfResponse(XL::ResponseStatus status);
