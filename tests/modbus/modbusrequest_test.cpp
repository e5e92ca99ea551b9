// Modbus requests and responses: address parsing with units and dataset suffixes, the request
// constructors and keys, response qualities, texts and word access.
#include "modbusformatcode.h"
#include "modbusrequest.h"
#include "modbusresponse.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace {

using XLTEQ::ModbusRequest;
using XLTEQ::ModbusResponse;

// The numbers of a rejected address are fillers: the test returns before it compares them.
struct AddressCase {
    const char* address;
    bool valid;
    uint32_t unit;
    uint16_t registerClass;
    uint16_t offset;
    int32_t datasetIndex;
};

class ModbusRequestAddress : public testing::TestWithParam<AddressCase> {};

// One body serves both outcomes. A bad address has to throw with the whole address quoted in the
// text, and a good one has to split into its parts. The format, mask and count passed here stay
// the same for each case, so a difference can come only from the address.
TEST_P(ModbusRequestAddress, ParsesUnitClassOffsetAndDatasetIndex)
{
    const AddressCase& c = GetParam();
    if (!c.valid) {
        try {
            ModbusRequest::Read(c.address, MBF_U16_21, 0xFFFF, 1, false, 0);
            // FAIL leaves the test body at once and throws nothing by default, so an accepted
            // address is reported here and does not reach the catch below.
            FAIL() << "accepted " << c.address;
        } catch (const ZMXmsg& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Invalid Modbus Register Address '") + c.address + "'");
        }
        return;
    }
    IRefPtr<ModbusRequest> request = ModbusRequest::Read(c.address, MBF_U16_21, 0xFFFF, 1, false, 0);
    EXPECT_EQ(request->unitId, c.unit);
    EXPECT_EQ(request->registerClass, c.registerClass);
    // Offsets count from 0 while addresses count from 1: "400010" is class 4, register 10, hence
    // offset 9.
    EXPECT_EQ(request->offset, c.offset);
    EXPECT_EQ(request->datasetIndex, c.datasetIndex);
    EXPECT_EQ(request->spec.address, ZMString(c.address)); // kept as passed
}

// "2:400100p13" splits into unit 2, class 4, offset 99 and dataset index 13. A missing or empty
// unit gives 0, a missing suffix gives -1, and the suffix letter may be of either case. The
// rejected cases hold a letter in the unit, too few digits, a leading class digit of 2, and no
// text.
INSTANTIATE_TEST_SUITE_P(Cases, ModbusRequestAddress,
                         testing::Values(AddressCase{"3:400010", true, 3, 4, 9, -1},
                                         AddressCase{"400010", true, 0, 4, 9, -1},
                                         AddressCase{":400010", true, 0, 4, 9, -1},
                                         AddressCase{"247:300001", true, 247, 3, 0, -1},
                                         AddressCase{"000001", true, 0, 0, 0, -1},
                                         AddressCase{"100100", true, 0, 1, 99, -1},
                                         AddressCase{"400100P2", true, 0, 4, 99, 2},
                                         AddressCase{"2:400100p13", true, 2, 4, 99, 13},
                                         AddressCase{"3x:400010", false, 0, 0, 0, -1},
                                         AddressCase{"4100p2", false, 0, 0, 0, -1},
                                         AddressCase{"200001", false, 0, 0, 0, -1},
                                         AddressCase{"", false, 0, 0, 0, -1}));

TEST(ModbusRequestSpec, ConstructorsFixTheirMembers)
{
    // A read takes no value to write, so the constructor fills in -1.0. The mask, the
    // not-available check and its value are taken from the arguments.
    const ModbusRequestSpec read = ModbusRequestSpec::ReadSpec("400001", MBF_F32_4321, 0xFF, 2, true, 0xFFFF);
    EXPECT_TRUE(read.read);
    EXPECT_EQ(read.value, -1.0);
    EXPECT_EQ(read.mask, 0xFFu);
    EXPECT_TRUE(read.checkNotAvailable);
    EXPECT_EQ(read.notAvailableValue, 0xFFFFu);

    // The argument order differs from ReadSpec: after the mask come the value and then the count.
    const ModbusRequestSpec value = ModbusRequestSpec::WriteValueSpec("400001", MBF_U16_21, 0xF0, 7.0, 1);
    EXPECT_FALSE(value.read);
    EXPECT_EQ(value.value, 7.0);
    EXPECT_EQ(value.mask, 0xF0u);
    EXPECT_EQ(value.notAvailableValue, 0u);

    // Data goes out whole, so the mask has all bits set. The filler for the not-available value is
    // 0xFFFFFFFF here but 0 for a value write; fillers matter because a spec also serves as a set
    // key.
    const ModbusRequestSpec data = ModbusRequestSpec::WriteDataSpec("400001", MBF_ASCII, "AB", 1);
    EXPECT_EQ(data.mask, 0xFFFFFFFFu);
    EXPECT_EQ(data.value, -1.0);
    EXPECT_EQ(data.notAvailableValue, 0xFFFFFFFFu);
    EXPECT_EQ(data.data, ZMString("AB"));

    // Record 70000 does not fit 16 bits: a member cut to that width would hold 4464.
    const ModbusRequestSpec file = ModbusRequestSpec::FileRecordSpec(4, 70000, 10);
    EXPECT_TRUE(file.address.isNull());
    EXPECT_EQ(file.format, 30);
    EXPECT_TRUE(file.read && file.fileRecord);
    EXPECT_EQ(file.fileNumber, 4);
    EXPECT_EQ(file.recordNumber, 70000u);

    // This spec shares format 30 and the read flag with a file record spec, so fileRecord is what
    // tells the two apart.
    const ModbusRequestSpec check = ModbusRequestSpec::CheckKeySpec(400123.0, 5.0);
    EXPECT_TRUE(check.read);
    EXPECT_FALSE(check.fileRecord);
    EXPECT_EQ(check.count, 1);
    EXPECT_EQ(check.format, 30);
    EXPECT_EQ(check.checkRegister, 400123.0);
    EXPECT_EQ(check.checkValue, 5.0);
}

