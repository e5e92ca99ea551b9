// Answers of Modbus transactions: every request gets the outcome of its own message — values
// from the words that came back, exceptions, transport failures — with the checks on what an
// answer must hold, the "TXMOD" trace and the texts of answer bytes.
#include "modbusformatcode.h"
#include "modbusformatter.h"
#include "modbustrace.h"
#include "modbustransaction.h"
#include "trace.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using XLTEQ::ModbusRequest;
using XLTEQ::ModbusResponse;
using XLTEQ::ModbusTransaction;

// Each byte needs two hex digits, and blanks between bytes are skipped: "03 0c" gives 3 and 12. An
// empty text gives no bytes, which is how the tests express a missing answer. Text that is not hex
// makes std::stoul throw.
std::vector<uint8_t> Bytes(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') { ++i; continue; }
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char byte[4];
    for (uint8_t b : bytes) {
        // The blank goes before each byte but the first, so the result has none at its end and can
        // be compared directly. Four characters hold the blank, two digits and the closing zero.
        std::snprintf(byte, sizeof byte, text.empty() ? "%02x" : " %02x", b);
        text += byte;
    }
    return text;
}

// The host request a Modbus transaction hangs from: it knows its device.
class DeviceTransaction : public XL::Transaction {
public:
    // This number comes back as the leading "42:" of the trace lines.
    int32_t GetDeviceID() override { return 42; }
};

// What the exchange reports for one packet. The answer starts at the function code, without unit
// or checksum, and is empty when nothing came back.
struct Outcome {
    XL::ResponseStatus status;
    std::string answer; // hex
};

struct Fixture {
    IRefPtr<ModbusTransaction> transaction{new ModbusTransaction(IRefPtr<XL::Transaction>(new DeviceTransaction))};
    std::vector<std::string> sent; // hex of each packet

    // The config is set before a request can be added, because its limits decide how requests are
    // placed in messages and some requests fail as soon as they are placed.
    explicit Fixture(IRefPtr<TransactionConfig> config = nullptr) { transaction->SetConfig(config); }

    void Add(IRefPtr<ModbusRequest> request) { transaction->AddRequest(request); }
    // Sends every packet and hands back the outcomes in order.
    void Run(const std::vector<Outcome>& outcomes)
    {
        // A failed ASSERT leaves Run but not the calling test. The test then goes on to Response,
        // which throws if an answer is missing.
        ASSERT_EQ(static_cast<size_t>(transaction->GetPacketCount()), outcomes.size());
        for (size_t i = 0; i < outcomes.size(); ++i) {
            std::vector<uint8_t> packet;
            ASSERT_TRUE(transaction->BuildPacket(static_cast<int32_t>(i), packet));
            sent.push_back(Hex(packet));
            const std::vector<uint8_t> answer = Bytes(outcomes[i].answer);
            transaction->ParseResponse(static_cast<int32_t>(i), outcomes[i].status, answer);
        }
    }
    // The index is that of the added request, not of the packet, since one packet may answer
    // several requests. GetResponse gives null while a request is unanswered; throwing here turns
    // that into a test failure instead of a null access.
    ModbusResponse& Response(size_t i)
    {
        auto* response = dynamic_cast<ModbusResponse*>(transaction->GetResponse(i));
        if (!response) throw std::runtime_error("no response " + std::to_string(i));
        return *response;
    }
};

IRefPtr<ModbusRequest> Read(const char* address, int32_t format, uint16_t count = 0)
{
    // A count of 0 stands for the number of registers the format itself needs, such as two for
    // MBF_U32_4321. Arrays pass their own count, and so does a test that wants a count not
    // matching its format.
    if (count == 0) count = static_cast<uint16_t>(XLTEQ::ModbusFormatter::GetInstance()->GetFormatRegisterCount(format));
    return ModbusRequest::Read(address, format, 0xFFFFFFFF, count, false, 0);
}

