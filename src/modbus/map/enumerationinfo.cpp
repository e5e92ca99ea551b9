// The option lists: adding options, texts and ordinals, and the register values built from them.
#include "enumerationinfo.h"

#include "arraytype.h"
#include "exceptiontype.h"
#include "mapvalues.h"
#include "memoryblob.h"
#include "numerictypes.h"
#include "nuvtypecontainer.h"
#include "stringarraytype.h"
#include "teqobj.h"
#include "voidtype.h"
#include "zmxmsg.h"

#include <cstring>
#include <string>

namespace {

// Register classes whose option texts become numbers.
constexpr uint32_t kBooleanRegisterClass = 21;
constexpr uint32_t kNumericRegisterClass = 23;
// The upper end of an inclusive range that starts at kNumericRegisterClass, so class 24 is
// converted as well.
constexpr uint32_t kNumericVariableRegisterClass = 25;
// A class id for values made without an object: no number conversion.
constexpr uint32_t kNoObjectClass = 1;
// Not available, as the translators report it.
constexpr uint32_t kNotAvailableCode = 5;

Char08Array* NewText(MemoryBlob* blob, const ZMString& text)
{
    // The text's own length, so bytes after an inner NUL are kept; the zeroed storage gives the
    // terminating zero.
    auto* chars = new (blob) Char08Array(blob, static_cast<uint32_t>(text.length() + 1));
    // An empty text copies nothing and leaves an array of one zero element.
    if (text.length()) std::memcpy(chars->Elements(), text.data(), text.length());
    return chars;
}

// Class 1 lies outside the classes that MakeEnumerationValue converts, so without an object a text
// such as "12" stays a text.
uint32_t ClassOf(const TEQObj* object) { return object ? object->ClassId() : kNoObjectClass; }

} // namespace

EnumerationInfo::EnumerationInfo(const ZMString& name) : mName(name) { mOrder.reserve(11); }

EnumerationInfo::~EnumerationInfo() = default;

// AddItem takes its message from this virtual method, so each kind of list names itself in the
// error.
const char* EnumerationInfo::DuplicatePrefix() const { return "Duplicate ordinal in enumeration list - ordinal: "; }

void EnumerationInfo::AddItem(uint32_t ordinal, const ZMString& text)
{
    // Tested before either container changes, so a refused option leaves the list as it was. Both
    // containers then hold the same ordinals, which the at() calls in GetOrdinal and GetValues
    // rely on.
    if (mTexts.count(ordinal) != 0)
        throw ZMXmsg(ZMString(DuplicatePrefix()) + ZMString(std::to_string(ordinal)) + " value: " + text);
    mTexts.emplace(ordinal, text);
    mOrder.push_back(ordinal);
}

const ZMString* EnumerationInfo::FindText(uint32_t ordinal) const
{
    // The pointer refers to the text inside the map, so it must not be used after the list is
    // destroyed.
    const auto found = mTexts.find(ordinal);
    return found == mTexts.end() ? nullptr : &found->second;
}

bool EnumerationInfo::GetText(uint32_t ordinal, ZMString& out, const ZMString& fallback) const
{
    // An option's own text wins even when it is empty, whereas an empty fallback or default text
    // counts as not given.
    if (const ZMString* text = FindText(ordinal)) {
        out = *text;
        return true;
    }
    if (fallback.length()) {
        out = fallback;
        return true;
    }
    if (mDefaultText.length()) {
        out = mDefaultText;
        return true;
    }
    return false;
}

bool EnumerationInfo::GetOrdinal(const ZMString& text, uint32_t& out) const
{
    // Walks the insertion order and not the map, whose order is unspecified, so of two options
    // with equal texts the first one added is found.
    for (uint32_t ordinal : mOrder) {
        if (mTexts.at(ordinal) == text) {
            out = ordinal;
            return true;
        }
    }
    return false;
}

NUVType* EnumerationInfo::GetValue(uint32_t ordinal, MemoryBlob* blob, const TEQObj* object,
                                   const ZMString& fallback) const
{
    ZMString text;
    // The length test catches an option whose own text is empty: ordinal 4 with the text "" gives
    // the number 4, and the fallback is not tried.
    if (GetText(ordinal, text, fallback) && text.length()) return MakeEnumerationValue(blob, ClassOf(object), text);
    return new (blob) UnsignedType(blob, ordinal);
}

StringArrayType* EnumerationInfo::GetValues(MemoryBlob* blob) const
{
    auto* strings = new (blob) StringArrayType(blob);
    // The texts go in as they are, without the number conversion that GetValue applies.
    for (uint32_t ordinal : mOrder) strings->Strings()->Append(NewText(blob, mTexts.at(ordinal)));
    return strings;
}

bool EnumerationInfo::HasValue(uint32_t ordinal) const
{
    RegisteredMemoryBlob blob(4096);
    // The call is virtual, so a ConfigValueInfo answers false both for an ordinal without text
    // (null) and for "-NA-" (an ExceptionType). The value lives in the local blob and is dropped
    // on return.
    const NUVType* value = GetValue(ordinal, &blob, nullptr, ZMString());
    return value && dynamic_cast<const ExceptionType*>(value) == nullptr;
}

const char* ConfigValueInfo::DuplicatePrefix() const { return "Duplicate ordinal in ConfigValue list - ordinal: "; }

NUVType* ConfigValueInfo::GetValue(uint32_t ordinal, MemoryBlob* blob, const TEQObj* object,
                                   const ZMString&) const
{
    const ZMString* text = FindText(ordinal);
    // Null tells the caller that the ordinal has no option, which differs from an option that says
    // "not available".
    if (!text) return nullptr;
    if (*text == "-NA-")
        return new (blob) ExceptionType(blob, new (blob) UnsignedType(blob, kNotAvailableCode), new (blob) VoidType(blob));
    return MakeEnumerationValue(blob, ClassOf(object), *text);
}

const char* ConfigLabelInfo::DuplicatePrefix() const { return "Duplicate ordinal in ConfigLabel list - ordinal: "; }

NUVType* ConfigLabelInfo::GetValue(uint32_t ordinal, MemoryBlob* blob, const TEQObj* object,
                                   const ZMString&) const
{
    const ZMString* found = FindText(ordinal);
    if (!found)
        throw ZMXmsg(ZMString("Could not find a configurable label value for ") + "configLabel=" +
                     ZMString(std::to_string(ordinal)));
    // A copy, because the stored text is shared by all readers and must keep its "{LBL}" for the
    // next object.
    ZMString text = *found;
    if (object) {
        const size_t at = text.Index("{LBL}");
        // 5 is the length of "{LBL}". "Input {LBL}" on an object labelled "A1" gives "Input A1";
        // without an object the placeholder stays in the text.
        if (at != ZMString::NPOS) text.Replace(at, 5, object->GetLabelOrName());
    }
    // Bypasses MakeEnumerationValue, so a label such as "12" stays a text on numeric registers
    // too.
    return NewText(blob, text);
}

NUVType* MakeEnumerationValue(MemoryBlob* blob, uint32_t classId, const ZMString& text)
{
    double number = 0.0;
    // A leading number is enough: "12 V" gives 12.0 on class 23 and true on class 21, but stays
    // "12 V" on class 22. "Off" has no number and is a text on every class.
    if (ScanLeadingReal(text.view(), number)) {
        if (classId == kBooleanRegisterClass) return new (blob) BooleanType(blob, number != 0.0 ? 1u : 0u);
        if (classId >= kNumericRegisterClass && classId <= kNumericVariableRegisterClass)
            return new (blob) Float64Type(blob, number);
    }
    return NewText(blob, text);
}
