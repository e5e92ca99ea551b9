// XLTEQ::ModbusMessage: one Modbus message of a transaction, planned from its requests and
// answered by one device exchange.
#pragma once

#include "modbuspdu.h"

#include <array>
#include <cstdint>
#include <vector>

namespace XLTEQ {

// A function-100 message asks for at most this many addresses.
inline constexpr uint16_t kScatteredReadAddresses = 100;

struct ModbusMessage {
    ModbusMessage() { pdu.data = words.data(); }
    ModbusMessage(const ModbusMessage&) = delete;
    ModbusMessage& operator=(const ModbusMessage&) = delete;

    ModbusPdu pdu; // its data are `words`
    // The values to write or the addresses of a scattered read (a write carries at most 123
    // words, a scattered read 100 addresses).
    std::array<uint16_t, ModbusPduDataWords> words{};
    uint16_t unitId = 0; // from the request that created the message
    bool mergeable = false; // further reads may extend this message
    // The indexes of the requests this message answers, ascending.
    std::vector<uint32_t> requests;
    // Writes: whether this message carries the write's last word (a write sent word by word
    // with function 6 spans several messages).
    bool lastOfWrite = true;
    // The write carries secret data (reset passwords): raw traces mask its values.
    bool secretData = false;
};

// The last register a read or write message covers (16-bit arithmetic).
inline uint16_t LastRegister(const ModbusPdu& pdu) { return static_cast<uint16_t>(pdu.start + pdu.count - 1); }

} // namespace XLTEQ
