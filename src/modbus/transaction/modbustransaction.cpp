// Modbus transactions: the planning of requests into messages and the request factories.
#include "modbustransaction.h"

#include "modbusformatter.h"
#include "zmxmsg.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>

namespace XLTEQ {

namespace {

// Scattered-read transmission numbers of the process; the first one sent is 1.
std::atomic<uint32_t> gTransmissionNumber{0};

uint32_t ReadKey(uint16_t unit, uint16_t registerClass) { return uint32_t(unit) << 16 | registerClass; }

// Moves the entry of message index from start `from` to `to` (none: removes it).
template <class Index>
void Reindex(Index& index, uint16_t from, std::optional<uint16_t> to, size_t message)
{
    auto [it, end] = index.equal_range(from);
    while (it != end && it->second != message) ++it;
    if (it == end) return;
    index.erase(it);
    if (to) index.emplace(*to, message);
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
    const auto index = static_cast<uint32_t>(RequestCount());
    mAssigned = false;
    if (!modbus->IsRead()) {
        AddWrite(*modbus, index);
        SetComplete(true);
    } else if (modbus->IsFileRecord()) {
        AddFileRecordRead(*modbus, index);
    } else if (modbus->datasetIndex < 0) {
        if (InDatasetBlock(*modbus))
            AddDatasetBlockRead(*modbus, index);
        else if (!mConfig || !mConfig->scatteredReadSupported || contiguousOnly ||
                 modbus->registerClass != ModbusClassHoldingRegister)
            AddContiguousRead(*modbus, index);
        else
            AddScatteredRead(*modbus, index);
    } else {
        AddDatasetBlockRead(*modbus, index);
    }
    XL::Transaction::AddRequest(request);
    // A request that no message carries is answered at once: no answer may be decoded for it.
    if (!mAssigned) {
        if (modbus->spec.count > kMaxReadRegisters)
            Fail(index, *modbus,
                 ZMString("Modbus read of " + std::to_string(modbus->spec.count) +
                          " registers exceeds the 125 registers of one message"));
        else
            Fail(index, *modbus, "No Modbus message carries the request");
    }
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

void ModbusTransaction::Assign(size_t message, uint32_t request)
{
    std::vector<uint32_t>& requests = mMessages[message]->requests;
    if (requests.empty() || requests.back() != request) requests.push_back(request);
    mAssigned = true;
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

size_t ModbusTransaction::NewPlainRead(uint32_t unitId, uint16_t registerClass, uint16_t start, uint16_t count,
                                       bool mergeable)
{
    const size_t index = mMessages.size();
    ModbusMessage& message = NewMessage(ModbusMessageKind::Read, unitId);
    message.pdu.count = count;
    message.pdu.selector = registerClass;
    message.pdu.start = start;
    message.mergeable = mergeable;
    const uint32_t key = ReadKey(message.unitId, registerClass);
    mPlainReads[key].emplace(start, index);
    if (mergeable) mMergeableReads[key].emplace(start, index);
    mLongestPlainRead = std::max(mLongestPlainRead, count);
    return index;
}

void ModbusTransaction::AddContiguousRead(ModbusRequest& request, uint32_t index)
{
    if (request.spec.count > kMaxReadRegisters) return; // no message can carry it
    const uint16_t limit = RegisterLimit();
    const uint32_t key = ReadKey(static_cast<uint16_t>(request.unitId), request.registerClass);
    // First fit: the earliest message that may take the request. Only a message starting within
    // the limit of the request's registers can: its span would exceed the limit otherwise.
    ReadsByStart& mergeable = mMergeableReads[key];
    const int32_t lowest = std::max<int32_t>(0, int32_t(request.LastOffset()) - limit + 1);
    const int32_t highest = std::min<int32_t>(0xFFFF, int32_t(request.offset) + limit - 1);
    size_t first = SIZE_MAX;
    for (auto it = mergeable.lower_bound(static_cast<uint16_t>(lowest));
         it != mergeable.end() && it->first <= highest; ++it)
        if (it->second < first && CanMerge(mMessages[it->second]->pdu, request)) first = it->second;
    if (first == SIZE_MAX) {
        Assign(NewPlainRead(request.unitId, request.registerClass, request.offset, request.spec.count, true), index);
        return;
    }

    ModbusMessage& message = *mMessages[first];
    ModbusPdu& pdu = message.pdu;
    const uint16_t low = std::min(pdu.start, request.offset);
    const uint16_t high = std::max(LastRegister(pdu), request.LastOffset());
    if (low != pdu.start) {
        Reindex(mergeable, pdu.start, low, first);
        Reindex(mPlainReads[key], pdu.start, low, first);
    }
    pdu.start = low;
    pdu.count = static_cast<uint16_t>(high - low + 1);
    mLongestPlainRead = std::max(mLongestPlainRead, pdu.count);
    if (pdu.count >= limit) {
        message.mergeable = false;
        Reindex(mergeable, pdu.start, std::nullopt, first);
    }
    Assign(first, index);
}

void ModbusTransaction::AddScatteredRead(ModbusRequest& request, uint32_t index)
{
    const uint16_t configured = mConfig ? mConfig->maxRequestRegisters : 0;
    const uint16_t limit = configured != 0 && configured < kScatteredReadAddresses ? configured
                                                                                   : kScatteredReadAddresses;
    const auto unit = static_cast<uint16_t>(request.unitId);
    // A plain read of holding registers that covers the request answers it: such a read starts
    // at most the longest plain read's count before the request.
    if (request.offset <= request.LastOffset()) {
        const ReadsByStart& reads = mPlainReads[ReadKey(unit, ModbusClassHoldingRegister)];
        const int32_t lowest = std::max<int32_t>(0, int32_t(request.offset) - mLongestPlainRead + 1);
        for (auto it = reads.lower_bound(static_cast<uint16_t>(lowest)); it != reads.end() && it->first <= request.offset;
             ++it) {
            if (request.LastOffset() <= LastRegister(mMessages[it->second]->pdu)) {
                Assign(it->second, index);
                return;
            }
        }
    }
    request.scattered = true;

    ModbusMessage* open = nullptr;
    size_t openIndex = 0;
    if (const auto last = mLastScattered.find(unit); last != mLastScattered.end()) {
        openIndex = last->second;
        if (mMessages[openIndex]->pdu.count < limit) open = mMessages[openIndex].get();
    }
    for (uint32_t k = 0; k < request.spec.count; ++k) {
        const auto address = static_cast<uint16_t>(request.offset + k);
        const uint32_t key = uint32_t(unit) << 16 | address;
        if (const auto asked = mScatteredKeys.find(key); asked != mScatteredKeys.end()) {
            Assign(asked->second, index); // another request's message asks for it already
            continue;
        }
        if (!open || open->pdu.count >= limit) {
            openIndex = mMessages.size();
            mLastScattered[unit] = openIndex;
            open = &NewMessage(ModbusMessageKind::ScatteredRead, unit);
            open->pdu.selector = static_cast<uint16_t>((gTransmissionNumber.fetch_add(1) + 1) & 0xFF);
            open->mergeable = true;
        }
        mScatteredKeys.emplace(key, openIndex);
        open->words[open->pdu.count++] = address;
        Assign(openIndex, index);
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

void ModbusTransaction::AddDatasetBlockRead(ModbusRequest& request, uint32_t index)
{
    const TransactionConfig::RegisterItem* block = FindDatasetBlock(request);
    if (!block) return;
    const auto unit = static_cast<uint16_t>(request.unitId);
    const int64_t first = request.datasetIndex < 0 ? request.offset : int64_t(block->start) + request.datasetIndex;
    const bool fits = int64_t(block->end) >= first + request.spec.count - 1;
    const ReadsByStart& reads = mPlainReads[ReadKey(unit, request.registerClass)];
    if (const auto existing = reads.find(block->start); existing != reads.end()) {
        // The block is read already; a request that does not fit it is carried by no message.
        if (fits) Assign(existing->second, index);
        return;
    }
    if (!fits) return;
    Assign(NewPlainRead(unit, request.registerClass, block->start, block->count, false), index);
}

void ModbusTransaction::AddFileRecordRead(ModbusRequest& request, uint32_t index)
{
    const size_t at = mMessages.size();
    ModbusMessage& message = NewMessage(ModbusMessageKind::ReadFileRecord, request.unitId);
    message.pdu.count = request.spec.count;
    message.pdu.selector = static_cast<uint16_t>(request.spec.fileNumber);
    message.pdu.recordNumber = request.spec.recordNumber;
    Assign(at, index);
}

void ModbusTransaction::AddWrite(ModbusRequest& request, uint32_t index)
{
    uint16_t words[ModbusPduDataWords] = {};
    request.EncodeWriteValue(words);
    const bool multiple = !mConfig || mConfig->multiplePresetSupported;
    const uint16_t count = std::min<uint16_t>(request.spec.count, kMaxWriteRegisters);
    // Without multiple-register writes every word goes with its own function-6 write, in
    // address order; the request succeeds when the last one is acknowledged.
    const uint16_t messages = multiple || count <= 1 ? 1 : count;
    for (uint16_t k = 0; k < messages; ++k) {
        const size_t at = mMessages.size();
        ModbusMessage& message = NewMessage(ModbusMessageKind::Write, request.unitId);
        if (!multiple) message.pdu.flags |= ModbusPduSingle;
        message.pdu.count = messages == 1 ? count : 1;
        message.pdu.selector = request.registerClass;
        message.pdu.start = static_cast<uint16_t>(request.offset + k);
        std::copy(words + k, words + k + message.pdu.count, message.words.begin());
        message.lastOfWrite = k + 1 == messages;
        message.secretData = request.secretData;
        Assign(at, index);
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
