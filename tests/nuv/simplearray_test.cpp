// The array values: names and keys of the fifteen classes, element access and its bounds,
// conversions, the text of character arrays, equality across classes, copies across blobs,
// refused sizes, the wire form and the printed body.
#include "arraytype.h"
#include "nuvwriter.h"
#include "valuetesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <type_traits>

namespace {

template <class A>
A* Make(MemoryBlob* blob, std::initializer_list<typename A::Element> values)
{
    auto* array = new (blob) A(blob, static_cast<uint32_t>(values.size()));
    std::copy(values.begin(), values.end(), array->Elements());
    return array;
}

// Restores the blob check flag however a test leaves it.
class BlobCheckFlag {
public:
    explicit BlobCheckFlag(bool on) : mSaved(BlobCheckEnabled.load()) { BlobCheckEnabled = on; }
    ~BlobCheckFlag() { BlobCheckEnabled = mSaved; }

private:
    bool mSaved;
};

class ArrayTest : public ::testing::Test {
protected:
    RegisteredMemoryBlob blob{4096};
};

static_assert(std::is_trivially_destructible_v<Char08Array>);
static_assert(std::is_trivially_destructible_v<Boolean32Array>);
static_assert(std::is_trivially_destructible_v<Sint16Array>);
static_assert(std::is_trivially_destructible_v<Float80Array>);
static_assert(!std::is_same_v<Float64Array, Float80Array>);
static_assert(!std::is_same_v<Char08Array, Uint08Array>);
static_assert(sizeof(Float80Array::Element) == 8);

struct NameCase {
    const char* className;
    const char* typeName;
    int32_t key;
    uint32_t width;
    const char* scalarClass;
    std::function<SimpleArray*(MemoryBlob*)> make;
};

template <class A>
std::function<SimpleArray*(MemoryBlob*)> One()
{
    return [](MemoryBlob* b) -> SimpleArray* { return new (b) A(b, 1); };
}

const NameCase kNameCases[] = {
    {"Char08Array", "string", CHAR_ARRAY_KEY, 1, "CharType", One<Char08Array>()},
    {"Char16Array", "string", CHAR_ARRAY_KEY, 2, "CharType", One<Char16Array>()},
    {"Char32Array", "string", CHAR_ARRAY_KEY, 4, "CharType", One<Char32Array>()},
    {"Boolean08Array", "noname", BOOLEAN_ARRAY_KEY, 1, "BooleanType", One<Boolean08Array>()},
    {"Boolean16Array", "noname", BOOLEAN_ARRAY_KEY, 2, "BooleanType", One<Boolean16Array>()},
    {"Boolean32Array", "noname", BOOLEAN_ARRAY_KEY, 4, "BooleanType", One<Boolean32Array>()},
    {"Sint08Array", "SignedArrayType", SIGNED_ARRAY_KEY, 1, "SignedType", One<Sint08Array>()},
    {"Sint16Array", "SignedArrayType", SIGNED_ARRAY_KEY, 2, "SignedType", One<Sint16Array>()},
    {"Sint32Array", "SignedArrayType", SIGNED_ARRAY_KEY, 4, "SignedType", One<Sint32Array>()},
    {"Uint08Array", "UnsignedArrayType", UNSIGNED_ARRAY_KEY, 1, "UnsignedType", One<Uint08Array>()},
    {"Uint16Array", "UnsignedArrayType", UNSIGNED_ARRAY_KEY, 2, "UnsignedType", One<Uint16Array>()},
    {"Uint32Array", "UnsignedArrayType", UNSIGNED_ARRAY_KEY, 4, "UnsignedType", One<Uint32Array>()},
    {"Float32Array", "Float32Array", FLOAT_ARRAY_KEY, 4, "Float32Type", One<Float32Array>()},
    {"Float64Array", "Float64Array", FLOAT_ARRAY_KEY, 8, "Float64Type", One<Float64Array>()},
    {"Float80Array", "Float80Array", FLOAT_ARRAY_KEY, 8, "Float80Type", One<Float80Array>()},
};

TEST_F(ArrayTest, EveryClassHasItsNamesKeyWidthAndScalarClass)
{
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.className);
        SimpleArray* array = c.make(&blob);
        EXPECT_EQ(array->ClassName(), c.className);
        EXPECT_EQ(array->TypeName(), c.typeName);
        EXPECT_EQ(array->ArrayKey(), c.key);
        EXPECT_EQ(array->ElementWidth(), c.width);
        NUVType* element = array->ElementAt(0, &blob);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->ClassName(), c.scalarClass);
        EXPECT_EQ(element->OwningBlob(), &blob);
    }
}