TEST(ModbusRequestSpec, KeysDifferInEveryMemberAndHashByAddress)
{
    const ModbusRequestSpec a = ModbusRequestSpec::ReadSpec("400001", MBF_U16_21, 0xFFFF, 1, false, 0);
    const ModbusRequestSpec b = ModbusRequestSpec::ReadSpec("400001", MBF_U16_21, 0x00FF, 1, false, 0);
    EXPECT_FALSE(a == b); // differ only in mask
    // Equal hashes for unequal specs are allowed; the set then separates them with operator==. The
    // reverse must not happen: specs that compare equal need the same hash, which holds as long as
    // the address takes part in the comparison.
    EXPECT_EQ(ModbusRequestSpecHash{}(a), ModbusRequestSpecHash{}(b));
    // The second a is a duplicate and is dropped, while b stays although it falls in the same
    // bucket.
    std::unordered_set<ModbusRequestSpec, ModbusRequestSpecHash> keys{a, b, a};
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_EQ(ModbusRequestSpecHash{}(a), ZMStringHash(ZMString("400001")));
}

TEST(ModbusRequest, WriteRequestsCarryTheirDataAndSetupFlag)
{
    // The low byte of each word comes first in the data, so 0x4241 gives "AB" and 0x4443 gives
    // "CD". The count of 2 is in registers, that is four bytes, and the third word is there to
    // show up if the copy runs too far.
    const uint16_t words[] = {0x4241, 0x4443, 0xFFFF};
    IRefPtr<ModbusRequest> bytes = ModbusRequest::WriteBytes("400001", MBF_U16_21_ARRAY, words, 2, true);
    EXPECT_EQ(bytes->spec.data, ZMString("ABCD"));
    EXPECT_TRUE(bytes->setupChange);
    IRefPtr<ModbusRequest> text = ModbusRequest::WriteString("400001", MBF_ASCII, "XY", 1, false);
    EXPECT_EQ(text->spec.data, ZMString("XY"));
    EXPECT_FALSE(text->setupChange);
    // Read takes no setup flag; the request it makes has the flag set.
    EXPECT_TRUE(ModbusRequest::Read("400001", MBF_U16_21, 0xFFFF, 1, false, 0)->setupChange);

    // The unit comes last in the arguments, as a file record has no address text from which a unit
    // could be parsed.
    IRefPtr<ModbusRequest> file = ModbusRequest::FileRecord(3, 9, 4, 7);
    EXPECT_EQ(file->unitId, 7u);
    EXPECT_TRUE(file->IsFileRecord());

    uint16_t out[123] = {};
    // 65537 is 0x00010001, which gives two words of 1. Both are equal, so this case checks the
    // split and the returned word count but not the word order.
    IRefPtr<ModbusRequest> value = ModbusRequest::WriteValue("400001", MBF_U32_4321, 0xFFFFFFFF, 65537.0, 2, true);
    ASSERT_EQ(value->EncodeWriteValue(out), 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 1);
    // A format that cannot be written passes construction and is refused when the value is
    // encoded.
    IRefPtr<ModbusRequest> unwritable = ModbusRequest::WriteValue("400001", MBF_BCD, 0xFFFF, 1.0, 1, true);
    EXPECT_THROW(
        {
            try {
                unwritable->EncodeWriteValue(out);
            } catch (const ZMXmsg& error) {
                EXPECT_STREQ(error.what(), "Unsupported Modbus conversion");
                // EXPECT_THROW sees only what leaves its block, so the error is thrown again once
                // its text has been checked.
                throw;
            }
        },
        ZMXmsg);
}

