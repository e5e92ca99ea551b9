// Modbus transactions against a real Modbus server: every request travels as a PDU through the
// host exchange (LegacyDLIComm and the host callback) to the host stand-in's device side, which
// frames it as Modbus TCP for a libmodbus server on a loopback port. The server's registers are
// filled without the formatter under test; its request log shows how requests were grouped.
#include "legacydlicomm.h"
#include "legacydlitransaction.h"
#include "libmodbusserver.h"
#include "modbusformatter.h"
#include "modbustransaction.h"
#include "serverwords.h"
#include "standindevices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using XLTEQ::ModbusRequest;
using XLTEQ::ModbusResponse;
using XLTEQ::ModbusTransaction;

constexpr int32_t kContext = 77;

// One register entry of a meter: address text, format and its register count.
struct Entry {
    std::string address;
    int32_t format;
    uint32_t mask = 0xFFFFFFFF;
};

uint16_t Registers(int32_t format)
{
    return static_cast<uint16_t>(XLTEQ::ModbusFormatter::GetInstance()->GetFormatRegisterCount(format));
}

// What a read of the entry gives for the sample value the server holds: the masked bits for
// the boolean formats (the translator turns them into a truth value).
double Expected(const Entry& entry, double value)
{
    if (entry.format == MBF_MaskedBool || entry.format == MBF_InvertedMaskedBool)
        return static_cast<double>(static_cast<uint32_t>(value) & entry.mask);
    return value;
}

class ModbusServerTest : public testing::Test {
protected:
    ModbusServerTest()
    {
        PacketHeader header;
        header.deviceId = 12;
        header.protocolId = 3;
        VsinHeader vsin;
        vsin.destination = 0x0102;
        NuvMessage message;
        message.program = HexBytes("01 02 03 04");
        mRequest = BuildNuvRequest(header, vsin, message);
        devices.ForwardModbusTcp(kContext, server.Port(), 500);
    }

    IRefPtr<ModbusTransaction> NewTransaction(IRefPtr<TransactionConfig> config = nullptr)
    {
        IRefPtr<XL::Transaction> origin(
            new LegacyDLITransaction(mRequest, kContext, &StandInDevices::Callback, 1024));
        IRefPtr<ModbusTransaction> transaction(new ModbusTransaction(origin));
        transaction->SetConfig(config ? config : IRefPtr<TransactionConfig>(new TransactionConfig));
        return transaction;
    }

    // Puts the words at the zero-based holding or input register offset of the unit.
    void Hold(uint8_t unit, uint16_t registerClass, uint16_t offset, const std::vector<uint16_t>& words)
    {
        server.Edit(unit, [&](modbus_mapping_t& map) {
            uint16_t* table = registerClass == 3 ? map.tab_input_registers : map.tab_registers;
            for (size_t i = 0; i < words.size(); ++i) table[offset + i] = words[i];
        });
    }

    static ModbusResponse& Response(ModbusTransaction& transaction, size_t i)
    {
        auto* response = dynamic_cast<ModbusResponse*>(transaction.GetResponse(i));
        if (!response) throw std::runtime_error("no response " + std::to_string(i));
        return *response;
    }

    static void Send(ModbusTransaction& transaction) { LegacyDLIComm().ProcessTransaction(transaction); }

    LibmodbusServer server;
    StandInDevices devices;

private:
    StandInBytes mRequest;
};

// A KV6240-like meter: voltages and currents as floats, energies as M10K and 64-bit counters,
// a wiring enumeration, digital outputs as masked booleans, a counter pair.
const std::vector<Entry> kMeter{
    {"400100", MBF_F32_4321},       {"400102", MBF_F32_4321},        {"400104", MBF_F32_2143},
    {"400110", MBF_F32_4321},       {"400200", MBF_U32_M10k_4321},   {"400202", MBF_S32_M10k_2143},
    {"400210", MBF_U64_M10k_21_87}, {"400220", MBF_U64_87_21},       {"400224", MBF_S64_21_87},
    {"400230", MBF_F64_87_21},      {"400240", MBF_U48_M10k_21_65},  {"400300", MBF_U16_21},
    {"400301", MBF_S16_21},         {"400302", MBF_U16_12},          {"400310", MBF_MaskedBool, 0x0004},
    {"400311", MBF_InvertedMaskedBool, 0x0100}, {"400320", MBF_U32_4321}, {"400322", MBF_S32_2143},
    {"300010", MBF_F32_4321},       {"300012", MBF_U16_21},          {"2:400100", MBF_F32_4321},
};

