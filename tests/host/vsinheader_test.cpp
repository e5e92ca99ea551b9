// The VSIN header with its addresses and password: golden bytes both ways, short input, the
// password length rules and the dumps, which never show the password.
#include "bytereader.h"
#include "bytewriter.h"
#include "hexdump.h"
#include "vsinheader.h"
#include "wirehex.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Written(const VSIN_Header& header)
{
    ByteWriter out;
    header.Write(out);
    EXPECT_FALSE(out.Failed());
    return ToHex({out.Bytes().begin(), out.Bytes().end()});
}

VSIN_Header ReadAll(const std::vector<uint8_t>& bytes)
{
    ByteReader in(bytes);
    VSIN_Header header;
    header.Read(in);
    EXPECT_TRUE(in.AtEnd());
    return header;
}

struct GoldenCase {
    const char* name;
    const char* input;
    const char* written;
    size_t length;       // EncodedLength
    size_t sessionStart; // input bytes before the session id
};

const GoldenCase kGolden[] = {
    {"NoPassword", "12 34 01 80 00 00 05 80 01 00 02 0D 0C 0B 0A",
     "12 34 01 80 00 00 05 80 01 00 02 0D 0C 0B 0A", 15, 11},
    {"TwoBytePassword", "12 34 03 80 00 00 05 80 01 00 02 41 42 0D 0C 0B 0A",
     "12 34 03 80 00 00 05 80 01 00 02 41 42 0D 0C 0B 0A", 17, 13},
    {"EightBytePassword", "12 34 05 80 00 00 05 80 01 00 02 01 02 03 04 05 06 07 08 0D 0C 0B 0A",
     "12 34 05 80 00 00 05 80 01 00 02 01 02 03 04 05 06 07 08 0D 0C 0B 0A", 23, 19},
    {"TwoByteAddressesWrittenAsFour", "12 34 00 00 05 00 07 0D 0C 0B 0A",
     "12 34 00 80 00 00 05 80 00 00 07 0D 0C 0B 0A", 15, 7},
    {"MixedAddressesAndPassword", "00 01 02 80 00 00 05 00 07 41 42 01 00 00 00",
     "00 01 02 80 00 00 05 80 00 00 07 41 42 01 00 00 00", 17, 11},
};

TEST(VSINHeaderTest, GoldenHeadersReadAndWriteBack)
{
    for (const GoldenCase& c : kGolden) {
        SCOPED_TRACE(c.name);
        const VSIN_Header header = ReadAll(FromHex(c.input));
        EXPECT_EQ(Written(header), c.written);
        EXPECT_EQ(header.EncodedLength(), c.length);
        EXPECT_EQ(FromHex(c.written).size(), c.length);
    }
}

TEST(VSINHeaderTest, EveryFieldComesFromItsOffset)
{
    const VSIN_Header header = ReadAll(FromHex(kGolden[2].input));
    EXPECT_EQ(header.MessageId(), 0x1234);
    EXPECT_EQ(header.Flags(), VSIN_Flags::Request | VSIN_Flags::EightBytePassword);
    EXPECT_EQ(header.Source(), VSIN_Address(5));
    EXPECT_EQ(header.Destination(), VSIN_Address(0x00010002));
    EXPECT_EQ(ToHex({header.Password().Bytes().begin(), header.Password().Bytes().end()}), "01 02 03 04 05 06 07 08");
    EXPECT_EQ(header.SessionId(), 0x0A0B0C0Du);
}

TEST(VSINHeaderTest, APrefixIsUnderflowUnlessItEndsInsideTheSessionId)
{
    for (const GoldenCase& c : kGolden) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = FromHex(c.input);
        for (size_t n = 0; n < bytes.size(); ++n) {
            const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            ByteReader in(prefix);
            VSIN_Header header;
            if (n < c.sessionStart) {
                EXPECT_THROW(header.Read(in), UnderflowStream) << "prefix of " << n;
                continue;
            }
            ASSERT_NO_THROW(header.Read(in)) << "prefix of " << n;
            uint32_t expected = 0;
            for (size_t i = c.sessionStart; i < n; ++i) expected |= uint32_t{bytes[i]} << (8 * (i - c.sessionStart));
            EXPECT_EQ(header.SessionId(), expected) << "prefix of " << n;
        }
    }
}