TEST(ModbusResponse, QualitiesOfValueExceptionAndNotAvailable)
{
    IRefPtr<ModbusRequest> read = ModbusRequest::Read("400001", MBF_U16_21, 0xFFFF, 1, true, 0xFFFF);
    IRefPtr<ModbusResponse> value = read->CreateValueResponse(1.0);
    EXPECT_EQ(value->Quality(), 0);
    EXPECT_EQ(value->Value(), 1.0);
    EXPECT_EQ(value->Format(), 0);
    EXPECT_EQ(value->GetStatus(), XL::ResponseBadPacket); // until the transaction sets it

    IRefPtr<ModbusResponse> exception = read->CreateExceptionResponse(2);
    // The high half 0xFFFF marks a bad quality and the low half carries the exception code, so
    // code 2 gives 0xFFFF0002. The cast is needed because Quality is signed.
    EXPECT_EQ(static_cast<uint32_t>(exception->Quality()), 0xFFFF0002u);
    EXPECT_EQ(exception->Value(), -1.0);
    EXPECT_EQ(static_cast<uint32_t>(read->CreateExceptionResponse(0)->Quality()), 0xFFFF0000u);

    const uint16_t notAvailable[] = {0xFFFF};
    IRefPtr<ModbusResponse> na = read->CreateDataResponse(notAvailable);
    // The raw word equals the not-available value of the request, and its check is on. The low
    // half 0x0100 keeps this apart from the exception codes tested above.
    EXPECT_EQ(static_cast<uint32_t>(na->Quality()), 0xFFFF0100u);
    EXPECT_EQ(na->Format(), MBF_U16_21);
    const uint16_t good[] = {0x1234};
    IRefPtr<ModbusResponse> number = read->CreateDataResponse(good);
    EXPECT_EQ(number->Quality(), 0);
    EXPECT_EQ(number->Value(), 4660.0);

    // An unknown format code is accepted when the request is made and throws only when data has to
    // be decoded.
    IRefPtr<ModbusRequest> unknown = ModbusRequest::Read("400001", 1000, 0xFFFF, 1, false, 0);
    EXPECT_THROW(unknown->CreateDataResponse(good), ZMXmsg);
}

// Text bytes lie two to a register, the first character in the high byte for format 28.
uint16_t Pair(char high, char low) { return static_cast<uint16_t>(uint8_t(high) << 8 | uint8_t(low)); }

TEST(ModbusResponse, GetStringTrimsBlanksUpToTheFirstZero)
{
    // The ten bytes are two blanks, "AB", " C", two blanks, a zero and "X". The zero at byte 8
    // ends the text, so "X" is dropped; trimming then takes the outer blanks and leaves the one
    // between "B" and "C".
    const uint16_t registers[] = {Pair(' ', ' '), Pair('A', 'B'), Pair(' ', 'C'), Pair(' ', ' '), Pair('\0', 'X')};
    IRefPtr<ModbusRequest> read = ModbusRequest::Read("400001", MBF_ASCII, 0xFFFF, 5, false, 0);
    IRefPtr<ModbusResponse> text = read->CreateDataResponse(registers);
    ASSERT_EQ(text->GetKind(), ModbusResponse::Text);
    EXPECT_EQ(text->GetString(), ZMString("AB C"));
    EXPECT_EQ(text->GetData().length(), 10u); // the whole text, unchanged
    // The word of the first two bytes: byte 0 low, byte 1 high.
    EXPECT_EQ(text->GetValue(0), double(Pair(' ', ' ')));
}

TEST(ModbusResponse, GetValueReadsArrayWordsWithinTheText)
{
    // 0xA0B0 has its top bit set, so a word read as signed would come out negative instead of
    // 41136.
    const uint16_t registers[] = {0x0102, 0xA0B0, 0x0003};
    IRefPtr<ModbusRequest> read = ModbusRequest::Read("400001", MBF_U16_21_ARRAY, 0xFFFFFFFF, 3, false, 0);
    IRefPtr<ModbusResponse> array = read->CreateDataResponse(registers);
    ASSERT_EQ(array->GetKind(), ModbusResponse::Text);
    EXPECT_EQ(array->GetValue(1), double(0xA0B0));
    EXPECT_EQ(array->GetValue(2), 3.0);
    try {
        // Three registers allow the indexes 0 to 2, so 3 is the first one refused.
        array->GetValue(3);
        FAIL();
    } catch (const ZMXmsg& error) {
        EXPECT_STREQ(error.what(), "Bad index range");
    }
    EXPECT_EQ(array->GetString(), array->GetData()); // untrimmed for arrays
    IRefPtr<ModbusResponse> number = read->CreateValueResponse(9.5);
    EXPECT_EQ(number->GetValue(77), 9.5); // any index of a number
}

} // namespace
