// The host stand-in's component table, its calls into the module and its device callback.
#include "hoststandin.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

namespace {

std::atomic<HostStandIn*> gCurrent{nullptr};

std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

int32_t Assign(ZMT_HostText* text, const std::string& value)
{
    if (text && text->assign) text->assign(text->target, value.data(), static_cast<uint32_t>(value.size()));
    return 0;
}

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

std::ostream& operator<<(std::ostream& out, const SystemLogLine& line)
{
    return out << "{" << line.severity << ", " << line.machine << ", " << line.code << ", \"" << line.text << "\", "
               << line.source << ", " << line.detail << "}";
}

StandInBytes ProcessOutcome::Written() const
{
    if (result != 1 || replyLength < 0 || static_cast<size_t>(replyLength) > reply.size()) return {};
    return StandInBytes(reply.begin(), reply.begin() + replyLength);
}

HostStandIn::HostStandIn() : mExports(&LoadModule())
{
    HostStandIn* expected = nullptr;
    if (!gCurrent.compare_exchange_strong(expected, this))
        throw std::logic_error("HostStandIn: only one stand-in may exist at a time");
    mTable.size = sizeof mTable;
    mTable.write_log_text = &WriteLogText;
    mTable.write_system_log = &WriteSystemLog;
    mTable.default_log_source_name = &DefaultLogSourceName;
    mTable.base_directory = &BaseDirectory;
    mTable.stylesheet_directory = &StylesheetDirectory;
    if (mExports->registerHostComponents(&mTable, this) != 0) {
        gCurrent = nullptr;
        throw std::runtime_error("HostStandIn: the module refused the host components");
    }
}

HostStandIn::~HostStandIn()
{
    mExports->registerHostComponents(nullptr, nullptr);
    gCurrent = nullptr;
}

bool HostStandIn::Init() const { return mExports->init(); }

bool HostStandIn::Terminate() const { return mExports->terminate(); }

ProcessOutcome HostStandIn::Process(int32_t context, const StandInBytes& request, int32_t replyCapacity) const
{
    ProcessOutcome outcome;
    outcome.reply.assign(static_cast<size_t>(std::max<int32_t>(replyCapacity, 0)), kReplyFill);
    outcome.replyLength = replyCapacity;
    outcome.result = ProcessRaw(context, reinterpret_cast<const char*>(request.data()),
                                static_cast<int32_t>(request.size()),
                                outcome.reply.empty() ? nullptr : reinterpret_cast<char*>(outcome.reply.data()),
                                &outcome.replyLength);
    return outcome;
}

uint8_t HostStandIn::ProcessRaw(int32_t context, const char* request, int32_t requestLength, char* reply,
                                int32_t* replyLength, bool withCallback) const
{
    return mExports->process(context, request, requestLength, reply, replyLength,
                             withCallback ? &DeviceCallback : nullptr);
}

void HostStandIn::Script(int32_t context, std::vector<DeviceAnswer> answers)
{
    std::lock_guard<std::mutex> hold(mLock);
    auto& script = mScripts[context];
    for (DeviceAnswer& answer : answers) script.push_back(std::move(answer));
}

size_t HostStandIn::PendingAnswers(int32_t context) const
{
    std::lock_guard<std::mutex> hold(mLock);
    const auto found = mScripts.find(context);
    return found == mScripts.end() ? 0 : found->second.size();
}

std::vector<DeviceExchange> HostStandIn::Exchanges() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mExchanges;
}

std::vector<SystemLogLine> HostStandIn::SystemLogLines() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mSystemLog;
}

std::string HostStandIn::LogText() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mLogText;
}

void HostStandIn::ClearRecords()
{
    std::lock_guard<std::mutex> hold(mLock);
    mScripts.clear();
    mExchanges.clear();
    mSystemLog.clear();
    mLogText.clear();
}

int32_t HostStandIn::DeviceCallback(int32_t context, const char* packet, int32_t packetLength, char* answer,
                                    int32_t* answerLength)
{
    HostStandIn* self = gCurrent.load();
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

void HostStandIn::AnswerExchange(DeviceExchange& exchange, char* answer, int32_t* answerLength)
{
    std::lock_guard<std::mutex> hold(mLock);
    DeviceAnswer scripted;
    auto& script = mScripts[exchange.context];
    if (!script.empty()) {
        scripted = std::move(script.front());
        script.pop_front();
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

int32_t HostStandIn::WriteLogText(void* self, const char* bytes, uint32_t length, ZMT_HostText*)
{
    auto* host = static_cast<HostStandIn*>(self);
    std::lock_guard<std::mutex> hold(host->mLock);
    if (bytes) host->mLogText.append(bytes, length);
    return 0;
}

int32_t HostStandIn::WriteSystemLog(void* self, int32_t severity, const char* machine, int32_t code,
                                    const char* text, const char* source, const char* detail, ZMT_HostText*)
{
    auto* host = static_cast<HostStandIn*>(self);
    std::lock_guard<std::mutex> hold(host->mLock);
    host->mSystemLog.push_back({severity, Text(machine), code, Text(text), Text(source), Text(detail)});
    return 0;
}

int32_t HostStandIn::DefaultLogSourceName(void*, ZMT_HostText* name, ZMT_HostText*)
{
    return Assign(name, kLogSourceName);
}

int32_t HostStandIn::BaseDirectory(void*, ZMT_HostText* directory, ZMT_HostText*)
{
    return Assign(directory, ConfigurationFolder());
}

int32_t HostStandIn::StylesheetDirectory(void*, int32_t, ZMT_HostText* directory, ZMT_HostText*)
{
    return Assign(directory, ConfigurationFolder());
}
