// XLTEQ::DynamicLabel: the label of a register that follows the device, made from a format text
// with placeholders for the device label ("$DL", the text of another register), the text of an
// enumeration ordinal ("$EV") and the ordinal itself ("$EO"). A trigger text chooses between
// the active and the inactive format by whether the device label contains it.
//
// Filled by the map file reader and read-only afterwards, except for the cached validity, which
// only ever goes from false to true; any thread reads it under the map's shared lock.
#pragma once

#include "refbase.h"
#include "zmstring.h"

#include <atomic>
#include <cstdint>

class EnumerationInfo;

namespace XLTEQ {

class DynamicLabel : public RefBase {
public:
    // A format text and the placeholders it uses (exact case).
    struct Format {
        bool usesDeviceLabel = false; // "$DL"
        bool usesEnumValue = false;   // "$EV"
        bool usesEnumOrdinal = false; // "$EO"
        ZMString text;

        void Set(const ZMString& value);
    };

    DynamicLabel();
    ~DynamicLabel() override;
    DynamicLabel(const DynamicLabel&) = delete;
    DynamicLabel& operator=(const DynamicLabel&) = delete;

    uint32_t DeviceLabelHandle() const { return mDeviceLabelHandle; }
    uint32_t OrdinalHandle() const { return mOrdinalHandle; }
    const ZMString& Trigger() const { return mTrigger; }
    bool TriggerReplace() const { return mTriggerReplace; }
    const ZMString& Replacement() const { return mReplacement; }
    const Format& ActiveFormat() const { return mActive; }
    const Format& InactiveFormat() const { return mInactive; }
    const IRefPtr<EnumerationInfo>& Enumeration() const { return mEnumeration; }
    // Active when the active format is not empty: TEQ_read_label is then answered from it.
    // Every label the map file declares is active (the reader refuses others).
    bool IsActive() const { return mActive.text.length() != 0; }

    // Each setter clears the cached validity.
    void SetDeviceLabelHandle(uint32_t handle);
    void SetOrdinalHandle(uint32_t handle);
    // Split at the first "|" when the text has at least 2 characters and holds one: trigger
    // before it, replacement after it; otherwise the whole text is the trigger.
    void SetTrigger(const ZMString& text);
    void SetActiveFormat(const ZMString& text);
    void SetInactiveFormat(const ZMString& text);
    void SetEnumeration(const IRefPtr<EnumerationInfo>& enumeration);

    // Valid when neither format uses "$EV" or an ordinal handle and an enumeration are set, and
    // neither format uses "$DL" and the trigger is empty or a device-label handle is set. Once
    // true it stays true.
    bool IsValid() const;

    // The label for the ordinal and device label: false for an invalid label or an empty chosen
    // format. A format using "$EV" with an ordinal the enumeration has no text for (nor a
    // default) throws ZMXmsg "Could not obtain a value from enumeration '<name>' for
    // ordinal=<ordinal>".
    bool GetLabel(uint32_t ordinal, const ZMString& deviceLabel, ZMString& out) const;
    // The format's text with its first "$DL", then "$EO", then "$EV" replaced, each once.
    static ZMString ApplyFormat(const Format& format, uint32_t ordinal, const ZMString& deviceLabel,
                                const ZMString& enumText);
    // "Ordinal Handle=...; Enumeration Name=...; Enumeration Found=yes|no; Device Label
    // Handle=...; Device Label Trigger=...; Active Format=...; Inactive Format=...".
    void Dump(ZMString& out) const;

private:
    uint32_t mDeviceLabelHandle = 0;
    uint32_t mOrdinalHandle = 0;
    ZMString mTrigger;
    bool mTriggerReplace = false;
    ZMString mReplacement;
    Format mActive;
    Format mInactive;
    IRefPtr<EnumerationInfo> mEnumeration;
    mutable std::atomic<bool> mValid{false};
};

} // namespace XLTEQ