// With maxRegisters at 0 the reads below are still merged, for example five registers of a dataset
// block in one message.
IRefPtr<TransactionConfig> Config(uint16_t maxRegisters = 0, bool multiple = true, bool scattered = false)
{
    IRefPtr<TransactionConfig> config(new TransactionConfig);
    config->maxRequestRegisters = maxRegisters;
    config->multiplePresetSupported = multiple;
    config->scatteredReadSupported = scattered;
    return config;
}

// Bad qualities such as 0xFFFF0002 are negative as int32_t; the cast lets tests compare them with
// unsigned hex constants.
constexpr uint32_t Q(int32_t quality) { return static_cast<uint32_t>(quality); }

TEST(ModbusTransactionAnswers, MergedReadIsDecodedAtEachRequestsPosition)
{
    Fixture f;
    f.Add(Read("400001", MBF_U16_21));
    f.Add(Read("400003", MBF_U32_4321));
    f.Add(Read("400006", MBF_S16_21));
    // The requests need offset 0, offsets 2 to 3 and offset 5, so one read of six registers from 0
    // covers them. The words ff ff and aa aa lie in the gaps and must reach no request. The 32-bit
    // value takes its high word first: 00 01 00 02 is 65538.
    f.Run({{XL::ResponseOkay, "03 0c 00 07 ff ff 00 01 00 02 aa aa ff fe"}});
    EXPECT_EQ(f.sent[0], "03 00 00 00 06");
    EXPECT_EQ(f.Response(0).Value(), 7.0);
    EXPECT_EQ(f.Response(1).Value(), 65538.0);
    EXPECT_EQ(f.Response(2).Value(), -2.0);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(f.Response(i).Quality(), 0);
        EXPECT_EQ(f.Response(i).GetStatus(), XL::ResponseOkay);
    }
}

TEST(ModbusTransactionAnswers, DatasetIndexTakesItsWordOfTheBlock)
{
    IRefPtr<TransactionConfig> config = Config();
    // The block runs from offset 99 to 103 and holds five registers. Both requests name register
    // 400100, so the suffix alone picks the word, and the whole block is read once.
    config->datasetAddressBlocks.push_back({99, 103, 5});
    Fixture f(config);
    f.Add(Read("400100p3", MBF_U16_21));
    f.Add(Read("400100p0", MBF_U16_21));
    // Index 3 takes 00 0d, which is 13, and index 0 takes 00 0a, which is 10.
    f.Run({{XL::ResponseOkay, "03 0a 00 0a 00 0b 00 0c 00 0d 00 0e"}});
    EXPECT_EQ(f.sent[0], "03 00 63 00 05");
    EXPECT_EQ(f.Response(0).Value(), 13.0); // the fourth word
    EXPECT_EQ(f.Response(1).Value(), 10.0);
}

TEST(ModbusTransactionAnswers, ExceptionGoesOnlyToTheRequestsOfItsMessage)
{
    Fixture f;
    f.Add(Read("400001", MBF_U16_21));
    f.Add(Read("300001", MBF_U16_21));
    f.Add(Read("400002", MBF_U16_21));
    // The two holding registers share the first message although the input register was added
    // between them. The answer 83 is function 3 with its top bit set, followed by exception code
    // 2.
    f.Run({{XL::ResponseOkay, "83 02"}, {XL::ResponseOkay, "04 02 00 05"}});
    EXPECT_EQ(Q(f.Response(0).Quality()), 0xFFFF0002u);
    EXPECT_EQ(f.Response(0).Value(), -1.0);
    // The status stays okay because the exchange itself worked; the refusal by the device shows in
    // the quality.
    EXPECT_EQ(f.Response(0).GetStatus(), XL::ResponseOkay);
    EXPECT_EQ(Q(f.Response(2).Quality()), 0xFFFF0002u);
    // The input register is answered by its own message, not by the exception of the first.
    EXPECT_EQ(f.Response(1).Quality(), 0);
    EXPECT_EQ(f.Response(1).Value(), 5.0);
}

