// Fuzz target of the Modbus transaction's answer handling. The first input byte picks the
// device's settings (scattered reads, multiple-register writes, the register limit); a fixed
// mix of requests (merged reads of every width, one shorter than its format, a dataset read, a
// file record, input registers of another unit, a write) is planned under them, and the rest of the input is one
// device answer per message: a status byte, a length byte and that many answer bytes (bit 3 of
// the status byte puts the message's own transmission number into a function-100 answer). Every
// answer is parsed without a crash, or refused with the system's exception; afterwards no read
// holds a good value unless its message was answered, and no write reports success unless its
// message was acknowledged.
#include "modbusformatcode.h"
#include "modbustransaction.h"
#include "zmxmsg.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using XLTEQ::ModbusRequest;
using XLTEQ::ModbusResponse;
using XLTEQ::ModbusTransaction;

IRefPtr<ModbusTransaction> Planned(uint8_t settings)
{
    IRefPtr<TransactionConfig> config(new TransactionConfig);
    config->scatteredReadSupported = settings & 1;
    config->multiplePresetSupported = settings & 2;
    const uint16_t limits[] = {0, 8, 50, 200};
    config->maxRequestRegisters = limits[(settings >> 2) & 3];
    config->datasetAddressBlocks.push_back({199, 208, 10});
    config->invalidAddressRanges.push_back({20, 24, 5});
    IRefPtr<ModbusTransaction> transaction(new ModbusTransaction(nullptr));
    transaction->SetConfig(config);
    const struct {
        const char* address;
        int32_t format;
        uint16_t count;
    } reads[] = {{"400001", MBF_U16_21, 1},        {"400002", MBF_F32_4321, 2},    {"400006", MBF_U64_87_21, 4},
                 {"400030", MBF_ASCII, 6},          {"400200p4", MBF_U32_M10k_4321, 2}, {"400203", MBF_S16_21, 1},
                 {"2:300001", MBF_U16_21_ARRAY, 3}, {"2:300010", MBF_U16_21, 1},    {"400015", MBF_S32_2143, 2},
                 {"400040", MBF_U32_4321, 1}}; // a map entry giving a 32-bit value one register
    for (const auto& read : reads)
        transaction->AddRequest(ModbusRequest::Read(read.address, read.format, 0xFFFFFFFF, read.count, true, 0xFFFF));
    transaction->AddRequest(ModbusRequest::FileRecord(4, 1, 3, 0));
    transaction->AddRequest(ModbusRequest::WriteValue("400100", MBF_U32_4321, 0xFFFFFFFF, 70000.0, 2, true));
    return transaction;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    IRefPtr<ModbusTransaction> transaction = Planned(data[0]);
    size_t at = 1;
    std::vector<XL::ResponseStatus> outcomes(static_cast<size_t>(transaction->GetPacketCount()), XL::ResponseNone);
    try {
        for (int32_t i = 0; i < transaction->GetPacketCount(); ++i) {
            std::vector<uint8_t> packet;
            transaction->BuildPacket(i, packet);
            const uint8_t control = at < size ? data[at++] : 1;
            const size_t length = at < size ? data[at++] : 0;
            std::vector<uint8_t> answer(data + std::min(at, size), data + std::min(at + length, size));
            at += length;
            const ModbusPdu& planned = transaction->Messages()[static_cast<size_t>(i)]->pdu;
            if ((control & 8) && answer.size() >= 3 && answer[0] == 100)
                answer[2] = static_cast<uint8_t>(planned.selector);
            const auto status = static_cast<XL::ResponseStatus>(control % 6);
            outcomes[static_cast<size_t>(i)] = status;
            transaction->ParseResponse(i, status, answer);
        }
    } catch (const ZMXmsg&) {
        // Refused answers end the request; what was answered before stays.
    }
    for (size_t r = 0; r < transaction->RequestCount(); ++r) {
        auto* response = dynamic_cast<ModbusResponse*>(transaction->GetResponse(r));
        if (!response) continue;
        const auto* request = dynamic_cast<ModbusRequest*>(transaction->GetRequest(r));
        if (!request) std::abort();
        const bool good = response->Quality() == 0;
        if (good && response->GetStatus() != XL::ResponseOkay) std::abort();
        if (!request->IsRead() && good) {
            if (response->Value() != 1.0) std::abort();
            // Success only after every message of the write was acknowledged.
            for (size_t i = 0; i < outcomes.size(); ++i)
                if (transaction->Messages()[i]->pdu.Kind() == ModbusMessageKind::Write && outcomes[i] != XL::ResponseOkay)
                    std::abort();
        }
    }
    return 0;
}
