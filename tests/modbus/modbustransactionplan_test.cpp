// Planning of Modbus transactions: which messages a list of requests becomes under a device's
// transaction settings, as a table of (requests, settings) -> messages.
#include "modbusformatcode.h"
#include "modbustransaction.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using XLTEQ::ModbusMessage;
using XLTEQ::ModbusRequest;
using XLTEQ::ModbusTransaction;

// Plans each table row through a real ModbusTransaction and compares the resulting messages,
// written as text, with the expected list. Plan drives a row: MakeConfig turns its Settings into a
// TransactionConfig, which is set before the first request is placed, MakeRequest builds a request
// from each Req, and Describe renders each message. The separate tests after the table check what
// that text leaves out: transmission numbers, completion, packet units and refusals.
struct Settings {
    // Upper limit on the registers of one merged read. 0 and 200 both behave as 125 in the cases,
    // so a case about a tighter limit needs a smaller value, such as 50.
    uint16_t maxRegisters = 0;
    bool multiplePreset = true;
    bool scattered = false;
    // Blocks read as a whole, by zero-based address. With Block(99, 20), requests for 400100p3,
    // 400100p0 and 400105 share the one read @99+20.
    std::vector<TransactionConfig::RegisterItem> datasetBlocks;
    // Zero-based addresses that a merged read must not span. An item holds no register class, so
    // Block(12, 4) separates reads of 3xxxxx as well as of 4xxxxx.
    std::vector<TransactionConfig::RegisterItem> invalidRanges;
};

struct Req {
    // A number and colon in front select the unit, as in "2:400003"; without them the unit is 0.
    // For kind 'f' the colon separates file and record instead.
    std::string address;
    uint16_t count = 1;
    // r read, c read placed as contiguous only, w write (words 0, 1, 2 ...), f file record
    // (address: "file:record")
    char kind = 'r';
};

struct PlanCase {
    // Also becomes the gtest parameter name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::optional<Settings> settings; // none: no configuration
    std::vector<Req> requests;
    std::vector<std::string> messages;
};

// gtest finds this by argument-dependent lookup and prints the case name in a failure instead of
// the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const PlanCase& c) { return out << c.name; }

// The second field is the last address, inclusive: Block(12, 4) gives {12, 15, 4}. The count must
// be at least 1, since Block(0, 0) would end at 65535.
TransactionConfig::RegisterItem Block(uint16_t start, uint16_t count)
{
    return {start, static_cast<uint16_t>(start + count - 1), count};
}

// "read u<unit> c<class> @<start>+<count>", "scat u<unit> [a b ...]", "write u<unit> c<class>
// @<start>+<count>[ single] = w0 w1 ...", "file u<unit> f<file> r<record> +<count>".
std::string Describe(const ModbusMessage& message)
{
    const ModbusPdu& pdu = message.pdu;
    const std::string unit = " u" + std::to_string(message.unitId);
    switch (pdu.Kind()) {
    case ModbusMessageKind::Read:
        return "read" + unit + " c" + std::to_string(pdu.selector) + " @" + std::to_string(pdu.start) + "+" +
               std::to_string(pdu.count);
    // The addresses of a scattered read stand in words, so there is no start to print. The
    // selector is left out because it holds the transmission number, whose first value the tests
    // do not assume.
    case ModbusMessageKind::ScatteredRead: {
        std::string text = "scat" + unit + " [";
        for (uint16_t i = 0; i < pdu.count; ++i) text += (i ? " " : "") + std::to_string(message.words[i]);
        return text + "]";
    }
    case ModbusMessageKind::Write: {
        // The conditional needs its parentheses, because + binds tighter than ?: and would
        // otherwise take the whole text before it as the condition.
        std::string text = "write" + unit + " c" + std::to_string(pdu.selector) + " @" + std::to_string(pdu.start) +
                           "+" + std::to_string(pdu.count) + ((pdu.flags & ModbusPduSingle) ? " single" : "") + " =";
        for (uint16_t i = 0; i < pdu.count; ++i) text += " " + std::to_string(message.words[i]);
        return text;
    }
    case ModbusMessageKind::ReadFileRecord:
        return "file" + unit + " f" + std::to_string(pdu.selector) + " r" + std::to_string(pdu.recordNumber) + " +" +
               std::to_string(pdu.count);
    // No expected list contains this text, so a message of an unforeseen kind fails its case.
    default: return "other";
    }
}