TEST(ArrayNames, AbstractClassesOwnTheirNamePairs)
{
    EXPECT_EQ(SimpleArray::StaticClassNameRef(), "SimpleArray");
    EXPECT_EQ(SimpleArrayTBase<int32_t>::StaticClassNameRef(), "SignedArrayBase");
    EXPECT_EQ(SimpleArrayTBase<uint32_t>::StaticTypeNameRef(), "UnsignedArrayBase");
    EXPECT_EQ(SimpleArrayTBase<double>::StaticClassNameRef(), "FloatArrayBase");
    EXPECT_EQ(CharArrayBase::StaticClassNameRef(), "CharArrayType");
    EXPECT_EQ(CharArrayBase::StaticTypeNameRef(), "string");
    EXPECT_EQ(BooleanArrayBase::StaticClassNameRef(), "BooleanArrayType");
    EXPECT_EQ(BooleanArrayBase::StaticTypeNameRef(), "noname");
    EXPECT_EQ(Uint16Array::StaticClassName(), "Uint16Array");
}

TEST_F(ArrayTest, RawElementSignExtendsSignedAndZeroExtendsUnsignedStorage)
{
    EXPECT_EQ(Make<Sint08Array>(&blob, {-1})->RawElement(0), -1);
    EXPECT_EQ(Make<Uint08Array>(&blob, {0xFF})->RawElement(0), 255u);
    EXPECT_EQ(Make<Sint16Array>(&blob, {-32768})->RawElement(0), -32768);
    EXPECT_EQ(Make<Uint16Array>(&blob, {0xFFFF})->RawElement(0), 65535u);
    EXPECT_EQ(Make<Sint32Array>(&blob, {std::numeric_limits<int32_t>::min()})->RawElement(0),
              std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Make<Char16Array>(&blob, {0x0141})->RawElement(0), 0x0141u);
    EXPECT_EQ(Make<Float32Array>(&blob, {0.1f})->RawElement(0), static_cast<double>(0.1f));
}

TEST_F(ArrayTest, ElementAsRealIsExactForEveryIntegerWidth)
{
    EXPECT_EQ(Make<Uint32Array>(&blob, {0xFFFFFFFFu})->ElementAsReal(0), 4294967295.0);
    EXPECT_EQ(Make<Sint32Array>(&blob, {-2147483647 - 1})->ElementAsReal(0), -2147483648.0);
    EXPECT_EQ(Make<Sint08Array>(&blob, {-128})->ElementAsReal(0), -128.0);
    EXPECT_EQ(Make<Float64Array>(&blob, {0.1})->ElementAsReal(0), 0.1);
}

TEST_F(ArrayTest, EveryAccessPastTheEndThrowsBadIndex)
{
    auto* empty = new (&blob) Uint32Array(&blob, 0);
    auto* two = Make<Sint16Array>(&blob, {1, 2});
    EXPECT_EQ(MessageOf<NUVType::BadIndex>([&] { empty->RawElement(0); }), "Bad Index");
    for (const SimpleArray* array : {static_cast<SimpleArray*>(empty), static_cast<SimpleArray*>(two)}) {
        const uint32_t past = array->Count();
        EXPECT_EQ(MessageOf<NUVType::BadIndex>([&] { array->ElementAsReal(past); }), "Bad Index");
        EXPECT_EQ(MessageOf<NUVType::BadIndex>([&] { array->ElementAddress(past); }), "Bad Index");
        EXPECT_EQ(MessageOf<NUVType::BadIndex>([&] { array->ElementAt(past, &blob); }), "Bad Index");
        EXPECT_EQ(MessageOf<NUVType::BadIndex>([&] { array->ElementAt(0xFFFFFFFFu, &blob); }),
                  "Bad Index");
    }
    EXPECT_EQ(MessageOf<NUVType::BadIndex>([&] { two->RawElement(2); }), "Bad Index");
}

