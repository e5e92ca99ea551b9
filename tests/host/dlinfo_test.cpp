// DL_Info: the packet header's golden bytes both ways, its refusal of every short input, the
// status check and the payload limits of both directions.
#include "bytereader.h"
#include "bytewriter.h"
#include "dlinfo.h"
#include "wirehex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every field distinct, so a swapped or misplaced field shows.
const std::string kFields = "02 01 04 03 00 00 00 00 05 5A 44 33 22 11 07 00 00 00 DD CC BB AA 34 12 42 00 03 00 DE AD BE";
// Both strings name node 5, once in the four-byte address form and once in the two-byte form. The
// fields after the address take 28 bytes, then come the three payload bytes.
const std::string kFourByteAddress = "80 00 00 05 " + kFields;
const std::string kTwoByteAddress = "00 05 " + kFields;
const std::string kEmptyRequest = "80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

// The writer belongs to this function, so the bytes are copied out before it goes away.
std::vector<uint8_t> Written(const DL_Info& info)
{
    ByteWriter out;
    EXPECT_TRUE(info.Write(out));
    return {out.Bytes().begin(), out.Bytes().end()};
}

// Callers pass temporary vectors and use the header afterwards, which works because Read gives the
// header its own copy of the payload.
DL_Info ReadAll(const std::vector<uint8_t>& bytes, bool checkStatus)
{
    ByteReader in(bytes);
    DL_Info info;
    info.Read(in, checkStatus);
    return info;
}

// The input and the bytes expected from writing it back; they differ only for the two-byte
// address, since writing uses the four-byte form.
struct GoldenCase {
    const char* name;
    std::string input;
    std::string written;
};

const GoldenCase kGolden[] = {
    {"FourByteAddress", kFourByteAddress, kFourByteAddress},
    {"TwoByteAddressWrittenAsFour", kTwoByteAddress, kFourByteAddress},
    {"LongAddress", "80 01 00 02 " + kFields, "80 01 00 02 " + kFields},
    {"EmptyPayload", kEmptyRequest, kEmptyRequest},
};

TEST(DLInfoTest, GoldenPacketsReadAndWriteBack)
{
    for (const GoldenCase& c : kGolden) {
        SCOPED_TRACE(c.name);
        // Passing the expected text through FromHex and ToHex gives both sides the same spacing.
        EXPECT_EQ(ToHex(Written(ReadAll(FromHex(c.input), true))), ToHex(FromHex(c.written)));
    }
}

TEST(DLInfoTest, EveryFieldComesFromItsOffsetInItsByteOrder)
{
    for (const std::string& input : {kFourByteAddress, kTwoByteAddress}) {
        const DL_Info info = ReadAll(FromHex(input), true);
        EXPECT_EQ(info.NodeAddress().Value(), 5u);
        // The address is big-endian but the fields after it are little-endian, so 02 01 reads as
        // 0x0102.
        EXPECT_EQ(info.ProtocolId(), 0x0102);
        EXPECT_EQ(info.TranslatorId(), 0x0304);
        EXPECT_EQ(info.Status(), DL_InfoStatus::Ok);
        EXPECT_EQ(info.Flags(), 0x05);
        EXPECT_TRUE(info.NoReply());
        EXPECT_TRUE(info.Broadcast());
        EXPECT_EQ(info.SecondFlags(), 0x5A);
        EXPECT_EQ(info.HostWord1(), 0x11223344u);
        EXPECT_EQ(info.SubAddress(), 7u);
        EXPECT_EQ(info.HostWord3(), 0xAABBCCDDu);
        EXPECT_EQ(info.HostShort(), 0x1234);
        EXPECT_EQ(info.DeviceId(), 0x42);
        EXPECT_EQ(ToHex({info.Payload().begin(), info.Payload().end()}), "DE AD BE");
    }
    // The top bit only marks the long form and is not part of the value: 80 01 00 02 is node
    // 0x00010002.
    EXPECT_EQ(ReadAll(FromHex("80 01 00 02 " + kFields), true).NodeAddress().Value(), 0x00010002u);
}

