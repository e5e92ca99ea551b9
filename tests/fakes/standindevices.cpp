// The device side of the host stand-in: scripted and forwarded answers to device exchanges.
#include "standindevices.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

namespace {

std::atomic<StandInDevices*> gDevices{nullptr};

} // namespace

DeviceAnswer DeviceAnswer::Reply(uint32_t status, StandInBytes pdu)
{
    DeviceAnswer answer;
    answer.kind = Kind::Packet;
    answer.status = status;
    answer.bytes = std::move(pdu);
    return answer;
}

DeviceAnswer DeviceAnswer::NoAnswer() { return DeviceAnswer{}; }

DeviceAnswer DeviceAnswer::Raw(StandInBytes bytes)
{
    DeviceAnswer answer;
    answer.kind = Kind::Raw;
    answer.bytes = std::move(bytes);
    return answer;
}

DeviceAnswer DeviceAnswer::FalseCount(int32_t count, StandInBytes bytes)
{
    DeviceAnswer answer;
    answer.kind = Kind::Count;
    answer.count = count;
    answer.bytes = std::move(bytes);
    return answer;
}

StandInDevices::StandInDevices()
{
    StandInDevices* expected = nullptr;
    if (!gDevices.compare_exchange_strong(expected, this))
        throw std::logic_error("StandInDevices: only one device side may exist at a time");
}

StandInDevices::~StandInDevices() { gDevices = nullptr; }

void StandInDevices::Script(int32_t context, std::vector<DeviceAnswer> answers)
{
    std::lock_guard<std::mutex> hold(mLock);
    auto& script = mScripts[context];
    for (DeviceAnswer& answer : answers) script.push_back(std::move(answer));
}

size_t StandInDevices::PendingAnswers(int32_t context) const
{
    std::lock_guard<std::mutex> hold(mLock);
    const auto found = mScripts.find(context);
    return found == mScripts.end() ? 0 : found->second.size();
}

void StandInDevices::ForwardModbusTcp(int32_t context, uint16_t port, int timeoutMs)
{
    std::lock_guard<std::mutex> hold(mLock);
    mRoutes[context] = std::make_unique<ModbusTcpLink>(port, timeoutMs);
}

std::vector<DeviceExchange> StandInDevices::Exchanges() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mExchanges;
}

void StandInDevices::Clear()
{
    std::lock_guard<std::mutex> hold(mLock);
    mScripts.clear();
    mRoutes.clear();
    mExchanges.clear();
}

int32_t StandInDevices::Callback(int32_t context, const char* packet, int32_t packetLength, char* answer,
                                 int32_t* answerLength)
{
    StandInDevices* self = gDevices.load();
    DeviceExchange exchange;
    exchange.context = context;
    if (packet && packetLength > 0) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(packet);
        exchange.packet.assign(bytes, bytes + packetLength);
        exchange.decoded = DecodePacket(exchange.packet);
    }
    exchange.answerBufferGiven = answer != nullptr;
    exchange.answerLengthGiven = answerLength != nullptr;
    exchange.capacity = answerLength ? *answerLength : 0;
    if (!self) {
        if (answerLength) *answerLength = 0;
        return 0;
    }
    self->AnswerExchange(exchange, answer, answerLength);
    return 0;
}

void StandInDevices::AnswerExchange(DeviceExchange& exchange, char* answer, int32_t* answerLength)
{
    std::lock_guard<std::mutex> hold(mLock);
    DeviceAnswer scripted;
    auto& script = mScripts[exchange.context];
    if (!script.empty()) {
        scripted = std::move(script.front());
        script.pop_front();
    } else if (const auto route = mRoutes.find(exchange.context); route != mRoutes.end() && exchange.decoded) {
        exchange.forwarded = true;
        const auto unit = static_cast<uint8_t>(exchange.decoded->header.subAddress & 0xFF);
        if (auto pdu = route->second->Exchange(unit, exchange.decoded->payload))
            scripted = DeviceAnswer::Reply(0, std::move(*pdu));
    }
    StandInBytes bytes;
    if (scripted.kind == DeviceAnswer::Kind::Packet) {
        PacketHeader header = exchange.decoded ? exchange.decoded->header : PacketHeader{};
        header.status = scripted.status;
        header.statedPayloadLength.reset();
        header.twoByteAddress = false;
        bytes = EncodePacket(header, scripted.bytes);
    } else if (scripted.kind != DeviceAnswer::Kind::None) {
        bytes = scripted.bytes;
    }
    // A host writes no more than the buffer holds: longer answers arrive cut.
    const size_t room = answer ? static_cast<size_t>(std::max<int32_t>(exchange.capacity, 0)) : 0;
    if (bytes.size() > room) bytes.resize(room);
    if (!bytes.empty()) std::memcpy(answer, bytes.data(), bytes.size());
    exchange.answer = bytes;
    exchange.answerCount =
        scripted.kind == DeviceAnswer::Kind::Count ? scripted.count : static_cast<int32_t>(bytes.size());
    if (answerLength) *answerLength = exchange.answerCount;
    mExchanges.push_back(std::move(exchange));
}