TEST_F(ArrayTest, ElementAtTakesTheScalarsBytesBeforeCheckingTheIndex)
{
    auto* array = Make<Uint08Array>(&blob, {7});
    const uint32_t before = blob.Used();
    EXPECT_THROW(array->ElementAt(1, &blob), NUVType::BadIndex);
    EXPECT_GT(blob.Used(), before);
    EXPECT_EQ(array->ElementAt(0, nullptr), nullptr);
}

TEST_F(ArrayTest, ElementAtBuildsTheScalarInTheGivenBlobWithTheRawValue)
{
    RegisteredMemoryBlob other(512);
    auto* flags = Make<Boolean16Array>(&blob, {2});
    auto* boolean = flags->ElementAt(0, &other);
    EXPECT_EQ(boolean->GetRaw(), 2u);
    EXPECT_EQ(boolean->OwningBlob(), &other);

    Float32Type* single = Make<Float32Array>(&blob, {0.1f})->ElementAt(0, &blob);
    EXPECT_EQ(single->GetRaw(), 0.1f);
    Float80Type* extended = Make<Float80Array>(&blob, {-2.5})->ElementAt(0, &blob);
    EXPECT_EQ(extended->GetRaw(), -2.5);
    SignedType* signedValue = Make<Sint08Array>(&blob, {-3})->ElementAt(0, &blob);
    EXPECT_EQ(signedValue->GetRaw(), -3);
}

TEST_F(ArrayTest, ElementAddressLetsTheOwnerChangeAnElementInPlace)
{
    auto* array = Make<Uint16Array>(&blob, {1, 2});
    *static_cast<uint16_t*>(array->ElementAddress(1)) = 0xBEEF;
    EXPECT_EQ(array->RawElement(1), 0xBEEFu);
    EXPECT_EQ(array->ElementAddress(1), array->Elements() + 1);
}

TEST_F(ArrayTest, NewArraysAreZeroFilled)
{
    auto* array = new (&blob) Float64Array(&blob, 5);
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(array->ElementAsReal(i), 0.0);
}

TEST_F(ArrayTest, CharacterArraysReadAsTextUpToTheFirstZeroLowByte)
{
    EXPECT_EQ(NewCharArray(&blob, "abc")->ToString(0, 3, false), "abc");
    EXPECT_EQ(Make<Char16Array>(&blob, {0x0141, 0x0042})->ToString(0, 0, false), "AB");
    EXPECT_EQ(Make<Char08Array>(&blob, {'a', 0, 'b'})->ToString(0, 0, false), "a");
    EXPECT_EQ(Make<Char32Array>(&blob, {0x100, 'x'})->ToString(0, 0, false), "");
    EXPECT_EQ((new (&blob) Char08Array(&blob, 0))->ToString(0, 0, false), "");
}

TEST_F(ArrayTest, OtherArraysToStringIsTheirPrintedString)
{
    auto* array = Make<Uint32Array>(&blob, {1, 2});
    EXPECT_EQ(array->ToString(0, 6, false), array->PrintToString(0, 6, false));
}

TEST_F(ArrayTest, TextArraysCountTheirTerminatingNul)
{
    Char08Array* text = NewCharArray(&blob, "abc");
    ASSERT_EQ(text->Count(), 4u);
    EXPECT_EQ(text->RawElement(3), 0u);
    EXPECT_TRUE(RegisteredMemoryBlob::check_blob(text->Elements(), &blob));
    EXPECT_EQ(NewCharArray(&blob, "")->Count(), 1u);
    EXPECT_EQ(NewCharArray(&blob, nullptr)->Count(), 1u);
}

