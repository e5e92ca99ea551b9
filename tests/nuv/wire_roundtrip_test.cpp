// The golden cases read back: decoding the expected bytes gives the value that was built (or,
// for the encodings the reader maps elsewhere, the value it gives instead, or a refusal),
// re-encoding gives the same bytes, and every proper prefix of an encoding fails cleanly.
#include "nuvdecoder.h"
#include "nuvwriter.h"
#include "wire_golden_cases.h"
#include "wirehex.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using golden::Back;
using golden::Case;
using golden::Entry;

bool IsSequence(const NUVType* value);

class WireRoundTrip : public ::testing::TestWithParam<Case> {
protected:
    RegisteredMemoryBlob source{4096};
    RegisteredMemoryBlob target{4096};

    // The decoded value, or nothing when the decoder throws (its message kept in error).
    const NUVType* Decode(const std::vector<uint8_t>& bytes)
    {
        MemoryBlob* slot = &target;
        try {
            return NuvBinaryDecode(bytes.data(), static_cast<uint32_t>(bytes.size()), &slot);
        } catch (const ZMXmsg& e) {
            error = e.Message().c_str();
            return nullptr;
        }
    }
    // A program or a container comes back itself; any other value as the only item of a
    // container.
    static const NUVType* Single(const NUVType* decoded, const NUVType* built)
    {
        if (IsSequence(built)) return decoded;
        const auto* items = dynamic_cast<const NUVTypeContainer*>(decoded);
        if (!items || items->Count() != 1) return nullptr;
        return items->At(0);
    }

    std::string error;
};

// Values whose encoding is a sequence, so that a prefix cut between items is valid.
bool IsSequence(const NUVType* value)
{
    return dynamic_cast<const Program*>(value) || dynamic_cast<const NUVTypeContainer*>(value);
}

int32_t ItemCount(const NUVType* value)
{
    if (const auto* program = dynamic_cast<const Program*>(value)) return program->Count();
    if (const auto* items = dynamic_cast<const NUVTypeContainer*>(value)) return items->Count();
    return -1;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

std::vector<Case> DecodableCases()
{
    std::vector<Case> cases;
    for (const Case& c : golden::AllCases())
        if (c.back != Back::NotTried) cases.push_back(c);
    return cases;
}

TEST_P(WireRoundTrip, DecodesExpectedBytesAsDocumented)
{
    const Case& c = GetParam();
    const NUVType* built = c.build(&source);
    const NUVType* decoded = Decode(FromHex(c.hex));
    if (c.back == Back::Refused) {
        EXPECT_EQ(decoded, nullptr) << "the reader takes bytes it should refuse";
        return;
    }
    ASSERT_NE(decoded, nullptr) << error;
    const NUVType* value = Single(decoded, built);
    ASSERT_NE(value, nullptr) << "not one value: " << decoded->ClassName().c_str();
    if (c.back == Back::Same) {
        // Numbers compare by value across classes, so the class is checked as well.
        EXPECT_EQ(value->ClassName(), built->ClassName());
        EXPECT_TRUE(*value == *built);
    }
    EXPECT_EQ(value->OwningBlob(), &target);
}

// The cases the reader takes back.
std::vector<Case> AcceptedCases()
{
    std::vector<Case> cases;
    for (const Case& c : golden::AllCases())
        if (c.back == Back::Same || c.back == Back::Other) cases.push_back(c);
    return cases;
}

class WireReencode : public WireRoundTrip {};

TEST_P(WireReencode, ReencodingDecodedValueGivesSameBytes)
{
    const Case& c = GetParam();
    const NUVType* decoded = Decode(FromHex(c.hex));
    ASSERT_NE(decoded, nullptr) << error;
    NuvWriter writer;
    decoded->Encode(writer); // a program itself, or the container of the one value
    EXPECT_EQ(ToHex(writer.Bytes()), c.again ? c.again : c.hex);
}

TEST_P(WireRoundTrip, EveryProperPrefixFailsCleanly)
{
    const Case& c = GetParam();
    const std::vector<uint8_t> full = FromHex(c.hex);
    const NUVType* built = c.build(&source);
    for (size_t n = 1; n < full.size(); ++n) {
        // Each prefix in a buffer of exactly its size, so a read past it is caught.
        auto prefix = std::make_unique<uint8_t[]>(n);
        std::copy(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n), prefix.get());
        RegisteredMemoryBlob blob(4096);
        MemoryBlob* slot = &blob;
        const NUVType* decoded = nullptr;
        try {
            decoded = NuvBinaryDecode(prefix.get(), static_cast<uint32_t>(n), &slot);
        } catch (const ZMXmsg&) {
            continue;
        }
        // A program or container cut between items is a shorter one; nothing else may pass.
        ASSERT_TRUE(IsSequence(built)) << "prefix of " << n << " bytes decoded";
        EXPECT_EQ(decoded->ClassName(), built->ClassName());
        EXPECT_LT(ItemCount(decoded), ItemCount(built));
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, WireRoundTrip, ::testing::ValuesIn(DecodableCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Examples, WireReencode, ::testing::ValuesIn(AcceptedCases()), CaseName);

TEST(WireRoundTripBody, EmptyBodyIsEmptyContainer)
{
    RegisteredMemoryBlob blob(4096);
    MemoryBlob* slot = &blob;
    const uint8_t none = 0;
    const auto* items = dynamic_cast<const NUVTypeContainer*>(NuvBinaryDecode(&none, 0, &slot));
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->Count(), 0);
}

TEST(WireRoundTripBody, ReplyOfSeveralValuesComesBackInOrder)
{
    RegisteredMemoryBlob blob(4096);
    std::vector<NUVType*> values;
    for (const Case& c : golden::AllCases())
        if (c.back == Back::Same && c.entry == Entry::Write) {
            NUVType* value = c.build(&blob);
            if (!IsSequence(value)) values.push_back(value);
        }
    NuvWriter writer;
    for (const NUVType* v : values) NUVType::write(*v, writer);

    RegisteredMemoryBlob target(4096);
    MemoryBlob* slot = &target;
    const std::vector<uint8_t> bytes = writer.Bytes();
    const auto* items = dynamic_cast<const NUVTypeContainer*>(
        NuvBinaryDecode(bytes.data(), static_cast<uint32_t>(bytes.size()), &slot));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Count(), static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        const NUVType* back = items->At(static_cast<uint32_t>(i));
        EXPECT_EQ(back->ClassName(), values[i]->ClassName()) << i;
        EXPECT_TRUE(*back == *values[i]) << i;
    }
}

} // namespace
