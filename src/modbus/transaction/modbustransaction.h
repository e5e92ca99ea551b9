// XLTEQ::ModbusTransaction: the sub-transaction through which the Modbus translators reach a
// device. Requests added to it are packed into as few Modbus messages as the device's
// TransactionConfig allows (reads merged first-fit within the register limit, never across an
// invalid address range or between units; dataset blocks read whole and once; scattered reads
// of holding registers with function 100; every write in its own messages); the host exchange
// sends one PDU per message, and each answer becomes the responses of the requests of its own
// message.
#pragma once

#include "modbusmessage.h"
#include "modbusrequest.h"
#include "serialtransaction.h"
#include "transactionconfig.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace XLTEQ {

class ModbusTransaction : public XL::SerialTransaction {
public:
    explicit ModbusTransaction(IRefPtr<XL::Transaction> parent);
    ~ModbusTransaction() override;

    // PlaceRequest (request, false).
    void AddRequest(IRefPtr<XL::Request> request) override;

    // Writes message i's PDU; ZMXmsg "Invalid Modbus transaction index" for an i past the
    // messages, "Could not build Modbus packet" when the PDU cannot be built.
    bool BuildPacket(int32_t i, std::vector<uint8_t>& packet) override;
    // Gives the requests of message i their responses from the outcome and the answer.
    void ParseResponse(int32_t i, XL::ResponseStatus status, std::span<const uint8_t> answer) override;
    int32_t GetPacketCount() override { return static_cast<int32_t>(mMessages.size()); }
    bool IsBroadcast() override { return false; }
    bool IsNoReply(int32_t) override { return false; }
    uint32_t GetUnitID(int32_t i) override;
    uint16_t GetBroadcastDeviceID() override { return 0; }

    // Places a request into the messages (ZMXmsg "Not a Modbus request" for another kind) and
    // appends it; contiguousOnly keeps reads out of scattered messages. A write completes the
    // transaction.
    virtual void PlaceRequest(IRefPtr<XL::Request> request, bool contiguousOnly);

    virtual IRefPtr<ModbusRequest> CreateReadRequest(const ZMString& address, int32_t format, uint16_t count,
                                                     uint32_t mask, bool checkNotAvailable,
                                                     uint32_t notAvailableValue);
    virtual IRefPtr<ModbusRequest> CreateWriteBytesRequest(const ZMString& address, int32_t format,
                                                           const uint16_t* words, uint16_t count,
                                                           bool setupChange);
    virtual IRefPtr<ModbusRequest> CreateWriteStringRequest(const ZMString& address, int32_t format,
                                                            const ZMString& text, uint16_t count,
                                                            bool setupChange);
    virtual IRefPtr<ModbusRequest> CreateWriteValueRequest(const ZMString& address, int32_t format, double value,
                                                           uint16_t count, uint32_t mask, bool setupChange);
    virtual IRefPtr<ModbusRequest> CreateFileRecordRequest(int16_t fileNumber, uint32_t recordNumber,
                                                           uint16_t count, uint32_t unitId);
    // Whether the read may extend the message: the merged span stays within the register limit
    // and crosses no invalid address range. Planning asks it only for mergeable reads of the
    // request's unit and class that start within the register limit of the request.
    virtual bool CanMerge(const ModbusPdu& pdu, const ModbusRequest& request);
    virtual bool InDatasetBlock(const ModbusRequest& request);

    // A read with mask 0xFFFFFFFF and no not-available check.
    void AddReadRequest(const ZMString& address, int32_t format, uint16_t count);
    void AddWriteValueRequest(const ZMString& address, int32_t format, double value, uint16_t count,
                              uint32_t mask, bool setupChange);
    void AddWriteStringRequest(const ZMString& address, int32_t format, const ZMString& text, uint16_t count,
                               bool setupChange);
    void AddWriteBytesRequest(const ZMString& address, int32_t format, const uint16_t* words, uint16_t count,
                              bool setupChange);

    void SetConfig(IRefPtr<TransactionConfig> config) { mConfig = std::move(config); }
    TransactionConfig* Config() const { return mConfig.get(); }
    const std::vector<std::unique_ptr<ModbusMessage>>& Messages() const { return mMessages; }
    // The span of one read message: MaxRequestRegisters when 1 to 125, else 125.
    uint16_t RegisterLimit() const;

private:
    struct ScatteredBuffer {
        std::vector<uint16_t> words;
        uint16_t received = 0;
    };

    ModbusMessage& NewMessage(ModbusMessageKind kind, uint32_t unitId);
    // A new plain read of the register range, entered in the read indexes; its index.
    size_t NewPlainRead(uint32_t unitId, uint16_t registerClass, uint16_t start, uint16_t count, bool mergeable);
    // Makes message answer the request of the index (once).
    void Assign(size_t message, uint32_t request);
    // Each places the request of the index into messages and assigns it to them; a request
    // assigned to none is failed by PlaceRequest.
    void AddContiguousRead(ModbusRequest& request, uint32_t index);
    void AddScatteredRead(ModbusRequest& request, uint32_t index);
    void AddDatasetBlockRead(ModbusRequest& request, uint32_t index);
    void AddFileRecordRead(ModbusRequest& request, uint32_t index);
    void AddWrite(ModbusRequest& request, uint32_t index);
    const TransactionConfig::RegisterItem* FindDatasetBlock(const ModbusRequest& request) const;
    // The failure response of a request that no answer can serve.
    void Fail(int32_t index, ModbusRequest& request, const ZMString& text);

    // Answer handling (modbustransactionparse.cpp).
    void DistributeScattered(const ModbusMessage& message, const ModbusPdu& answer);
    void AnswerRequests(int32_t i, XL::ResponseStatus status, const ModbusPdu* answer, bool exception,
                        uint32_t tag);
    bool TraceRaw() const;
    bool TraceValues() const;

    std::vector<std::unique_ptr<ModbusMessage>> mMessages;
    IRefPtr<TransactionConfig> mConfig;
    // unit << 16 | address already asked for, and the scattered message that asks for it.
    std::unordered_map<uint32_t, size_t> mScatteredKeys;
    bool mAssigned = false; // the request being placed was assigned to a message
    std::unordered_map<uint32_t, ScatteredBuffer> mScatteredBuffers; // by request index

    // Indexes that keep planning linear in the number of requests. By unit << 16 | class: the
    // mergeable plain reads and all plain reads, each by start (message index as value); the
    // longest plain read; by unit: the last scattered read.
    using ReadsByStart = std::multimap<uint16_t, size_t>;
    std::unordered_map<uint32_t, ReadsByStart> mMergeableReads;
    std::unordered_map<uint32_t, ReadsByStart> mPlainReads;
    uint16_t mLongestPlainRead = 0;
    std::unordered_map<uint16_t, size_t> mLastScattered;
};

// The Modbus transaction a sub-transaction reference holds; ZMXmsg "Not ModbusTransaction"
// when it holds none or another kind.
ModbusTransaction& GetModbusTransaction(const IRefPtr<XL::Transaction>& transaction);

} // namespace XLTEQ
