// The "TXMOD" diagnostic trace of Modbus transactions: raw packet and status lines, decoded
// read results, and the texts of statuses, exception codes and answer bytes.
#pragma once

#include "responsestatus.h"
#include "zmstring.h"

#include <cstdint>
#include <span>

namespace XLTEQ {

class ModbusRequest;
class ModbusResponse;

// "RX:ResponseOkay" ... "RX:ResponseNone", "RX:Unknown" for any other status.
ZMString ModbusStatusName(int32_t status);
// "RX:MB_EC_ILLEGAL_FUNCTION" ... by the code's low byte, "RX:Unknown" for codes without a name.
ZMString ModbusExceptionName(uint16_t code);
// "Response: (<length>) " and each byte as two lower-case hex digits and a blank; after the
// bytes with index 32, 64, 96 ... a line break stands instead of the blank.
ZMString FormatResponseBytes(std::span<const uint8_t> bytes);

// Writes "<device>:<label>:<bytes as %.2X, blank-separated, or NULL>:<time>". Bytes from
// maskFrom on are written as "**" (secret data).
void TraceRawLine(int32_t deviceId, const ZMString& label, std::span<const uint8_t> bytes,
                  size_t maskFrom = SIZE_MAX);
// Writes the decoded result of a read: device, address, count, format name, mask, the
// not-available value or "--------", the result, the register words, the tag, the time.
void TraceReadResult(int32_t deviceId, const ModbusRequest& request, const ModbusResponse& response,
                     const uint16_t* words, uint16_t wordCount, uint32_t tag);

} // namespace XLTEQ
