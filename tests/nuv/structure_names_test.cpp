// Names, type labels and structure keys of the structure, payload-free and statement classes;
// their storage rule (trivially destructible) and the structure cast.
#include "structfixture.h"

#include <functional>
#include <type_traits>

namespace {

// Values live in blobs and no destructor of theirs ever runs.
static_assert(std::is_trivially_destructible_v<AlarmType>);
static_assert(std::is_trivially_destructible_v<CalendarType>);
static_assert(std::is_trivially_destructible_v<DateType>);
static_assert(std::is_trivially_destructible_v<EventType>);
static_assert(std::is_trivially_destructible_v<ExceptionType>);
static_assert(std::is_trivially_destructible_v<ExtendedHandleType>);
static_assert(std::is_trivially_destructible_v<LogRecordType>);
static_assert(std::is_trivially_destructible_v<MethodSecurityType>);
static_assert(std::is_trivially_destructible_v<NUVTypeList>);
static_assert(std::is_trivially_destructible_v<ProfileType>);
static_assert(std::is_trivially_destructible_v<RangeType>);
static_assert(std::is_trivially_destructible_v<StringArrayType>);
static_assert(std::is_trivially_destructible_v<UnsignedArrayArrayType>);
static_assert(std::is_trivially_destructible_v<WaveformType>);
static_assert(std::is_trivially_destructible_v<VoidType>);
static_assert(std::is_trivially_destructible_v<DeltaType>);
static_assert(std::is_trivially_destructible_v<MethodInvocation>);
static_assert(std::is_trivially_destructible_v<Statement>);
static_assert(std::is_trivially_destructible_v<Program>);

// The handle exception is a plain ZMXmsg, outside the value model's exception family.
static_assert(std::is_base_of_v<ZMXmsg, EventType::NotAHandle>);
static_assert(!std::is_base_of_v<NUVType::Exceptions, EventType::NotAHandle>);

struct NameCase {
    const char* className;
    const char* typeName;
    int32_t key;  // structure key; 0 for the classes that are no structures
    std::function<NUVType*(MemoryBlob*)> build;
    std::function<ZMString()> staticName;
};

using T = StructTest;

const NameCase kNameCases[] = {
    {"AlarmType", "AlarmType", 31, [](MemoryBlob* b) { return T::Alarm(b, 1, 2, 3); }, &AlarmType::StaticClassName},
    {"EventType", "EventType", 32,
     [](MemoryBlob* b) {
         return new (b) EventType(b, T::U(b, 1), T::U(b, 2), T::U(b, 3), T::S(b, 4), T::U(b, 5), T::S(b, 6));
     },
     &EventType::StaticClassName},
    {"ExceptionType", "ExceptionType", 33, [](MemoryBlob* b) { return new (b) ExceptionType(b); },
     &ExceptionType::StaticClassName},
    {"ExtendedHandleType", "noname", 34, [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 1, "n"); },
     &ExtendedHandleType::StaticClassName},
    {"NUVTypeList", "NUVTypeList", 35, [](MemoryBlob* b) { return new (b) NUVTypeList(b, T::Items(b, {})); },
     &NUVTypeList::StaticClassName},
    {"LogRecordType", "LogRecordType", 36, [](MemoryBlob* b) { return new (b) LogRecordType(b); },
     &LogRecordType::StaticClassName},
    {"MethodSecurityType", "MethodSecurityType", 37,
     [](MemoryBlob* b) { return new (b) MethodSecurityType(b, T::U(b, 1), T::U(b, 2)); },
     &MethodSecurityType::StaticClassName},
    {"RangeType", "RangeType", 38, [](MemoryBlob* b) { return new (b) RangeType(b, 1, 2); }, &RangeType::StaticClassName},
    {"StringArrayType", "StringArrayType", 39, [](MemoryBlob* b) { return new (b) StringArrayType(b); },
     &StringArrayType::StaticClassName},
    {"UnsignedArrayArrayType", "UnsignedArrayArrayType", 40,
     [](MemoryBlob* b) { return new (b) UnsignedArrayArrayType(b); }, &UnsignedArrayArrayType::StaticClassName},
    {"WaveformType", "WaveformType", 41,
     [](MemoryBlob* b) {
         return new (b) WaveformType(b, T::U(b, 1), T::U(b, 2), T::U(b, 3), T::U(b, 4), T::Arr<Sint16Array>(b, {1}));
     },
     &WaveformType::StaticClassName},
    {"DateType", "DateType", 42, [](MemoryBlob* b) { return T::Date(b, 1, 2, 3); }, &DateType::StaticClassName},
    {"CalendarType", "CalendarType", 43,
     [](MemoryBlob* b) { return new (b) CalendarType(b, T::Date(b, 1, 2, 3), T::Arr<Uint32Array>(b, {5})); },
     &CalendarType::StaticClassName},
    {"ProfileType", "ProfileType", 44,
     [](MemoryBlob* b) { return new (b) ProfileType(b, T::Arr<Uint32Array>(b, {1}), T::Arr<Uint32Array>(b, {})); },
     &ProfileType::StaticClassName},
    {"VoidType", "noname", 0, [](MemoryBlob* b) { return new (b) VoidType(b); }, &VoidType::StaticClassName},
    {"DeltaType", "noname", 0, [](MemoryBlob* b) { return new (b) DeltaType(b); }, &DeltaType::StaticClassName},
    {"MethodInvocation", "noname", 0, [](MemoryBlob* b) { return new (b) MethodInvocation(b, 1, new (b) VoidType(b)); },
     &MethodInvocation::StaticClassName},
    {"StatementType", "noname", 0, [](MemoryBlob* b) { return T::Call(b, 1, 2, new (b) VoidType(b)); },
     &Statement::StaticClassName},
    {"Program", "noname", 0, [](MemoryBlob* b) { return new (b) Program(b); }, &Program::StaticClassName},
};

