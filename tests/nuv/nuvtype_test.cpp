// The root value class: its exceptions, the printed string and its squeeze, the blob rules
// and the blob text helper.
#include "numerictypes.h"
#include "nuvtype.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace {

// A value that is not a number and prints a fixed body: enough to drive the root's own
// operations.
class TextValue : public NUVType {
public:
    NUV_VALUE_NAMES
    TextValue(MemoryBlob* blob, const char* body) : NUVType(blob), mBody(body) {}
    void Encode(NuvWriter&) const override {}
    void PrintValue(std::ostream& out, const char*) const override { out << mBody; }
    NUVType* Clone(MemoryBlob* blob) const override { return new (blob, std::nothrow) TextValue(blob, mBody); }
    bool operator==(const NUVType& other) const override
    {
        const auto* text = dynamic_cast<const TextValue*>(&other);
        return text && std::strcmp(text->mBody, mBody) == 0;
    }

private:
    const char* mBody;
};

NUV_DEFINE_VALUE_NAMES(TextValue, "TextValue", "noname")

static_assert(std::is_trivially_destructible_v<TextValue>);

class NuvTypeTest : public ::testing::Test {
protected:
    RegisteredMemoryBlob blob{4096};
};

struct ExceptionCase {
    const char* what;
    ZMString message;
    const char* expected;
};

template <class E>
ZMString MessageOf(const E& e)
{
    return e.Message();
}

TEST(NuvTypeExceptions, EachConstructionFixesItsMessage)
{
    const ExceptionCase cases[] = {
        {"default BadIndex", MessageOf(NUVType::BadIndex()), "Bad Index"},
        {"BadIndex from text", MessageOf(NUVType::BadIndex(BadIndexText(7, 4294967295u))),
         "Bad Index 7 Should be between 0 and 4294967295"},
        {"default InvalidType", MessageOf(NUVType::InvalidType()), "Invalid Type"},
        {"InvalidType::Invalid", MessageOf(NUVType::InvalidType::Invalid("AlarmType", "SignedType")),
         "InvalidType::Invalid dynamic_cast<AlarmType>(SignedType)"},
        {"FromWrongBlob", MessageOf(NUVType::FromWrongBlob()),
         "NUVType::FromWrongBlob(): inserted into one from a different blob"},
        {"ParseError", MessageOf(NUVType::ParseError("Caught parse error 6 during NUVType::write")),
         "Parse Error Caught parse error 6 during NUVType::write"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.message, c.expected) << c.what;
}

TEST_F(NuvTypeTest, RaiseNotANewTypeNamesTheValuesClass)
{
    const NUVType* value = new (&blob) SignedType(&blob, 1);
    try {
        value->RaiseNotANewType();
        FAIL() << "must throw";
    } catch (const NUVType::Exceptions& e) {
        EXPECT_NE(dynamic_cast<const NUVType::InvalidType*>(&e), nullptr);
        EXPECT_EQ(e.Message(), "InvalidType::Invalid dynamic_cast<Not a NewType>(SignedType)");
    }
}

TEST_F(NuvTypeTest, ChildFromAnotherBlobIsRefused)
{
    RegisteredMemoryBlob other(512);
    const NUVType* parent = new (&blob) TextValue(&blob, "p");
    const NUVType* sameBlob = new (&blob) TextValue(&blob, "c");
    const NUVType* foreign = new (&other) TextValue(&other, "c");
    EXPECT_NO_THROW(parent->CheckSameBlob(*sameBlob));
    EXPECT_THROW(parent->CheckSameBlob(*foreign), NUVType::FromWrongBlob);
}

struct SqueezeCase {
    const char* body;
    const char* plain;
    const char* squeezed;
};

TEST_F(NuvTypeTest, PrintToStringBeginsWithTheSeparatorAndSqueezesBlanks)
{
    const SqueezeCase cases[] = {
        {"x", "\n\tx", " x"},
        {"a    b", "\n\ta    b", " a  b"},
        {"a   b", "\n\ta   b", " a  b"},
        {"a  b", "\n\ta  b", " a b"},
        {"a\n\tb\r\nc", "\n\ta\n\tb\r\nc", " a b c"},
        {"", "\n\t", " "},
    };
    for (const auto& c : cases) {
        const NUVType* value = new (&blob) TextValue(&blob, c.body);
        EXPECT_EQ(value->PrintToString(0, 6, false), c.plain) << c.body;
        EXPECT_EQ(value->PrintToString(0, 6, true), c.squeezed) << c.body;
        EXPECT_EQ(value->ToString(0, 6, true), c.squeezed) << "ToString defaults to PrintToString";
    }
}

TEST_F(NuvTypeTest, PrintToStringMarksUnsignedValuesOnly)
{
    const NUVType* five = new (&blob) UnsignedType(&blob, 5);
    EXPECT_EQ(five->PrintToString(0, 6, false), "\n\t5u");
    EXPECT_EQ(five->PrintToString(0, 6, true), " 5u");
    const NUVType* letter = new (&blob) CharType(&blob, 65);
    EXPECT_EQ(letter->PrintToString(0, 6, true), " 65");
    const NUVType* signedFive = new (&blob) SignedType(&blob, 5);
    EXPECT_EQ(signedFive->PrintToString(std::ios::showpos, 6, true), " +5");
}

TEST_F(NuvTypeTest, HugePrecisionIsBoundedInsteadOfExhaustingTheStack)
{
    const NUVType* value = new (&blob) Float80Type(&blob, 1.0 / 3.0);
    const ZMString text = value->PrintToString(std::ios::fixed, 2000000000, false);
    EXPECT_EQ(text.length(), 2u + 2u + 1100u);
    EXPECT_EQ(text.SubString(0, 12), "\n\t0.33333333");
}

TEST_F(NuvTypeTest, InequalityAcrossFamiliesIsTrue)
{
    const NUVType* number = new (&blob) SignedType(&blob, 1);
    const NUVType* text = new (&blob) TextValue(&blob, "1");
    const NUVType* sameText = new (&blob) TextValue(&blob, "1");
    EXPECT_TRUE(*number != *text);
    EXPECT_TRUE(*text != *number);
    EXPECT_FALSE(*text != *sameText);
}

TEST_F(NuvTypeTest, StrDupCopiesIntoTheBlobWithTwelveSpareBytes)
{
    MemoryBlob plain(4096);
    const char* copy = MemoryBlobStrDup("name", &plain);
    EXPECT_STREQ(copy, "name");
    EXPECT_TRUE(plain.contains(copy));
    EXPECT_EQ(plain.Used(), 16u); // 4 + 12, rounded to 8
    const char* empty = MemoryBlobStrDup("", &plain);
    EXPECT_STREQ(empty, "");
    EXPECT_TRUE(plain.contains(empty));
    EXPECT_STREQ(MemoryBlobStrDup(nullptr, &plain), "");
    EXPECT_THROW(MemoryBlobStrDup("x", nullptr), ZMXmsg);
}

} // namespace