TEST(ModbusTransactionAnswers, AfterATimeOutUnsentRequestsTakeTheStatusNeverSuccess)
{
    Fixture f;
    f.Add(Read("400001", MBF_U16_21));
    f.Add(Read("300001", MBF_U16_21));
    f.Add(ModbusRequest::WriteValue("400010", MBF_U16_21, 0xFFFF, 3.0, 1, true));
    // The exchange gives the packets after a time-out the same status without sending them.
    f.Run({{XL::ResponseOkay, "03 02 00 09"}, {XL::ResponseTimeout, ""}, {XL::ResponseTimeout, ""}});
    EXPECT_EQ(f.Response(0).Value(), 9.0);
    EXPECT_EQ(f.Response(0).GetStatus(), XL::ResponseOkay);
    // A transport failure has no exception code, so the low half of the quality is 0 and the
    // status alone tells what went wrong.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(Q(f.Response(i).Quality()), 0xFFFF0000u) << i;
        EXPECT_EQ(f.Response(i).Value(), -1.0) << i;
        EXPECT_EQ(f.Response(i).GetStatus(), XL::ResponseTimeout) << i;
    }
}

TEST(ModbusTransactionAnswers, WriteAnsweredCorrectlyIsValueOne)
{
    Fixture f;
    f.Add(ModbusRequest::WriteValue("400010", MBF_U32_4321, 0xFFFFFFFF, 65539.0, 2, true));
    f.Run({{XL::ResponseOkay, "10 00 09 00 02"}});
    // 65539 is 0x00010003, sent as the words 1 and 3 with the high word first. The answer repeats
    // only the start offset 9 and the count 2, not the data.
    EXPECT_EQ(f.sent[0], "10 00 09 00 02 04 00 01 00 03");
    EXPECT_EQ(f.Response(0).Value(), 1.0);
    EXPECT_EQ(f.Response(0).GetStatus(), XL::ResponseOkay);
}

// One request becomes two messages with function 6, each echoed by the device. It may succeed only
// after the last echo, since the device would otherwise hold half a value.
TEST(ModbusTransactionAnswers, WithoutMultiplePresetEveryWordIsWrittenAndAllMustBeAcknowledged)
{
    Fixture done(Config(0, false));
    done.Add(ModbusRequest::WriteValue("400010", MBF_U32_4321, 0xFFFFFFFF, 65539.0, 2, true));
    ASSERT_EQ(done.transaction->GetPacketCount(), 2);
    std::vector<uint8_t> first;
    done.transaction->BuildPacket(0, first);
    done.transaction->ParseResponse(0, XL::ResponseOkay, Bytes("06 00 09 00 01"));
    EXPECT_EQ(done.transaction->GetResponse(0), nullptr); // the second word is still to go
    std::vector<uint8_t> second;
    done.transaction->BuildPacket(1, second);
    done.transaction->ParseResponse(1, XL::ResponseOkay, Bytes("06 00 0a 00 03"));
    EXPECT_EQ(Hex(first), "06 00 09 00 01");
    EXPECT_EQ(Hex(second), "06 00 0a 00 03");
    EXPECT_EQ(done.Response(0).Value(), 1.0);

    Fixture refused(Config(0, false));
    refused.Add(ModbusRequest::WriteValue("400010", MBF_U32_4321, 0xFFFFFFFF, 65539.0, 2, true));
    // The first word was acknowledged, but the refusal of the second decides the outcome, and its
    // code 3 ends up in the quality.
    refused.Run({{XL::ResponseOkay, "06 00 09 00 01"}, {XL::ResponseOkay, "86 03"}});
    EXPECT_EQ(Q(refused.Response(0).Quality()), 0xFFFF0003u);
}

