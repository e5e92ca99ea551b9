// The structure arrays: names and keys of the fifteen kinds, the element test and blob test of
// Append, AppendClone of log records, AppendStatement, walking, equality, clones across blobs,
// the wire form and the printed body.
#include "nuvstrucarray.h"

#include "alarmtype.h"
#include "arraytype.h"
#include "datetypes.h"
#include "eventtype.h"
#include "extendedhandletype.h"
#include "logrecordtype.h"
#include "numerictypes.h"
#include "nuvprogram.h"
#include "nuvtypelist.h"
#include "nuvwriter.h"
#include "valuetesting.h"
#include "pairtypes.h"
#include "printqualified.h"
#include "statement.h"
#include "stringarraytype.h"
#include "unknownstructure.h"
#include "voidtype.h"
#include "waveformtype.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <sstream>
#include <type_traits>
#include <vector>

namespace {

static_assert(std::is_trivially_destructible_v<AlarmArray>);
static_assert(std::is_trivially_destructible_v<NUVStrucArray<Statement>>);

class StrucArrayTest : public ::testing::Test {
protected:
    UnsignedType* U(uint32_t v, MemoryBlob* in = nullptr)
    {
        MemoryBlob* b = in ? in : &blob;
        return new (b) UnsignedType(b, v);
    }
    AlarmType* Alarm(uint32_t h, uint32_t a, uint32_t b, MemoryBlob* in = nullptr)
    {
        MemoryBlob* where = in ? in : &blob;
        return new (where) AlarmType(where, U(h, where), U(a, where), U(b, where));
    }
    RangeType* Range(uint32_t first, uint32_t last) { return new (&blob) RangeType(&blob, first, last); }
    LogRecordType* Record(MemoryBlob* where, uint32_t number)
    {
        auto* values = new (where) NUVTypeContainer(where);
        values->Append(new (where) SignedType(where, -2));
        return new (where) LogRecordType(where, new (where) UnsignedType(where, number),
                                         new (where) Float64Type(where, 0.5), values);
    }

    RegisteredMemoryBlob blob{4096};
};

struct KindCase {
    const char* className;
    const char* typeName;
    const char* elementName;
    int32_t key;
    std::function<NUVStrucArrayBase*(MemoryBlob*)> make;
};

template <class T>
std::function<NUVStrucArrayBase*(MemoryBlob*)> Kind()
{
    return [](MemoryBlob* b) -> NUVStrucArrayBase* { return new (b) NUVStrucArray<T>(b); };
}

const KindCase kKinds[] = {
    {"AlarmArray", "AlarmArray", "AlarmType", ALARM_KEY, Kind<AlarmType>()},
    {"EventArray", "EventArray", "EventType", EVENT_KEY, Kind<EventType>()},
    {"ExtendedHandleArrayType", "ExtendedHandleArrayType", "ExtendedHandleType", EXTENDED_HANDLE_KEY,
     Kind<ExtendedHandleType>()},
    {"NUVTypeListArray", "NUVTypeListArray", "NUVTypeList", LIST_KEY, Kind<NUVTypeList>()},
    {"LogArrayType", "LogArrayType", "LogRecordType", LOG_RECORD_KEY, Kind<LogRecordType>()},
    {"MethodSecurityArrayType", "MethodSecurityArrayType", "MethodSecurityType", METHOD_SECURITY_KEY,
     Kind<MethodSecurityType>()},
    {"RangeArray", "RangeArray", "RangeType", RANGE_KEY, Kind<RangeType>()},
    {"StringArrayArrayType", "StringArrayArrayType", "StringArrayType", STRING_ARRAY_KEY,
     Kind<StringArrayType>()},
    {"UnsignedArrayArrayArrayType", "UnsignedArrayArrayArrayType", "UnsignedArrayArrayType",
     UNSIGNED_ARRAY_ARRAY_KEY, Kind<UnsignedArrayArrayType>()},
    {"WaveformArray", "WaveformArray", "WaveformType", WAVEFORM_KEY, Kind<WaveformType>()},
    {"DateArray", "DateArray", "DateType", DATE_KEY, Kind<DateType>()},
    {"CalendarArray", "CalendarArray", "CalendarType", CALENDAR_KEY, Kind<CalendarType>()},
    {"ProfileArray", "ProfileArray", "ProfileType", PROFILE_KEY, Kind<ProfileType>()},
    {"UnknownStructureArray", "UnknownStructureArray", "UnknownStructure", UNKNOWN_STRUCTURE_KEY,
     Kind<UnknownStructure>()},
    {"Program", "noname", "StatementType", -1, Kind<Statement>()},
};

TEST_F(StrucArrayTest, EveryKindHasItsNamesAndStructureKeyAndStartsEmpty)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.className);
        NUVStrucArrayBase* array = c.make(&blob);
        EXPECT_EQ(array->ClassName(), c.className);
        EXPECT_EQ(array->TypeName(), c.typeName);
        EXPECT_EQ(array->StructureKey(), c.key);
        EXPECT_EQ(array->Count(), 0);
        ASSERT_NE(array->Container(), nullptr);
        EXPECT_EQ(array->Container()->OwningBlob(), &blob);
    }
    EXPECT_EQ(AlarmArray::ElementClassNameRef(), "AlarmType");
    EXPECT_EQ(NUVStrucArray<UnknownStructure>::ElementClassNameRef(), UnknownStructure::StaticClassName());
    EXPECT_EQ(NUVStrucArray<Statement>::ElementClassNameRef(), Statement::StaticClassName());
    EXPECT_EQ(NUVStrucArrayBase::StaticClassNameRef(), "NUVStrucArrayBase");
}

TEST_F(StrucArrayTest, ANewArrayCallsNothingFromForEach)
{
    auto* array = new (&blob) AlarmArray(&blob);
    int calls = 0;
    array->ForEach([&](NUVType*) { ++calls; });
    array->ForEach([](NUVType*, void* context) { ++*static_cast<int*>(context); }, &calls);
    EXPECT_EQ(calls, 0);
}

TEST_F(StrucArrayTest, AppendRefusesAnElementOfAnotherClassAndLeavesTheArrayUnchanged)
{
    auto* array = new (&blob) AlarmArray(&blob);
    array->Append(Alarm(1, 2, 3));
    auto* event = new (&blob) EventType(&blob, U(1), U(2), U(3), U(4), U(5), U(6));
    EXPECT_EQ(MessageOf<NUVType::InvalidType>([&] { array->Append(event); }), "Invalid Type");
    EXPECT_THROW(array->Append(U(7)), NUVType::InvalidType);
    EXPECT_EQ(array->Count(), 1);
}

TEST_F(StrucArrayTest, AppendRefusesAnElementOfAnotherBlob)
{
    RegisteredMemoryBlob other(4096);
    auto* array = new (&blob) AlarmArray(&blob);
    EXPECT_EQ(MessageOf<NUVType::FromWrongBlob>([&] { array->Append(Alarm(1, 2, 3, &other)); }),
              "NUVType::FromWrongBlob(): inserted into one from a different blob");
    EXPECT_EQ(array->Count(), 0);
}

TEST_F(StrucArrayTest, AppendOverAGivenNodeRefusesWhatAppendRefuses)
{
    const auto node = [&] { return static_cast<NUVTypeContainer::Node*>(blob.allocate(sizeof(NUVTypeContainer::Node))); };
    RegisteredMemoryBlob other(4096);
    auto* array = new (&blob) AlarmArray(&blob);
    EXPECT_THROW(array->Append(U(7), node()), NUVType::InvalidType);
    EXPECT_THROW(array->Append(Alarm(1, 2, 3, &other), node()), NUVType::FromWrongBlob);
    EXPECT_THROW(array->Append(nullptr, node()), ZMXmsg);
    EXPECT_EQ(array->Count(), 0);
    AlarmType* alarm = Alarm(4, 5, 6);
    array->Append(alarm, node());
    ASSERT_EQ(array->Count(), 1);
    EXPECT_EQ(array->At(0), alarm);
}

TEST_F(StrucArrayTest, NoValueJoinsAnUnknownStructureArray)
{
    auto* array = new (&blob) NUVStrucArray<UnknownStructure>(&blob);
    EXPECT_THROW(array->Append(Alarm(1, 2, 3)), NUVType::InvalidType);
    EXPECT_EQ(array->Count(), 0);
}

