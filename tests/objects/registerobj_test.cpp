// Register objects: value access and its failures, value text round trips through the
// string-object parser, the calendar reads, the kind fields and their deep copies.
#include "addressregisterobj.h"
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "calendarobj.h"
#include "enumobj.h"
#include "objectfactory.h"

#include "arraytype.h"
#include "datetypes.h"
#include "exceptiontype.h"
#include "numerictypes.h"
#include "pairtypes.h"
#include "stringarraytype.h"
#include "voidtype.h"
#include "kaptype.h"
#include "memoryblob.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using testobjects::MakeRegister;

namespace {

class RegisterValue : public ::testing::Test {
protected:
    RegisteredMemoryBlob blob{4096};
};

std::unique_ptr<CalendarObj> MakeCalendar(const ZMString* calendar, const ZMString* profile,
                                          const ZMString* labels, const ZMString* names)
{
    return std::make_unique<CalendarObj>(TEQObjFields{.handle = 9,
                                                      .classId = 46,
                                                      .name = "Cal",
                                                      .time = 77,
                                                      .activityDepth = 3,
                                                      .calendarValue = CopyOptionalText(calendar),
                                                      .profileValue = CopyOptionalText(profile),
                                                      .profileLabels = CopyOptionalText(labels),
                                                      .profileNames = CopyOptionalText(names)});
}

}  // namespace

TEST_F(RegisterValue, NoValueTextGivesCodeFiveErrorResult)
{
    auto reg = MakeRegister(1, "r", nullptr);
    NUVType* value = reg->GetValue(&blob);
    auto* error = dynamic_cast<ExceptionType*>(value);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(blob.contains(error));
    auto* code = dynamic_cast<const UnsignedType*>(error->Code());
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->GetRaw(), 5u);
    EXPECT_EQ(error->Value()->ClassName(), "VoidType");
    auto* message = dynamic_cast<const Char08Array*>(error->Message());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Count(), 0u);

    EXPECT_EQ(reg->GetValueIfSet(&blob), nullptr);
}

TEST_F(RegisterValue, NullBlobIsRefusedByEveryGetter)
{
    const ZMString text("5u");
    auto reg = MakeRegister(1, "r", &text);
    auto empty = MakeRegister(2, "r", nullptr);
    auto cal = MakeCalendar(nullptr, nullptr, nullptr, &text);
    const std::vector<std::function<void()>> calls = {
        [&] { reg->GetValue(nullptr); },          [&] { empty->GetValue(nullptr); },
        [&] { reg->GetValueIfSet(nullptr); },     [&] { empty->GetValueIfSet(nullptr); },
        [&] { cal->GetCalendarValue(nullptr); },  [&] { cal->GetProfileValue(nullptr); },
        [&] { cal->GetProfileLabels(nullptr); },  [&] { cal->GetProfileNames(nullptr); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        try {
            calls[i]();
            ADD_FAILURE() << "call " << i << " did not throw";
        } catch (const RegisterObj::BlobCannotBeNull& e) {
            EXPECT_EQ(e.Message(), "Blob Cannot Be Null");
        }
    }
}

TEST_F(RegisterValue, RejectedTextThrowsAndKeepsOldText)
{
    const ZMString old("5u");
    auto reg = MakeRegister(1, "r", &old);
    const ZMString bad("5 6");  // a syntax error for the parser
    try {
        reg->SetValueText(&bad);
        FAIL() << "no exception";
    } catch (const RegisterObj::NotNUVTypeConvertible& e) {
        EXPECT_EQ(e.Message(), "Cannot convert to a NUVType");
    }
    ASSERT_NE(reg->ValueText(), nullptr);
    EXPECT_EQ(*reg->ValueText(), "5u");
}

TEST_F(RegisterValue, SetValueTextNoneRemovesText)
{
    const ZMString old("5u");
    auto reg = MakeRegister(1, "r", &old);
    reg->SetValueText(nullptr);
    EXPECT_EQ(reg->ValueText(), nullptr);
    EXPECT_EQ(reg->GetValueIfSet(&blob), nullptr);
    EXPECT_NE(dynamic_cast<ExceptionType*>(reg->GetValue(&blob)), nullptr);
}

TEST_F(RegisterValue, ConstructorStoresTextWithoutTrialAndGetValueGivesNullForIt)
{
    const ZMString bad("UnsignedArrayType {");
    auto reg = MakeRegister(1, "r", &bad);
    ASSERT_NE(reg->ValueText(), nullptr);
    EXPECT_EQ(reg->GetValue(&blob), nullptr);
    EXPECT_EQ(reg->GetValueIfSet(&blob), nullptr);
}

TEST_F(RegisterValue, SetTextThenGetValueRoundTrips)
{
    struct Case {
        const char* text;
        const char* className;
    };
    const Case cases[] = {
        {"\n\t5u", "UnsignedType"},
        {"-5", "SignedType"},
        {"1.5", "Float64Type"},
        {"\n\t\"abc\"", "Char08Array"},
        {"\n\tUnsignedArrayType\n\t{\n\t\t1u 2u \n\t}", "Uint32Array"},
        {"RangeType { 1u 2u }", "RangeType"},
    };
    auto reg = MakeRegister(1, "r", nullptr);
    for (const Case& c : cases) {
        const ZMString text(c.text);
        reg->SetValueText(&text);
        ASSERT_NE(reg->ValueText(), nullptr);
        EXPECT_EQ(*reg->ValueText(), text);
        for (NUVType* value : {reg->GetValue(&blob), reg->GetValueIfSet(&blob)}) {
            ASSERT_NE(value, nullptr) << c.text;
            EXPECT_EQ(value->ClassName(), c.className) << c.text;
            EXPECT_TRUE(blob.contains(value));
        }
    }
    const ZMString five("5u");
    reg->SetValueText(&five);
    auto* number = dynamic_cast<UnsignedType*>(reg->GetValue(&blob));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetRaw(), 5u);
}

TEST_F(RegisterValue, SetValueStoresStoredTextForm)
{
    auto reg = MakeRegister(1, "r", nullptr);
    reg->SetValue(new (&blob) UnsignedType(&blob, 5));
    ASSERT_NE(reg->ValueText(), nullptr);
    EXPECT_EQ(*reg->ValueText(), "\n\t5u");
    reg->SetValue(nullptr);
    EXPECT_EQ(reg->ValueText(), nullptr);
}

TEST_F(RegisterValue, SetValueThenGetValueGivesEqualValue)
{
    auto* range = new (&blob) RangeType(&blob, 3, 9);
    auto* array = new (&blob) Uint32Array(&blob, 3);
    array->Elements()[0] = 1;
    array->Elements()[2] = 0xFFFFFFFFu;
    const NUVType* values[] = {new (&blob) SignedType(&blob, -12), range, array,
                               NewTextArray(&blob, "Phase \\A", true)};
    auto reg = MakeRegister(1, "r", nullptr);
    for (const NUVType* value : values) {
        reg->SetValue(value);
        RegisteredMemoryBlob readBlob(4096);
        NUVType* back = reg->GetValue(&readBlob);
        ASSERT_NE(back, nullptr) << *reg->ValueText();
        EXPECT_EQ(back->ClassName(), value->ClassName()) << *reg->ValueText();
        EXPECT_EQ(*back, *value) << *reg->ValueText();
    }
}

TEST_F(RegisterValue, EveryReadBuildsANewValue)
{
    const ZMString text("7u");
    auto reg = MakeRegister(1, "r", &text);
    NUVType* first = reg->GetValue(&blob);
    NUVType* second = reg->GetValue(&blob);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(*first, *second);
}

TEST(CalendarRegister, ReadsTextsByTheirClass)
{
    RegisteredMemoryBlob blob(4096);
    const ZMString calendar("CalendarType { DateType { 1u 2u 3u } UnsignedArrayType { 4u } }");
    const ZMString profile("ProfileType { UnsignedArrayType { 1u } UnsignedArrayType { 2u } }");
    const ZMString names("StringArrayType { \"a\" \"b\" }");
    const ZMString labels("StringArrayType { \"x\" }");
    const ZMString text("\"just a string\"");

    auto full = MakeCalendar(&calendar, &profile, &labels, &names);
    EXPECT_NE(full->GetCalendarValue(&blob), nullptr);
    EXPECT_NE(full->GetProfileValue(&blob), nullptr);
    StringArrayType* gotLabels = full->GetProfileLabels(&blob);
    ASSERT_NE(gotLabels, nullptr);
    RegisteredMemoryBlob expectBlob(1024);
    EXPECT_EQ(*gotLabels, *full->GetProfileLabels(&expectBlob));
    EXPECT_NE(*gotLabels, *full->GetProfileNames(&blob));

    // Without labels the names answer; texts of another class give null.
    auto fallback = MakeCalendar(&text, &names, nullptr, &names);
    StringArrayType* fromNames = fallback->GetProfileLabels(&blob);
    ASSERT_NE(fromNames, nullptr);
    EXPECT_EQ(*fromNames, *fallback->GetProfileNames(&blob));
    EXPECT_EQ(fallback->GetCalendarValue(&blob), nullptr);
    EXPECT_EQ(fallback->GetProfileValue(&blob), nullptr);
}

TEST(CalendarRegister, AbsentTextsGiveNull)
{
    RegisteredMemoryBlob blob(1024);
    auto empty = MakeCalendar(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(empty->GetCalendarValue(&blob), nullptr);
    EXPECT_EQ(empty->GetProfileValue(&blob), nullptr);
    EXPECT_EQ(empty->GetProfileLabels(&blob), nullptr);
    EXPECT_EQ(empty->GetProfileNames(&blob), nullptr);
    EXPECT_EQ(empty->ValueText(), nullptr);
}

TEST(CalendarRegister, CloneKeepsCalendarFieldsButNoValueText)
{
    const ZMString names("StringArrayType { \"a\" }");
    auto cal = MakeCalendar(nullptr, nullptr, nullptr, &names);
    const ZMString value("5u");
    try {
        cal->SetValueText(&value);
    } catch (const RegisterObj::NotNUVTypeConvertible&) {
        // Without the parser no text can be set; the clone's rule is checked all the same.
    }
    std::unique_ptr<TEQObj> copy = cal->Clone();
    auto* clone = dynamic_cast<CalendarObj*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->ValueText(), nullptr);
    EXPECT_EQ(clone->Time(), 77u);
    EXPECT_EQ(clone->ActivityDepth(), 3u);
    ASSERT_NE(clone->ProfileNamesText(), nullptr);
    EXPECT_EQ(*clone->ProfileNamesText(), names);
    EXPECT_EQ(clone->CalendarValueText(), nullptr);
}

TEST(RegisterKindsClone, EveryClassClonesAsItselfWithItsFields)
{
    const ZMString value("\n\t5u");
    const ZMString on("On"), off("Off");
    auto options = std::make_unique<EnumObj::OptionTable>(3);
    for (uint32_t v : {5u, 3u, 1u, 4u}) options->InsertKeyAndValue(v, ZMString(std::to_string(v)));
    std::vector<std::unique_ptr<TEQObj>> objects;
    objects.push_back(std::make_unique<TEQObj>(TEQObjFields{.handle = 1, .classId = 1, .name = "t"}));
    objects.push_back(MakeRegister(2, "r", &value));
    objects.push_back(std::make_unique<ArrayRegisterObj>(TEQObjFields{
        .handle = 3, .classId = 27, .name = "a", .time = 11, .valueText = NewText(value), .depth = 100, .rollover = 2}));
    objects.push_back(std::make_unique<LogRegisterObj>(TEQObjFields{.handle = 4,
                                                                    .classId = 30,
                                                                    .name = "l",
                                                                    .time = 12,
                                                                    .valueText = NewText(value),
                                                                    .depth = 101,
                                                                    .rollover = 3,
                                                                    .position = 44}));
    objects.push_back(std::make_unique<EventLogRegisterObj>(TEQObjFields{.handle = 5,
                                                                         .classId = 31,
                                                                         .name = "e",
                                                                         .time = 13,
                                                                         .valueText = NewText(value),
                                                                         .depth = 102,
                                                                         .rollover = 4,
                                                                         .position = 45,
                                                                         .alarmRollover = 6}));
    objects.push_back(std::make_unique<BoundedObj>(
        TEQObjFields{.handle = 6,
                     .classId = 24,
                     .name = "b",
                     .time = 14,
                     .valueText = NewText(value),
                     .bounds = std::make_unique<BoundedObj::BoundList>(BoundedObj::BoundList{-1.5, 2.5})}));
    objects.push_back(std::make_unique<EnumObj>(TEQObjFields{
        .handle = 7, .classId = 22, .name = "n", .time = 15, .valueText = NewText(value), .options = std::move(options)}));
    objects.push_back(std::make_unique<AddressRegisterObj>(TEQObjFields{
        .handle = 8,
        .classId = 49,
        .name = "d",
        .time = 16,
        .valueText = NewText(value),
        .allowedClasses = std::make_unique<AddressRegisterObj::ClassList>(AddressRegisterObj::ClassList{23, 21})}));
    objects.push_back(std::make_unique<BoolObj>(TEQObjFields{.handle = 9,
                                                             .classId = 21,
                                                             .name = "o",
                                                             .time = 17,
                                                             .valueText = NewText(value),
                                                             .onLabel = NewText(on),
                                                             .offLabel = NewText(off),
                                                             .offName = NewText(off)}));
    const char* names[] = {"TEQObj",          "RegisterObj", "ArrayRegisterObj",   "LogRegisterObj",
                           "EventLogRegisterObj", "BoundedObj", "EnumObj", "AddressRegisterObj", "BoolObj"};

    for (size_t i = 0; i < objects.size(); ++i) {
        std::unique_ptr<TEQObj> copy = objects[i]->Clone();
        EXPECT_STREQ(objects[i]->ClassName(), names[i]);
        EXPECT_STREQ(copy->ClassName(), names[i]);
        const TEQObj& copied = *copy;
        const TEQObj& original = *objects[i];
        EXPECT_EQ(typeid(copied), typeid(original));
        EXPECT_EQ(copy->Handle(), objects[i]->Handle());
        if (auto* reg = dynamic_cast<RegisterObj*>(copy.get())) {
            ASSERT_NE(reg->ValueText(), nullptr);
            EXPECT_EQ(*reg->ValueText(), value);
            EXPECT_EQ(reg->Time(), dynamic_cast<RegisterObj&>(*objects[i]).Time());
            EXPECT_EQ(reg->StructuredValue(), nullptr);
        }
        objects[i] = std::move(copy);  // the originals go; the copies must stand alone
    }
    auto& events = dynamic_cast<EventLogRegisterObj&>(*objects[4]);
    EXPECT_EQ(events.Depth(), 102u);
    EXPECT_EQ(events.Rollover(), 4u);
    EXPECT_EQ(events.Position(), 45u);
    EXPECT_EQ(events.AlarmRollover(), 6u);
    double lower = 0, upper = 0;
    ASSERT_TRUE(dynamic_cast<BoundedObj&>(*objects[5]).GetBounds(lower, upper));
    EXPECT_EQ(lower, -1.5);
    EXPECT_EQ(upper, 2.5);
    std::vector<uint32_t> optionOrder;
    for (const auto& e : *dynamic_cast<EnumObj&>(*objects[6]).Options()) optionOrder.push_back(e.key);
    EXPECT_EQ(optionOrder, (std::vector<uint32_t>{3, 1, 4, 5}));  // buckets of 3: 0, 1 (1, 4), 2
    EXPECT_EQ(*dynamic_cast<AddressRegisterObj&>(*objects[7]).AllowedClasses(),
              (AddressRegisterObj::ClassList{23, 21}));
    auto& flag = dynamic_cast<BoolObj&>(*objects[8]);
    EXPECT_EQ(*flag.OnLabel(), "On");
    EXPECT_EQ(*flag.OffLabel(), "Off");
    EXPECT_EQ(flag.OnName(), nullptr);
    EXPECT_EQ(*flag.OffName(), "Off");
}

TEST(BoolRegister, SettersReplaceAndClear)
{
    BoolObj flag(TEQObjFields{.handle = 1, .classId = 21, .name = "b"});
    EXPECT_EQ(flag.OnLabel(), nullptr);
    ZMString text("Closed");
    flag.SetOnLabel(&text);
    text = "changed";
    EXPECT_EQ(*flag.OnLabel(), "Closed");
    flag.SetOnLabel(nullptr);
    EXPECT_EQ(flag.OnLabel(), nullptr);
}

TEST(BoundedRegister, ShortOrAbsentBoundsGiveNoBounds)
{
    auto make = [](std::unique_ptr<BoundedObj::BoundList> bounds) {
        return BoundedObj(TEQObjFields{.handle = 1, .classId = 24, .name = "b", .bounds = std::move(bounds)});
    };
    double lower = 7, upper = 8;
    EXPECT_FALSE(make(nullptr).GetBounds(lower, upper));
    EXPECT_FALSE(make(std::make_unique<BoundedObj::BoundList>(BoundedObj::BoundList{1.0})).GetBounds(lower, upper));
    EXPECT_EQ(lower, 7);
    EXPECT_EQ(upper, 8);
}

TEST(RegisterStructuredValue, CloneCopiesCodeAndPayload)
{
    KAPTypePtr kap(new KAPType(kKAPString));
    *kap->Text() = "payload";
    kap->SetAvailable(true);
    const KAPType* original = kap.get();
    auto reg = std::make_unique<ArrayRegisterObj>(
        TEQObjFields{.handle = 3, .classId = 27, .name = "a", .structuredValue = std::move(kap), .depth = 1});
    EXPECT_EQ(reg->StructuredValue(), original);

    std::unique_ptr<TEQObj> copy = reg->Clone();
    reg.reset();  // the copy must own its own value
    const KAPType* cloned = dynamic_cast<RegisterObj&>(*copy).StructuredValue();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->Code(), kKAPString);
    EXPECT_TRUE(cloned->IsAvailable());
    ASSERT_NE(cloned->Text(), nullptr);
    EXPECT_EQ(*cloned->Text(), "payload");
}