TEST_F(ModbusServerTest, ReadsEveryEntryAsTheServerHoldsIt)
{
    IRefPtr<ModbusTransaction> transaction = NewTransaction();
    std::vector<double> expected;
    for (const Entry& entry : kMeter) {
        IRefPtr<ModbusRequest> request =
            ModbusRequest::Read(entry.address.c_str(), entry.format, entry.mask, Registers(entry.format), false, 0);
        const double value = SampleValue(entry.format, request->offset);
        const auto words = ServerWords(entry.format, value);
        ASSERT_TRUE(words) << entry.address;
        Hold(static_cast<uint8_t>(request->unitId), request->registerClass, request->offset, *words);
        expected.push_back(Expected(entry, value));
        transaction->AddRequest(request);
    }
    Send(*transaction);
    for (size_t i = 0; i < kMeter.size(); ++i) {
        const ModbusResponse& response = Response(*transaction, i);
        EXPECT_EQ(response.Quality(), 0) << kMeter[i].address;
        EXPECT_EQ(response.GetStatus(), XL::ResponseOkay) << kMeter[i].address;
        EXPECT_EQ(response.Value(), expected[i]) << kMeter[i].address << " " << ModbusFormatName(kMeter[i].format);
    }
    // One served request per planned message, in order, as planned.
    std::vector<ServedRequest> planned;
    for (const auto& message : transaction->Messages())
        planned.push_back({static_cast<uint8_t>(message->unitId), message->pdu.functionCode, message->pdu.start,
                           message->pdu.count});
    EXPECT_EQ(server.Requests(), planned);
    // Holding registers 99 to 323 of unit 0 need two messages; the input registers and unit 2 one each.
    EXPECT_EQ(planned.size(), 4u);
}

TEST_F(ModbusServerTest, WritesAndReadsBackWithAndWithoutMultiplePreset)
{
    Hold(0, 4, 499, {0, 0});
    for (const bool multiple : {true, false}) {
        SCOPED_TRACE(multiple ? "function 16" : "function 6");
        server.ClearRequests();
        IRefPtr<TransactionConfig> config(new TransactionConfig);
        config->multiplePresetSupported = multiple;
        IRefPtr<ModbusTransaction> write = NewTransaction(config);
        const double voltage = multiple ? 231.5 : 229.75;
        write->AddRequest(ModbusRequest::WriteValue("400500", MBF_F32_4321, 0xFFFFFFFF, voltage, 2, true));
        Send(*write);
        EXPECT_EQ(Response(*write, 0).Value(), 1.0);
        EXPECT_EQ(Response(*write, 0).GetStatus(), XL::ResponseOkay);
        const std::vector<ServedRequest> wanted =
            multiple ? std::vector<ServedRequest>{{0, 16, 499, 2}}
                     : std::vector<ServedRequest>{{0, 6, 499, 1}, {0, 6, 500, 1}};
        EXPECT_EQ(server.Requests(), wanted);
        server.Edit(0, [&](modbus_mapping_t& map) {
            const uint16_t lowFirst[] = {map.tab_registers[500], map.tab_registers[499]};
            EXPECT_EQ(modbus_get_float(lowFirst), static_cast<float>(voltage));
        });

        IRefPtr<ModbusTransaction> read = NewTransaction(config);
        read->AddRequest(ModbusRequest::Read("400500", MBF_F32_4321, 0xFFFFFFFF, 2, false, 0));
        Send(*read);
        EXPECT_EQ(Response(*read, 0).Value(), voltage);
    }
}

