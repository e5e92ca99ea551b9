// The stand-in's Modbus TCP client over a loopback socket.
#include "standinmodbustcp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

ModbusTcpLink::ModbusTcpLink(uint16_t port, int timeoutMs) : mPort(port), mTimeoutMs(timeoutMs) {}

ModbusTcpLink::~ModbusTcpLink() { Close(); }

void ModbusTcpLink::Close()
{
    if (mSocket >= 0) ::close(mSocket);
    mSocket = -1;
}

bool ModbusTcpLink::Connect()
{
    if (mSocket >= 0) return true;
    mSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (mSocket < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(mPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(mSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Close();
        return false;
    }
    const int one = 1;
    ::setsockopt(mSocket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return true;
}

bool ModbusTcpLink::SendAll(const StandInBytes& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(mSocket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool ModbusTcpLink::ReceiveExactly(uint8_t* out, size_t count)
{
    size_t received = 0;
    while (received < count) {
        pollfd ready{mSocket, POLLIN, 0};
        const int polled = ::poll(&ready, 1, mTimeoutMs);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        const ssize_t n = ::recv(mSocket, out + received, count - received, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        received += static_cast<size_t>(n);
    }
    return true;
}

std::optional<StandInBytes> ModbusTcpLink::Exchange(uint8_t unit, const StandInBytes& pdu)
{
    if (pdu.empty() || pdu.size() > 253 || !Connect()) return std::nullopt;
    const uint16_t id = ++mTransactionId;
    const auto length = static_cast<uint16_t>(pdu.size() + 1);
    StandInBytes frame{static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id), 0, 0,
                       static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length), unit};
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    uint8_t header[7];
    if (!SendAll(frame) || !ReceiveExactly(header, sizeof header)) {
        Close();
        return std::nullopt;
    }
    const uint16_t answerId = static_cast<uint16_t>(header[0] << 8 | header[1]);
    const uint16_t protocol = static_cast<uint16_t>(header[2] << 8 | header[3]);
    const uint16_t answerLength = static_cast<uint16_t>(header[4] << 8 | header[5]);
    // The length counts the unit id and the PDU: a PDU of 1 to 253 bytes.
    if (answerId != id || protocol != 0 || answerLength < 2 || answerLength > 254) {
        Close();
        return std::nullopt;
    }
    StandInBytes answer(answerLength - 1u);
    if (!ReceiveExactly(answer.data(), answer.size())) {
        Close();
        return std::nullopt;
    }
    return answer;
}
