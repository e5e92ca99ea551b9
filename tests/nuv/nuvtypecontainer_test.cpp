// The value container: appending, indexed access and its texts, walking, the wire form, deep
// clones across blobs, equality and the printed body.
#include "nuvtypecontainer.h"

#include "numerictypes.h"
#include "nuvwriter.h"
#include "valuetesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <type_traits>
#include <vector>

namespace {

static_assert(std::is_trivially_destructible_v<NUVTypeContainer>);

// A value whose blob never has room for its copy.
class UncopyableValue : public NUVType {
public:
    NUV_VALUE_NAMES
    explicit UncopyableValue(MemoryBlob* blob) : NUVType(blob) {}
    void Encode(NuvWriter&) const override {}
    NUVType* Clone(MemoryBlob*) const override { return nullptr; }
    bool operator==(const NUVType& other) const override { return &other == this; }
};

NUV_DEFINE_VALUE_NAMES(UncopyableValue, "UncopyableValue", "noname")

class ContainerTest : public ::testing::Test {
protected:
    UnsignedType* U(uint32_t v, MemoryBlob* in = nullptr)
    {
        MemoryBlob* b = in ? in : &blob;
        return new (b) UnsignedType(b, v);
    }
    SignedType* S(int32_t v) { return new (&blob) SignedType(&blob, v); }
    NUVTypeContainer* Make(std::initializer_list<NUVType*> values)
    {
        auto* c = new (&blob) NUVTypeContainer(&blob);
        for (NUVType* v : values) c->Append(v);
        return c;
    }
    static ZMString BadIndexMessage(const NUVTypeContainer& c, uint32_t index)
    {
        try {
            c.At(index);
        } catch (const NUVType::BadIndex& e) {
            return e.Message();
        }
        return "no exception";
    }

    RegisteredMemoryBlob blob{4096};
};

TEST_F(ContainerTest, NamesItselfNUVTypeContainer)
{
    auto* c = Make({});
    EXPECT_EQ(c->ClassName(), "NUVTypeContainer");
    EXPECT_EQ(c->TypeName(), "NUVTypeContainer");
}

TEST_F(ContainerTest, ReadingPastTheEndNamesTheIndexAndTheLastValidOne)
{
    auto* empty = Make({});
    EXPECT_EQ(BadIndexMessage(*empty, 0), "Bad Index 0 Should be between 0 and 4294967295");
    EXPECT_EQ(BadIndexMessage(*empty, 2), "Bad Index 2 Should be between 0 and 4294967295");
    auto* three = Make({U(1), U(2), U(3)});
    EXPECT_EQ(BadIndexMessage(*three, 3), "Bad Index 3 Should be between 0 and 2");
    EXPECT_EQ(BadIndexMessage(*three, 0xFFFFFFFFu), "Bad Index 4294967295 Should be between 0 and 2");
    EXPECT_EQ(three->Count(), 3);
}

TEST_F(ContainerTest, ValuesKeepTheirAppendOrderAndAreStoredThemselves)
{
    UnsignedType* first = U(10);
    SignedType* second = S(-1);
    auto* c = Make({first, second, first});
    EXPECT_EQ(c->Count(), 3);
    EXPECT_EQ(c->At(0), first);
    EXPECT_EQ(c->At(1), second);
    EXPECT_EQ(c->At(2), first);
}

TEST_F(ContainerTest, AppendRefusesValuesOfAnotherBlobAndNull)
{
    RegisteredMemoryBlob other(512);
    auto* c = Make({});
    EXPECT_THROW(c->Append(U(1, &other)), NUVType::FromWrongBlob);
    EXPECT_THROW(c->Append(nullptr), ZMXmsg);
    EXPECT_EQ(c->Count(), 0);
    EXPECT_EQ(c->Head(), nullptr);
    c->Append(U(2));
    EXPECT_EQ(c->Count(), 1);
}

// A builder that takes memory from the blob in slabs hands the container the node itself.
TEST_F(ContainerTest, AppendOverAGivenNodeChecksAsAppendDoesAndKeepsTheOrder)
{
    const auto node = [&] { return static_cast<NUVTypeContainer::Node*>(blob.allocate(sizeof(NUVTypeContainer::Node))); };
    RegisteredMemoryBlob other(512);
    UnsignedType* first = U(1);
    auto* c = Make({first});
    EXPECT_THROW(c->Append(U(1, &other), node()), NUVType::FromWrongBlob);
    EXPECT_THROW(c->Append(nullptr, node()), ZMXmsg);
    EXPECT_EQ(c->Count(), 1);
    UnsignedType* second = U(2);
    NUVTypeContainer::Node* given = node();
    EXPECT_EQ(c->Append(second, given), given);
    UnsignedType* third = U(3);
    c->Append(third);
    ASSERT_EQ(c->Count(), 3);
    EXPECT_EQ(c->At(0), first);
    EXPECT_EQ(c->At(1), second);
    EXPECT_EQ(c->At(2), third);
    EXPECT_EQ(c->Head()->next, given);
}

void Collect(NUVType* value, void* context)
{
    static_cast<std::vector<NUVType*>*>(context)->push_back(value);
}

TEST_F(ContainerTest, ForEachVisitsEveryValueInOrderWithTheCallersContext)
{
    UnsignedType* a = U(1);
    SignedType* b = S(2);
    auto* c = Make({a, b, a});
    std::vector<NUVType*> seen;
    c->ForEach(&Collect, &seen);
    EXPECT_EQ(seen, (std::vector<NUVType*>{a, b, a}));

    seen.clear();
    Make({})->ForEach(&Collect, &seen);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ContainerTest, WritesOnlyItsItemsWithoutFraming)
{
    EXPECT_EQ(Wire(*Make({})), "");
    EXPECT_EQ(Wire(*Make({U(5), S(-1)})), "61 05 41 FF");
}

TEST_F(ContainerTest, ACloneIsADeepCopyThatOutlivesItsSource)
{
    auto source = std::make_unique<RegisteredMemoryBlob>(4096);
    RegisteredMemoryBlob target(512);
    auto* c = new (source.get()) NUVTypeContainer(source.get());
    auto* five = new (source.get()) UnsignedType(source.get(), 5);
    c->Append(five);
    c->Append(new (source.get()) SignedType(source.get(), -1));

    NUVType* copy = c->Clone(&target);
    ASSERT_NE(copy, nullptr);
    auto* typed = dynamic_cast<NUVTypeContainer*>(copy);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->OwningBlob(), &target);
    EXPECT_TRUE(*typed == *c);
    typed->ForEach([&](NUVType* v) { EXPECT_EQ(v->OwningBlob(), &target); });