TEST(VSINHeaderTest, PasswordLengthsOtherThan0And2And8AreRefused)
{
    // Both password bits: refused before the addresses are read.
    EXPECT_THROW(ReadAll(FromHex("12 34 06")), VSIN_PasswordLenErr);
    EXPECT_THROW(ReadAll(FromHex("12 34 07 80 00 00 05 80 00 00 07 01 02 03 04 05 06 07 08 00 00 00 00")),
                 VSIN_PasswordLenErr);
    VSIN_Header header;
    EXPECT_THROW(header.SetFlags(0x06), VSIN_PasswordLenErr);
    EXPECT_EQ(header.Flags(), 0);
    EXPECT_EQ(header.EncodedLength(), 15u);

    const std::vector<uint8_t> bytes(10, 0x33);
    for (size_t n : {1u, 3u, 7u, 9u}) {
        ByteReader in(bytes);
        VSIN_Password password;
        EXPECT_THROW(password.Read(in, n), VSIN_PasswordLenErr) << n;
        EXPECT_EQ(in.Position(), 0u);
    }
    for (size_t n : {0u, 2u, 8u}) {
        ByteReader in(bytes);
        VSIN_Password password;
        password.Read(in, n);
        EXPECT_EQ(password.Count(), n);
    }
    EXPECT_THROW(VSIN_Header(1, 0, 2, 3, VSIN_Password(bytes.data(), 5)), VSIN_PasswordLenErr);
    EXPECT_THROW(header.SetPassword(VSIN_Password(bytes.data(), 3)), VSIN_PasswordLenErr);
}

TEST(VSINHeaderTest, ThePasswordBitsFollowThePasswordCount)
{
    const uint8_t bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const struct {
        uint8_t flags;
        size_t count;
        uint8_t synced;
        size_t length;
    } cases[] = {
        {0x03, 0, 0x01, 15}, {0x01, 2, 0x03, 17}, {0x83, 8, 0x85, 23}, {0x00, 12, 0x04, 23}, // copies 8 of 12
    };
    for (const auto& c : cases) {
        const VSIN_Header header(7, c.flags, 1, 2, VSIN_Password(bytes, c.count));
        EXPECT_EQ(header.Flags(), c.synced) << c.count;
        EXPECT_EQ(header.EncodedLength(), c.length) << c.count;
        EXPECT_EQ(FromHex(Written(header)).size(), c.length) << c.count;
    }
}

TEST(VSINHeaderTest, AssignCopiesThePasswordOnlyWithItsBitAndSwapExchangesAddresses)
{
    const VSIN_Header request = ReadAll(FromHex(kGolden[1].input));
    VSIN_Header reply;
    reply.Assign(request);
    reply.SwapAddresses();
    reply.SetFlags(reply.Flags() & ~VSIN_Flags::Request);
    EXPECT_EQ(Written(reply), "12 34 02 80 01 00 02 80 00 00 05 41 42 0D 0C 0B 0A");

    VSIN_Header target = request;
    target.Assign(ReadAll(FromHex(kGolden[0].input)));
    EXPECT_EQ(target.Password().Count(), 0);
    EXPECT_EQ(target.EncodedLength(), 15u);
}

TEST(VSINDumpTest, HexDumpIsLowerCaseZeroFilledWhateverTheStreamFlags)
{
    const uint8_t bytes[] = {0x00, 0x0A, 0xFF, 0x5C};
    std::ostringstream out;
    out << std::hex << std::uppercase;
    HexDump(sizeof bytes, out, bytes);
    out << 10;
    EXPECT_EQ(out.str(), "00 0a ff 5c A");
}

TEST(VSINDumpTest, AddressAndPasswordDumps)
{
    std::ostringstream address;
    VSIN_Address(0x40000000u | (258u << 16) | 5u).Dump(address);
    VSIN_Address(0xFFFFFFFFu).Dump(address);
    EXPECT_EQ(address.str(), " 5.258.1 65535.16383.1");

    const uint8_t secret[] = {'A', 'B'};
    std::ostringstream password;
    VSIN_Password(secret, 2).Dump(password);
    VSIN_Password().Dump(password);
    EXPECT_EQ(password.str(), "password: ** ** password: ");
}

TEST(VSINDumpTest, HeaderDumpNamesEveryFlagAndNeverThePassword)
{
    const struct {
        const char* input;
        const char* dump;
    } cases[] = {
        {"12 34 FB 80 00 00 05 80 01 00 02 41 42 0D 0C 0B 0A",
         "SOURCE:  5.0.0  DESTINATION:  2.1.0\nMESSAGE ID: 4660 DESCRIPTION: request 2BytePasswd Broadcast NoReply "
         "Nakable Nak'd FatalNakSession ID: 168496141 "},
        {"00 07 04 80 00 00 05 80 01 00 02 41 42 43 44 45 46 47 48 00 00 00 00",
         "SOURCE:  5.0.0  DESTINATION:  2.1.0\nMESSAGE ID: 7 DESCRIPTION: reply 8BytePasswdSession ID: 0 "},
        {"00 00 00 00 00 00 00 00 00 00 00",
         "SOURCE:  0.0.0  DESTINATION:  0.0.0\nMESSAGE ID: 0 DESCRIPTION: reply NoPasswdSession ID: 0 "},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        ReadAll(FromHex(c.input)).Dump(out);
        EXPECT_EQ(out.str(), c.dump);
    }
}

} // namespace
