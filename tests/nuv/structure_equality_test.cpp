// Equality of structures and of the payload-free values: fields compared by value or as
// numbers, absent fields, the alarm's fourth value compared by identity, and the list
// structures whose items must be arrays of one family.
#include "structfixture.h"

#include <functional>

namespace {

using T = StructTest;
using Build = std::function<NUVType*(MemoryBlob*)>;

struct EqualityCase {
    const char* name;
    Build left;
    Build right;
    bool equal;
};

ExceptionType* Exception(MemoryBlob* b, NUVType* message)
{
    return new (b) ExceptionType(b, T::U(b, 3), T::U(b, 0), message);
}

const EqualityCase kEqualityCases[] = {
    // An absent message equals only an absent one, whichever side it is on.
    {"ExceptionBothMessagesAbsent", [](MemoryBlob* b) { return Exception(b, nullptr); },
     [](MemoryBlob* b) { return Exception(b, nullptr); }, true},
    {"ExceptionAbsentMessageLeft", [](MemoryBlob* b) { return Exception(b, nullptr); },
     [](MemoryBlob* b) { return Exception(b, T::Chars(b, "")); }, false},
    {"ExceptionAbsentMessageRight", [](MemoryBlob* b) { return Exception(b, T::Chars(b, "x")); },
     [](MemoryBlob* b) { return Exception(b, nullptr); }, false},
    {"ExceptionSameMessage", [](MemoryBlob* b) { return Exception(b, T::Chars(b, "x")); },
     [](MemoryBlob* b) { return Exception(b, T::Chars(b, "x")); }, true},
    {"ExceptionOtherMessage", [](MemoryBlob* b) { return Exception(b, T::Chars(b, "x")); },
     [](MemoryBlob* b) { return Exception(b, T::Chars(b, "y")); }, false},
    // Fields compared by value: numbers of different classes are equal by value.
    {"DateUnsignedAndSignedThree", [](MemoryBlob* b) { return T::Date(b, 3, 1, 2); },
     [](MemoryBlob* b) { return new (b) DateType(b, T::S(b, 3), T::U(b, 1), T::U(b, 2)); }, true},
    {"DateMinusOneIsNotFFFFFFFFByValue", [](MemoryBlob* b) { return T::Date(b, 0xFFFFFFFF, 1, 2); },
     [](MemoryBlob* b) { return new (b) DateType(b, T::S(b, -1), T::U(b, 1), T::U(b, 2)); }, false},
    // Fields compared as numbers: -1 and FFFFFFFF give the same unsigned number.
    {"MethodSecurityComparesAsNumbers",
     [](MemoryBlob* b) { return new (b) MethodSecurityType(b, T::U(b, 0xFFFFFFFF), T::U(b, 3)); },
     [](MemoryBlob* b) { return new (b) MethodSecurityType(b, T::S(b, -1), T::U(b, 3)); }, true},
    {"RangeOtherLast", [](MemoryBlob* b) { return new (b) RangeType(b, 1, 2); },
     [](MemoryBlob* b) { return new (b) RangeType(b, 1, 3); }, false},
    {"RangeIsNeverAMethodSecurity", [](MemoryBlob* b) { return new (b) RangeType(b, 1, 2); },
     [](MemoryBlob* b) { return new (b) MethodSecurityType(b, T::U(b, 1), T::U(b, 2)); }, false},
    {"EventPriorityAsNumberOthersByValue",
     [](MemoryBlob* b) { return new (b) EventType(b, T::S(b, -1), T::U(b, 2), T::U(b, 3), T::S(b, 4), T::U(b, 5), T::U(b, 6)); },
     [](MemoryBlob* b) {
         return new (b) EventType(b, T::U(b, 0xFFFFFFFF), T::S(b, 2), T::U(b, 3), T::U(b, 4), T::U(b, 5), T::U(b, 6));
     },
     true},
    {"EventOtherEffectValue",
     [](MemoryBlob* b) { return new (b) EventType(b, T::U(b, 1), T::U(b, 2), T::U(b, 3), T::U(b, 4), T::U(b, 5), T::U(b, 6)); },
     [](MemoryBlob* b) { return new (b) EventType(b, T::U(b, 1), T::U(b, 2), T::U(b, 3), T::U(b, 4), T::U(b, 5), new (b) VoidType(b)); },
     false},
    {"ExtendedHandleBothNamesAbsent",
     [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, T::U(b, 5), nullptr); },
     [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, T::S(b, 5), nullptr); }, true},
    {"ExtendedHandleOneNameAbsent", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 5, "n"); },
     [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, T::U(b, 5), nullptr); }, false},
    {"ExtendedHandleSameName", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 5, "n"); },
     [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, T::U(b, 5), T::Chars(b, "n")); }, true},
    {"ListsOfEqualItems", [](MemoryBlob* b) { return new (b) NUVTypeList(b, T::Items(b, {T::U(b, 1), T::S(b, 2)})); },
     [](MemoryBlob* b) { return new (b) NUVTypeList(b, T::Items(b, {T::S(b, 1), T::U(b, 2)})); }, true},
    {"ListsInOtherOrder", [](MemoryBlob* b) { return new (b) NUVTypeList(b, T::Items(b, {T::U(b, 1), T::U(b, 2)})); },
     [](MemoryBlob* b) { return new (b) NUVTypeList(b, T::Items(b, {T::U(b, 2), T::U(b, 1)})); }, false},
    {"LogRecordsOtherTime",
     [](MemoryBlob* b) { return new (b) LogRecordType(b, T::U(b, 1), T::U(b, 2), T::Items(b, {})); },
     [](MemoryBlob* b) { return new (b) LogRecordType(b, T::U(b, 1), T::U(b, 3), T::Items(b, {})); }, false},
    {"LogRecordNumbersAsNumbers",
     [](MemoryBlob* b) { return new (b) LogRecordType(b, T::S(b, -1), T::U(b, 2), T::Items(b, {})); },
     [](MemoryBlob* b) { return new (b) LogRecordType(b, T::U(b, 0xFFFFFFFF), T::U(b, 2), T::Items(b, {})); }, true},
    {"WaveformsOtherSamples",
     [](MemoryBlob* b) { return new (b) WaveformType(b, T::U(b, 1), T::U(b, 2), T::U(b, 3), T::U(b, 4), T::Arr<Sint16Array>(b, {1})); },
     [](MemoryBlob* b) { return new (b) WaveformType(b, T::U(b, 1), T::U(b, 2), T::U(b, 3), T::U(b, 4), T::Arr<Sint16Array>(b, {2})); },
     false},
    {"CalendarsOfEqualDates",
     [](MemoryBlob* b) { return new (b) CalendarType(b, T::Date(b, 1, 2, 3), T::Arr<Uint32Array>(b, {5})); },
     [](MemoryBlob* b) { return new (b) CalendarType(b, T::Date(b, 1, 2, 3), T::Arr<Uint16Array>(b, {5})); }, true},
    {"ProfilesOtherSecond",
     [](MemoryBlob* b) { return new (b) ProfileType(b, T::Arr<Uint32Array>(b, {1}), T::Arr<Uint32Array>(b, {})); },
     [](MemoryBlob* b) { return new (b) ProfileType(b, T::Arr<Uint32Array>(b, {1}), T::Arr<Uint32Array>(b, {0})); }, false},
    // The payload-free values compare by class name only, whatever their blob.
    {"VoidAndVoid", [](MemoryBlob* b) { return new (b) VoidType(b); },
     [](MemoryBlob* b) { return new (b) VoidType(b); }, true},
    {"VoidAndDelta", [](MemoryBlob* b) { return new (b) VoidType(b); },
     [](MemoryBlob* b) { return new (b) DeltaType(b); }, false},
    {"DeltaAndDelta", [](MemoryBlob* b) { return new (b) DeltaType(b); },
     [](MemoryBlob* b) { return new (b) DeltaType(b); }, true},
    {"StructureAndNumber", [](MemoryBlob* b) { return new (b) RangeType(b, 1, 2); },
     [](MemoryBlob* b) { return T::U(b, 1); }, false},
};

