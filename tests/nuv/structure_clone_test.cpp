// Cloning structures: the clone lives wholly in the target blob and survives the source blob;
// fields of a class other than the clone requires are refused.
#include "structfixture.h"

#include <functional>

namespace {

using T = StructTest;
using Build = std::function<NUVType*(MemoryBlob*)>;

struct CloneCase {
    const char* name;
    Build build;
};

const CloneCase kCloneCases[] = {
    {"Alarm", [](MemoryBlob* b) { return T::Alarm(b, 7, 1, 2); }},
    {"AlarmWithFourth", [](MemoryBlob* b) { return new (b) AlarmType(b, T::U(b, 7), T::U(b, 1), T::U(b, 2), T::U(b, 3)); }},
    {"AlarmWithExtendedHandle",
     [](MemoryBlob* b) { return new (b) AlarmType(b, new (b) ExtendedHandleType(b, 7, "N"), T::U(b, 1), T::U(b, 2)); }},
    {"Event",
     [](MemoryBlob* b) {
         return new (b) EventType(b, T::U(b, 1), T::U(b, 2), T::U(b, 0x10), T::S(b, -1),
                                  new (b) ExtendedHandleType(b, T::U(b, 0x11), nullptr), T::Chars(b, "v"));
     }},
    {"Exception", [](MemoryBlob* b) { return new (b) ExceptionType(b, 3, *T::S(b, -2), "failed"); }},
    {"ExceptionWithoutMessage", [](MemoryBlob* b) { return new (b) ExceptionType(b, T::U(b, 3), T::U(b, 0), nullptr); }},
    {"ExtendedHandle", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 7, "N1"); }},
    {"ExtendedHandleWithoutName", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, T::U(b, 7), nullptr); }},
    {"List", [](MemoryBlob* b) { return new (b) NUVTypeList(b, T::Items(b, {T::U(b, 1), T::Chars(b, "x"), T::Date(b, 1, 2, 3)})); }},
    {"LogRecord",
     [](MemoryBlob* b) {
         return new (b) LogRecordType(b, T::U(b, 9), new (b) Float64Type(b, 0.5), T::Items(b, {T::U(b, 4), T::S(b, -4)}));
     }},
    {"MethodSecurity", [](MemoryBlob* b) { return new (b) MethodSecurityType(b, T::U(b, 5), T::U(b, 3)); }},
    {"Range", [](MemoryBlob* b) { return new (b) RangeType(b, 1, 2); }},
    {"StringArray",
     [](MemoryBlob* b) {
         auto* strings = new (b) StringArrayType(b);
         strings->Strings()->Append(T::Chars(b, "A"));
         strings->Strings()->Append(T::Chars(b, "BC"));
         return strings;
     }},
    {"UnsignedArrayArray",
     [](MemoryBlob* b) {
         auto* arrays = new (b) UnsignedArrayArrayType(b);
         arrays->Arrays()->Append(T::Arr<Uint32Array>(b, {1}));
         arrays->Arrays()->Append(T::Arr<Uint16Array>(b, {2, 3}));
         return arrays;
     }},
    {"Waveform",
     [](MemoryBlob* b) {
         return new (b) WaveformType(b, T::U(b, 1), T::S(b, 2), new (b) Float32Type(b, 3.0f),
                                     new (b) Float64Type(b, 1.0), T::Arr<Sint16Array>(b, {1, -1}));
     }},
    {"Date", [](MemoryBlob* b) { return T::Date(b, 2024, 2, 29); }},
    {"Calendar", [](MemoryBlob* b) { return new (b) CalendarType(b, T::Date(b, 1, 2, 3), T::Arr<Uint32Array>(b, {5})); }},
    {"Profile", [](MemoryBlob* b) { return new (b) ProfileType(b, T::Arr<Uint32Array>(b, {1}), T::Arr<Uint32Array>(b, {})); }},
    {"Void", [](MemoryBlob* b) { return new (b) VoidType(b); }},
    {"Delta", [](MemoryBlob* b) { return new (b) DeltaType(b); }},
};

class StructureClone : public StructTest, public ::testing::WithParamInterface<CloneCase> {};

// The clone is read after the source blob is gone: any part of it left in that blob would be
// read from freed memory (the sanitizer build reports it).
TEST_P(StructureClone, SurvivesTheSourceBlob)
{
    auto source = std::make_unique<RegisteredMemoryBlob>(4096);
    NUVType* original = GetParam().build(source.get());
    const std::string bytes = Hex(*original);
    const ZMString printed = original->PrintToString(0, 6, false);
    NUVType* copy = original->Clone(B());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    source.reset();

    EXPECT_EQ(copy->OwningBlob(), B());
    EXPECT_EQ(copy->ClassName(), GetParam().build(O())->ClassName());
    EXPECT_EQ(Hex(*copy), bytes);
    EXPECT_EQ(copy->PrintToString(0, 6, false), printed);
    // Compared with a fresh value of the same content (an alarm's fourth value excepted,
    // which compares by identity).
    if (std::string(GetParam().name) != "AlarmWithFourth") {
        EXPECT_TRUE(*copy == *GetParam().build(O()));
    }
}

INSTANTIATE_TEST_SUITE_P(Structures, StructureClone, ::testing::ValuesIn(kCloneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StructTest, CloneFieldsLiveInTheTargetBlob)
{
    auto* event = new (O()) EventType(O(), U(O(), 1), U(O(), 2), U(O(), 3), S(O(), 4), U(O(), 5), S(O(), 6));
    auto* copy = dynamic_cast<EventType*>(event->Clone(B()));
    ASSERT_NE(copy, nullptr);
    for (const NUVType* field : {copy->Priority(), copy->EventCode(), copy->CauseHandle(), copy->CauseValue(),
                                 copy->EffectHandle(), copy->EffectValue()}) {
        EXPECT_EQ(field->OwningBlob(), B());
        EXPECT_TRUE(blob.contains(field));
    }
    auto* record = new (O()) LogRecordType(O(), U(O(), 1), U(O(), 2), Items(O(), {U(O(), 3)}));
    auto* recordCopy = dynamic_cast<LogRecordType*>(record->Clone(B()));
    ASSERT_NE(recordCopy, nullptr);
    EXPECT_EQ(recordCopy->Values()->OwningBlob(), B());
    EXPECT_EQ(recordCopy->Values()->At(0)->OwningBlob(), B());
}

TEST_F(StructTest, CloneIntoNoBlobIsNull)
{
    EXPECT_EQ(Alarm(B(), 1, 2, 3)->Clone(nullptr), nullptr);
    EXPECT_EQ(Void()->Clone(nullptr), nullptr);
    EXPECT_EQ((new (B()) DeltaType(B()))->Clone(nullptr), nullptr);
}

struct RefusedCloneCase {
    const char* name;
    Build build;
    const char* fieldClass;  // the class named in the refusal
};

// Built from given values, which are not class-tested; the clone tests each field's class.
const RefusedCloneCase kRefusedClones[] = {
    {"DateWithSignedField", [](MemoryBlob* b) { return new (b) DateType(b, T::S(b, 3), T::U(b, 1), T::U(b, 2)); }, "SignedType"},
    {"EventWithFloatPriority",
     [](MemoryBlob* b) {
         return new (b) EventType(b, new (b) Float64Type(b, 1), T::U(b, 2), T::U(b, 3), T::U(b, 4), T::U(b, 5), T::U(b, 6));
     },
     "Float64Type"},
    {"CalendarWithUint16Entries",
     [](MemoryBlob* b) { return new (b) CalendarType(b, T::Date(b, 1, 2, 3), T::Arr<Uint16Array>(b, {5})); }, "Uint16Array"},
    {"CalendarWithRangeAsDate",
     [](MemoryBlob* b) { return new (b) CalendarType(b, new (b) RangeType(b, 1, 2), T::Arr<Uint32Array>(b, {5})); }, "RangeType"},
    {"ProfileWithUint08Array",
     [](MemoryBlob* b) { return new (b) ProfileType(b, T::Arr<Uint32Array>(b, {1}), T::Arr<Uint08Array>(b, {})); }, "Uint08Array"},
    {"ExceptionWithSignedCode", [](MemoryBlob* b) { return new (b) ExceptionType(b, T::S(b, 3), T::U(b, 0)); }, "SignedType"},
    {"ExceptionWithNumberAsMessage",
     [](MemoryBlob* b) { return new (b) ExceptionType(b, T::U(b, 3), T::U(b, 0), T::U(b, 1)); }, "UnsignedType"},
    {"ExtendedHandleWithNumberAsName",
     [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, T::U(b, 3), T::U(b, 1)); }, "UnsignedType"},
    {"AlarmWithSignedSecond", [](MemoryBlob* b) { return new (b) AlarmType(b, T::U(b, 1), T::S(b, 2), T::U(b, 3)); }, "SignedType"},
    {"MethodSecurityWithVoid",
     [](MemoryBlob* b) { return new (b) MethodSecurityType(b, T::U(b, 1), new (b) VoidType(b)); }, "VoidType"},
    {"WaveformWithNumberAsSamples",
     [](MemoryBlob* b) { return new (b) WaveformType(b, T::U(b, 1), T::U(b, 2), T::U(b, 3), T::U(b, 4), T::U(b, 5)); },
     "UnsignedType"},
    {"LogRecordWithSignedNumber",
     [](MemoryBlob* b) { return new (b) LogRecordType(b, T::S(b, 1), T::U(b, 2), T::Items(b, {})); }, "SignedType"},
};

class RefusedClone : public StructTest, public ::testing::WithParamInterface<RefusedCloneCase> {};

TEST_P(RefusedClone, NamesTheFieldClassInNotANewType)
{
    NUVType* value = GetParam().build(B());
    // The value itself is sound otherwise: it can be written.
    EXPECT_FALSE(Hex(*value).empty());
    EXPECT_EQ(ThrownMessage<NUVType::InvalidType>([&] { value->Clone(O()); }),
              std::string("InvalidType::Invalid dynamic_cast<Not a NewType>(") + GetParam().fieldClass + ")");
}

INSTANTIATE_TEST_SUITE_P(Structures, RefusedClone, ::testing::ValuesIn(kRefusedClones),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
