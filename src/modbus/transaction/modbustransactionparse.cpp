// Modbus transactions: building the packets and turning each answer into the responses of the
// requests its own message carries.
#include "modbustransaction.h"

#include "modbusformatter.h"
#include "modbustrace.h"
#include "zmxmsg.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace XLTEQ {

namespace {

// Answers parsed by the process, for the tag of read-result trace lines.
std::atomic<uint16_t> gParsedAnswers{0};

constexpr size_t kPacketRoom = 256;

// The bytes of a write PDU that precede its values: function code, start (and count and byte
// count for functions 15 and 16).
size_t WriteHeaderLength(uint8_t functionCode) { return functionCode == 15 || functionCode == 16 ? 6 : 3; }

// The registers a read needs from its message: its count, at least the format's own.
uint32_t WordsNeeded(const ModbusRequest& request)
{
    const int32_t format = ModbusFormatter::GetInstance()->GetFormatRegisterCount(request.spec.format);
    return std::max<uint32_t>(request.spec.count, format > 0 ? static_cast<uint32_t>(format) : 0);
}

const ZMString kShortAnswer("Invalid Modbus response");

} // namespace

bool ModbusTransaction::TraceRaw() const { return mConfig && (mConfig->diagnosticFlags & 2) != 0; }

bool ModbusTransaction::TraceValues() const { return mConfig && (mConfig->diagnosticFlags & 1) != 0; }

bool ModbusTransaction::BuildPacket(int32_t i, std::vector<uint8_t>& packet)
{
    if (i < 0 || static_cast<size_t>(i) >= mMessages.size()) throw ZMXmsg("Invalid Modbus transaction index");
    ModbusMessage& message = *mMessages[static_cast<size_t>(i)];
    std::array<uint8_t, kPacketRoom> bytes{};
    BoundedBuffer buffer{static_cast<uint32_t>(bytes.size()), 0, bytes.data()};
    if (BuildModbusPdu(message.pdu, buffer) != ModbusPduOk) {
        packet.clear();
        throw ZMXmsg("Could not build Modbus packet");
    }
    packet.assign(bytes.begin(), bytes.begin() + buffer.position);
    if (TraceRaw())
        TraceRawLine(GetDeviceID(), "TX", packet,
                     message.secretData ? WriteHeaderLength(message.pdu.functionCode) : SIZE_MAX);
    return true;
}

void ModbusTransaction::ParseResponse(int32_t i, XL::ResponseStatus status, std::span<const uint8_t> answer)
{
    if (i < 0 || static_cast<size_t>(i) >= mMessages.size()) throw ZMXmsg("Invalid Modbus transaction index");
    const ModbusMessage& message = *mMessages[static_cast<size_t>(i)];

    std::array<uint16_t, ModbusPduDataWords> words{};
    ModbusPdu parsed;
    parsed.data = words.data();
    bool exception = false;
    if (status == XL::ResponseOkay) {
        if (answer.empty()) throw ZMXmsg("Invalid Modbus response - No Function Code");
        parsed.functionCode = answer[0];
        BoundedBuffer buffer{static_cast<uint32_t>(answer.size()), 1, const_cast<uint8_t*>(answer.data())};
        const int result = ParseModbusPdu(parsed, buffer);
        if (result == ModbusPduUnknownFunction) throw ZMXmsg("Modbus Function Code is not supported");
        if (result != ModbusPduOk)
            throw ZMXmsg("Invalid Modbus response - Could not decode. " + FormatResponseBytes(answer));
        exception = (parsed.functionCode & 0x80) != 0;
        if (!exception) {
            if (parsed.Kind() != message.pdu.Kind()) {
                if (TraceRaw()) TraceRawLine(GetDeviceID(), "Mismatched Modbus function class", answer);
                throw ZMXmsg("Mismatched Modbus function class");
            }
            if (parsed.Kind() == ModbusMessageKind::ScatteredRead) {
                if ((parsed.selector & 0xFF) != (message.pdu.selector & 0xFF)) {
                    if (TraceRaw())
                        TraceRawLine(GetDeviceID(), "Mismatched Modbus scattered read transmission number", answer);
                    throw ZMXmsg("Mismatched Modbus scattered read transmission number");
                }
                DistributeScattered(message, parsed);
            }
            // The echo of a single write repeats the value written.
            if (TraceRaw())
                TraceRawLine(GetDeviceID(), "RX", answer,
                             message.secretData ? WriteHeaderLength(parsed.functionCode) : SIZE_MAX);
        } else if (TraceRaw()) {
            TraceRawLine(GetDeviceID(), ModbusExceptionName(parsed.selector), answer);
        }
    } else if (TraceRaw()) {
        TraceRawLine(GetDeviceID(), ModbusStatusName(status), answer);
    }

    const uint16_t sequence = static_cast<uint16_t>(gParsedAnswers.fetch_add(1) + 1);
    AnswerRequests(i, status, status == XL::ResponseOkay ? &parsed : nullptr, exception, sequence % 1000u);
}

