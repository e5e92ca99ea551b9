// Requests the module refuses, driven through the loaded module: each returns 0, leaves the
// reply buffer and its length alone, makes no device exchange, and writes one system-log line
// (severity 191, the module name as machine, code 100, source "Unknown", no detail) that also
// reaches the host's log stream.
#include "moduletesting.h"

#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr int32_t kContext = 41;
constexpr int32_t kReplyCapacity = 64;

PacketHeader RequestHeader(uint32_t status = 0, uint16_t translatorId = 7)
{
    PacketHeader header;
    header.nodeAddress = 0x0102;
    header.protocolId = 3;
    header.translatorId = translatorId;
    header.status = status;
    header.deviceId = 12;
    return header;
}

StandInBytes ExecuteRequest(const PacketHeader& header)
{
    VsinHeader vsin;
    vsin.messageId = 0x0100;
    vsin.source = 1;
    vsin.destination = 0x0102;
    NuvMessage message;
    message.pid = 9;
    message.program = HexBytes("01 02 03 04");
    return BuildNuvRequest(header, vsin, message);
}

StandInBytes Prefix(const StandInBytes& bytes, size_t n) { return StandInBytes(bytes.begin(), bytes.begin() + n); }

// A packet header whose payload holds the frame's length prefix and the first bytes of a VSIN
// header only.
StandInBytes CutVsinHeader()
{
    StandInBytes framed = FrameVsinMessage(EncodeVsinHeader(VsinHeader{}));
    return EncodePacket(RequestHeader(), Prefix(framed, 2 + 5));
}

struct RefusedRequest {
    const char* name;
    StandInBytes request;
    std::string text;
    std::optional<int32_t> nullRequestLength; // a null request of this length instead
};

void PrintTo(const RefusedRequest& c, std::ostream* out) { *out << c.name; }

class ModuleRefusesRequest : public ModuleTest, public ::testing::WithParamInterface<RefusedRequest> {};

TEST_P(ModuleRefusesRequest, LogsOneLineAndLeavesTheReply)
{
    const RefusedRequest& c = GetParam();
    ProcessOutcome outcome;
    if (c.nullRequestLength) {
        outcome.reply.assign(kReplyCapacity, HostStandIn::kReplyFill);
        outcome.replyLength = kReplyCapacity;
        outcome.result = host->ProcessRaw(kContext, nullptr, *c.nullRequestLength,
                                          reinterpret_cast<char*>(outcome.reply.data()), &outcome.replyLength);
    } else {
        outcome = host->Process(kContext, c.request, kReplyCapacity);
    }
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.replyLength, kReplyCapacity);
    EXPECT_EQ(outcome.reply, StandInBytes(kReplyCapacity, HostStandIn::kReplyFill));
    EXPECT_TRUE(host->Exchanges().empty());
    const std::vector<SystemLogLine> expected{{191, kModuleName, 100, c.text, "Unknown", ""}};
    EXPECT_EQ(host->SystemLogLines(), expected);
    EXPECT_NE(host->LogText().find(" " + c.text + "]\n"), std::string::npos) << host->LogText();
}

const StandInBytes kValidRequest = ExecuteRequest(RequestHeader());

// Disabled until the request path replaces the placeholder behind Process.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ModuleRefusesRequest,
    ::testing::Values(
        RefusedRequest{"StatusBadPacket", ExecuteRequest(RequestHeader(1)), "Bad Packet", {}},
        RefusedRequest{"StatusOutsideTheTable", ExecuteRequest(RequestHeader(7)), "Bad Packet", {}},
        RefusedRequest{"EmptyRequest", {}, "UnderflowStream", {}},
        RefusedRequest{"NullRequestWithPositiveLength", {}, "UnderflowStream", 40},
        RefusedRequest{"CutInsideTheNodeAddress", Prefix(kValidRequest, 1), "UnderflowStream", {}},
        RefusedRequest{"CutAfterTheNodeAddress", Prefix(kValidRequest, 10), "UnderflowStream", {}},
        RefusedRequest{"CutInsideThePayload", Prefix(kValidRequest, kValidRequest.size() - 1), "UnderflowStream", {}},
        RefusedRequest{"EmptyPayload", EncodePacket(RequestHeader(), {}), "UnderflowStream", {}},
        RefusedRequest{"CutInsideTheVsinHeader", CutVsinHeader(), "UnderflowStream", {}},
        // The fake host's settings give no database connection string, so the Translator table
        // cannot be read: the settings component's failure is the line.
        RefusedRequest{"TranslatorTableWithoutDatabase", kValidRequest, "Not implemented", {}}),
    [](const ::testing::TestParamInfo<RefusedRequest>& info) { return std::string(info.param.name); });

} // namespace
