// Numeric values: names, conversions (NaN and out-of-range included), fixed-point numbers,
// equality and comparison, printed bodies, value texts, copies and the wire form.
#include "numerictypes.h"
#include "nuvwriter.h"
#include "wirehex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using Maker = std::function<NumericType*(MemoryBlob*)>;

Maker Signed(int32_t v) { return [v](MemoryBlob* b) { return new (b) SignedType(b, v); }; }
Maker Unsigned(uint32_t v) { return [v](MemoryBlob* b) { return new (b) UnsignedType(b, v); }; }
Maker Char(uint32_t v) { return [v](MemoryBlob* b) { return new (b) CharType(b, v); }; }
Maker Boolean(uint32_t v) { return [v](MemoryBlob* b) { return new (b) BooleanType(b, v); }; }
Maker F32(float v) { return [v](MemoryBlob* b) { return new (b) Float32Type(b, v); }; }
Maker F64(double v) { return [v](MemoryBlob* b) { return new (b) Float64Type(b, v); }; }
Maker F80(double v) { return [v](MemoryBlob* b) { return new (b) Float80Type(b, v); }; }
Maker Fixed(int32_t hi, uint32_t lo)
{
    return [hi, lo](MemoryBlob* b) { return new (b) FixedPointType(b, FixedPoint(hi, lo)); };
}

class NumericTest : public ::testing::Test {
protected:
    NumericType* Make(const Maker& maker) { return maker(&blob); }
    RegisteredMemoryBlob blob{4096};
};

struct NameCase {
    Maker make;
    const char* className;
    ZMString staticName;
};

TEST_F(NumericTest, ClassNamesAndTypeLabels)
{
    const NameCase cases[] = {
        {Signed(0), "SignedType", SignedType::StaticClassName()},
        {Unsigned(0), "UnsignedType", UnsignedType::StaticClassName()},
        {Char(0), "CharType", CharType::StaticClassName()},
        {Boolean(0), "BooleanType", BooleanType::StaticClassName()},
        {F32(0), "Float32Type", Float32Type::StaticClassName()},
        {F64(0), "Float64Type", Float64Type::StaticClassName()},
        {F80(0), "Float80Type", Float80Type::StaticClassName()},
        {Fixed(0, 0), "FixedPointType", FixedPointType::StaticClassName()},
    };
    for (const auto& c : cases) {
        const NumericType* v = Make(c.make);
        EXPECT_EQ(v->ClassName(), c.className);
        EXPECT_EQ(v->TypeName(), "noname") << c.className;
        EXPECT_EQ(c.staticName, c.className);
        // Shared strings: asking twice gives the same object, no new text.
        EXPECT_EQ(&v->ClassName(), &Make(c.make)->ClassName()) << c.className;
    }
}

