// Modbus transactions: the planning of requests into messages and the request factories.
#include "modbustransaction.h"

#include "modbusformatter.h"
#include "zmxmsg.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace XLTEQ {

namespace {

// Scattered-read transmission numbers of the process; the first one sent is 1.
std::atomic<uint32_t> gTransmissionNumber{0};

bool IsPlainRead(const ModbusPdu& pdu) { return pdu.flags == static_cast<uint32_t>(ModbusMessageKind::Read); }

bool IsScatteredRead(const ModbusPdu& pdu)
{
    return pdu.flags == static_cast<uint32_t>(ModbusMessageKind::ScatteredRead);
}

} // namespace

ModbusTransaction::ModbusTransaction(IRefPtr<XL::Transaction> parent) : XL::SerialTransaction(std::move(parent))
{
    mMessages.reserve(11);
}

ModbusTransaction::~ModbusTransaction()
{
    while (!mMessages.empty()) mMessages.pop_back();
}

void ModbusTransaction::AddRequest(IRefPtr<XL::Request> request) { PlaceRequest(std::move(request), false); }

uint16_t ModbusTransaction::RegisterLimit() const
{
    const uint16_t configured = mConfig ? mConfig->maxRequestRegisters : 0;
    return configured >= 1 && configured <= kMaxReadRegisters ? configured : kMaxReadRegisters;
}

uint32_t ModbusTransaction::GetUnitID(int32_t i)
{
    if (i < 0 || static_cast<size_t>(i) >= mMessages.size()) throw ZMXmsg("Invalid Modbus transaction index");
    return mMessages[static_cast<size_t>(i)]->unitId;
}

void ModbusTransaction::PlaceRequest(IRefPtr<XL::Request> request, bool contiguousOnly)
{
    auto* modbus = dynamic_cast<ModbusRequest*>(request.get());
    if (!modbus) throw ZMXmsg("Not a Modbus request");
    const auto index = static_cast<int32_t>(RequestCount());
    if (!modbus->IsRead()) {
        AddWrite(*modbus, index);
        SetComplete(true);
    } else if (modbus->IsFileRecord()) {
        AddFileRecordRead(*modbus);
    } else if (modbus->datasetIndex < 0) {
        if (InDatasetBlock(*modbus))
            AddDatasetBlockRead(*modbus);
        else if (!mConfig || !mConfig->scatteredReadSupported || contiguousOnly ||
                 modbus->registerClass != ModbusClassHoldingRegister)
            AddContiguousRead(*modbus, index);
        else
            AddScatteredRead(*modbus);
    } else {
        AddDatasetBlockRead(*modbus);
    }
    XL::Transaction::AddRequest(request);
    // A read that no message may carry is answered at once, so that it cannot take the answer
    // of another message.
    if (modbus->IsRead() && !modbus->IsFileRecord() && modbus->spec.count > kMaxReadRegisters &&
        !modbus->scattered)
        Fail(index, *modbus,
             ZMString("Modbus read of " + std::to_string(modbus->spec.count) +
                      " registers exceeds the 125 registers of one message"));
}

void ModbusTransaction::Fail(int32_t index, ModbusRequest& request, const ZMString& text)
{
    IRefPtr<ModbusResponse> response = request.CreateExceptionResponse(kModbusTransportFailureCode);
    response->SetFailureText(text);
    response->SetStatus(XL::ResponseBadPacket);
    SetResponse(index, response);
}

ModbusMessage& ModbusTransaction::NewMessage(ModbusMessageKind kind, uint32_t unitId)
{
    auto message = std::make_unique<ModbusMessage>();
    message->pdu.flags = static_cast<uint32_t>(kind);
    message->unitId = static_cast<uint16_t>(unitId);
    mMessages.push_back(std::move(message));
    return *mMessages.back();
}

bool ModbusTransaction::CanMerge(const ModbusPdu& pdu, const ModbusRequest& request)
{
    const uint16_t low = std::min(pdu.start, request.offset);
    const uint16_t high = std::max(LastRegister(pdu), request.LastOffset());
    if (high - low + 1 > RegisterLimit()) return false;
    if (mConfig)
        for (const auto& range : mConfig->invalidAddressRanges)
            if (low <= range.end && range.start <= high) return false;
    return true;
}

