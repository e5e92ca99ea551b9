// Every readable entry of the fixture map (the KV6240 map merged with its extension), read
// through one Modbus transaction from a libmodbus server whose registers were filled by each
// format's definition, gives the value the server holds; the server's request log shows the
// map's grouping (register limit, invalid address ranges, the dataset block read once, units
// apart), and a writable entry written and read back holds the new value.
#include "legacydlicomm.h"
#include "legacydlitransaction.h"
#include "libmodbusserver.h"
#include "meterfill.h"
#include "modbusformatter.h"
#include "modbusinfo.h"
#include "modbusmapfile.h"
#include "modbustransaction.h"
#include "standindevices.h"
#include "trace.h"
#include "translationmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using XLTEQ::ModbusRequest;
using XLTEQ::ModbusResponse;
using XLTEQ::ModbusTransaction;

// Ties both ends of the exchange together: the constructor forwards this context to the server's
// port, and NewTransaction gives the same number to each origin transaction.
constexpr int32_t kContext = 78;

// The extension is merged into the base, so the settings that shape the transactions are those of
// the KV6240 map. Merge throws on a handle both files hold.
IRefPtr<TranslationMap> FixtureMap()
{
    const std::string folder = std::string(ZMT_FIXTURES) + "/maps/";
    IRefPtr<TranslationMap> map = ReadModbusMap((folder + "kv6240_modbus.xml").c_str());
    IRefPtr<TranslationMap> extension = ReadModbusMap((folder + "ext_kv6240_modbus.xml").c_str());
    map->Merge(*extension, "ext_kv6240_modbus");
    return map;
}

// Pairs an entry with the words and the reading expected for it. The pointer leads into the
// fixture's map, which must outlive the plan.
struct Planned {
    const TranslationInfo* entry;
    MeterFill fill;
};

class ModbusMapServerTest : public testing::Test {
protected:
    ModbusMapServerTest()
    {
        PacketHeader header;
        // Packet trace lines start with this id; the count of "12:TX:" lines in the first test
        // depends on it.
        header.deviceId = 12;
        NuvMessage message;
        message.program = HexBytes("01");
        mRequest = BuildNuvRequest(header, VsinHeader{}, message);
        devices.ForwardModbusTcp(kContext, server.Port(), 500);
        Diagnostic::SetDebugSink([this](const ZMString& line) { trace.emplace_back(line.c_str()); });
    }
    // The sink captures this, so it is taken off before the trace vector it writes to is
    // destroyed.
    ~ModbusMapServerTest() override { Diagnostic::SetDebugSink(nullptr); }

    IRefPtr<ModbusTransaction> NewTransaction()
    {
        IRefPtr<XL::Transaction> origin(new LegacyDLITransaction(mRequest, kContext, &StandInDevices::Callback, 1024));
        IRefPtr<ModbusTransaction> transaction(new ModbusTransaction(origin));
        transaction->SetConfig(map->GetTransactionConfig());
        return transaction;
    }

    // Builds the read from the map entry alone. A variable-length format has no register count of
    // its own, so the entry's count is used; for other formats the formatter gives it.
    static IRefPtr<ModbusRequest> ReadOf(const TranslationInfo& entry)
    {
        const auto count = static_cast<uint16_t>(IsVariableLengthModbusFormat(entry.format)
                                                     ? entry.registerCount
                                                     : XLTEQ::ModbusFormatter::GetInstance()->GetFormatRegisterCount(entry.format));
        return ModbusRequest::Read(entry.modbusAddress, entry.format, entry.mask, count, entry.notAvailableCheck,
                                   entry.notAvailableValue);
    }

    IRefPtr<TranslationMap> map = FixtureMap();
    // Initialized before the constructor body runs, which needs its port for the forwarding.
    LibmodbusServer server;
    StandInDevices devices;
    std::vector<std::string> trace;

private:
    StandInBytes mRequest;
};