TEST(ModbusTransactionAnswers, ShortAnswerFailsTheRequestsItDoesNotCover)
{
    Fixture f;
    f.Add(Read("400001", MBF_U16_21));
    f.Add(Read("400003", MBF_U32_4321));
    f.Add(Read("400010", MBF_U16_21));
    // Ten registers planned; three words came back (the byte count says so).
    f.Run({{XL::ResponseOkay, "03 06 00 07 00 08 00 09"}});
    EXPECT_EQ(f.sent[0], "03 00 00 00 0a");
    EXPECT_EQ(f.Response(0).Value(), 7.0);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(Q(f.Response(i).Quality()), 0xFFFF0000u) << i;
        EXPECT_EQ(f.Response(i).FailureText(), ZMString("Invalid Modbus response")) << i;
        EXPECT_EQ(f.Response(i).GetStatus(), XL::ResponseBadPacket) << i;
    }
}

TEST(ModbusTransactionAnswers, OverlappingMessageDoesNotAnswerARequestItDoesNotHoldWhole)
{
    // Together the requests span offsets 0 to 59, which is more than the limit of 50, so they go
    // in two messages that overlap at 30 to 39.
    Fixture f(Config(50));
    f.Add(Read("400001", MBF_U16_21_ARRAY, 40));
    f.Add(Read("400031", MBF_U16_21_ARRAY, 30)); // starts inside the first message, ends past it
    // The byte counts are 0x50, 80 bytes for 40 words, and 0x3c, 60 bytes for 30 words.
    std::string first = "03 50", second = "03 3c";
    char word[8];
    // The comma expression first prints the word into the buffer and then yields the buffer, which
    // is appended to the text.
    for (int k = 0; k < 40; ++k) first += (std::snprintf(word, sizeof word, " %04x", k), word);
    // Counting from 1000 shows the source of a value: offset 30 holds 30 in the first answer and
    // 1000 in the second.
    for (int k = 0; k < 30; ++k) second += (std::snprintf(word, sizeof word, " %04x", 1000 + k), word);
    f.Run({{XL::ResponseOkay, first}, {XL::ResponseOkay, second}});
    EXPECT_EQ(f.sent[1], "03 00 1e 00 1e");
    EXPECT_EQ(f.Response(0).GetValue(39), 39.0);
    EXPECT_EQ(f.Response(1).GetValue(0), 1000.0); // from its own message
    EXPECT_EQ(f.Response(1).GetValue(29), 1029.0);
}

TEST(ModbusTransactionAnswers, RequestThatNoMessageCarriesFailsAtOnce)
{
    IRefPtr<TransactionConfig> config = Config();
    // The block ends at offset 102. Index 3 is that last register, so a 32-bit value starting
    // there would need offset 103.
    config->datasetAddressBlocks.push_back({99, 102, 4});
    Fixture f(config);
    f.Add(Read("400100p0", MBF_U16_21));
    f.Add(Read("400100p3", MBF_U32_4321)); // its second register lies past the block
    ASSERT_EQ(f.transaction->GetPacketCount(), 1);
    EXPECT_EQ(f.Response(1).FailureText(), ZMString("No Modbus message carries the request"));
    EXPECT_EQ(f.Response(1).GetStatus(), XL::ResponseBadPacket);
    f.Run({{XL::ResponseOkay, "03 08 00 01 00 02 00 03 00 04"}});
    EXPECT_EQ(f.Response(0).Value(), 1.0);
    // The failure was recorded when the request was placed, and the later answer must not replace
    // it.
    EXPECT_EQ(f.Response(1).Value(), -1.0);
}

TEST(ModbusTransactionAnswers, ReadOver125RegistersFailsAloneWithAClearText)
{
    Fixture f;
    // The byte count of an answer is a single byte, and the protocol allows 125 registers, or 250
    // bytes. The oversized read is not split: it gets no packet, so Run below expects just the one
    // for the other request.
    f.Add(Read("400001", MBF_U16_21_ARRAY, 130));
    f.Add(Read("400200", MBF_U16_21));
    ASSERT_NE(f.transaction->GetResponse(0), nullptr); // failed when placed
    f.Run({{XL::ResponseOkay, "03 02 00 2a"}});
    EXPECT_EQ(f.Response(0).FailureText(),
              ZMString("Modbus read of 130 registers exceeds the 125 registers of one message"));
    EXPECT_EQ(f.Response(0).GetStatus(), XL::ResponseBadPacket);
    EXPECT_EQ(f.Response(1).Value(), 42.0);
}