TEST_F(StrucArrayTest, AppendCloneTakesALogRecordFromAnyBlob)
{
    RegisteredMemoryBlob other(4096);
    auto* array = new (&blob) LogArrayType(&blob);
    LogRecordType* record = Record(&other, 9);
    array->AppendClone(*record);
    ASSERT_EQ(array->Count(), 1);
    EXPECT_NE(array->At(0), record);
    EXPECT_EQ(array->At(0)->OwningBlob(), &blob);
    EXPECT_TRUE(*array->At(0) == *record);
    EXPECT_EQ(array->Element(0)->RecordNumber(), 9u);

    EXPECT_THROW(array->AppendClone(*U(1)), NUVType::InvalidType);
    EXPECT_EQ(array->Count(), 1);
}

TEST_F(StrucArrayTest, ForEachVisitsElementsInAppendOrder)
{
    auto* array = new (&blob) RangeArray(&blob);
    std::vector<NUVType*> appended = {Range(1, 2), Range(3, 4), Range(1, 2)};
    for (NUVType* r : appended) array->Append(r);
    std::vector<NUVType*> seen;
    array->ForEach([&](NUVType* v) { seen.push_back(v); });
    EXPECT_EQ(seen, appended);
    EXPECT_EQ(array->Element(1)->ClassName(), "RangeType");
    EXPECT_THROW(array->At(3), NUVType::BadIndex);
}

TEST_F(StrucArrayTest, EqualityComparesCountsAndElementsInOrder)
{
    auto make = [&](std::vector<std::array<uint32_t, 3>> alarms) {
        auto* array = new (&blob) AlarmArray(&blob);
        for (const auto& a : alarms) array->Append(Alarm(a[0], a[1], a[2]));
        return array;
    };
    EXPECT_TRUE(*make({{1, 2, 3}, {4, 5, 6}}) == *make({{1, 2, 3}, {4, 5, 6}}));
    EXPECT_FALSE(*make({{1, 2, 3}, {4, 5, 6}}) == *make({{4, 5, 6}, {1, 2, 3}}));
    EXPECT_FALSE(*make({{1, 2, 3}}) == *make({{1, 2, 3}, {1, 2, 3}}));

    // Kinds are not compared by themselves: two empty arrays of any kinds are equal.
    const NUVType& alarms = *new (&blob) AlarmArray(&blob);
    const NUVType& events = *new (&blob) EventArray(&blob);
    EXPECT_TRUE(alarms == events);
    const NUVType& container = *new (&blob) NUVTypeContainer(&blob);
    EXPECT_FALSE(alarms == container);
}

TEST(StrucArrayClone, ACloneHoldsCopiesOfEveryElementInTheNewBlob)
{
    auto source = std::make_unique<RegisteredMemoryBlob>(4096);
    RegisteredMemoryBlob target(512);
    auto* array = new (source.get()) RangeArray(source.get());
    for (uint32_t i = 0; i < 3; ++i) array->Append(new (source.get()) RangeType(source.get(), i, i + 10));

    NUVType* copy = array->Clone(&target);
    ASSERT_NE(copy, nullptr);
    auto* typed = dynamic_cast<RangeArray*>(copy);
    ASSERT_NE(typed, nullptr);
    ASSERT_EQ(typed->Count(), 3);
    EXPECT_EQ(typed->Container()->OwningBlob(), &target);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_NE(typed->At(i), array->At(i));
        EXPECT_TRUE(*typed->At(i) == *array->At(i));
        EXPECT_EQ(typed->At(i)->OwningBlob(), &target);
    }
    EXPECT_EQ(array->Clone(nullptr), nullptr);
    const std::string before = Wire(*array);
    source.reset();
    EXPECT_EQ(Wire(*typed), before);
}