    static_cast<UnsignedType*>(typed->At(0))->SetRaw(6);
    EXPECT_EQ(five->GetRaw(), 5u);
    EXPECT_FALSE(*typed == *c);

    source.reset();
    EXPECT_EQ(Wire(*typed), "61 06 41 FF");
}

TEST_F(ContainerTest, ACloneThatCannotCopyEveryValueIsNull)
{
    EXPECT_EQ(Make({U(1)})->Clone(nullptr), nullptr);
    auto* c = Make({U(1), new (&blob) UncopyableValue(&blob)});
    RegisteredMemoryBlob target(512);
    EXPECT_EQ(c->Clone(&target), nullptr);
}

TEST_F(ContainerTest, EqualityNeedsTheSameCountAndEqualValuesInOrder)
{
    EXPECT_TRUE(*Make({}) == *Make({}));
    EXPECT_TRUE(*Make({U(1), S(2)}) == *Make({U(1), S(2)}));
    // Numbers compare by value across their classes.
    EXPECT_TRUE(*Make({U(2)}) == *Make({S(2)}));
    EXPECT_FALSE(*Make({U(1), S(2)}) == *Make({S(2), U(1)}));
    EXPECT_FALSE(*Make({U(1)}) == *Make({U(1), U(1)}));
    const NUVType& container = *Make({});
    const NUVType& number = *U(0);
    EXPECT_FALSE(container == number);
}

TEST_F(ContainerTest, PrintsEachValueOneTabDeeperThenTheSeparator)
{
    std::ostringstream out;
    Make({U(5), S(-1)})->PrintValue(out, "\n\t");
    EXPECT_EQ(out.str(), "\n\t\t5u\n\t\t-1\n\t");
}

TEST(NestSeparator, StopsExtendingASeparatorThatNoLongerFits)
{
    char buffer[kNestedSeparatorSize];
    EXPECT_STREQ(NestSeparator("\n\t", buffer), "\n\t\t");
    const std::string longest(kNestedSeparatorSize - 2, '\t');
    EXPECT_EQ(std::string(NestSeparator(longest.c_str(), buffer)), longest + '\t');
    const std::string tooLong(kNestedSeparatorSize - 1, '\t');
    EXPECT_EQ(NestSeparator(tooLong.c_str(), buffer), tooLong.c_str());
}

} // namespace
