// XLTEQ::DynamicLabel: validity, the choice of format and the placeholder replacement.
#include "dynamiclabel.h"

#include "enumerationinfo.h"
#include "zmxmsg.h"

#include <string>

namespace XLTEQ {

namespace {

ZMString Decimal(uint32_t value) { return ZMString(std::to_string(value)); }

// Replaces the first occurrence of pattern in text, when there is one.
void ReplaceFirst(ZMString& text, const char* pattern, const ZMString& replacement)
{
    const size_t at = text.Index(pattern);
    if (at != ZMString::NPOS) text.Replace(at, std::char_traits<char>::length(pattern), replacement);
}

} // namespace

// Searches the text once and keeps the result, so IsValid and GetLabel need not search again. Text
// and flags must change together.
void DynamicLabel::Format::Set(const ZMString& value)
{
    text = value;
    usesDeviceLabel = value.Contains("$DL");
    usesEnumValue = value.Contains("$EV");
    usesEnumOrdinal = value.Contains("$EO");
}

DynamicLabel::DynamicLabel() = default;

DynamicLabel::~DynamicLabel() = default;

void DynamicLabel::SetDeviceLabelHandle(uint32_t handle)
{
    mDeviceLabelHandle = handle;
    // The new handle may be 0, which can make a valid label invalid, so the cached result has to
    // go.
    mValid = false;
}

void DynamicLabel::SetOrdinalHandle(uint32_t handle)
{
    mOrdinalHandle = handle;
    mValid = false;
}

void DynamicLabel::SetTrigger(const ZMString& text)
{
    // "Pump|Motor" gives the trigger "Pump" and the replacement "Motor". "Pump|" gives an empty
    // replacement, which makes GetLabel cut the trigger out of the device label. A lone "|" is too
    // short to split and is itself the trigger.
    const size_t bar = text.length() >= 2 ? text.Index("|") : ZMString::NPOS;
    if (bar != ZMString::NPOS) {
        mTrigger = text.SubString(0, bar);
        mReplacement = text.SubString(bar + 1);
        mTriggerReplace = true;
    } else {
        mTrigger = text;
        // Drops the replacement of an earlier call, which would otherwise outlive its trigger.
        mReplacement = ZMString();
        mTriggerReplace = false;
    }
    mValid = false;
}

void DynamicLabel::SetActiveFormat(const ZMString& text)
{
    mActive.Set(text);
    mValid = false;
}

void DynamicLabel::SetInactiveFormat(const ZMString& text)
{
    mInactive.Set(text);
    mValid = false;
}

void DynamicLabel::SetEnumeration(const IRefPtr<EnumerationInfo>& enumeration)
{
    mEnumeration = enumeration;
    mValid = false;
}

bool DynamicLabel::IsValid() const
{
    // Only a true result is cached; an invalid label is worked out again at each call. Threads
    // that arrive here together compute the same answer and store the same value.
    if (mValid.load(std::memory_order_acquire)) return true;
    const bool enumOk = !(mActive.usesEnumValue || mInactive.usesEnumValue) || (mOrdinalHandle != 0 && mEnumeration);
    // A trigger alone already needs the device-label handle, even when no format shows "$DL",
    // because GetLabel compares the trigger with the device label.
    const bool deviceOk =
        (!(mActive.usesDeviceLabel || mInactive.usesDeviceLabel) && mTrigger.length() == 0) || mDeviceLabelHandle != 0;
    if (!(enumOk && deviceOk)) return false;
    mValid.store(true, std::memory_order_release);
    return true;
}

bool DynamicLabel::GetLabel(uint32_t ordinal, const ZMString& deviceLabel, ZMString& out) const
{
    if (!IsValid()) return false;
    // With the trigger "Pump" the device label "Pump 2" chooses the active format and "Fan 2" the
    // inactive one. Without a trigger a non-empty active format is always chosen.
    const bool inactive =
        mActive.text.length() == 0 || (mTrigger.length() != 0 && !deviceLabel.Contains(mTrigger.c_str()));
    const Format& chosen = inactive ? mInactive : mActive;
    // Leaves out untouched, as the return for an invalid label does.
    if (chosen.text.length() == 0) return false;
    ZMString enumText;
    // The enumeration is asked only when the chosen format shows its text, so an ordinal without a
    // text does not throw for a format that has no "$EV".
    if (chosen.usesEnumValue) {
        // Validity guarantees the enumeration.
        if (!mEnumeration || !mEnumeration->GetText(ordinal, enumText, ZMString()))
            throw ZMXmsg(ZMString("Could not obtain a value from enumeration '") +
                         (mEnumeration ? mEnumeration->Name() : ZMString()) + "' for ordinal=" + Decimal(ordinal));
    }
    // Works on a copy, and only after the format is chosen, since that choice needs the trigger
    // still in place. With "Pump|Motor" the label "Pump 2" becomes "Motor 2"; only the first
    // occurrence is replaced.
    ZMString label = deviceLabel;
    if (mTriggerReplace && mTrigger.length() != 0) {
        const size_t at = label.Index(mTrigger);
        if (at != ZMString::NPOS) label.Replace(at, mTrigger.length(), mReplacement);
    }
    out = ApplyFormat(chosen, ordinal, label, enumText);
    return true;
}

ZMString DynamicLabel::ApplyFormat(const Format& format, uint32_t ordinal, const ZMString& deviceLabel,
                                   const ZMString& enumText)
{
    ZMString text = format.text;
    // Each step searches the text the step before it left, so the order affects the result when an
    // inserted text itself holds a placeholder. "$DL: $EV ($EO)" with label "Mode", ordinal 3 and
    // text "Auto" gives "Mode: Auto (3)".
    if (format.usesDeviceLabel) ReplaceFirst(text, "$DL", deviceLabel);
    if (format.usesEnumOrdinal) ReplaceFirst(text, "$EO", Decimal(ordinal));
    if (format.usesEnumValue) ReplaceFirst(text, "$EV", enumText);
    return text;
}

void DynamicLabel::Dump(ZMString& out) const
{
    // A missing enumeration is printed as an empty name and "no", so this also works on a label
    // that is not valid.
    out = ZMString("Ordinal Handle=") + Decimal(mOrdinalHandle) + "; Enumeration Name=" +
          (mEnumeration ? mEnumeration->Name() : ZMString()) + "; Enumeration Found=" + (mEnumeration ? "yes" : "no") +
          "; Device Label Handle=" + Decimal(mDeviceLabelHandle) + "; Device Label Trigger=" + mTrigger +
          "; Active Format=" + mActive.text + "; Inactive Format=" + mInactive.text;
}

} // namespace XLTEQ