TEST(StrucArrayClone, AProgramClonesIntoAPlainStatementArray)
{
    RegisteredMemoryBlob a(4096), b(4096);
    auto* program = new (&a) Program(&a);
    NUVType* copy = program->Clone(&b);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ClassName(), "Program");
    EXPECT_EQ(dynamic_cast<Program*>(copy), nullptr);
    EXPECT_NE(dynamic_cast<NUVStrucArray<Statement>*>(copy), nullptr);
    EXPECT_TRUE(*copy == *program);

    auto* invocation = new (&a) MethodInvocation(&a, 5, new (&a) VoidType(&a));
    program->Append(new (&a) Statement(&a, 0x123, invocation));
    EXPECT_EQ(MessageOf<ZMXmsg>([&] { program->Clone(&b); }), "Cant Duplicate Statement nuvstmt ");
}

TEST_F(StrucArrayTest, AppendStatementNeedsAStatementAndAProgram)
{
    auto* program = new (&blob) Program(&blob);
    auto* invocation = new (&blob) MethodInvocation(&blob, 2, new (&blob) VoidType(&blob));
    auto* statement = new (&blob) Statement(&blob, 1, invocation);
    NUVStrucArrayBase::AppendStatement(statement, program);
    EXPECT_EQ(program->Count(), 1);
    EXPECT_EQ(program->Element(0), statement);

    EXPECT_EQ(MessageOf<NUVType::InvalidType>([&] { NUVStrucArrayBase::AppendStatement(U(1), program); }),
              "InvalidType::Invalid dynamic_cast<Not a NewType>(UnsignedType)");
    auto* plain = new (&blob) NUVStrucArray<Statement>(&blob);
    EXPECT_EQ(MessageOf<NUVType::InvalidType>([&] { NUVStrucArrayBase::AppendStatement(statement, plain); }),
              "InvalidType::Invalid dynamic_cast<Not a NewType>(Program)");
    EXPECT_EQ(program->Count(), 1);
    EXPECT_EQ(plain->Count(), 0);
}

TEST_F(StrucArrayTest, WritesTheKeyOnceThenEachElementsFieldsAndEndMarks)
{
    auto* ranges = new (&blob) RangeArray(&blob);
    ranges->Append(Range(1, 2));
    EXPECT_EQ(Wire(*ranges), "84 61 01 61 02 F3 F9");
    EXPECT_EQ(Wire(*new (&blob) AlarmArray(&blob)), "81 F9");

    auto* handles = new (&blob) ExtendedHandleArrayType(&blob);
    handles->Append(new (&blob) ExtendedHandleType(&blob, U(1), nullptr));
    handles->Append(new (&blob) ExtendedHandleType(&blob, 2, ZMString("a.b")));
    EXPECT_EQ(Wire(*handles), "83 61 01 F3 61 02 FA 33 61 2E 62 F3 F9");

    auto* strings = new (&blob) StringArrayArrayType(&blob);
    auto* element = new (&blob) StringArrayType(&blob);
    auto* text = new (&blob) Char08Array(&blob, 1);
    text->Elements()[0] = 'A';
    element->Strings()->Append(text);
    strings->Append(element);
    EXPECT_EQ(Wire(*strings), "8F 05 FA 11 41 F3 F9");
}

TEST_F(StrucArrayTest, KindsWithoutAWireKeyFailToWrite)
{
    for (NUVType* array : {static_cast<NUVType*>(new (&blob) NUVStrucArray<UnknownStructure>(&blob)),
                           static_cast<NUVType*>(new (&blob) NUVStrucArray<Statement>(&blob))}) {
        SCOPED_TRACE(array->ClassName().c_str());
        NuvWriter writer;
        EXPECT_EQ(MessageOf<NUVType::ParseError>([&] { NUVType::write(*array, writer); }),
                  "Parse Error Caught parse error 18 during NUVType::write");
    }
}

TEST_F(StrucArrayTest, PrintsEachElementWithTheFixedNestedSeparator)
{
    auto* ranges = new (&blob) RangeArray(&blob);
    ranges->Append(Range(1, 2));
    std::ostringstream out;
    ranges->PrintValue(out, "\n\t");
    std::ostringstream element;
    PrintQualifiedValue(ranges->At(0), element, "\n\t\t");
    EXPECT_EQ(out.str(), element.str() + "\n\t");

    std::ostringstream empty;
    (new (&blob) AlarmArray(&blob))->PrintValue(empty, "\n\t");
    EXPECT_EQ(empty.str(), "\n\t");
}

} // namespace