TEST_F(ArrayTest, EqualityComparesCountAndElementsAsDoublesAcrossClasses)
{
    SimpleArray* chars = Make<Char08Array>(&blob, {'A', 'B'});
    SimpleArray* bytes = Make<Uint08Array>(&blob, {65, 66});
    SimpleArray* longs = Make<Sint32Array>(&blob, {65, 66});
    EXPECT_TRUE(*chars == *bytes);
    EXPECT_TRUE(*bytes == *longs);
    EXPECT_FALSE(*chars == *Make<Char08Array>(&blob, {'A', 'B', 0}));
    EXPECT_FALSE(*longs == *Make<Sint32Array>(&blob, {65, 67}));
    EXPECT_TRUE(*Make<Float32Array>(&blob, {1.0f}) == *Make<Float64Array>(&blob, {1.0}));
    EXPECT_FALSE(*Make<Float32Array>(&blob, {0.1f}) == *Make<Float64Array>(&blob, {0.1}));
    EXPECT_TRUE(*new (&blob) Uint16Array(&blob, 0) == *new (&blob) Float80Array(&blob, 0));
}

TEST_F(ArrayTest, ANanElementMakesAnArrayUnequalEvenToItself)
{
    auto* array = Make<Float64Array>(&blob, {std::nan("")});
    EXPECT_FALSE(*array == *array);
    EXPECT_TRUE(*array != *array);
}

TEST_F(ArrayTest, AnArrayNeverEqualsAValueOfAnotherFamily)
{
    const NUVType* array = Make<Uint32Array>(&blob, {5});
    const NUVType* number = new (&blob) UnsignedType(&blob, 5);
    EXPECT_FALSE(*array == *number);
    EXPECT_TRUE(*array != *number);
}

TEST(ArrayCopies, ACloneKeepsClassCountAndElementsInStorageOfItsOwnBlob)
{
    auto source = std::make_unique<RegisteredMemoryBlob>(4096);
    RegisteredMemoryBlob target(512);
    auto* array = Make<Sint16Array>(source.get(), {-2, 3, 32767});
    NUVType* copy = array->Clone(&target);
    ASSERT_NE(copy, nullptr);
    auto* typed = dynamic_cast<Sint16Array*>(copy);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->OwningBlob(), &target);
    EXPECT_TRUE(RegisteredMemoryBlob::check_blob(typed->Elements(), &target));
    EXPECT_TRUE(*typed == *array);
    *typed->Elements() = 9;
    EXPECT_EQ(array->RawElement(0), -2);

    source.reset();
    EXPECT_EQ(typed->RawElement(0), 9);
    EXPECT_EQ(typed->RawElement(2), 32767);
}

TEST(ArrayCopies, TheCopyConstructorBuildsInTheGivenBlob)
{
    RegisteredMemoryBlob a(4096), b(4096);
    Char08Array* text = NewCharArray(&a, "hi");
    auto* copy = new (&b) Char08Array(&b, *text);
    EXPECT_EQ(copy->Count(), 3u);
    EXPECT_NE(copy->Elements(), text->Elements());
    EXPECT_TRUE(RegisteredMemoryBlob::check_blob(copy->Elements(), &b));
    EXPECT_EQ(copy->ToString(0, 0, false), "hi");
}

TEST_F(ArrayTest, CloneIntoNoBlobIsNull)
{
    EXPECT_EQ(Make<Uint08Array>(&blob, {1})->Clone(nullptr), nullptr);
}

TEST_F(ArrayTest, ACountWhoseStorageDoesNotFitIsRefusedWithoutBuilding)
{
    const uint32_t before = blob.Used();
    EXPECT_THROW(new (&blob) Uint32Array(&blob, 0x40000000u), std::bad_alloc);
    EXPECT_THROW(new (&blob) Sint16Array(&blob, 0x80000000u), std::bad_alloc);
    EXPECT_THROW(new (&blob) Float64Array(&blob, 0x20000000u), std::bad_alloc);
    uint8_t* somewhere = static_cast<uint8_t*>(blob.allocate(8));
    EXPECT_THROW(new (&blob) Float80Array(&blob, 0xFFFFFFFFu, reinterpret_cast<double*>(somewhere)),
                 std::bad_alloc);
    // Sizes that fit in 32 bits but that no blob hands out fail the same way.
    EXPECT_THROW(new (&blob) Uint08Array(&blob, 0xFFFFFFFFu), std::bad_alloc);
    EXPECT_THROW(new (&blob) Uint16Array(&blob, 0x7FFFFFFFu), std::bad_alloc);
    EXPECT_LT(blob.Used() - before, 4096u);
}

TEST_F(ArrayTest, TheGivenStorageFormTakesTheStorageWithoutCopying)
{
    auto* storage = static_cast<uint32_t*>(blob.allocate(8));
    storage[0] = 1;
    storage[1] = 2;
    auto* array = new (&blob) Uint32Array(&blob, 2, storage);
    EXPECT_EQ(array->Elements(), storage);
    storage[1] = 5;
    EXPECT_EQ(array->RawElement(1), 5u);
    EXPECT_EQ((new (&blob) Uint32Array(&blob, 0, nullptr))->Count(), 0u);
}

TEST_F(ArrayTest, GivenStorageMayNotBeMissingForElements)
{
    EXPECT_THROW(new (&blob) Uint32Array(&blob, 3, nullptr), ZMXmsg);
}

TEST_F(ArrayTest, ATextArrayOverStorageOutsideItsBlobIsRefusedWhileBlobsAreChecked)
{
    uint8_t outside[4] = {'a', 'b', 'c', 0};
    {
        BlobCheckFlag checking(true);
        EXPECT_EQ(MessageOf<ZMXmsg>([&] { new (&blob) Char08Array(&blob, 4, outside); }),
                  "RegisteredMemoryBlob::check_blob(array_val,blob)");
        // Only the text class makes the test.
        EXPECT_NO_THROW(new (&blob) Uint08Array(&blob, 4, outside));
    }
    BlobCheckFlag running(false);
    auto* text = new (&blob) Char08Array(&blob, 4, outside);
    EXPECT_EQ(text->ToString(0, 0, false), "abc");
}

struct WireCase {
    const char* name;
    std::function<NUVType*(MemoryBlob*)> build;
    const char* hex;
};

const WireCase kWireCases[] = {
    {"Char08Array AB", [](MemoryBlob* b) { return Make<Char08Array>(b, {'A', 'B'}); }, "FA 22 41 42"},
    {"empty Char08Array", [](MemoryBlob* b) { return new (b) Char08Array(b, 0); }, "FA 00"},
    {"Char16Array AB", [](MemoryBlob* b) { return Make<Char16Array>(b, {'A', 'B'}); }, "FA 24 00 41 00 42"},
    {"Char32Array A", [](MemoryBlob* b) { return Make<Char32Array>(b, {'A'}); }, "FA 14 00 00 00 41"},
    {"Boolean08Array 1 0 1", [](MemoryBlob* b) { return Make<Boolean08Array>(b, {1, 0, 1}); }, "FB 33 01 00 01"},
    {"Boolean16Array 1", [](MemoryBlob* b) { return Make<Boolean16Array>(b, {1}); }, "FB 12 00 01"},
    {"Boolean32Array 0 1", [](MemoryBlob* b) { return Make<Boolean32Array>(b, {0, 1}); },
     "FB 28 00 00 00 00 00 00 00 01"},
    {"Boolean08Array keeps a raw 2", [](MemoryBlob* b) { return Make<Boolean08Array>(b, {2}); }, "FB 11 02"},
    {"Sint08Array -1 2", [](MemoryBlob* b) { return Make<Sint08Array>(b, {-1, 2}); }, "FD 22 FF 02"},
    {"Sint16Array -2 3", [](MemoryBlob* b) { return Make<Sint16Array>(b, {-2, 3}); }, "FD 24 FF FE 00 03"},
    {"Sint32Array -1", [](MemoryBlob* b) { return Make<Sint32Array>(b, {-1}); }, "FD 14 FF FF FF FF"},
    {"Uint08Array 1 2 3", [](MemoryBlob* b) { return Make<Uint08Array>(b, {1, 2, 3}); }, "FE 33 01 02 03"},
    {"Uint16Array 1234", [](MemoryBlob* b) { return Make<Uint16Array>(b, {0x1234}); }, "FE 12 12 34"},
    {"Uint16Array keeps its width for small values", [](MemoryBlob* b) { return Make<Uint16Array>(b, {1}); },
     "FE 12 00 01"},
    {"Uint32Array 1 2", [](MemoryBlob* b) { return Make<Uint32Array>(b, {1, 2}); },
     "FE 28 00 00 00 01 00 00 00 02"},
    {"empty Uint32Array", [](MemoryBlob* b) { return new (b) Uint32Array(b, 0); }, "FE 00"},
    {"Float32Array 1.0", [](MemoryBlob* b) { return Make<Float32Array>(b, {1.0f}); }, "FC 14 3F 80 00 00"},
    {"Float64Array 1.0 2.0", [](MemoryBlob* b) { return Make<Float64Array>(b, {1.0, 2.0}); },
     "FC 2D 10 3F F0 00 00 00 00 00 00 40 00 00 00 00 00 00 00"},
    {"Float80Array 1.0 2.0", [](MemoryBlob* b) { return Make<Float80Array>(b, {1.0, 2.0}); },
     "FC 2D 10 3F F0 00 00 00 00 00 00 40 00 00 00 00 00 00 00"},
    {"Uint08Array of 13", [](MemoryBlob* b) { return new (b) Uint08Array(b, 13); },
     "FE DD 0D 00 00 00 00 00 00 00 00 00 00 00 00 00"},
};