IRefPtr<TransactionConfig> MakeConfig(const Settings& settings)
{
    IRefPtr<TransactionConfig> config(new TransactionConfig);
    config->maxRequestRegisters = settings.maxRegisters;
    config->multiplePresetSupported = settings.multiplePreset;
    config->scatteredReadSupported = settings.scattered;
    config->datasetAddressBlocks = settings.datasetBlocks;
    config->invalidAddressRanges = settings.invalidRanges;
    return config;
}

// Kinds 'r' and 'c' give the same request; they differ only in the flag that Plan hands to
// PlaceRequest.
IRefPtr<ModbusRequest> MakeRequest(const Req& r)
{
    if (r.kind == 'f') {
        // "3:9" gives file 3, record 9. The colon is required: without it both substrings would be
        // the whole text.
        const size_t colon = r.address.find(':');
        return ModbusRequest::FileRecord(static_cast<int16_t>(std::stoi(r.address.substr(0, colon))),
                                         static_cast<uint32_t>(std::stoul(r.address.substr(colon + 1))), r.count, 0);
    }
    if (r.kind == 'w') {
        std::vector<uint16_t> words(r.count);
        // Each word holds its own index, so the expected text shows which word went into which
        // message, even when a write of three is split into single writes of 0, 1 and 2.
        for (uint16_t i = 0; i < r.count; ++i) words[i] = i;
        return ModbusRequest::WriteBytes(r.address.c_str(), MBF_U16_21_ARRAY, words.data(), r.count, false);
    }
    return ModbusRequest::Read(r.address.c_str(), r.count > 1 ? MBF_U16_21_ARRAY : MBF_U16_21, 0xFFFFFFFF, r.count,
                               false, 0);
}

std::vector<std::string> Plan(const PlanCase& c)
{
    IRefPtr<ModbusTransaction> transaction(new ModbusTransaction(nullptr));
    // A case without settings never calls SetConfig, which is not the same as passing default
    // Settings.
    if (c.settings) transaction->SetConfig(MakeConfig(*c.settings));
    // The order of placing matters, since a read joins the first message with room. Under a limit
    // of 50, 400031+5 still extends @0+30 to @0+35 although @100+10 was placed in between.
    for (const Req& r : c.requests) transaction->PlaceRequest(MakeRequest(r), r.kind == 'c');
    std::vector<std::string> out;
    for (const auto& message : transaction->Messages()) out.push_back(Describe(*message));
    return out;
}

std::vector<Req> Reads(const std::vector<std::string>& addresses, uint16_t count = 1)
{
    std::vector<Req> reads;
    for (const auto& a : addresses) reads.push_back({a, count, 'r'});
    return reads;
}

// The first address is zero-based while the texts are one-based: Range(0, 101) gives 400001 to
// 400101.
std::vector<std::string> Range(uint16_t first, uint16_t count)
{
    std::vector<std::string> addresses;
    for (uint16_t i = 0; i < count; ++i) addresses.push_back(std::to_string(400001 + first + i));
    return addresses;
}

// The zero-based counterpart of Range, spaced as Describe prints a scattered read: Addresses(0, 3)
// gives "0 1 2".
std::string Addresses(uint16_t first, uint16_t count)
{
    std::string text;
    for (uint16_t i = 0; i < count; ++i) text += (i ? " " : "") + std::to_string(first + i);
    return text;
}

class ModbusTransactionPlan : public testing::TestWithParam<PlanCase> {};

// Comparing whole vectors checks the number and order of the messages as well as their content.
TEST_P(ModbusTransactionPlan, PlacesRequestsIntoMessages) { EXPECT_EQ(Plan(GetParam()), GetParam().messages); }

const Settings kScattered{0, true, true, {}, {}};