TEST_F(ModbusMapServerTest, EveryReadableEntryReadsAsTheServerHoldsIt)
{
    IRefPtr<ModbusTransaction> transaction = NewTransaction();
    std::vector<Planned> planned;
    // Unit 2, holding class 4 and offset 99 give the key 0x020400000063, so equal offsets in
    // different units or tables stay apart.
    std::map<uint64_t, uint16_t> held; // unit, class, offset -> word
    size_t unfilled = 0;
    map->ForEachEntry([&](const TranslationInfo& entry) {
        if (entry.requestType.view().find('R') == std::string_view::npos) return;
        IRefPtr<ModbusRequest> request = ReadOf(entry);
        // A dataset entry sits datasetIndex registers into its block: offset 199 with index 5
        // gives 204. A negative index adds nothing.
        const uint16_t first = static_cast<uint16_t>(request->offset + std::max(request->datasetIndex, 0));
        std::optional<MeterFill> fill = FillFor(entry.format, request->spec.count, entry.mask, first, request->registerClass);
        if (!fill) {
            ++unfilled;
            return;
        }
        // Entries sharing registers must agree on their words.
        for (size_t k = 0; k < fill->words.size(); ++k) {
            const uint64_t key = uint64_t(request->unitId) << 40 | uint64_t(request->registerClass) << 32 | (first + k);
            // emplace leaves an existing word in place, so the check compares this entry's word
            // with the one an earlier entry put there. A failed assertion leaves only the lambda,
            // and the walk goes on with the next entry.
            const auto [it, added] = held.emplace(key, fill->words[k]);
            ASSERT_TRUE(added || it->second == fill->words[k]) << entry.modbusAddress;
        }
        server.Edit(static_cast<uint8_t>(request->unitId), [&](modbus_mapping_t& m) {
            // The classes pick the server's table: 0 coils, 1 discrete inputs, 3 input registers,
            // the rest holding registers. A bit entry uses just its first word.
            switch (request->registerClass) {
            case 0: m.tab_bits[first] = static_cast<uint8_t>(fill->words[0]); break;
            case 1: m.tab_input_bits[first] = static_cast<uint8_t>(fill->words[0]); break;
            case 3: std::copy(fill->words.begin(), fill->words.end(), m.tab_input_registers + first); break;
            default: std::copy(fill->words.begin(), fill->words.end(), m.tab_registers + first); break;
            }
        }, 2000);
        // Each planned entry is followed by exactly one placed request, so index i means the same
        // entry in planned and in the transaction's responses. Keep the two calls paired.
        planned.push_back({&entry, *fill});
        transaction->PlaceRequest(request, true); // libmodbus serves no scattered reads
    });
    EXPECT_EQ(unfilled, 0u);
    // Keeps the test from passing on a map that yielded few or no entries.
    ASSERT_GT(planned.size(), 60u);
    LegacyDLIComm().ProcessTransaction(*transaction);

    for (size_t i = 0; i < planned.size(); ++i) {
        const TranslationInfo& entry = *planned[i].entry;
        const MeterFill& fill = planned[i].fill;
        SCOPED_TRACE(std::string(entry.modbusAddress.c_str()) + " " + ModbusFormatName(entry.format).c_str());
        auto* response = dynamic_cast<ModbusResponse*>(transaction->GetResponse(i));
        ASSERT_NE(response, nullptr);
        ASSERT_EQ(response->Quality(), 0);
        EXPECT_EQ(response->GetStatus(), XL::ResponseOkay);
        switch (fill.kind) {
        case MeterFill::Kind::Number: EXPECT_EQ(response->Value(), fill.number); break;
        case MeterFill::Kind::Text: EXPECT_EQ(std::string(response->GetString().c_str()), fill.text); break;
        case MeterFill::Kind::Words:
            for (size_t k = 0; k < fill.read.size(); ++k) EXPECT_EQ(response->GetValue(k), fill.read[k]) << k;
            break;
        case MeterFill::Kind::LocalTime: {
            // The local forms add the host's zone offset: whole quarter hours within a day.
            const double shift = response->Value() - fill.number;
            EXPECT_LE(std::fabs(shift), 86400.0);
            // A zone of +5:45 shifts by 20700 s, which is 23 times 900. A western zone gives a
            // remainder of -0.0, which still compares equal to 0.0.
            EXPECT_EQ(std::fmod(shift, 900.0), 0.0);
            break;
        }
        }
    }

    // One served request per planned message, in order, as planned; the map's settings shape them.
    std::vector<ServedRequest> messages;
    for (const auto& message : transaction->Messages())
        messages.push_back({static_cast<uint8_t>(message->unitId), message->pdu.functionCode, message->pdu.start,
                            message->pdu.count});
    const std::vector<ServedRequest> served = server.Requests();
    EXPECT_EQ(served, messages);
    const TransactionConfig& config = map->Config();
    size_t blockReads = 0;
    for (const ServedRequest& request : served) {
        EXPECT_LE(request.count, 125);
        // The dataset block covers offsets 199 to 208, so one read of 10 registers serves all
        // entries in it.
        if (request.unit == 0 && request.function == 3 && request.start == 199) {
            ++blockReads;
            EXPECT_EQ(request.count, 10);
        }
        // The ranges are checked against holding register reads only.
        if (request.function != 3) continue;
        // Range ends are inclusive. With a range of 159 to 198, a read of 150 to 169 overlaps it
        // and fails, while 160 to 163 lies wholly inside and passes, as does any single-register
        // read.
        for (const auto& range : config.invalidAddressRanges)
            EXPECT_FALSE(request.start <= range.end && range.start <= request.start + request.count - 1 &&
                         request.count > 1 && !(request.start >= range.start && request.start + request.count - 1 <= range.end))
                << "a merged read crosses " << range.start;
    }
    EXPECT_EQ(blockReads, 1u);
    // The map's DiagnosticFlags 3 trace every packet and every decoded read.
    size_t txLines = 0;
    // rfind with position 0 matches only at the start of the line, and the comparison adds 1 or 0.
    for (const std::string& line : trace) txLines += line.rfind("12:TX:", 0) == 0;
    EXPECT_EQ(txLines, served.size());
}