void ModbusTransaction::AddContiguousRead(ModbusRequest& request, int32_t)
{
    // Too long for any message: PlaceRequest fails it instead.
    if (request.spec.count > kMaxReadRegisters) return;
    const uint16_t limit = RegisterLimit();
    for (auto& message : mMessages) {
        ModbusPdu& pdu = message->pdu;
        if (!message->mergeable || message->unitId != static_cast<uint16_t>(request.unitId) || !IsPlainRead(pdu) ||
            pdu.selector != request.registerClass || !CanMerge(pdu, request))
            continue;
        const uint16_t low = std::min(pdu.start, request.offset);
        const uint16_t high = std::max(LastRegister(pdu), request.LastOffset());
        pdu.start = low;
        pdu.count = static_cast<uint16_t>(high - low + 1);
        if (pdu.count >= limit) message->mergeable = false;
        return;
    }
    ModbusMessage& message = NewMessage(ModbusMessageKind::Read, request.unitId);
    message.pdu.count = request.spec.count;
    message.pdu.selector = request.registerClass;
    message.pdu.start = request.offset;
    message.mergeable = true;
}

void ModbusTransaction::AddScatteredRead(ModbusRequest& request)
{
    const uint16_t configured = mConfig ? mConfig->maxRequestRegisters : 0;
    const uint16_t limit = configured != 0 && configured < kScatteredReadAddresses ? configured
                                                                                   : kScatteredReadAddresses;
    const auto unit = static_cast<uint16_t>(request.unitId);
    for (auto it = mMessages.rbegin(); it != mMessages.rend(); ++it) {
        const ModbusPdu& pdu = (*it)->pdu;
        if ((*it)->unitId == unit && IsPlainRead(pdu) && pdu.selector == ModbusClassHoldingRegister &&
            pdu.start <= request.offset && request.LastOffset() <= LastRegister(pdu) &&
            request.offset <= request.LastOffset())
            return; // answered from that read
    }
    request.scattered = true;

    ModbusMessage* open = nullptr;
    for (auto it = mMessages.rbegin(); it != mMessages.rend(); ++it) {
        if ((*it)->unitId == unit && IsScatteredRead((*it)->pdu)) {
            if ((*it)->pdu.count < limit) open = it->get();
            break;
        }
    }
    for (uint32_t k = 0; k < request.spec.count; ++k) {
        const auto address = static_cast<uint16_t>(request.offset + k);
        const uint32_t key = uint32_t(unit) << 16 | address;
        if (!mScatteredKeys.insert(key).second) continue;
        if (!open || open->pdu.count >= limit) {
            open = &NewMessage(ModbusMessageKind::ScatteredRead, unit);
            open->pdu.selector = static_cast<uint16_t>((gTransmissionNumber.fetch_add(1) + 1) & 0xFF);
            open->mergeable = true;
        }
        open->words[open->pdu.count++] = address;
    }
}

const TransactionConfig::RegisterItem* ModbusTransaction::FindDatasetBlock(const ModbusRequest& request) const
{
    if (!mConfig) return nullptr;
    for (const auto& block : mConfig->datasetAddressBlocks) {
        if (block.start == request.offset) return &block;
        if (request.datasetIndex < 0 && block.start <= request.offset && request.offset <= block.end) return &block;
    }
    return nullptr;
}

bool ModbusTransaction::InDatasetBlock(const ModbusRequest& request) { return FindDatasetBlock(request) != nullptr; }

void ModbusTransaction::AddDatasetBlockRead(ModbusRequest& request)
{
    const TransactionConfig::RegisterItem* block = FindDatasetBlock(request);
    if (!block) return;
    const auto unit = static_cast<uint16_t>(request.unitId);
    for (const auto& message : mMessages)
        if (message->unitId == unit && IsPlainRead(message->pdu) && message->pdu.selector == request.registerClass &&
            message->pdu.start == block->start)
            return;
    const int64_t first = request.datasetIndex < 0 ? request.offset : int64_t(block->start) + request.datasetIndex;
    if (int64_t(block->end) < first + request.spec.count - 1) return;
    ModbusMessage& message = NewMessage(ModbusMessageKind::Read, unit);
    message.pdu.count = block->count;
    message.pdu.selector = request.registerClass;
    message.pdu.start = block->start;
}

void ModbusTransaction::AddFileRecordRead(ModbusRequest& request)
{
    ModbusMessage& message = NewMessage(ModbusMessageKind::ReadFileRecord, request.unitId);
    message.pdu.count = request.spec.count;
    message.pdu.selector = static_cast<uint16_t>(request.spec.fileNumber);
    message.pdu.recordNumber = request.spec.recordNumber;
}

