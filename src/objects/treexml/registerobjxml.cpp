// The XML tree writers of the register classes: the register part (value string, value text,
// time) and the parts of calendars, arrays, logs, event logs, bounded, enumerated, address and
// boolean registers.
#include "addressregisterobj.h"
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "calendarobj.h"
#include "enumobj.h"
#include "registertext.h"
#include "teqclasstable.h"
#include "xmltreesave.h"
#include "xmltreetags.h"

#include <optional>

namespace H = ZMTDOMHelpers;
namespace T = XMLTreeTags;
using namespace XMLTreeSave;

namespace {

// The "t:VS" text of a register with a visible value text, or none for a class that has none.
std::optional<ZMString> ValueString(const RegisterObj& reg)
{
    const char* name = TeqClassName(reg.ClassId());
    if (!name) return std::nullopt;
    const ZMString className(name);
    ZMString text;
    if (IsNumericRegisterClass(className)) {
        ExtractNumberText(reg, text);
    } else if (IsStringRegisterClass(className)) {
        ExtractQuotedText(reg, text);
    } else if (IsBooleanRegisterClass(className)) {
        text = reg.ValueText()->Index("true", 0, true) != ZMString::NPOS ? "true" : "false";
    } else {
        return std::nullopt;
    }
    return text;
}

void AddOptionalText(H::Document& doc, pugi::xml_node element, const char* tag, const ZMString* text)
{
    if (text) AddText(doc, element, tag, *text);
}

}  // namespace

void RegisterObj::SaveXMLContent(H::Document& doc, pugi::xml_node element, Uint32Bag& written) const
{
    TEQObj::SaveXMLContent(doc, element, written);
    if (mValueText && !IsValueHidden()) {
        if (const std::optional<ZMString> valueString = ValueString(*this)) SetText(doc, element, T::kVS, *valueString);
        ZMString escaped = *mValueText;
        H::EscapeString(escaped);
        AddText(doc, element, T::kV, escaped);
    }
    if (mTime != 0) AddInteger(doc, element, T::kT, mTime);
}

void CalendarObj::SaveXMLContent(H::Document& doc, pugi::xml_node element, Uint32Bag& written) const
{
    RegisterObj::SaveXMLContent(doc, element, written);
    AddOptionalText(doc, element, T::kCV, mCalendarValue.get());
    AddOptionalText(doc, element, T::kPV, mProfileValue.get());
    AddOptionalText(doc, element, T::kPN, mProfileNames.get());
    AddOptionalText(doc, element, T::kPL, mProfileLabels.get());
    AddInteger(doc, element, T::kAD, mActivityDepth);
}

void ArrayRegisterObj::SaveXMLContent(H::Document& doc, pugi::xml_node element, Uint32Bag& written) const
{
    RegisterObj::SaveXMLContent(doc, element, written);
    AddInteger(doc, element, T::kDp, mDepth);
    AddInteger(doc, element, T::kR, mRollover);
}

void LogRegisterObj::SaveXMLContent(H::Document& doc, pugi::xml_node element, Uint32Bag& written) const
{
    ArrayRegisterObj::SaveXMLContent(doc, element, written);
    AddInteger(doc, element, T::kPs, mPosition);
}

void EventLogRegisterObj::SaveXMLContent(H::Document& doc, pugi::xml_node element, Uint32Bag& written) const
{
    LogRegisterObj::SaveXMLContent(doc, element, written);
    AddInteger(doc, element, T::kAR, mAlarmRollover);
}

void BoundedObj::SaveXMLContent(H::Document& doc, pugi::xml_node element, Uint32Bag& written) const
{
    RegisterObj::SaveXMLContent(doc, element, written);
    pugi::xml_node bounds = AddElement(doc, element, T::kBO);
    // A list read from a file may be short; each bound present is written, so the reader
    // builds the same list again.
    if (mBounds && mBounds->size() >= 1) SetReal(doc, bounds, T::kLB, (*mBounds)[0]);
    if (mBounds && mBounds->size() >= 2) SetReal(doc, bounds, T::kUB, (*mBounds)[1]);
}

void EnumObj::SaveXMLContent(H::Document& doc, pugi::xml_node element, Uint32Bag& written) const
{
    RegisterObj::SaveXMLContent(doc, element, written);
    if (!mOptions) return;
    XMLDictionaryContext context{doc, AddElement(doc, element, T::kEO)};
    for (const OptionTable::Entry& entry : *mOptions) SaveEnumOptionXML(entry.key, entry.value, context);
}

void AddressRegisterObj::SaveXMLContent(H::Document& doc, pugi::xml_node element, Uint32Bag& written) const
{
    RegisterObj::SaveXMLContent(doc, element, written);
    if (!mAllowedClasses) return;
    pugi::xml_node list = AddElement(doc, element, T::kAC);
    for (const uint32_t classId : *mAllowedClasses) AddText(doc, list, T::kCI, ClassText(classId));
}

void BoolObj::SaveXMLContent(H::Document& doc, pugi::xml_node element, Uint32Bag& written) const
{
    RegisterObj::SaveXMLContent(doc, element, written);
    pugi::xml_node names = AddElement(doc, element, T::kBN);
    if (mOnName) SetText(doc, names, T::kOn, *mOnName);
    if (mOffName) SetText(doc, names, T::kOf, *mOffName);
    pugi::xml_node labels = AddElement(doc, element, T::kBL);
    if (mOnLabel) SetText(doc, labels, T::kOn, *mOnLabel);
    if (mOffLabel) SetText(doc, labels, T::kOf, *mOffLabel);
}
