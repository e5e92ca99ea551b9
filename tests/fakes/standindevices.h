// StandInDevices: the device side of the host stand-in. It answers every device exchange of a
// request from a script kept per context value, or forwards the exchange's PDU over Modbus TCP
// to a server on a loopback port when the context is routed there, and records each exchange
// for assertions. It knows nothing of the module, so tests that link the host libraries
// statically can hand its callback to a transaction directly.
//
// One StandInDevices may exist at a time: the device callback, which carries no pointer of its
// own, reaches it through a process-wide pointer. Its records are safe to read while other
// threads call the callback.
#pragma once

#include "standinmodbustcp.h"
#include "standinpackets.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// One scripted answer to a device exchange.
struct DeviceAnswer {
    enum class Kind {
        Packet,  // a packet header with `status` and `bytes` as payload, its other fields those of
                 // the exchange packet; cut at the offered capacity
        None,    // no answer: count 0
        Raw,     // `bytes` as they are (malformed answers), cut at the offered capacity
        Count,   // `bytes` as far as they fit, and `count` as the answer length, whatever it is
    };

    static DeviceAnswer Reply(uint32_t status, StandInBytes pdu);
    static DeviceAnswer NoAnswer();
    static DeviceAnswer Raw(StandInBytes bytes);
    static DeviceAnswer FalseCount(int32_t count, StandInBytes bytes = {});

    Kind kind = Kind::None;
    uint32_t status = 0;
    StandInBytes bytes;
    int32_t count = 0;
};

// One device exchange as the stand-in saw it.
struct DeviceExchange {
    int32_t context = 0;
    StandInBytes packet;
    std::optional<DecodedPacket> decoded; // none when the packet is not a whole packet header
    bool answerBufferGiven = false;
    bool answerLengthGiven = false;
    int32_t capacity = 0;    // the answer length on entry (0 without one)
    int32_t answerCount = 0; // what the stand-in left in the answer length
    StandInBytes answer;     // the bytes it wrote into the answer buffer
    bool forwarded = false;  // carried to a Modbus TCP server
};

class StandInDevices {
public:
    StandInDevices();
    ~StandInDevices();
    StandInDevices(const StandInDevices&) = delete;
    StandInDevices& operator=(const StandInDevices&) = delete;

    // Appends answers to the script of a context; an exchange without a scripted answer is
    // forwarded when the context is routed, and gets no answer otherwise.
    void Script(int32_t context, std::vector<DeviceAnswer> answers);
    // Answers still scripted for a context.
    size_t PendingAnswers(int32_t context) const;

    // Routes the exchanges of a context, once its script is used up, to the Modbus TCP server on
    // the loopback port: the exchange's payload is the PDU and the low byte of its sub-address
    // the unit id. A server's answer comes back as a packet of status 0 with the answer PDU as
    // payload; a failed connection or a time-out (timeoutMs) as no answer.
    void ForwardModbusTcp(int32_t context, uint16_t port, int timeoutMs = 1000);

    std::vector<DeviceExchange> Exchanges() const;
    // Forgets the exchanges, the scripts and the routes.
    void Clear();

    // The device callback (the host's LegacyDLICallback): answers the exchange and records it;
    // without a StandInDevices, no answer.
    static int32_t Callback(int32_t context, const char* packet, int32_t packetLength, char* answer,
                            int32_t* answerLength);

private:
    void AnswerExchange(DeviceExchange& exchange, char* answer, int32_t* answerLength);

    mutable std::mutex mLock;
    std::map<int32_t, std::deque<DeviceAnswer>> mScripts;
    std::map<int32_t, std::unique_ptr<ModbusTcpLink>> mRoutes;
    std::vector<DeviceExchange> mExchanges;
};