TEST(ModbusTransactionAnswers, ScatteredAnswerIsDistributedToEveryRequest)
{
    Fixture f(Config(0, true, true));
    f.Add(Read("400101", MBF_U32_4321));
    f.Add(Read("405001", MBF_U16_21));
    f.Add(Read("400102", MBF_U16_21));
    ASSERT_EQ(f.transaction->GetPacketCount(), 1);
    // The transmission number is read from the planned message because the answer has to repeat
    // it, and the tests do not rely on a particular value.
    const uint16_t number = f.transaction->Messages()[0]->pdu.selector;
    char tn[8];
    std::snprintf(tn, sizeof tn, "%02x", number);
    f.Run({{XL::ResponseOkay, std::string("64 08 04 ") + tn + " 00 01 00 02 00 03"}});
    // The offsets asked for are 100, 101 and 5000. Offset 101 is both the low word of the first
    // request and the whole of the third, and it is asked for once. The byte count 8 covers 04,
    // the number and three words.
    EXPECT_EQ(f.sent[0], std::string("64 08 04 ") + tn + " 00 64 00 65 13 88");
    EXPECT_EQ(f.Response(0).Value(), 65538.0);
    // Words come back in the order of the offsets sent, not of the requests: the second request
    // takes the third word and the third request the second.
    EXPECT_EQ(f.Response(1).Value(), 3.0);
    EXPECT_EQ(f.Response(2).Value(), 2.0);
}

// A scattered read asks only for its own count of registers; a format that needs more (a map
// entry giving one register to a 32-bit value) has nothing to decode them from.
TEST(ModbusTransactionAnswers, ScatteredReadShorterThanItsFormatIsAShortAnswer)
{
    // The first request asks for offset 100 alone and the second for 101, so two words come back.
    // Decoding the first request across both would give 65538, built from a word that belongs to
    // its neighbour.
    Fixture f(Config(0, true, true));
    f.Add(Read("400101", MBF_U32_4321, 1));
    f.Add(Read("400102", MBF_U16_21));
    ASSERT_EQ(f.transaction->GetPacketCount(), 1);
    const uint16_t number = f.transaction->Messages()[0]->pdu.selector;
    char tn[8];
    std::snprintf(tn, sizeof tn, "%02x", number);
    f.Run({{XL::ResponseOkay, std::string("64 06 04 ") + tn + " 00 01 00 02"}});
    EXPECT_EQ(f.Response(0).FailureText(), ZMString("Invalid Modbus response"));
    EXPECT_EQ(f.Response(0).GetStatus(), XL::ResponseBadPacket);
    EXPECT_EQ(f.Response(1).Value(), 2.0);
}

TEST(ModbusTransactionAnswers, FileRecordAnswerGoesToItsRequest)
{
    Fixture f;
    f.Add(ModbusRequest::FileRecord(4, 9, 2, 0));
    // After function 14 and the byte count 6, the answer holds the length 5 of its one record
    // group and the reference type 06; the data words follow from there.
    f.Run({{XL::ResponseOkay, "14 06 05 06 12 34 56 78"}});
    EXPECT_EQ(f.sent[0], "14 07 06 00 04 00 09 00 02");
    EXPECT_EQ(f.Response(0).GetValue(0), double(0x1234));
    EXPECT_EQ(f.Response(0).GetValue(1), double(0x5678));
}

// The letters TN in an answer are replaced by a wrong transmission number before it is parsed.
struct BadAnswer {
    std::string answer;
    std::string message;
};

class ModbusTransactionBadAnswer : public testing::TestWithParam<BadAnswer> {};