void ModbusTransaction::DistributeScattered(const ModbusMessage& message, const ModbusPdu& answer)
{
    const uint16_t answered = std::min(answer.count, message.pdu.count);
    for (auto r = message.requests.rbegin(); r != message.requests.rend(); ++r) {
        auto* request = dynamic_cast<ModbusRequest*>(GetRequest(*r));
        if (!request || !request->scattered) continue;
        for (uint16_t j = 0; j < answered; ++j) {
            const uint16_t address = message.words[j];
            if (address < request->offset || address > request->LastOffset()) continue;
            ScatteredBuffer& buffer = mScatteredBuffers[*r];
            if (buffer.words.empty()) buffer.words.assign(request->spec.count, 0);
            buffer.words[address - request->offset] = answer.data[j];
            ++buffer.received;
        }
    }
}

void ModbusTransaction::AnswerRequests(int32_t i, XL::ResponseStatus status, const ModbusPdu* answer,
                                       bool exception, uint32_t tag)
{
    const ModbusMessage& message = *mMessages[static_cast<size_t>(i)];
    const ModbusPdu& planned = message.pdu;
    // The requests of this message only, from the last to the first.
    for (auto r = message.requests.rbegin(); r != message.requests.rend(); ++r) {
        if (GetResponse(*r)) continue;
        auto* request = dynamic_cast<ModbusRequest*>(GetRequest(*r));
        if (!request) throw ZMXmsg("Request/response mismatch");

        IRefPtr<ModbusResponse> response;
        const uint16_t* words = nullptr;
        uint16_t wordCount = 0;
        if (!answer) {
            response = request->CreateExceptionResponse(kModbusTransportFailureCode);
        } else if (exception) {
            response = request->CreateExceptionResponse(answer->selector);
        } else if (!request->IsRead()) {
            if (!message.lastOfWrite) continue; // the next word is still to be acknowledged
            response = request->CreateValueResponse(1.0);
        } else if (request->scattered) {
            const auto found = mScatteredBuffers.find(*r);
            const bool complete = found != mScatteredBuffers.end() && found->second.received >= request->spec.count;
            // The format may need more words than the request asked for; none beyond them
            // came back, so such a request is answered as a short answer is.
            if (complete && found->second.words.size() >= WordsNeeded(*request)) {
                words = found->second.words.data();
                wordCount = request->spec.count;
                response = request->CreateDataResponse(words);
            } else if (complete || answer->count < planned.count) {
                // A short answer left some of the request's addresses without a word.
                response = request->CreateExceptionResponse(kModbusTransportFailureCode);
                response->SetFailureText(kShortAnswer);
            }
        } else {
            // Plain and file-record reads: the request's words from its position in the answer.
            uint32_t position = 0;
            if (!request->IsFileRecord())
                position = request->datasetIndex < 0 ? static_cast<uint32_t>(request->offset - planned.start)
                                                     : static_cast<uint32_t>(request->datasetIndex);
            if (uint64_t(position) + WordsNeeded(*request) <= answer->count) {
                words = answer->data + position;
                wordCount = request->spec.count;
                response = request->CreateDataResponse(words);
            } else {
                // The answer ended before the request's registers: no stale words are decoded.
                response = request->CreateExceptionResponse(kModbusTransportFailureCode);
                response->SetFailureText(kShortAnswer);
            }
        }
        if (!response) continue;
        response->SetStatus(response->FailureText().isNull() ? status : XL::ResponseBadPacket);
        if (request->IsRead() && !request->IsFileRecord() && TraceValues())
            TraceReadResult(GetDeviceID(), *request, *response, words, wordCount, tag);
        SetResponse(*r, response);
    }
}

} // namespace XLTEQ