TEST_F(ArrayTest, EachArrayWritesItsKeyCountLengthAndBigEndianElements)
{
    for (const WireCase& c : kWireCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wire(*c.build(&blob)), c.hex);
    }
}

TEST_F(ArrayTest, ACountAbove13AndALengthAbove12TakeTheirEscapes)
{
    auto* array = new (&blob) Uint08Array(&blob, 20);
    for (uint32_t i = 0; i < 20; ++i) array->Elements()[i] = static_cast<uint8_t>(i);
    std::string expected = "FE E1 4D 14";
    for (int i = 0; i < 20; ++i) {
        char piece[4];
        std::snprintf(piece, sizeof piece, " %02X", i);
        expected += piece;
    }
    EXPECT_EQ(Wire(*array), expected);
}

std::string Body(const NUVType& value, const char* separator = "\n\t")
{
    std::ostringstream out;
    value.PrintValue(out, separator);
    return out.str();
}

TEST_F(ArrayTest, PrintedBodiesMarkUnsignedElementsAndBreakAfterEveryTenth)
{
    EXPECT_EQ(Body(*Make<Uint32Array>(&blob, {1, 2})), "\n\t\t1u 2u ");
    EXPECT_EQ(Body(*Make<Sint08Array>(&blob, {-1, 2})), "\n\t\t-1 2 ");
    EXPECT_EQ(Body(*Make<Boolean08Array>(&blob, {1, 0})), "\n\t\t1 0 ");
    EXPECT_EQ(Body(*Make<Float64Array>(&blob, {0.5})), "\n\t\t0.5 ");

    auto* many = new (&blob) Uint08Array(&blob, 25);
    std::string expected = "\n\t\t";
    for (int i = 0; i < 25; ++i) {
        expected += "0u ";
        if (i == 9 || i == 19) expected += "\n\t\t";
    }
    EXPECT_EQ(Body(*many), expected);
}

TEST_F(ArrayTest, PrintedCharacterArraysSkipZeroBytesAndEscapeNothing)
{
    EXPECT_EQ(Body(*Make<Char08Array>(&blob, {'a', 0, '"', 'b'})), "\n\t\t\"a\"b\"");
    EXPECT_EQ(Body(*Make<Char16Array>(&blob, {0x0141, 0x0042})), "\n\t\t\"AB\"");
    EXPECT_EQ(Body(*new (&blob) Char08Array(&blob, 0)), "\n\t\t\"\"");
}

} // namespace