class ValueNames : public StructTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ValueNames, ClassNameTypeLabelAndKeyAreTheTables)
{
    const NameCase& c = GetParam();
    NUVType* value = c.build(B());
    EXPECT_EQ(value->ClassName(), c.className);
    EXPECT_EQ(value->TypeName(), c.typeName);
    EXPECT_EQ(c.staticName(), c.className);
    if (c.key) {
        EXPECT_EQ(NUVTypeStructure::Cast(value)->StructureKey(), c.key);
    } else {
        EXPECT_EQ(dynamic_cast<NUVTypeStructure*>(value), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(AllClasses, ValueNames, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.className); });

TEST(StructureNames, AbstractAndElementKindNames)
{
    EXPECT_EQ(NUVTypeStructure::StaticClassName(), "NUVTypeStructure");
    EXPECT_EQ(NUVTypeStructure::StaticTypeNameRef(), "NUVTypeStructure");
    EXPECT_EQ(UnknownStructure::StaticClassName(), "UnknownStructure");
}

TEST_F(StructTest, ProgramAnswersNoStructureKey)
{
    EXPECT_EQ((new (B()) Program(B()))->StructureKey(), -1);
}

TEST_F(StructTest, StructureCastRefusesOtherClassesWithNotANewType)
{
    AlarmType* alarm = Alarm(B(), 1, 2, 3);
    EXPECT_EQ(NUVTypeStructure::Cast(static_cast<NUVType*>(alarm)), alarm);
    EXPECT_EQ(ThrownMessage<NUVType::InvalidType>([&] { NUVTypeStructure::Cast(S(1)); }),
              "InvalidType::Invalid dynamic_cast<Not a NewType>(SignedType)");
    // The payload-free values and the container are no structures either.
    EXPECT_THROW(NUVTypeStructure::Cast(Void()), NUVType::InvalidType);
    EXPECT_THROW(NUVTypeStructure::Cast(Items({})), NUVType::InvalidType);
}

} // namespace