TEST(NumericNames, AbstractClassesOwnTheirNamePairs)
{
    const struct {
        const ZMString& className;
        const ZMString& typeName;
        const char* expectedClass;
        const char* expectedType;
    } cases[] = {
        {NUVType::StaticClassNameRef(), NUVType::StaticTypeNameRef(), "NUVType", "TEQType"},
        {NumericType::StaticClassNameRef(), NumericType::StaticTypeNameRef(), "NumericType", "noname"},
        {RealType::StaticClassNameRef(), RealType::StaticTypeNameRef(), "RealType", "RealType"},
        {SimpleNumericType<int32_t>::StaticClassNameRef(), SimpleNumericType<int32_t>::StaticTypeNameRef(),
         "SimpleNumericType<long>", "SimpleNumericType<long>"},
        {SimpleNumericType<uint32_t>::StaticClassNameRef(), SimpleNumericType<uint32_t>::StaticTypeNameRef(),
         "SimpleNumericType<unsigned long>", "SimpleNumericType<unsigned long>"},
        {SimpleNumericType<float>::StaticClassNameRef(), SimpleNumericType<float>::StaticTypeNameRef(),
         "SimpleNumericType<float>", "SimpleNumericType<float>"},
        {SimpleNumericType<double>::StaticClassNameRef(), SimpleNumericType<double>::StaticTypeNameRef(),
         "SimpleNumericType<double>", "SimpleNumericType<double>"},
        {SimpleNumericLongDouble::StaticClassNameRef(), SimpleNumericLongDouble::StaticTypeNameRef(),
         "SimpleNumericType<long double>", "SimpleNumericType<long double>"},
        {SimpleNumericType<FixedPoint>::StaticClassNameRef(), SimpleNumericType<FixedPoint>::StaticTypeNameRef(),
         "SimpleNumericType<class FixedPoint>", "SimpleNumericType<class FixedPoint>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.className, c.expectedClass);
        EXPECT_EQ(c.typeName, c.expectedType) << c.expectedClass;
    }
}

TEST_F(NumericTest, Float80IsNotTheDoubleHolder)
{
    const NUVType* extended = Make(F80(1.0));
    EXPECT_EQ(dynamic_cast<const SimpleNumericType<double>*>(extended), nullptr);
    EXPECT_NE(dynamic_cast<const SimpleNumericLongDouble*>(extended), nullptr);
}

struct ConversionCase {
    const char* what;
    Maker make;
    uint32_t asUnsigned;
    int32_t asLong;
    bool asBool;
    double asDouble;
};

TEST_F(NumericTest, ConversionsTruncateAndMapNaNAndOutOfRangeToFixedResults)
{
    constexpr int32_t kLongMin = std::numeric_limits<int32_t>::min();
    const ConversionCase cases[] = {
        {"signed -1", Signed(-1), 0xFFFFFFFFu, -1, true, -1.0},
        {"signed min", Signed(kLongMin), 0x80000000u, kLongMin, true, -2147483648.0},
        {"unsigned max", Unsigned(0xFFFFFFFFu), 0xFFFFFFFFu, -1, true, 4294967295.0},
        {"unsigned 2^31", Unsigned(0x80000000u), 0x80000000u, kLongMin, true, 2147483648.0},
        {"boolean 2", Boolean(2), 2, 2, true, 2.0},
        {"char 0", Char(0), 0, 0, false, 0.0},
        {"double -1.9", F64(-1.9), 0xFFFFFFFFu, -1, true, -1.9},
        {"double 0.5", F64(0.5), 0, 0, false, 0.5},
        {"double 3e9", F64(3000000000.0), 3000000000u, kLongMin, true, 3000000000.0},
        {"double 2^32", F64(4294967296.0), 0, kLongMin, false, 4294967296.0},
        {"double 2^31-1", F64(2147483647.9), 2147483647u, 2147483647, true, 2147483647.9},
        {"double -2^31", F64(-2147483648.5), 0x80000000u, kLongMin, true, -2147483648.5},
        {"double -2^31-1", F64(-2147483649.0), 0x7FFFFFFFu, kLongMin, true, -2147483649.0},
        {"double 2^63", F64(9223372036854775808.0), 0, kLongMin, false, 9223372036854775808.0},
        {"double -2^63", F64(-9223372036854775808.0), 0, kLongMin, false, -9223372036854775808.0},
        {"double just below 2^63", F64(9223372036854774784.0), 0xFFFFFC00u, kLongMin, true, 9223372036854774784.0},
        {"double NaN", F64(kNaN), 0, kLongMin, false, kNaN},
        {"double +inf", F64(kInf), 0, kLongMin, false, kInf},
        {"float -inf", F32(-std::numeric_limits<float>::infinity()), 0, kLongMin, false, -kInf},
        {"float NaN", F32(std::numeric_limits<float>::quiet_NaN()), 0, kLongMin, false, kNaN},
        {"float 1e12", F32(1e12f), 0xD4A50000u, kLongMin, true, 999999995904.0},
        {"float 1e20", F32(1e20f), 0, kLongMin, false, static_cast<double>(1e20f)},
        {"extended 7.7", F80(7.7), 7, 7, true, 7.7},
        {"fixed 1.0", Fixed(0, 0x80000000u), 1, 1, true, 1.0},
        {"fixed -0.5", Fixed(-1, 0xC0000000u), 0, 0, false, -0.5},
        {"fixed most negative", Fixed(std::numeric_limits<int32_t>::min(), 0), 0, kLongMin, false, -4294967296.0},
        {"fixed 3e9", Fixed(1500000000, 0), 3000000000u, kLongMin, true, 3000000000.0},
    };
    for (const auto& c : cases) {
        const NumericType* v = Make(c.make);
        EXPECT_EQ(v->AsUnsignedLong(), c.asUnsigned) << c.what;
        EXPECT_EQ(v->AsLong(), c.asLong) << c.what;
        EXPECT_EQ(v->AsBool(), c.asBool) << c.what;
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(v->AsDouble())) << c.what;
            EXPECT_TRUE(std::isnan(v->AsFloat())) << c.what;
        } else {
            EXPECT_EQ(v->AsDouble(), c.asDouble) << c.what;
            EXPECT_EQ(v->AsLongDouble(), c.asDouble) << c.what;
            EXPECT_EQ(v->AsComplex(), std::complex<double>(c.asDouble, 0.0)) << c.what;
        }
    }
}