// Expected addresses are zero-based: 400001+10 and 400021+10 cover 0 to 9 and 20 to 29, hence
// @0+30 with the gap included. In the dataset case that adds nothing, p3 with 2 registers needs 5
// of the block's 4, and 400103+2 covers 102 and 103 while the block ends at 102. Where a plain
// read covers 0 to 9, 400003+4 is dropped, but 400010+2 reaches 10 and is asked in full as [9 10].
// A lone read of 60 outlives a limit of 50, whereas one of 126 gets no message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModbusTransactionPlan,
    testing::Values(
        PlanCase{"GapBetweenReadsIsReadToo", std::nullopt, {{"400001", 10}, {"400021", 10}}, {"read u0 c4 @0+30"}},
        PlanCase{"InvalidRangeKeepsReadsApart",
                 Settings{0, true, false, {}, {Block(12, 4)}},
                 {{"400001", 10}, {"400021", 10}},
                 {"read u0 c4 @0+10", "read u0 c4 @20+10"}},
        PlanCase{"InvalidRangeOfAnotherClassStillSeparates",
                 Settings{0, true, false, {}, {Block(12, 4)}},
                 {{"300001", 10}, {"300021", 10}},
                 {"read u0 c3 @0+10", "read u0 c3 @20+10"}},
        PlanCase{"ReadBeforeTheStartExtendsItDownwards", std::nullopt, {{"400051", 2}, {"400041", 1}},
                 {"read u0 c4 @40+12"}},
        PlanCase{"Limit0Is125", Settings{0, true, false, {}, {}}, {{"400001", 100}, {"400101", 25}, {"400126", 1}},
                 {"read u0 c4 @0+125", "read u0 c4 @125+1"}},
        PlanCase{"Limit200Is125", Settings{200, true, false, {}, {}}, {{"400001", 100}, {"400101", 26}},
                 {"read u0 c4 @0+100", "read u0 c4 @100+26"}},
        PlanCase{"Limit50KeepsFortyAndTwentyApart", Settings{50, true, false, {}, {}}, {{"400001", 40}, {"400041", 20}},
                 {"read u0 c4 @0+40", "read u0 c4 @40+20"}},
        PlanCase{"Limit50MergesWithinFifty", Settings{50, true, false, {}, {}}, {{"400001", 40}, {"400041", 10}},
                 {"read u0 c4 @0+50"}},
        PlanCase{"FirstFitTakesTheFirstMessageThatHasRoom", Settings{50, true, false, {}, {}},
                 {{"400001", 30}, {"400101", 10}, {"400031", 5}, {"400111", 5}},
                 {"read u0 c4 @0+35", "read u0 c4 @100+15"}},
        PlanCase{"SingleReadLongerThanTheLimitIsNotSplit", Settings{50, true, false, {}, {}}, {{"400001", 60}},
                 {"read u0 c4 @0+60"}},
        PlanCase{"UnitsNeverShareAMessage", std::nullopt, {{"1:400001", 2}, {"2:400003", 2}, {"1:400005", 2}},
                 {"read u1 c4 @0+6", "read u2 c4 @2+2"}},
        PlanCase{"ClassesNeverShareAMessage", std::nullopt, {{"400001", 2}, {"300001", 2}, {"000001", 2}, {"100001", 2}},
                 {"read u0 c4 @0+2", "read u0 c3 @0+2", "read u0 c0 @0+2", "read u0 c1 @0+2"}},
        PlanCase{"DatasetBlockIsReadOnce", Settings{0, true, false, {Block(99, 20)}, {}},
                 {{"400100p3", 1}, {"400100p0", 2}, {"400105", 1}, {"400002", 1}},
                 {"read u0 c4 @99+20", "read u0 c4 @1+1"}},
        PlanCase{"DatasetRequestThatDoesNotFitAddsNothing", Settings{0, true, false, {Block(99, 4)}, {}},
                 {{"400100p3", 2}, {"400103", 2}},
                 {}},
        PlanCase{"ScatteredReadAsksEachAddressOnce", kScattered, {{"400101", 1}, {"405001", 1}, {"400101", 1}},
                 {"scat u0 [100 5000]"}},
        PlanCase{"ScatteredReadOf101AddressesTakesTwoMessages", kScattered, Reads(Range(0, 101)),
                 {"scat u0 [" + Addresses(0, 100) + "]", "scat u0 [100]"}},
        PlanCase{"ScatteredLimitFollowsMaxRequestRegistersBelow100", Settings{10, true, true, {}, {}},
                 {{"400001", 12}}, {"scat u0 [" + Addresses(0, 10) + "]", "scat u0 [10 11]"}},
        PlanCase{"ScatteredReadCoveredByAPlainReadAddsNothing", kScattered,
                 {{"400001", 10, 'c'}, {"400003", 4}, {"400010", 2}, {"300001", 2}},
                 {"read u0 c4 @0+10", "scat u0 [9 10]", "read u0 c3 @0+2"}},
        PlanCase{"ScatteredReadIsNotCoveredByAWrite", kScattered, {{"400001", 2, 'w'}, {"400001", 2}},
                 {"write u0 c4 @0+2 = 0 1", "scat u0 [0 1]"}},
        PlanCase{"ScatteredReadsKeepUnitsApart", kScattered, {{"1:400001", 1}, {"2:400001", 1}, {"1:400002", 1}},
                 {"scat u1 [0 1]", "scat u2 [0]"}},
        PlanCase{"WritesAreAlone", std::nullopt, {{"400001", 1}, {"400002", 2, 'w'}, {"400004", 1}},
                 {"read u0 c4 @0+4", "write u0 c4 @1+2 = 0 1"}},
        PlanCase{"WithoutMultiplePresetEveryWordIsItsOwnFunction6Write", Settings{0, false, false, {}, {}},
                 {{"400011", 3, 'w'}},
                 {"write u0 c4 @10+1 single = 0", "write u0 c4 @11+1 single = 1", "write u0 c4 @12+1 single = 2"}},
        PlanCase{"FileRecordsAreAlone", std::nullopt, {{"3:9", 4, 'f'}, {"3:9", 4, 'f'}},
                 {"file u0 f3 r9 +4", "file u0 f3 r9 +4"}},
        PlanCase{"ReadOver125RegistersGetsNoMessage", std::nullopt, {{"400001", 126}, {"400200", 2}},
                 {"read u0 c4 @199+2"}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(ModbusTransactionPlanning, ScatteredMessagesTakeSuccessiveTransmissionNumbers)
{
    IRefPtr<ModbusTransaction> transaction(new ModbusTransaction(nullptr));
    transaction->SetConfig(MakeConfig(kScattered));
    // With a limit of 100 addresses a message, the 101st read opens the second message.
    for (const Req& r : Reads(Range(0, 101))) transaction->AddRequest(MakeRequest(r));
    // Has to be an ASSERT, because the lines below index both messages.
    ASSERT_EQ(transaction->Messages().size(), 2u);
    const uint16_t first = transaction->Messages()[0]->pdu.selector;
    // The number wraps within one byte: after 255 comes 0. The first number is taken from the
    // message, not assumed.
    EXPECT_EQ(transaction->Messages()[1]->pdu.selector, (first + 1) & 0xFF);
    EXPECT_LE(transaction->Messages()[1]->pdu.selector, 0xFF);
}

TEST(ModbusTransactionPlanning, WriteCompletesTheTransactionAndUnitsGoToPackets)
{
    IRefPtr<ModbusTransaction> transaction(new ModbusTransaction(nullptr));
    transaction->AddReadRequest("7:400001", MBF_U16_21, 1);
    EXPECT_FALSE(transaction->IsComplete());
    // A different unit than the read's, so the write cannot share its packet; the packets keep the
    // order of adding, 7 and then 9.
    transaction->AddWriteValueRequest("9:400001", MBF_U16_21, 5.0, 1, 0xFFFF, true);
    EXPECT_TRUE(transaction->IsComplete());
    EXPECT_EQ(transaction->GetPacketCount(), 2);
    EXPECT_EQ(transaction->GetUnitID(0), 7u);
    EXPECT_EQ(transaction->GetUnitID(1), 9u);
}

TEST(ModbusTransactionPlanning, RefusesOtherRequestsAndTransactions)
{
    IRefPtr<ModbusTransaction> transaction(new ModbusTransaction(nullptr));
    // Written out instead of EXPECT_THROW because the message text is checked too. FAIL is reached
    // only if nothing was thrown.
    try {
        transaction->AddRequest(IRefPtr<XL::Request>(new XL::Request));
        FAIL();
    } catch (const ZMXmsg& error) {
        EXPECT_STREQ(error.what(), "Not a Modbus request");
    }
    IRefPtr<XL::Transaction> plain(new XL::Transaction);
    EXPECT_THROW(XLTEQ::GetModbusTransaction(plain), ZMXmsg);
    EXPECT_THROW(XLTEQ::GetModbusTransaction(nullptr), ZMXmsg);
    // Compares addresses: the same object must come back through the base pointer, not a copy.
    EXPECT_EQ(&XLTEQ::GetModbusTransaction(IRefPtr<XL::Transaction>(transaction)), transaction.get());
    // A write whose value cannot be encoded adds no message.
    EXPECT_THROW(transaction->AddWriteValueRequest("400001", MBF_BCD, 1.0, 1, 0xFFFF, true), ZMXmsg);
    // The same transaction was used throughout, so 0 also shows that the request refused at the
    // start left nothing behind.
    EXPECT_EQ(transaction->GetPacketCount(), 0);
}

} // namespace