// Answers that do not fit the message at all make ParseResponse throw, unlike an answer that is
// merely too short, which fails just the requests it leaves uncovered.
TEST_P(ModbusTransactionBadAnswer, RaisesItsText)
{
    Fixture f(Config(0, true, true));
    f.Add(Read("400101", MBF_U16_21));
    std::vector<uint8_t> packet;
    f.transaction->BuildPacket(0, packet);
    const uint16_t number = f.transaction->Messages()[0]->pdu.selector;
    std::string hex = GetParam().answer;
    char tn[8];
    // Adding 1 makes the number differ from the one sent, and the mask keeps it to one byte, so
    // 0xFF becomes 00.
    std::snprintf(tn, sizeof tn, "%02x", (number + 1) & 0xFF);
    if (const size_t at = hex.find("TN"); at != std::string::npos) hex.replace(at, 2, tn);
    try {
        f.transaction->ParseResponse(0, XL::ResponseOkay, Bytes(hex));
        FAIL() << "accepted " << hex;
    } catch (const ZMXmsg& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModbusTransactionBadAnswer,
    testing::Values(BadAnswer{"", "Invalid Modbus response - No Function Code"},
                    BadAnswer{"2b 0e", "Modbus Function Code is not supported"},
                    BadAnswer{"64 05 04", "Invalid Modbus response - Could not decode. Response: (3) 64 05 04 "},
                    BadAnswer{"03 02 00 01", "Mismatched Modbus function class"},
                    BadAnswer{"64 04 04 TN 00 01", "Mismatched Modbus scattered read transmission number"}));

TEST(ModbusTransactionAnswers, IndexPastTheMessagesIsRefused)
{
    Fixture f;
    f.Add(Read("400001", MBF_U16_21));
    std::vector<uint8_t> packet;
    // With one message, index 0 is the only valid one; 1 is the first past the end and -1 checks
    // the lower bound.
    EXPECT_THROW(f.transaction->BuildPacket(1, packet), ZMXmsg);
    EXPECT_THROW(f.transaction->ParseResponse(-1, XL::ResponseOkay, Bytes("03 02 00 01")), ZMXmsg);
}

TEST(ModbusTrace, FormatResponseBytesInLowerCaseHexWithLineBreaks)
{
    const std::vector<uint8_t> two{0x03, 0xAB};
    EXPECT_EQ(XLTEQ::FormatResponseBytes(two), ZMString("Response: (2) 03 ab "));
    const std::vector<uint8_t> twenty(20, 0x0F);
    // The length in brackets is hex like the bytes: 20 bytes show as 14.
    EXPECT_EQ(std::string(XLTEQ::FormatResponseBytes(twenty).c_str()).substr(0, 15), "Response: (14) ");
    std::vector<uint8_t> long_(34, 0);
    const std::string text = XLTEQ::FormatResponseBytes(long_).c_str();
    // Bytes are counted from 0 here. The heading takes 15 characters and each byte three, so the
    // break stands at 15 + 33 * 3 - 1 = 113, in place of the blank after the byte with index 32.
    EXPECT_EQ(text.find('\n'), std::string("Response: (22) ").size() + 33 * 3 - 1); // after byte 32
    EXPECT_EQ(XLTEQ::ModbusStatusName(3), ZMString("RX:ResponseSiteNotConnected"));
    EXPECT_EQ(XLTEQ::ModbusStatusName(9), ZMString("RX:Unknown"));
    // The high byte of 0x0102 does not count; the name is that of code 2.
    EXPECT_EQ(XLTEQ::ModbusExceptionName(0x0102), ZMString("RX:MB_EC_ILLEGAL_DATA_ADDRESS"));
    EXPECT_EQ(XLTEQ::ModbusExceptionName(9), ZMString("RX:Unknown"));
    EXPECT_EQ(XLTEQ::ModbusExceptionName(11), ZMString("RX:MB_EC_GATEWAY_DEVICE_NO_RESP"));
}

// Captures the trace lines written while it lives.
struct TraceCapture {
    std::vector<std::string> lines;
    TraceCapture()
    {
        // The sink holds a pointer to this object, so a capture must not be copied or moved while
        // it is in use.
        Diagnostic::SetDebugSink([this](const ZMString& line) { lines.emplace_back(line.c_str()); });
    }
    // The sink is removed before the lines are destroyed. It is set to none, not back to an
    // earlier one, so captures should not be nested.
    ~TraceCapture() { Diagnostic::SetDebugSink(nullptr); }
};

// "<device>:<label>:<bytes>:" of a raw line, without its time stamp.
std::string WithoutTime(const std::string& line) { return line.substr(0, line.rfind(':') + 1); }

TEST(ModbusTrace, RawLinesMaskSecretWriteDataAndDecodedLinesShowResults)
{
    IRefPtr<TransactionConfig> config = Config();
    config->diagnosticFlags = 3;
    Fixture f(config);
    IRefPtr<ModbusRequest> password = ModbusRequest::WriteString("400010", MBF_ASCII, "PASS", 2, false);
    // The flag is set before the request is added, so it is in place before any packet is built or
    // traced.
    password->secretData = true;
    f.Add(password);
    TraceCapture capture;
    f.Run({{XL::ResponseOkay, "10 00 09 00 02"}});
    ASSERT_EQ(capture.lines.size(), 2u);
    // Only the four data bytes are masked; function, offset, count and byte count stay readable.
    // The answer to function 10 carries no data, so its line needs no mask.
    EXPECT_EQ(WithoutTime(capture.lines[0]), "42:TX:10 00 09 00 02 04 ** ** ** **:");
    EXPECT_EQ(WithoutTime(capture.lines[1]), "42:RX:10 00 09 00 02:");
    for (const auto& line : capture.lines) EXPECT_EQ(line.find("50 41"), std::string::npos) << line;

    // Word by word with function 6, the echo of each write repeats the secret word.
    IRefPtr<TransactionConfig> single = Config(0, false);
    // With flag 2 alone the raw lines are still written.
    single->diagnosticFlags = 2;
    Fixture words(single);
    IRefPtr<ModbusRequest> secret = ModbusRequest::WriteString("400010", MBF_ASCII, "PASS", 2, false);
    secret->secretData = true;
    words.Add(secret);
    capture.lines.clear();
    words.Run({{XL::ResponseOkay, "06 00 09 50 41"}, {XL::ResponseOkay, "06 00 0a 53 53"}});
    ASSERT_EQ(capture.lines.size(), 4u);
    EXPECT_EQ(WithoutTime(capture.lines[0]), "42:TX:06 00 09 ** **:");
    EXPECT_EQ(WithoutTime(capture.lines[1]), "42:RX:06 00 09 ** **:");
    // Index 3 is the second answer, after two lines for the first packet and one for the second
    // request. Raw lines print hex in upper case, as 0A shows, while FormatResponseBytes uses
    // lower case.
    EXPECT_EQ(WithoutTime(capture.lines[3]), "42:RX:06 00 0A ** **:");
    EXPECT_EQ(words.Response(0).Value(), 1.0);

    Fixture read(config);
    read.Add(Read("400001", MBF_U16_21));
    // The capture spans all three fixtures, so it is emptied before each further run to keep the
    // line counts exact.
    capture.lines.clear();
    read.Run({{XL::ResponseTimeout, ""}});
    ASSERT_EQ(capture.lines.size(), 3u);
    EXPECT_EQ(WithoutTime(capture.lines[0]), "42:TX:03 00 00 00 01:");
    // Without an answer the status name follows RX, and NULL takes the place of the bytes.
    EXPECT_EQ(WithoutTime(capture.lines[1]), "42:RX:ResponseTimeout:NULL:");
    const std::string result = capture.lines[2];
    // The comparison stops before ":NULL:", so the rest of the line is left out. EX=0000 is the
    // low half of the quality, which is 0 after a time-out.
    EXPECT_EQ(result.substr(0, result.find(":NULL:")), "42:400001:1:MBF_U16_21:FFFFFFFF:--------:EX=0000");
}

} // namespace