TEST_F(NumericTest, NarrowingToFloatRoundsBeyondTheRangeLikeTheHardware)
{
    constexpr float kMax = std::numeric_limits<float>::max();
    const struct {
        double value;
        float expected;
    } cases[] = {
        {1e300, std::numeric_limits<float>::infinity()},
        {-1e300, -std::numeric_limits<float>::infinity()},
        {0x1.fffffefp+127, kMax},                                   // rounds down to the largest float
        {0x1.ffffffp+127, std::numeric_limits<float>::infinity()}, // the halfway point rounds to even
        {-0x1.fffffefp+127, -kMax},
        {0.1, 0.1f},
        {4294967295.0, 4294967296.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(Make(F64(c.value))->AsFloat(), c.expected) << c.value;
    EXPECT_EQ(Make(Unsigned(0xFFFFFFFFu))->AsFloat(), 4294967296.0f);
    EXPECT_EQ(Make(Signed(-3))->AsFloat(), -3.0f);
}

struct FixedCase {
    double x;
    int32_t hi;
    uint32_t lo;
};

TEST(FixedPoint, FromDoubleTruncatesTowardZeroAndNegatesInTwosComplement)
{
    const FixedCase cases[] = {
        {1.0, 0, 0x80000000u},
        {-1.0, -1, 0x80000000u},
        {0.5, 0, 0x40000000u},
        {-0.5, -1, 0xC0000000u},
        {0.0, 0, 0},
        {-0.0, 0, 0},
        {2147483647.5, 0x3FFFFFFF, 0xC0000000u},
        {0x1p-31, 0, 1},
        {0x1p-32, 0, 0}, // below the resolution
        {-0x1p-31, -1, 0xFFFFFFFFu},
        {3.0, 1, 0x80000000u},
    };
    for (const auto& c : cases) {
        const FixedPoint f(c.x);
        EXPECT_EQ(f.hi, c.hi) << c.x;
        EXPECT_EQ(f.lo, c.lo) << c.x;
    }
}

TEST(FixedPoint, NaNAndMagnitudesFromTwoToTheThirtyOneFailLikeOutOfRange)
{
    const double cases[] = {2147483648.0, -2147483648.0, 1e300, kInf, -kInf, kNaN, -kNaN};
    for (double x : cases) {
        try {
            FixedPoint f(x);
            ADD_FAILURE() << x << " was accepted as " << f.hi << ":" << f.lo;
        } catch (const FixedPoint::Exceptions& e) {
            EXPECT_NE(dynamic_cast<const FixedPoint::FloatOutOfRange*>(&e), nullptr);
            EXPECT_EQ(e.Message(), "FixedPoint::FloatOutOfRange");
        }
    }
}

TEST(FixedPoint, ToDoubleReadsTheSignedHighWord)
{
    EXPECT_EQ(FixedPoint(-1, 0x80000000u).ToDouble(), -1.0);
    EXPECT_EQ(FixedPoint(std::numeric_limits<int32_t>::min(), 0).ToDouble(), -4294967296.0);
    EXPECT_EQ(FixedPoint(0x7FFFFFFF, 0x80000000u).ToDouble(), 4294967295.0);
    const double exact[] = {1.0, -1.0, 0.5, -0.5, 0x1p-31, -0x1p-31, 123456.78125, -2147483647.5, 2147483647.5};
    for (double x : exact) EXPECT_EQ(FixedPoint(x).ToDouble(), x) << x;
}

TEST_F(NumericTest, AsFixedPointThrowsWhereTheConversionFromDoubleDoes)
{
    EXPECT_EQ(Make(Signed(-1))->AsFixedPoint(), FixedPoint(-1, 0x80000000u));
    EXPECT_EQ(Make(F32(0.5f))->AsFixedPoint(), FixedPoint(0, 0x40000000u));
    EXPECT_EQ(Make(Fixed(1, 0))->AsFixedPoint(), FixedPoint(1, 0));
    const Maker tooLarge[] = {Signed(std::numeric_limits<int32_t>::min()), Unsigned(0x80000000u), F64(kNaN),
                              F32(std::numeric_limits<float>::quiet_NaN()), F64(-3e9), Fixed(0x40000000, 0)};
    for (const auto& make : tooLarge) EXPECT_THROW(Make(make)->AsFixedPoint(), FixedPoint::FloatOutOfRange);
}

TEST_F(NumericTest, EqualityComparesNumbersAcrossClasses)
{
    const struct {
        Maker a, b;
        bool equal;
    } cases[] = {
        {Signed(3), F32(3.0f), true},
        {Signed(1), Unsigned(1), true},
        {Unsigned(1), Boolean(1), true},
        {F64(1.0), Fixed(0, 0x80000000u), true},
        {Boolean(2), Boolean(1), false},
        {Signed(-1), Unsigned(0xFFFFFFFFu), false},
        {F64(kNaN), F64(kNaN), false},
        {F80(0.1), F64(0.1), true},
    };
    for (const auto& c : cases) {
        const NUVType* a = Make(c.a);
        const NUVType* b = Make(c.b);
        EXPECT_EQ(*a == *b, c.equal) << a->ClassName() << " vs " << b->ClassName();
        EXPECT_EQ(*b == *a, c.equal) << b->ClassName() << " vs " << a->ClassName();
        EXPECT_EQ(*a != *b, !c.equal);
    }
}

TEST_F(NumericTest, CompareOrdersRawValuesOfTheSameClassOnly)
{
    const struct {
        Maker a, b;
        int expected;
    } cases[] = {
        {Signed(3), Unsigned(5), 0},
        {Unsigned(0xFFFFFFFFu), Unsigned(1), 1},
        {Signed(-1), Signed(1), -1},
        {F64(2.0), F64(2.0), 0},
        {F64(kNaN), F64(1.0), 0},
        {F32(-0.5f), F32(0.25f), -1},
        {Fixed(-1, 0), Fixed(0, 1), -1},
        {Char(66), Char(65), 1},
        {F64(1.0), F80(2.0), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Make(c.a)->Compare(*Make(c.b)), c.expected) << Make(c.a)->ClassName();
}

std::string PrintBody(const NumericType* v, std::ios_base::fmtflags flags = {}, std::streamsize precision = 6)
{
    std::ostringstream out;
    if (flags) out.flags(flags);
    out.precision(precision);
    v->PrintValue(out, "\n\t");
    EXPECT_EQ(out.precision(), precision) << "precision is given back";
    return out.str();
}

TEST_F(NumericTest, PrintValueWritesEachClassesBody)
{
    const struct {
        Maker make;
        std::ios_base::fmtflags flags;
        const char* expected;
    } cases[] = {
        {Boolean(7), {}, "true"},
        {Boolean(0), {}, "false"},
        {Char(65), {}, "65"},
        {Signed(-7), {}, "-7"},
        {Unsigned(0xFFFFFFFFu), {}, "4294967295"},
        {Unsigned(255), std::ios::hex, "ff"},
        {F32(0.1f), {}, "0.1000000014901161"},
        {F64(0.1), {}, "0.1"},
        {F64(0.1), std::ios::fixed, "0.1000000000000000"},
        {F64(2.0 / 3.0), {}, "0.6666666666666666"},
        {F80(0.1), {}, "0.1"},
        {F80(2.0 / 3.0), {}, "0.666667"},
        {Fixed(-1, 0x80000000u), {}, "-1"},
        {Fixed(0, 0x2AAAAAAAu), {}, "0.3333333330228925"},
        {F64(kNaN), {}, "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintBody(Make(c.make), c.flags), c.expected) << c.expected;
}

TEST_F(NumericTest, ToStringGivesTheShortValueText)
{
    const int fixed = static_cast<int>(std::ios::fixed);
    const int scientific = static_cast<int>(std::ios::scientific);
    const struct {
        Maker make;
        int flags;
        int digits;
        const char* expected;
    } cases[] = {
        {F64(2.5), fixed, 3, "2.500"},
        {Signed(-7), fixed, 3, "-7"},
        {Fixed(0, 0x40000000u), fixed, 3, "0.500"},
        {Boolean(5), fixed, 3, "5"},
        {F32(123.456f), fixed, -1, "123.456"},
        {F64(1e10), fixed, -1, "10000000000"},
        {F64(0.0), fixed, -1, "0"},
        {Signed(0), fixed, -1, "0"},
        {Signed(123456), fixed, -1, "123456"},
        {Signed(10), fixed, -1, "10"},
        {F64(0.125), fixed, -1, "0.125"},
        {F64(100.0), fixed, -1, "100"},
        {F64(-2.5), fixed, -1, "-2.5"},
        {F64(1e20), fixed, -1, "100000000000000000000"},
        {F64(kNaN), fixed, -1, "nan"},
        {F64(kInf), fixed, -1, "inf"},
        {F64(2.5), scientific, -1, "2.50000000000000e+00"},
        {F64(0.1), scientific, 2, "1.00e-01"},
    };
    for (const auto& c : cases) EXPECT_EQ(Make(c.make)->ToString(c.flags, c.digits, false), c.expected) << c.expected;
}

TEST_F(NumericTest, ToStringCutsTheTextAt1023Characters)
{
    const ZMString text = Make(F64(1e300))->ToString(static_cast<int>(std::ios::fixed), 2000000000, false);
    EXPECT_EQ(text.length(), 1023u);
    EXPECT_EQ(text.SubString(0, 3), "100");
}

TEST_F(NumericTest, CloneSurvivesTheSourceBlobAndRecordsTheNewOne)
{
    const Maker makers[] = {Signed(-5), Unsigned(5), Char(65), Boolean(2), F32(1.5f), F64(kNaN), F80(0.25), Fixed(3, 4)};
    RegisteredMemoryBlob target(512);
    for (const auto& make : makers) {
        const NUVType* copy;
        ZMString name;
        ZMString text;
        {
            RegisteredMemoryBlob source(512);
            const NumericType* original = make(&source);
            copy = original->Clone(&target);
            name = original->ClassName();
            text = original->PrintToString(0, 6, false);
        }
        ASSERT_NE(copy, nullptr) << name;
        EXPECT_EQ(copy->OwningBlob(), &target);
        EXPECT_TRUE(target.contains(copy));
        EXPECT_EQ(copy->ClassName(), name);
        EXPECT_EQ(copy->PrintToString(0, 6, false), text);
    }
    EXPECT_EQ(static_cast<const BooleanType*>(Make(Boolean(2))->Clone(&target))->GetRaw(), 2u);
    EXPECT_EQ(Make(Signed(1))->Clone(nullptr), nullptr);
}

TEST_F(NumericTest, EncodeWritesTheScalarWireForm)
{
    const struct {
        Maker make;
        const char* hex;
    } cases[] = {
        {Unsigned(0), "60"},
        {Unsigned(5), "61 05"},
        {Unsigned(0x1234), "62 12 34"},
        {Unsigned(0x123456), "63 12 34 56"},
        {Unsigned(0x89ABCDEF), "64 89 AB CD EF"},
        {Char('A'), "11 41"},
        {Char(0), "10"},
        {Signed(0), "41 00"},
        {Signed(-1), "41 FF"},
        {Signed(200), "42 00 C8"},
        {Signed(-8388609), "44 FF 7F FF FF"},
        {Signed(8388607), "43 7F FF FF"},
        {F32(1.0f), "34 3F 80 00 00"},
        {F64(1.0), "38 3F F0 00 00 00 00 00 00"},
        {F80(-2.5), "38 C0 04 00 00 00 00 00 00"},
        {Fixed(0, 1), "54 00 00 00 01"},
        {Fixed(1, 0), "58 00 00 00 01 00 00 00 00"},
        {Fixed(0, 0x80000000u), "58 00 00 00 00 80 00 00 00"},
        {Fixed(-1, 0x80000000u), "54 80 00 00 00"},
        {Boolean(1), "F2"},
        {Boolean(7), "F2"},
        {Boolean(0), "F1"},
    };
    for (const auto& c : cases) {
        NuvWriter writer;
        Make(c.make)->WriteValue(writer);
        EXPECT_FALSE(writer.HalfPending()) << c.hex;
        EXPECT_EQ(ToHex(writer.Bytes()), c.hex);
    }
}

} // namespace