TEST(DLInfoTest, AFreshHeaderIsTheTimeoutHeaderOf32Bytes)
{
    // The status bytes 02 00 00 00 are Timeout, so a header nobody has filled in reads as a
    // failure and not as a success.
    DL_Info info;
    EXPECT_EQ(ToHex(Written(info)),
              "80 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(DLInfoTest, EveryProperPrefixIsUnderflow)
{
    for (const GoldenCase& c : kGolden) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = FromHex(c.input);
        // Runs from the empty input up to one byte short of the packet. The two-byte form is 2 +
        // 28 + 3 = 33 bytes long, so prefixes of 0 to 32 bytes are tried.
        for (size_t n = 0; n < bytes.size(); ++n) {
            const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_THROW(ReadAll(prefix, false), UnderflowStream) << "prefix of " << n;
        }
    }
}

TEST(DLInfoTest, APayloadLongerThanTheInputIsUnderflowAndTrailingBytesAreIgnored)
{
    std::vector<uint8_t> bytes = FromHex(kFourByteAddress);
    bytes[30] = 0xFF; // length 0xFFFF, 3 bytes follow
    bytes[31] = 0xFF;
    EXPECT_THROW(ReadAll(bytes, false), UnderflowStream);

    const std::vector<uint8_t> longer = FromHex(kFourByteAddress + " EE FF");
    ByteReader in(longer);
    DL_Info info;
    info.Read(in, true);
    // Reading stops after the three bytes the length field names, leaving EE FF to the caller.
    EXPECT_EQ(in.Remaining(), 2u);
    EXPECT_EQ(ToHex(Written(info)), ToHex(FromHex(kFourByteAddress)));
}

TEST(DLInfoTest, ANonZeroStatusIsABadPacketOnlyWithTheCheck)
{
    // The status is little-endian, so 00 00 00 80 is 0x80000000: any non-zero value is refused,
    // not only the named ones.
    const struct {
        const char* bytes;
        uint32_t value;
    } statuses[] = {{"01 00 00 00", DL_InfoStatus::BadPacket},
                    {"02 00 00 00", DL_InfoStatus::Timeout},
                    {"04 00 00 00", DL_InfoStatus::SiteNotResponding},
                    {"00 00 00 80", 0x80000000u}};
    for (const auto& status : statuses) {
        SCOPED_TRACE(status.bytes);
        // Each byte takes three characters in kFields, so skipping 8 * 3 drops protocol,
        // translator and status, which are given anew here; the rest starts at the flags.
        const std::string packet = "80 00 00 05 02 01 04 03 " + std::string(status.bytes) + " " + kFields.substr(8 * 3);
        // A header used before keeps nothing of its earlier payload or host words.
        DL_Info info = ReadAll(FromHex(kFourByteAddress), true);
        const std::vector<uint8_t> bytes = FromHex(packet);
        ByteReader in(bytes);
        try {
            info.Read(in, true);
            ADD_FAILURE() << "no Bad Packet";
        } catch (const ZMXmsg& e) {
            // The catch takes the base class, so another message type fails this check instead of
            // escaping from the test.
            EXPECT_NE(dynamic_cast<const DL_Info::DL_InfoExec*>(&e), nullptr);
            EXPECT_STREQ(e.what(), "Bad Packet");
        }
        // Everything up to the second flags was read before the throw and is the new packet's.
        // Host word 1 is 0 although both the earlier packet and this one hold 0x11223344, so the
        // header was cleared and the read stopped before it.
        EXPECT_EQ(info.ProtocolId(), 0x0102);
        EXPECT_EQ(info.Status(), status.value);
        EXPECT_EQ(info.Flags(), 0x05);
        EXPECT_EQ(info.SecondFlags(), 0x5A);
        EXPECT_EQ(info.HostWord1(), 0u);
        EXPECT_EQ(info.PayloadLength(), 0u);

        // Without the check the same bytes are read to the end, payload included, and the status
        // is left for the caller to judge.
        const DL_Info unchecked = ReadAll(bytes, false);
        EXPECT_EQ(unchecked.Status(), status.value);
        EXPECT_EQ(unchecked.PayloadLength(), 3u);
    }
    // The check comes before the host words, so a bad request cut there is still Bad Packet.
    EXPECT_THROW(ReadAll(FromHex("00 05 02 01 04 03 01 00 00 00 05 5A"), true), DL_Info::DL_InfoExec);
}

TEST(DLInfoTest, APayloadOverTheLengthFieldFailsTheWriter)
{
    DL_Info info;
    const std::vector<uint8_t> largest(DL_Info::kMaxPayload, 0x11);
    info.SetPayload(largest);
    ByteWriter fits;
    EXPECT_TRUE(info.Write(fits));
    // 32 header bytes and 65535 of payload, the most the 16-bit length at offsets 30 and 31 can
    // state.
    EXPECT_EQ(fits.Size(), 32 + DL_Info::kMaxPayload);
    EXPECT_EQ(fits.Bytes()[30], 0xFF);
    EXPECT_EQ(fits.Bytes()[31], 0xFF);

    const std::vector<uint8_t> tooLarge(DL_Info::kMaxPayload + 1, 0x11);
    info.SetPayload(tooLarge);
    ByteWriter refused;
    EXPECT_FALSE(info.Write(refused));
    EXPECT_TRUE(refused.Failed());
    // The length is checked before the first byte goes out, so a refused packet leaves no partial
    // header behind.
    EXPECT_EQ(refused.Size(), 0u);

    // A packet too long for a fixed buffer reports the same way.
    info.ClearPayload();
    // One byte short of the 32 that a header without payload takes.
    std::vector<uint8_t> buffer(31);
    ByteWriter tight(buffer);
    EXPECT_FALSE(info.Write(tight));
}

TEST(DLInfoTest, ACopyOwnsItsPayloadAndReplyBitsChangeOnlyTheirBits)
{
    DL_Info original = ReadAll(FromHex(kFourByteAddress), true);
    const DL_Info copy(original);
    original.ClearPayload();
    original.SetBroadcast(false);
    original.SetNoReply(false);
    original.ClearHostWord1ReplyBit();
    // The original was changed after the copy was made, so the copy still writing the full packet
    // shows that they share no payload.
    EXPECT_EQ(ToHex(Written(copy)), ToHex(FromHex(kFourByteAddress)));
    EXPECT_EQ(original.Flags(), 0x00);
    // The low byte 0x44 has the bit of value 2 clear, so the expected word is 0x11223344 itself:
    // the call leaves the other bits alone.
    EXPECT_EQ(original.HostWord1(), 0x11223344u & ~2u);

    DL_Info target;
    target.CopyFields(copy);
    EXPECT_EQ(target.HostWord3(), 0xAABBCCDDu);
    EXPECT_EQ(target.DeviceId(), 0x42);
    EXPECT_EQ(target.PayloadLength(), 3u);
    EXPECT_EQ(target.ProtocolId(), 0); // not one of the copied fields
}

} // namespace
