// The golden encodings of the wire form: each case's value, encoded through NUVType::write,
// gives exactly its bytes; and the bounds of the reply area and the error text of the top-level
// entry.
#include "nuvwriter.h"
#include "unknownstructure.h"
#include "wire_golden_cases.h"
#include "wirehex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using golden::Case;

class WireGolden : public ::testing::TestWithParam<Case> {
protected:
    RegisteredMemoryBlob blob{4096};
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

void WriteCase(const Case& c, const NUVType& value, NuvWriter& writer)
{
    if (c.entry == golden::Entry::Write) {
        NUVType::write(value, writer);
        return;
    }
    // Encode lets the codec's NuvError through; turn it into the same ParseError as the entry
    // point.
    try {
        value.Encode(writer);
    } catch (const NuvError& error) {
        throw NUVType::ParseError("Caught parse error " + ZMString(std::to_string(error.Code()).c_str()) +
                                  " during NUVType::write");
    }
}

TEST_P(WireGolden, EncodesToExpectedBytes)
{
    NuvWriter writer;
    WriteCase(GetParam(), *GetParam().build(&blob), writer);
    EXPECT_FALSE(writer.HalfPending()) << "every value ends on a byte boundary";
    EXPECT_EQ(ToHex(writer.Bytes()), GetParam().hex);
}

TEST_P(WireGolden, ExactRoomSucceedsAndOneByteLessFailsWithCode6)
{
    const std::vector<uint8_t> expected = FromHex(GetParam().hex);
    const NUVType* value = GetParam().build(&blob);
    std::vector<uint8_t> area(expected.size() + 1, 0xEE);

    NuvWriter exact(area.data(), expected.size());
    WriteCase(GetParam(), *value, exact);
    EXPECT_EQ(exact.Bytes(), expected);
    EXPECT_EQ(area.back(), 0xEE);

    if (expected.empty()) return;
    std::fill(area.begin(), area.end(), 0xEE);
    NuvWriter tight(area.data(), expected.size() - 1);
    try {
        WriteCase(GetParam(), *value, tight);
        ADD_FAILURE() << "no error with one byte too few";
    } catch (const NUVType::ParseError& e) {
        EXPECT_EQ(e.Message(), "Parse Error Caught parse error 6 during NUVType::write");
    }
    // The bytes that fitted stay; nothing lands past the end.
    EXPECT_EQ(tight.Size(), expected.size() - 1);
    EXPECT_TRUE(std::equal(area.begin(), area.begin() + tight.Size(), expected.begin()));
    EXPECT_EQ(area[expected.size() - 1], 0xEE);
}

INSTANTIATE_TEST_SUITE_P(Examples, WireGolden, ::testing::ValuesIn(golden::AllCases()), CaseName);

TEST(WireReply, ValuesFollowEachOtherInOneArea)
{
    RegisteredMemoryBlob blob(4096);
    std::vector<uint8_t> area(65536, 0);
    NuvWriter writer(area.data(), area.size());
    NUVType::write(*golden::U(&blob, 5), writer);
    NUVType::write(*golden::B(&blob, 1), writer);
    NUVType::write(*golden::S(&blob, -1), writer);
    EXPECT_EQ(ToHex(writer.Bytes()), "61 05 F2 41 FF");
}

TEST(WireReply, ZeroSizedAreaFailsOnFirstValue)
{
    RegisteredMemoryBlob blob(4096);
    NuvWriter writer(nullptr, 0);
    EXPECT_THROW(NUVType::write(*golden::Void(&blob), writer), NUVType::ParseError);
}

// The message of the ParseError that NUVType::write throws, or of the other ZMXmsg.
std::string WriteFailure(const NUVType& value, NuvWriter& writer)
{
    try {
        NUVType::write(value, writer);
    } catch (const NUVType::ParseError& e) {
        return std::string("ParseError: ") + e.Message().c_str();
    } catch (const ZMXmsg& e) {
        return std::string("ZMXmsg: ") + e.Message().c_str();
    }
    return "no failure";
}

std::string EncodeFailure(const NUVType& value, NuvWriter& writer)
{
    try {
        value.Encode(writer);
    } catch (const NuvError& error) {
        return "code " + std::to_string(error.Code());
    }
    return "no failure";
}

class WireRefusals : public ::testing::Test {
protected:
    RegisteredMemoryBlob blob{4096};
    NuvWriter writer;
};

TEST_F(WireRefusals, ProgramStatementAndInvocationAreNotWrittenAsValues)
{
    using namespace golden;
    NUVType* statement = Invoke(&blob, 1, 2, Void(&blob));
    EXPECT_EQ(WriteFailure(*MakeProgram(&blob, {}), writer), "ZMXmsg: CantWriteProgram nuvstmt ");
    EXPECT_EQ(WriteFailure(*statement, writer), "ZMXmsg: CantWriteStatement nuvstmt ");
    EXPECT_EQ(WriteFailure(*static_cast<Statement*>(statement)->invocation, writer),
              "ZMXmsg: CantWriteMethodInvocation nuvstmt ");
    // Nested in a value, a statement refuses in the same way.
    auto* list = new (&blob) NUVTypeList(&blob, Items(&blob, {Invoke(&blob, 1, 2, Void(&blob))}));
    EXPECT_EQ(WriteFailure(*list, writer), "ZMXmsg: CantWriteStatement nuvstmt ");
}

TEST_F(WireRefusals, StructureArraysWithoutStructureKeyFailWith18)
{
    auto* statements = new (&blob) NUVStrucArray<Statement>(&blob);
    EXPECT_EQ(WriteFailure(*statements, writer), "ParseError: Parse Error Caught parse error 18 during NUVType::write");
    EXPECT_EQ(writer.Size(), 0u); // only the array key's nibble was pending
    auto* unknown = new (&blob) NUVStrucArray<UnknownStructure>(&blob);
    NuvWriter other;
    EXPECT_EQ(WriteFailure(*unknown, other), "ParseError: Parse Error Caught parse error 18 during NUVType::write");
}

TEST_F(WireRefusals, BytesBeforeFailureStayInReplyArea)
{
    using namespace golden;
    std::vector<uint8_t> area(65536, 0);
    NuvWriter reply(area.data(), area.size());
    NUVType::write(*U(&blob, 5), reply);
    auto* list = new (&blob) NUVTypeList(&blob, Items(&blob, {U(&blob, 1), new (&blob) NUVStrucArray<Statement>(&blob)}));
    EXPECT_EQ(WriteFailure(*list, reply), "ParseError: Parse Error Caught parse error 18 during NUVType::write");
    EXPECT_EQ(ToHex(reply.Bytes()), "61 05 75 61 01");
}

struct StatementRefusal {
    const char* name;
    uint32_t handle;
    uint32_t method;
    bool withArgument;
    const char* failure;
};

class WireStatementRefusals : public ::testing::TestWithParam<StatementRefusal> {
protected:
    RegisteredMemoryBlob blob{4096};
};

TEST_P(WireStatementRefusals, ProgramEncodeFailsWithCode)
{
    using namespace golden;
    const StatementRefusal& c = GetParam();
    NUVType* argument = c.withArgument ? U(&blob, 1) : Void(&blob);
    NuvWriter writer;
    EXPECT_EQ(EncodeFailure(*MakeProgram(&blob, {Invoke(&blob, c.handle, c.method, argument)}), writer), c.failure);
}

// Ids the form cannot carry would read back as another method or not at all: refused.
const StatementRefusal kStatementRefusals[] = {
    {"HandleFFFFFFFF", 0xFFFFFFFF, 1, false, "code 16"},
    {"MethodZero", 1, 0, false, "code 19"},
    {"MethodZeroWithArgument", 1, 0, true, "code 19"},
    {"Method7FFFWouldReadAsMinusOneWithArgument", 1, 0x7FFF, false, "code 19"},
    {"Method7FFFWithArgumentWouldReadAsBadLength", 1, 0x7FFF, true, "code 19"},
    {"Method8000WithArgumentWouldReadAsZero", 1, 0x8000, true, "code 19"},
    {"Method10001WouldReadAsMethod1", 1, 0x10001, false, "code 19"},
    {"MethodMinusOneWithoutArgument", 1, 0xFFFFFFFF, false, "code 19"},
};

INSTANTIATE_TEST_SUITE_P(Table, WireStatementRefusals, ::testing::ValuesIn(kStatementRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
