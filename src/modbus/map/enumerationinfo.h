// The option lists of a Modbus map: EnumerationInfo (ordinal to text, for enumerated
// registers), ConfigValueInfo (ordinal to a configuration value, "-NA-" meaning not available)
// and ConfigLabelInfo (ordinal to a label that may embed the register's own label as "{LBL}").
//
// A list is filled once by the map file reader and read-only afterwards: any thread reads it
// without a lock. Lists are shared by reference count between the map's named lists, the
// entries, the dynamic labels and the copies a merge makes. Values are built in the caller's
// memory blob.
#pragma once

#include "refbase.h"
#include "zmstring.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class MemoryBlob;
class NUVType;
class StringArrayType;
class TEQObj;

class EnumerationInfo : public RefBase {
public:
    // name is empty for a list declared inside a ModbusInfo element.
    explicit EnumerationInfo(const ZMString& name = ZMString());
    ~EnumerationInfo() override;

    const ZMString& Name() const { return mName; }
    const ZMString& DefaultText() const { return mDefaultText; }
    void SetDefaultText(const ZMString& text) { mDefaultText = text; }

    // Adds an option. An ordinal already present throws ZMXmsg: the list's duplicate prefix
    // (DuplicatePrefix), the decimal ordinal, " value: " and the new text.
    void AddItem(uint32_t ordinal, const ZMString& text);

    // The ordinal's text; else a non-empty fallback; else the list's non-empty default text;
    // else false.
    bool GetText(uint32_t ordinal, ZMString& out, const ZMString& fallback) const;
    // The ordinal of the first option (in the order they were added) whose text equals text
    // exactly; false when none does.
    bool GetOrdinal(const ZMString& text, uint32_t& out) const;
    // The register value of an ordinal, built in blob: a non-empty text (GetText) becomes
    // MakeEnumerationValue for the object's class (1 without object), otherwise an
    // UnsignedType of the ordinal. The subclasses answer by their own rules; null means none.
    virtual NUVType* GetValue(uint32_t ordinal, MemoryBlob* blob, const TEQObj* object,
                              const ZMString& fallback) const;
    // A StringArrayType in blob with one Char08Array per option, in the order they were added.
    StringArrayType* GetValues(MemoryBlob* blob) const;
    // Whether GetValue (no object, no fallback) gives a value that is no ExceptionType.
    bool HasValue(uint32_t ordinal) const;

    // The ordinal's own text, or null.
    const ZMString* FindText(uint32_t ordinal) const;
    // The ordinals in the order they were added.
    const std::vector<uint32_t>& Ordinals() const { return mOrder; }
    size_t Size() const { return mOrder.size(); }

protected:
    // "Duplicate ordinal in enumeration list - ordinal: " and the subclasses' own.
    virtual const char* DuplicatePrefix() const;

private:
    ZMString mName;
    ZMString mDefaultText;
    std::vector<uint32_t> mOrder;
    std::unordered_map<uint32_t, ZMString> mTexts;
};

class ConfigValueInfo : public EnumerationInfo {
public:
    using EnumerationInfo::EnumerationInfo;

    // Null for an ordinal without text; an ExceptionType of code 5 with a VoidType value (not
    // available) for the text "-NA-"; otherwise MakeEnumerationValue. Fallback and default
    // text are not used.
    NUVType* GetValue(uint32_t ordinal, MemoryBlob* blob, const TEQObj* object,
                      const ZMString& fallback) const override;

protected:
    const char* DuplicatePrefix() const override;
};

class ConfigLabelInfo : public EnumerationInfo {
public:
    using EnumerationInfo::EnumerationInfo;

    // The register whose value selects the label; 0 when none.
    uint32_t TEQHandle() const { return mTEQHandle; }
    void SetTEQHandle(uint32_t handle) { mTEQHandle = handle; }

    // Always a Char08Array: the ordinal's text with its first "{LBL}" replaced by the object's
    // label or name when an object is given. An ordinal without text throws ZMXmsg "Could not
    // find a configurable label value for configLabel=" + the decimal ordinal.
    NUVType* GetValue(uint32_t ordinal, MemoryBlob* blob, const TEQObj* object,
                      const ZMString& fallback) const override;

protected:
    const char* DuplicatePrefix() const override;

private:
    uint32_t mTEQHandle = 0;
};

// The value of an option text on a register of class classId, built in blob: a text that
// starts with a number (read as "%lf" reads it) is a BooleanType (number not 0) on class 21
// and a Float64Type on classes 23 to 25; anything else is a Char08Array of the text.
NUVType* MakeEnumerationValue(MemoryBlob* blob, uint32_t classId, const ZMString& text);
