// XLTEQ::DynamicLabel: validity, the choice of format by trigger, the placeholders and the
// description.
#include "dynamiclabel.h"
#include "enumerationinfo.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

namespace {

using XLTEQ::DynamicLabel;

IRefPtr<EnumerationInfo> Phases()
{
    // Each call gives a new list, so a default text set in one test cannot reach another. Without
    // a default, ordinals other than 1 and 2 have no text.
    IRefPtr<EnumerationInfo> list(new EnumerationInfo("Phases"));
    list->AddItem(1, "A");
    list->AddItem(2, "B");
    return list;
}

TEST(DynamicLabel, FormatsByTriggerWithPlaceholdersReplacedOnce)
{
    // The device label is filled in before the enumeration text: "$DL-$EV" with device label "$EV"
    // first becomes "$EV-$EV", then "A-$EV" for ordinal 1. Which placeholders count is settled
    // from the format beforehand, so a "$EV" brought in by the device label alone stays as it is.
    struct Case {
        const char* what;
        // The part before the bar is searched for in the device label, and the part after it
        // replaces the first match: "x|y" turns "xax" into "yax". A lone "|" is itself the text to
        // find.
        const char* trigger;
        const char* active;
        // Used when the trigger is not found in the device label. If it is empty as well, there is
        // no label.
        const char* inactive;
        // Ordinal 0 is not in Phases, yet "$EO" works with it, since only "$EV" needs a text from
        // the enumeration.
        uint32_t ordinal;
        const char* deviceLabel;
        const char* label; // null: no label
    } const cases[] = {
        {"enumeration text", "", "Phase $EV", "", 2, "", "Phase B"},
        {"ordinal without enumeration text", "", "Input $EO", "", 0, "", "Input 0"},
        {"trigger holds", "Feeder|Fdr", "$DL amps", "Amps", 1, "Feeder 3", "Fdr 3 amps"},
        {"trigger missing", "Feeder|Fdr", "$DL amps", "Amps", 1, "Bus 3", "Amps"},
        {"trigger without replacement", "Feeder", "$DL amps", "Amps", 1, "Feeder 3", "Feeder 3 amps"},
        {"trigger missing, no inactive format", "Feeder", "$DL amps", "", 1, "Bus", nullptr},
        {"only the first of each placeholder", "", "$EV$EV $EO$EO $DL$DL", "", 1, "D", "A$EV 1$EO D$DL"},
        {"each step works on the text of the step before", "", "$DL-$EV", "", 1, "$EV", "A-$EV"},
        {"only the format decides which placeholders count", "", "$DL", "", 1, "$EV", "$EV"},
        {"a one-character trigger keeps its bar", "|", "$DL!", "no", 1, "a|b", "a|b!"},
        {"replacement of the first occurrence", "x|y", "$DL", "", 1, "xax", "yax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IRefPtr<DynamicLabel> label(new DynamicLabel);
        // Both handles and the enumeration are set for every case, so no case fails for being
        // invalid and only the formatting is tested.
        label->SetOrdinalHandle(0x3100);
        label->SetDeviceLabelHandle(0x3120);
        label->SetEnumeration(Phases());
        label->SetTrigger(c.trigger);
        label->SetActiveFormat(c.active);
        label->SetInactiveFormat(c.inactive);
        // Starts with other text, so a label appended to it instead of replacing it would show.
        ZMString text = "unchanged";
        EXPECT_EQ(label->GetLabel(c.ordinal, c.deviceLabel, text), c.label != nullptr);
        if (c.label) {
            EXPECT_EQ(text, c.label);
        }
    }
}

TEST(DynamicLabel, InvalidLabelsGiveNoLabelAndValidityIsCached)
{
    IRefPtr<DynamicLabel> label(new DynamicLabel);
    label->SetActiveFormat("$DL volts");
    ZMString text;
    EXPECT_FALSE(label->IsValid());
    EXPECT_FALSE(label->GetLabel(0, "Feeder", text));
    // The label was already asked and found invalid, so setting the handle must discard the cached
    // answer.
    label->SetDeviceLabelHandle(7);
    EXPECT_TRUE(label->IsValid());
    EXPECT_TRUE(label->GetLabel(0, "Feeder", text));
    EXPECT_EQ(text, "Feeder volts");

    IRefPtr<DynamicLabel> enumerated(new DynamicLabel);
    enumerated->SetActiveFormat("x");
    // Only the inactive format has the placeholder, and no trigger is set, so validity has to look
    // at both formats.
    enumerated->SetInactiveFormat("$EV");
    enumerated->SetOrdinalHandle(5);
    EXPECT_FALSE(enumerated->IsValid()); // $EV in either format needs an enumeration
    enumerated->SetEnumeration(Phases());
    EXPECT_TRUE(enumerated->IsValid());

    IRefPtr<DynamicLabel> triggered(new DynamicLabel);
    // A format without placeholders needs nothing itself, which leaves the trigger as the only
    // reason for being invalid.
    triggered->SetActiveFormat("plain");
    triggered->SetTrigger("Feeder");
    EXPECT_FALSE(triggered->IsValid()); // a trigger needs the device label
}

TEST(DynamicLabel, UnknownOrdinalFailsUnlessTheEnumerationHasADefault)
{
    IRefPtr<DynamicLabel> label(new DynamicLabel);
    label->SetOrdinalHandle(0x3100);
    label->SetEnumeration(Phases());
    label->SetActiveFormat("Phase $EV");
    ZMString text;
    // An ordinal without text is an error that throws, unlike an invalid label, for which GetLabel
    // returns false.
    try {
        label->GetLabel(9, "", text);
        ADD_FAILURE();
    } catch (const ZMXmsg& error) {
        EXPECT_EQ(error.Message(), "Could not obtain a value from enumeration 'Phases' for ordinal=9");
    }
    // Changes the list the label already holds; the next GetLabel sees the default without the
    // enumeration being set again.
    label->Enumeration()->SetDefaultText("?");
    EXPECT_TRUE(label->GetLabel(9, "", text));
    EXPECT_EQ(text, "Phase ?");
}

TEST(DynamicLabel, DumpDescribesEveryField)
{
    IRefPtr<DynamicLabel> label(new DynamicLabel);
    ZMString text;
    label->Dump(text);
    EXPECT_EQ(text, "Ordinal Handle=0; Enumeration Name=; Enumeration Found=no; Device Label Handle=0; "
                    "Device Label Trigger=; Active Format=; Inactive Format=");
    label->SetOrdinalHandle(12544);
    label->SetDeviceLabelHandle(12576);
    label->SetEnumeration(Phases());
    label->SetTrigger("Feeder|Fdr");
    label->SetActiveFormat("$DL $EV");
    label->SetInactiveFormat("I");
    label->Dump(text);
    // Handles are printed in decimal: 12544 is 0x3100. The trigger shows only the part before the
    // bar; the replacement is not in the dump and is checked separately below. The text of the
    // first dump is replaced, not extended.
    EXPECT_EQ(text, "Ordinal Handle=12544; Enumeration Name=Phases; Enumeration Found=yes; Device Label Handle=12576; "
                    "Device Label Trigger=Feeder; Active Format=$DL $EV; Inactive Format=I");
    EXPECT_TRUE(label->TriggerReplace());
    EXPECT_EQ(label->Replacement(), "Fdr");
}

} // namespace