class StructureEquality : public StructTest, public ::testing::WithParamInterface<EqualityCase> {};

// Each side is built in its own blob; equality never depends on the blob.
TEST_P(StructureEquality, ComparesBothWays)
{
    const EqualityCase& c = GetParam();
    NUVType* left = c.left(B());
    NUVType* right = c.right(O());
    EXPECT_EQ(*left == *right, c.equal);
    EXPECT_EQ(*right == *left, c.equal);
    EXPECT_EQ(*left != *right, !c.equal);
}

INSTANTIATE_TEST_SUITE_P(Structures, StructureEquality, ::testing::ValuesIn(kEqualityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StructTest, AlarmFourthValueComparesByIdentity)
{
    AlarmType* three = Alarm(B(), 7, 1, 2);
    EXPECT_TRUE(*three == *three->Clone(O()));

    auto* four = new (B()) AlarmType(B(), U(7), U(1), U(2), U(3));
    EXPECT_TRUE(*four == *four);
    // The clone's fourth value is another object, so the alarm is not equal to its own clone,
    // nor to another alarm holding an equal fourth value.
    EXPECT_FALSE(*four == *four->Clone(O()));
    EXPECT_FALSE(*four == *new (B()) AlarmType(B(), U(7), U(1), U(2), U(3)));
    // Two alarms sharing one fourth value are compared by their other fields.
    NUVType* shared = U(3);
    EXPECT_TRUE(*new (B()) AlarmType(B(), U(7), U(1), U(2), shared) ==
                *new (B()) AlarmType(B(), U(7), S(1), U(2), shared));
    EXPECT_FALSE(*new (B()) AlarmType(B(), U(7), U(1), U(2), shared) ==
                 *new (B()) AlarmType(B(), U(8), U(1), U(2), shared));
    EXPECT_FALSE(*four == *three);
}

TEST_F(StructTest, NumberComparisonOfAFieldThatIsNoNumberIsRefused)
{
    // Built from given values, which are not class-tested; comparing them as numbers is not
    // possible.
    auto* odd = new (B()) MethodSecurityType(B(), Chars("x"), U(1));
    auto* plain = new (B()) MethodSecurityType(B(), U(1), U(1));
    EXPECT_THROW((void)(*odd == *plain), NUVType::InvalidType);
}

class ArrayListEquality : public StructTest {
protected:
    StringArrayType* StringsOf(MemoryBlob* b, std::initializer_list<NUVType*> items)
    {
        auto* strings = new (b) StringArrayType(b);
        for (NUVType* item : items) strings->Strings()->Append(item);
        return strings;
    }
    UnsignedArrayArrayType* ArraysOf(MemoryBlob* b, std::initializer_list<NUVType*> items)
    {
        auto* arrays = new (b) UnsignedArrayArrayType(b);
        for (NUVType* item : items) arrays->Arrays()->Append(item);
        return arrays;
    }
};

TEST_F(ArrayListEquality, StringArraysCompareTheirTextsOfAnyWidth)
{
    auto* wide = Arr<Char16Array>(O(), {'A', 'B'});
    EXPECT_TRUE(*StringsOf(B(), {Chars("AB"), Chars("")}) == *StringsOf(O(), {wide, Chars(O(), "")}));
    EXPECT_FALSE(*StringsOf(B(), {Chars("AB")}) == *StringsOf(O(), {Chars(O(), "AC")}));
    EXPECT_FALSE(*StringsOf(B(), {Chars("AB")}) == *StringsOf(O(), {Chars(O(), "AB"), Chars(O(), "")}));
    EXPECT_TRUE(*StringsOf(B(), {}) == *StringsOf(O(), {}));
}

TEST_F(ArrayListEquality, StringArrayHoldingAnotherClassIsRefused)
{
    StringArrayType* mixed = StringsOf(B(), {Chars("A"), U(1)});
    StringArrayType* texts = StringsOf(O(), {Chars(O(), "A"), Chars(O(), "B")});
    EXPECT_EQ(ThrownMessage<NUVType::InvalidType>([&] { (void)(*mixed == *texts); }),
              "InvalidType::Invalid dynamic_cast<Not a NewType>(UnsignedType)");
    // With different counts no item is looked at.
    EXPECT_FALSE(*mixed == *StringsOf(O(), {}));
}

TEST_F(ArrayListEquality, ArraysOfUnsignedArraysCompareElementsAcrossWidths)
{
    EXPECT_TRUE(*ArraysOf(B(), {Arr<Uint32Array>(B(), {1}), Arr<Uint16Array>(B(), {2, 3})}) ==
                *ArraysOf(O(), {Arr<Uint08Array>(O(), {1}), Arr<Uint32Array>(O(), {2, 3})}));
    EXPECT_FALSE(*ArraysOf(B(), {Arr<Uint32Array>(B(), {1})}) == *ArraysOf(O(), {Arr<Uint32Array>(O(), {2})}));
    EXPECT_THROW((void)(*ArraysOf(B(), {Arr<Sint16Array>(B(), {1})}) == *ArraysOf(O(), {Arr<Uint16Array>(O(), {1})})),
                 NUVType::InvalidType);
}

} // namespace