TEST_F(ModbusServerTest, UnmappedAddressGivesTheServersException2)
{
    Hold(0, 4, 0, {5});
    IRefPtr<ModbusTransaction> transaction = NewTransaction();
    transaction->AddRequest(ModbusRequest::Read("400001", MBF_U16_21, 0xFFFF, 1, false, 0));
    transaction->AddRequest(ModbusRequest::Read("409001", MBF_U16_21, 0xFFFF, 1, false, 0)); // past the 1000 registers
    transaction->AddRequest(ModbusRequest::Read("9:400001", MBF_U16_21, 0xFFFF, 1, false, 0)); // no such unit
    Send(*transaction);
    EXPECT_EQ(Response(*transaction, 0).Value(), 5.0);
    EXPECT_EQ(static_cast<uint32_t>(Response(*transaction, 1).Quality()), 0xFFFF0002u);
    EXPECT_EQ(Response(*transaction, 1).GetStatus(), XL::ResponseOkay);
    EXPECT_EQ(static_cast<uint32_t>(Response(*transaction, 2).Quality()), 0xFFFF000Bu);
}

TEST_F(ModbusServerTest, StoppedServerGivesTheTimeOutStatus)
{
    server.Stop();
    IRefPtr<ModbusTransaction> transaction = NewTransaction();
    transaction->AddRequest(ModbusRequest::Read("400001", MBF_U16_21, 0xFFFF, 1, false, 0));
    transaction->AddRequest(ModbusRequest::Read("300001", MBF_U16_21, 0xFFFF, 1, false, 0));
    Send(*transaction);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Response(*transaction, i).GetStatus(), XL::ResponseTimeout);
        EXPECT_EQ(static_cast<uint32_t>(Response(*transaction, i).Quality()), 0xFFFF0000u);
    }
    // The second packet was not sent after the time-out.
    EXPECT_EQ(devices.Exchanges().size(), 1u);
}

// Functions 20 and 100 have no libmodbus server: a scripted device answers them, on the same
// exchange path.
TEST_F(ModbusServerTest, FileRecordAndScatteredReadsFromAScriptedDevice)
{
    IRefPtr<TransactionConfig> config(new TransactionConfig);
    config->scatteredReadSupported = true;
    IRefPtr<ModbusTransaction> transaction = NewTransaction(config);
    transaction->AddRequest(ModbusRequest::FileRecord(4, 1, 2, 0));
    transaction->AddRequest(ModbusRequest::Read("400101", MBF_U32_4321, 0xFFFFFFFF, 2, false, 0));
    transaction->AddRequest(ModbusRequest::Read("405001", MBF_U16_21, 0xFFFF, 1, false, 0));
    ASSERT_EQ(transaction->GetPacketCount(), 2);
    const auto number = static_cast<uint8_t>(transaction->Messages()[1]->pdu.selector);
    devices.Script(kContext, {DeviceAnswer::Reply(0, HexBytes("14 06 05 06 00 07 00 08")),
                              DeviceAnswer::Reply(0, StandInBytes{0x64, 0x08, 0x04, number, 0x00, 0x01, 0x00,
                                                                  0x02, 0x00, 0x03})});
    Send(*transaction);
    EXPECT_EQ(Response(*transaction, 0).GetValue(1), 8.0);
    EXPECT_EQ(Response(*transaction, 1).Value(), 65538.0);
    EXPECT_EQ(Response(*transaction, 2).Value(), 3.0);
    const auto exchanges = devices.Exchanges();
    ASSERT_EQ(exchanges.size(), 2u);
    ASSERT_TRUE(exchanges[1].decoded);
    EXPECT_EQ(exchanges[1].decoded->payload,
              (StandInBytes{0x64, 0x08, 0x04, number, 0x00, 0x64, 0x00, 0x65, 0x13, 0x88}));
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace
