// ModbusTcpLink: the host stand-in's own Modbus TCP client. It frames each PDU with the MBAP
// header itself (transaction id, protocol 0, length, unit id), so that every function code can
// travel, and reads the answer back from the same connection.
#pragma once

#include "standinpackets.h"

#include <cstdint>
#include <optional>

class ModbusTcpLink {
public:
    ModbusTcpLink(uint16_t port, int timeoutMs);
    ~ModbusTcpLink();
    ModbusTcpLink(const ModbusTcpLink&) = delete;
    ModbusTcpLink& operator=(const ModbusTcpLink&) = delete;

    // The answer PDU to pdu sent to the unit; none when the server cannot be reached, closes
    // the connection, answers with another transaction id or not within the time-out. The
    // connection is made on first use and again after a failure.
    std::optional<StandInBytes> Exchange(uint8_t unit, const StandInBytes& pdu);

private:
    bool Connect();
    void Close();
    bool SendAll(const StandInBytes& bytes);
    bool ReceiveExactly(uint8_t* out, size_t count);

    uint16_t mPort;
    int mTimeoutMs;
    int mSocket = -1;
    uint16_t mTransactionId = 0;
};