void ModbusTransaction::AddWrite(ModbusRequest& request, int32_t index)
{
    uint16_t words[ModbusPduDataWords] = {};
    request.EncodeWriteValue(words);
    const bool multiple = !mConfig || mConfig->multiplePresetSupported;
    const uint16_t count = std::min<uint16_t>(request.spec.count, kMaxWriteRegisters);
    if (multiple || count <= 1) {
        ModbusMessage& message = NewMessage(ModbusMessageKind::Write, request.unitId);
        if (!multiple) message.pdu.flags |= ModbusPduSingle;
        message.pdu.count = count;
        message.pdu.selector = request.registerClass;
        message.pdu.start = request.offset;
        std::copy(words, words + count, message.words.begin());
        message.writeRequest = index;
        message.secretData = request.secretData;
        return;
    }
    // Without multiple-register writes every word goes with its own function-6 write, in
    // address order; the request succeeds when the last one is acknowledged.
    for (uint16_t k = 0; k < count; ++k) {
        ModbusMessage& message = NewMessage(ModbusMessageKind::Write, request.unitId);
        message.pdu.flags |= ModbusPduSingle;
        message.pdu.count = 1;
        message.pdu.selector = request.registerClass;
        message.pdu.start = static_cast<uint16_t>(request.offset + k);
        message.words[0] = words[k];
        message.writeRequest = index;
        message.lastOfWrite = k + 1 == count;
        message.secretData = request.secretData;
    }
}

IRefPtr<ModbusRequest> ModbusTransaction::CreateReadRequest(const ZMString& address, int32_t format, uint16_t count,
                                                            uint32_t mask, bool checkNotAvailable,
                                                            uint32_t notAvailableValue)
{
    return ModbusRequest::Read(address, format, mask, count, checkNotAvailable, notAvailableValue);
}

IRefPtr<ModbusRequest> ModbusTransaction::CreateWriteBytesRequest(const ZMString& address, int32_t format,
                                                                  const uint16_t* words, uint16_t count,
                                                                  bool setupChange)
{
    return ModbusRequest::WriteBytes(address, format, words, count, setupChange);
}

IRefPtr<ModbusRequest> ModbusTransaction::CreateWriteStringRequest(const ZMString& address, int32_t format,
                                                                   const ZMString& text, uint16_t count,
                                                                   bool setupChange)
{
    return ModbusRequest::WriteString(address, format, text, count, setupChange);
}

IRefPtr<ModbusRequest> ModbusTransaction::CreateWriteValueRequest(const ZMString& address, int32_t format,
                                                                  double value, uint16_t count, uint32_t mask,
                                                                  bool setupChange)
{
    return ModbusRequest::WriteValue(address, format, mask, value, count, setupChange);
}

IRefPtr<ModbusRequest> ModbusTransaction::CreateFileRecordRequest(int16_t fileNumber, uint32_t recordNumber,
                                                                  uint16_t count, uint32_t unitId)
{
    return ModbusRequest::FileRecord(fileNumber, recordNumber, count, unitId);
}

void ModbusTransaction::AddReadRequest(const ZMString& address, int32_t format, uint16_t count)
{
    AddRequest(CreateReadRequest(address, format, count, 0xFFFFFFFF, false, 0));
}

void ModbusTransaction::AddWriteValueRequest(const ZMString& address, int32_t format, double value,
                                             uint16_t count, uint32_t mask, bool setupChange)
{
    AddRequest(CreateWriteValueRequest(address, format, value, count, mask, setupChange));
}

void ModbusTransaction::AddWriteStringRequest(const ZMString& address, int32_t format, const ZMString& text,
                                              uint16_t count, bool setupChange)
{
    AddRequest(CreateWriteStringRequest(address, format, text, count, setupChange));
}

void ModbusTransaction::AddWriteBytesRequest(const ZMString& address, int32_t format, const uint16_t* words,
                                             uint16_t count, bool setupChange)
{
    AddRequest(CreateWriteBytesRequest(address, format, words, count, setupChange));
}

ModbusTransaction& GetModbusTransaction(const IRefPtr<XL::Transaction>& transaction)
{
    auto* modbus = dynamic_cast<ModbusTransaction*>(transaction.get());
    if (!modbus) throw ZMXmsg("Not ModbusTransaction");
    return *modbus;
}

} // namespace XLTEQ
