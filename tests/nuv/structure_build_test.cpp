// Building structures: field access, the class tests of alarm and event handles, the values
// the number and text constructors make, and the refusal of values from another blob.
#include "structfixture.h"

#include <functional>

namespace {

using T = StructTest;

// --- Values from another blob ------------------------------------------------------------

struct ForeignCase {
    const char* name;
    // Builds in b, with foreign (a value of another blob) placed in one field.
    std::function<void(MemoryBlob* b, MemoryBlob* foreign)> build;
};

// In each case one argument belongs to the foreign blob and the rest to b, so the refusal can be
// traced to that field. Several foreign containers are empty, which shows that the container
// itself is checked and not just its items.
const ForeignCase kForeignCases[] = {
    {"AlarmThird", [](MemoryBlob* b, MemoryBlob* f) { new (b) AlarmType(b, T::U(b, 1), T::U(b, 2), T::U(f, 3)); }},
    {"AlarmFourth",
     [](MemoryBlob* b, MemoryBlob* f) { new (b) AlarmType(b, T::U(b, 1), T::U(b, 2), T::U(b, 3), T::U(f, 4)); }},
    {"EventEffectValue",
     [](MemoryBlob* b, MemoryBlob* f) {
         // The foreign value comes last of the six, so a check that stopped after the handles
         // would miss it. The third and fifth values are unsigned and pass as handles.
         new (b) EventType(b, T::U(b, 1), T::U(b, 2), T::U(b, 3), T::U(b, 4), T::U(b, 5), T::U(f, 6));
     }},
    {"ExtendedHandle", [](MemoryBlob* b, MemoryBlob* f) { new (b) ExtendedHandleType(b, T::U(f, 1), nullptr); }},
    {"ExtendedHandleNodeName",
     [](MemoryBlob* b, MemoryBlob* f) { new (b) ExtendedHandleType(b, T::U(b, 1), T::Chars(f, "n")); }},
    {"ListItems", [](MemoryBlob* b, MemoryBlob* f) { new (b) NUVTypeList(b, T::Items(f, {})); }},
    {"LogRecordValues",
     [](MemoryBlob* b, MemoryBlob* f) { new (b) LogRecordType(b, T::U(b, 1), T::U(b, 2), T::Items(f, {})); }},
    {"LogRecordSetValues",
     [](MemoryBlob* b, MemoryBlob* f) { (new (b) LogRecordType(b))->SetValues(T::Items(f, {})); }},
    {"LogRecordAddValuesSingle",
     [](MemoryBlob* b, MemoryBlob* f) { (new (b) LogRecordType(b))->AddValues(T::U(f, 1)); }},
    {"MethodSecurity", [](MemoryBlob* b, MemoryBlob* f) { new (b) MethodSecurityType(b, T::U(b, 1), T::U(f, 2)); }},
    {"WaveformSamples",
     [](MemoryBlob* b, MemoryBlob* f) {
         // The four parameters are in order, so the samples alone can cause the refusal.
         new (b) WaveformType(b, T::U(b, 1), T::U(b, 2), T::U(b, 3), T::U(b, 4), T::Arr<Sint16Array>(f, {1}));
     }},
    {"DateSecond", [](MemoryBlob* b, MemoryBlob* f) { new (b) DateType(b, T::U(b, 1), T::U(f, 2), T::U(b, 3)); }},
    {"CalendarDate",
     [](MemoryBlob* b, MemoryBlob* f) { new (b) CalendarType(b, T::Date(f, 1, 2, 3), T::Arr<Uint32Array>(b, {})); }},
    {"ProfileSecond",
     [](MemoryBlob* b, MemoryBlob* f) {
         // The first array is in b; checking just one of the two arrays would let this through.
         new (b) ProfileType(b, T::Arr<Uint32Array>(b, {}), T::Arr<Uint32Array>(f, {}));
     }},
    {"InvocationArgument", [](MemoryBlob* b, MemoryBlob* f) { new (b) MethodInvocation(b, 1, T::U(f, 1)); }},
    {"StatementInvocation",
     [](MemoryBlob* b, MemoryBlob* f) { new (b) Statement(b, 1, new (f) MethodInvocation(f, 1, T::U(f, 1))); }},
};

// Takes its parameter through WithParamInterface because StructTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class ForeignField : public StructTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignField, IsRefusedWithFromWrongBlob)
{
    // ThrownMessage catches the named class here, so another exception escapes and fails the test,
    // as does a build that throws nothing.
    EXPECT_EQ(ThrownMessage<NUVType::FromWrongBlob>([&] { GetParam().build(B(), O()); }),
              "NUVType::FromWrongBlob(): inserted into one from a different blob");
}

INSTANTIATE_TEST_SUITE_P(Structures, ForeignField, ::testing::ValuesIn(kForeignCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Alarms and events -------------------------------------------------------------------

TEST_F(StructTest, AlarmHandleMustBeUnsignedOrExtendedHandle)
{
    // The float lies in the right blob, so its class is the one thing to refuse.
    EXPECT_EQ(ThrownMessage<NUVType::InvalidType>([&] {
                  new (B()) AlarmType(B(), new (B()) Float32Type(B(), 1.0f), U(1), U(2));
              }),
              "Invalid Type");
    // The class test comes before the in-blob check.
    EXPECT_THROW(new (B()) AlarmType(B(), S(O(), 1), U(O(), 1), U(O(), 2)), NUVType::InvalidType);

    auto* handle = new (B()) ExtendedHandleType(B(), 7, "N1");
    auto* alarm = new (B()) AlarmType(B(), handle, U(1), U(2));
    // The handle is kept as the object passed in, not as a copy. The constructor without a fourth
    // value leaves that field null.
    EXPECT_EQ(alarm->Handle(), handle);
    EXPECT_EQ(alarm->Fourth(), nullptr);
}

TEST_F(StructTest, AlarmWithNullFourthValueWritesThreeFields)
{
    auto* alarm = new (B()) AlarmType(B(), U(7), U(1), U(2), nullptr);
    EXPECT_EQ(alarm->Fourth(), nullptr);
    // A null fourth value leaves no trace: the closing F3 follows directly on 61 02, the third
    // value.
    EXPECT_EQ(Hex(*alarm), "71 61 07 61 01 61 02 F3");
}

TEST_F(StructTest, EventHandlesMustBeHandlesAfterTheBlobCheck)
{
    // Varies the cause handle and the effect value and keeps the other four arguments valid, so
    // each call below breaks a known rule.
    auto build = [&](NUVType* cause, NUVType* effectValue) {
        new (B()) EventType(B(), U(1), U(2), cause, S(-1), U(3), effectValue);
    };
    EXPECT_EQ(ThrownMessage<EventType::NotAHandle>([&] { build(Chars("x"), U(4)); }), "Not a handle");
    // All six values pass the in-blob check before either handle is tested.
    EXPECT_THROW(build(Chars("x"), U(O(), 4)), NUVType::FromWrongBlob);
    // Here the cause handle is good and the effect handle is signed, so the second handle is
    // tested as well as the first.
    EXPECT_THROW(new (B()) EventType(B(), U(1), U(2), U(3), U(4), S(5), U(6)), EventType::NotAHandle);

    auto* effect = new (B()) ExtendedHandleType(B(), 11, "");
    // The signed -1 is accepted as the cause value: the class test covers the two handles and not
    // the values beside them.
    auto* event = new (B()) EventType(B(), U(1), U(2), U(10), S(-1), effect, U(4));
    EXPECT_EQ(event->EffectHandle(), effect);
    EXPECT_EQ(event->CauseValue()->ClassName(), "SignedType");
}

// --- Error results ------------------------------------------------------------------------

// The message's elements as a string (element by element, NULs included).
std::string MessageBytes(const ExceptionType& exception)
{
    // Needs an exception that has a message, since the pointer is dereferenced untested. A message
    // of another class makes the reference cast throw std::bad_cast, which fails the test.
    const auto& message = dynamic_cast<const Char08Array&>(*exception.Message());
    // Built from pointer and count, because a string made from the pointer alone would stop at the
    // first NUL.
    return std::string(reinterpret_cast<const char*>(message.Elements()), message.Count());
}

TEST_F(StructTest, ExceptionMessageCountsTheTerminatingNul)
{
    // Made in the other blob on purpose: this constructor copies the value, so a foreign one is
    // welcome here.
    auto* given = U(O(), 9);
    auto* withText = new (B()) ExceptionType(B(), 7, *given, "abc");
    // The length is given because the literal would otherwise be cut at its NUL. Three letters and
    // the NUL make four elements.
    EXPECT_EQ(MessageBytes(*withText), std::string("abc\0", 4));
    EXPECT_EQ(FieldAsUnsigned(*withText->Code()), 7u);
    // The value is a copy made in the exception's blob.
    EXPECT_NE(withText->Value(), given);
    EXPECT_EQ(withText->Value()->OwningBlob(), B());
    EXPECT_TRUE(*withText->Value() == *given);

    // An empty text still counts its NUL and gives one element, while leaving the text out gives
    // none. The two must stay distinct.
    EXPECT_EQ(MessageBytes(*new (B()) ExceptionType(B(), 7, *given, "")), std::string("\0", 1));
    EXPECT_EQ(MessageBytes(*new (B()) ExceptionType(B(), 7, *given)), "");
    // A NUL inside the text is copied with the rest, so every counted element is the text's.
    EXPECT_EQ(MessageBytes(*new (B()) ExceptionType(B(), 7, *given, ZMString("a\0b", 3))), std::string("a\0b\0", 4));
}

TEST_F(StructTest, ExceptionDefaultsAndGivenValues)
{
    auto* empty = new (B()) ExceptionType(B());
    // Code and value default to unsigned zeros, 60 each, and the message to an array without
    // elements, FA 00.
    EXPECT_EQ(Hex(*empty), "77 60 60 FA 00 F3");
    EXPECT_EQ(empty->Value()->ClassName(), "UnsignedType");

    NUVType* code = U(3);
    NUVType* value = Void();
    // Unlike the constructor with number and text, this one keeps the very objects it is given.
    // Without a message argument it makes an empty array.
    auto* decoded = new (B()) ExceptionType(B(), code, value);
    EXPECT_EQ(decoded->Code(), code);
    EXPECT_EQ(decoded->Value(), value);
    EXPECT_EQ(MessageBytes(*decoded), "");

    // An explicit null is not replaced by an empty array. The message is then missing from the
    // bytes: F3 comes right after the value, with no FA 00 between them.
    auto* noMessage = new (B()) ExceptionType(B(), code, value, nullptr);
    EXPECT_EQ(noMessage->Message(), nullptr);
    EXPECT_EQ(Hex(*noMessage), "77 61 03 F8 F3");
}

// --- Extended handles ------------------------------------------------------------------------

TEST_F(StructTest, ExtendedHandleWithEmptyNodeNameHasZeroElementName)
{
    auto* empty = new (B()) ExtendedHandleType(B(), 5, "");
    // Asserted, because the next line dereferences the name.
    ASSERT_NE(empty->NodeName(), nullptr);
    EXPECT_EQ(dynamic_cast<const Char08Array&>(*empty->NodeName()).Count(), 0u);
    EXPECT_EQ(Hex(*empty), "73 61 05 FA 00 F3");
    // An empty name and no name are different values; treating them as equal would lose the
    // element that the bytes above contain.
    EXPECT_FALSE(*empty == *new (B()) ExtendedHandleType(B(), U(5), nullptr));
}

TEST_F(StructTest, ExtendedHandleSettersReplaceHandleNumberAndName)
{
    auto* handle = U(5);
    auto* extended = new (B()) ExtendedHandleType(B(), handle, nullptr);
    // Writes into the number already there and makes no new object, so the caller's own pointer
    // sees 0x1234 too. In the bytes below it takes two, high byte first, where 5 took one.
    extended->SetHandle(0x1234);
    EXPECT_EQ(extended->Handle(), handle);
    EXPECT_EQ(handle->GetRaw(), 0x1234u);

    extended->SetNodeName("N1");
    const auto& name = dynamic_cast<const Char08Array&>(*extended->NodeName());
    EXPECT_EQ(name.Count(), 2u);
    EXPECT_EQ(name.Elements()[2], 0);  // the copy keeps its NUL past the counted elements
    EXPECT_EQ(Hex(*extended), "73 62 12 34 FA 22 4E 31 F3");

    // A handle of another class has no unsigned number to replace: a new one is made.
    auto* signedHandle = new (B()) ExtendedHandleType(B(), S(-1), nullptr);
    // The signed object is not converted in place: the field afterwards holds an unsigned value.
    signedHandle->SetHandle(9);
    EXPECT_EQ(signedHandle->Handle()->ClassName(), "UnsignedType");
}

// --- Containers of values ---------------------------------------------------------------------

TEST_F(StructTest, ContainerFieldsMustBeContainers)
{
    // Both wrong arguments lie in the right blob, so the class is what gets refused.
    EXPECT_THROW(new (B()) NUVTypeList(B(), U(1)), NUVType::InvalidType);
    EXPECT_THROW(new (B()) LogRecordType(B(), U(1), U(2), U(3)), NUVType::InvalidType);
}

// A log record's time and a waveform's parameters are refused when they are built, not only
// when they are cloned: the decoder reads a complex number there as a list.
TEST_F(StructTest, NumberFieldsMustBeNumbers)
{
    // The start shared by both messages; the class name of the refused value and a closing bracket
    // follow.
    const std::string notANumber = "InvalidType::Invalid dynamic_cast<Not a NewType>(";
    EXPECT_EQ(ThrownMessage<NUVType::InvalidType>([&] {
                  new (B()) LogRecordType(B(), U(1), new (B()) NUVTypeList(B(), Items(B(), {})), Items(B(), {}));
              }),
              notANumber + "NUVTypeList)");
    // The second parameter is the text here; the others are numbers, so the class name in the
    // message identifies it.
    EXPECT_EQ(ThrownMessage<NUVType::InvalidType>([&] {
                  new (B()) WaveformType(B(), U(1), Chars(B(), "p"), U(3), U(4), Arr<Sint16Array>(B(), {}));
              }),
              notANumber + "Char08Array)");
    // The counterpart: a floating-point parameter is a number and must be accepted beside unsigned
    // ones.
    EXPECT_NO_THROW(new (B()) WaveformType(B(), U(1), U(2), U(3), new (B()) Float64Type(B(), 0.5),
                                           Arr<Sint16Array>(B(), {})));
}

TEST_F(StructTest, StringArrayItemsAreAddedThroughItsContainer)
{
    auto* strings = new (B()) StringArrayType(B());
    EXPECT_EQ(strings->Strings()->Count(), 0);
    strings->Strings()->Append(Chars("A"));
    strings->Strings()->Append(U(1));  // no class test on adding
    EXPECT_EQ(strings->Strings()->Count(), 2);
    EXPECT_EQ(strings->Strings()->OwningBlob(), B());
    // The array of arrays also starts with an empty container that is ready for use, not with a
    // null one.
    EXPECT_EQ((new (B()) UnsignedArrayArrayType(B()))->Arrays()->Count(), 0);
}

class LogRecordTest : public StructTest {
protected:
    // The base class and its blobs are constructed before this initializer runs, so B() already
    // points to a usable blob.
    LogRecordType* record = new (B()) LogRecordType(B());
};

TEST_F(LogRecordTest, DefaultRecordIsNumberZeroTimeZeroNoValues)
{
    EXPECT_EQ(record->RecordNumber(), 0u);
    EXPECT_EQ(record->Time()->ClassName(), "UnsignedType");
    EXPECT_EQ(record->Values()->Count(), 0);
    // An empty container writes nothing, so the closing byte follows the two zeros.
    EXPECT_EQ(Hex(*record), "70 60 60 F3");
}

TEST_F(LogRecordTest, AddValuesClonesContainerItemsAndAppendsOtherValuesThemselves)
{
    // The source lies in the other blob. Appending its items themselves would put foreign values
    // into the record, so they have to be cloned.
    NUVTypeContainer* source = Items(O(), {U(O(), 1), S(O(), -2), Void(O())});
    record->AddValues(source);
    // Asserted, because the loop reads three items by index.
    ASSERT_EQ(record->Values()->Count(), 3);
    for (uint32_t i = 0; i < 3; ++i) {
        // A clone is another object in the record's blob with an equal value; the three checks
        // test one part each.
        EXPECT_NE(record->Values()->At(i), source->At(i));
        EXPECT_EQ(record->Values()->At(i)->OwningBlob(), B());
        EXPECT_TRUE(*record->Values()->At(i) == *source->At(i));
    }
    NUVType* single = U(7);
    // A value that is no container is added as it is, without a copy, so it has to come from the
    // record's blob. It lands at index 3, behind the three clones.
    record->AddValues(single);
    EXPECT_EQ(record->Values()->At(3), single);
}

TEST_F(LogRecordTest, AddValuesOfItsOwnContainerDoublesItOnce)
{
    record->AddValues(Items({U(1), U(2)}));
    // Source and target are the same container here. The number of items has to be settled before
    // the first one is appended; a loop that tested the growing count would never reach the end.
    // Two items become four, in the order 1 2 1 2.
    record->AddValues(record->Values());
    EXPECT_EQ(record->Values()->Count(), 4);
    EXPECT_EQ(Hex(*record), "70 60 60 61 01 61 02 61 01 61 02 F3");
}

TEST_F(LogRecordTest, SettersCloneIntoTheRecordsBlobAndTestTheClass)
{
    // The form that takes a reference clones, so a value from another blob is accepted; the next
    // form takes a plain number.
    record->SetRecordNumber(*U(O(), 9));
    EXPECT_EQ(record->RecordNumber(), 9u);
    EXPECT_EQ(record->RecordNumberValue()->OwningBlob(), B());
    record->SetRecordNumber(10u);
    EXPECT_EQ(record->RecordNumber(), 10u);
    EXPECT_THROW(record->SetRecordNumber(*S(1)), NUVType::InvalidType);

    record->SetTime(*new (O()) Float64Type(O(), 0.5));
    EXPECT_EQ(record->Time()->OwningBlob(), B());
    EXPECT_THROW(record->SetTime(*Void()), NUVType::InvalidType);

    NUVTypeContainer* own = Items({S(-4)});
    // A container passed by pointer is kept itself, unlike the reference form below, which clones.
    record->SetValues(own);
    EXPECT_EQ(record->Values(), own);
    // The cast to the base class selects the form that takes any value, whose class can be tested
    // only at run time. The same call with a plain number object is refused.
    record->SetValues(*static_cast<NUVType*>(Items(O(), {U(O(), 4)})));
    EXPECT_EQ(record->Values()->OwningBlob(), B());
    EXPECT_THROW(record->SetValues(*static_cast<NUVType*>(U(1))), NUVType::InvalidType);
    // Also shows that the refused calls changed nothing: the record still holds number 10 (61 0A),
    // time 0.5 as an eight-byte real and the value 4 (61 04).
    EXPECT_EQ(Hex(*record), "70 61 0A 38 3F E0 00 00 00 00 00 00 61 04 F3");
}

TEST_F(StructTest, LogRecordFromNumbersClonesTimeAndValues)
{
    auto* time = new (O()) Float64Type(O(), 0.5);
    // Time and values come from the other blob and are cloned, in contrast to the constructor that
    // takes pointers and refuses them.
    auto* record = new (B()) LogRecordType(B(), 9, *time, *Items(O(), {U(O(), 4), S(O(), -4)}));
    EXPECT_EQ(record->Time()->OwningBlob(), B());
    // Small signed values take one byte in two's complement: -4 is FC.
    EXPECT_EQ(Hex(*record), "70 61 09 38 3F E0 00 00 00 00 00 00 61 04 41 FC F3");
    // The class tests apply to cloned arguments too: first a text as the time, then a number where
    // the container belongs.
    EXPECT_THROW(new (B()) LogRecordType(B(), 9, *Chars("t"), *Items({})), NUVType::InvalidType);
    EXPECT_THROW(new (B()) LogRecordType(B(), 9, *time, *U(1)), NUVType::InvalidType);
}

TEST_F(StructTest, WaveformKeepsSamplesButWritesParametersFirst)
{
    auto* samples = Arr<Sint16Array>(B(), {1, -1});
    auto* wave = new (B()) WaveformType(B(), U(1), U(2), U(3), new (B()) Float64Type(B(), 1.0), samples);
    EXPECT_EQ(wave->Samples(), samples);
    // The samples are passed last and also written last, behind the four parameters. Each takes
    // two bytes, high byte first: 1 is 00 01 and -1 is FF FF.
    EXPECT_EQ(Hex(*wave), "78 61 01 61 02 61 03 38 3F F0 00 00 00 00 00 00 FD 24 00 01 FF FF F3");
}

} // namespace