// Works on one holding register, at offset 300, in two separate transactions.
TEST_F(ModbusMapServerTest, WritableEntryIsWrittenAndReadBack)
{
    TranslationInfo* wiring = nullptr;
    ASSERT_TRUE(map->Find(0x3100, wiring));
    ASSERT_EQ(wiring->requestType, ZMString("RW"));
    // The starting value differs from the 5 written below, so a write that never arrives shows.
    server.Edit(0, [](modbus_mapping_t& m) { m.tab_registers[300] = 1; }, 2000);

    IRefPtr<ModbusTransaction> write = NewTransaction();
    write->AddRequest(ModbusRequest::WriteValue(wiring->modbusAddress, wiring->format, wiring->mask, 5.0, 1,
                                                wiring->configWrite));
    LegacyDLIComm().ProcessTransaction(*write);
    // The response to a write carries 1.0 for success, not the value written.
    EXPECT_EQ(dynamic_cast<ModbusResponse*>(write->GetResponse(0))->Value(), 1.0);
    server.Edit(0, [](modbus_mapping_t& m) { EXPECT_EQ(m.tab_registers[300], 5); });

    IRefPtr<ModbusTransaction> read = NewTransaction();
    read->PlaceRequest(ReadOf(*wiring), true);
    LegacyDLIComm().ProcessTransaction(*read);
    EXPECT_EQ(dynamic_cast<ModbusResponse*>(read->GetResponse(0))->Value(), 5.0);
    // Edit leaves no trace in the log, so just the write and the read appear. The single register
    // goes out with function 16 because the map's settings allow multiple preset.
    EXPECT_EQ(server.Requests(), (std::vector<ServedRequest>{{0, 16, 300, 1}, {0, 3, 300, 1}}));
}

} // namespace
