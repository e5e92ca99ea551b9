// The XML tree content of the register classes: the register part (value string, value text,
// time) and the parts of calendars, arrays, logs, event logs, bounded, enumerated, address and
// boolean registers.
#include "xmlobjectparts.h"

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
    // A class id with no row in the class table has no name to test, so the register gets no
    // "t:VS" but still gets its "t:V".
    const char* name = TeqClassName(reg.ClassId());
    if (!name) return std::nullopt;
    const ZMString className(name);
    ZMString text;
    // The name tests run in order and the first match decides the form: number text, quoted text,
    // or a plain true or false.
    if (IsNumericRegisterClass(className)) {
        ExtractNumberText(reg, text);
    } else if (IsStringRegisterClass(className)) {
        ExtractQuotedText(reg, text);
    } else if (IsBooleanRegisterClass(className)) {
        // Requires a non-null ValueText, which SaveRegisterXMLContent checks before calling. A
        // value text in which Index finds "true" becomes "true"; every other one becomes "false".
        text = reg.ValueText()->Index("true", 0, true) != ZMString::NPOS ? "true" : "false";
    } else {
        return std::nullopt;
    }
    return text;
}

// Null and empty differ here: a null text adds no element, while an empty one adds an element
// without content.
void AddOptionalText(H::Document& doc, pugi::xml_node element, const char* tag, const ZMString* text)
{
    if (text) AddText(doc, element, tag, *text);
}

}  // namespace

// Writes the common part first, then what every register kind shares. The writers for the derived
// register classes call this before adding their own elements.
void SaveRegisterXMLContent(const RegisterObj& reg, XMLObjectContext& context)
{
    SaveTEQObjXMLContent(reg, context);
    H::Document& doc = context.doc;
    const pugi::xml_node element = context.element;
    const ZMString* value = reg.ValueText();
    // A hidden value leaves out both "t:VS" and "t:V", so nothing in the element shows that the
    // register has a value.
    if (value && !reg.IsValueHidden()) {
        // This attribute is derived from the value for display. The reader has no handler for
        // "t:VS" and restores the value from "t:V" alone.
        if (const std::optional<ZMString> valueString = ValueString(reg)) SetText(doc, element, T::kVS, *valueString);
        // EscapeString changes its argument in place, so it works on a copy and the register's own
        // text stays as it is. ReadValue undoes the escaping.
        ZMString escaped = *value;
        H::EscapeString(escaped);
        AddText(doc, element, T::kV, escaped);
    }
    // Time 0 is expressed by leaving the element out.
    if (reg.Time() != 0) AddInteger(doc, element, T::kT, reg.Time());
}

void SaveCalendarXMLContent(const CalendarObj& reg, XMLObjectContext& context)
{
    SaveRegisterXMLContent(reg, context);
    H::Document& doc = context.doc;
    const pugi::xml_node element = context.element;
    // The four texts are independent of each other, and each is left out only when its pointer is
    // null.
    AddOptionalText(doc, element, T::kCV, reg.CalendarValueText());
    AddOptionalText(doc, element, T::kPV, reg.ProfileValueText());
    AddOptionalText(doc, element, T::kPN, reg.ProfileNamesText());
    AddOptionalText(doc, element, T::kPL, reg.ProfileLabelsText());
    // Written even when 0, unlike the time.
    AddInteger(doc, element, T::kAD, reg.ActivityDepth());
}

// Depth and rollover are written for every array register, zero included. The log writers build on
// this one.
void SaveArrayRegisterXMLContent(const ArrayRegisterObj& reg, XMLObjectContext& context)
{
    SaveRegisterXMLContent(reg, context);
    AddInteger(context.doc, context.element, T::kDp, reg.Depth());
    AddInteger(context.doc, context.element, T::kR, reg.Rollover());
}

// Adds the position to the array part. An event log passes through here too, so its element holds
// "t:Dp", "t:R", "t:Ps" and then "t:AR".
void SaveLogRegisterXMLContent(const LogRegisterObj& reg, XMLObjectContext& context)
{
    SaveArrayRegisterXMLContent(reg, context);
    AddInteger(context.doc, context.element, T::kPs, reg.Position());
}

void SaveEventLogRegisterXMLContent(const EventLogRegisterObj& reg, XMLObjectContext& context)
{
    SaveLogRegisterXMLContent(reg, context);
    AddInteger(context.doc, context.element, T::kAR, reg.AlarmRollover());
}

void SaveBoundedXMLContent(const BoundedObj& reg, XMLObjectContext& context)
{
    SaveRegisterXMLContent(reg, context);
    H::Document& doc = context.doc;
    // Created even when there is no bound list, so a null list and an empty one both give an empty
    // "t:BO", which the reader turns into an empty list.
    pugi::xml_node bounds = AddElement(doc, context.element, T::kBO);
    // A list read from a file may be short; each bound present is written, so the reader
    // builds the same list again.
    const BoundedObj::BoundList* list = reg.Bounds();
    // Position in the list decides the meaning: index 0 is the lower bound and index 1 the upper.
    // A list holding only 5 gives "t:LB" and no "t:UB".
    if (list && list->size() >= 1) SetReal(doc, bounds, T::kLB, (*list)[0]);
    if (list && list->size() >= 2) SetReal(doc, bounds, T::kUB, (*list)[1]);
}

void SaveEnumXMLContent(const EnumObj& reg, XMLObjectContext& context)
{
    SaveRegisterXMLContent(reg, context);
    const EnumObj::OptionTable* options = reg.Options();
    // No table means no "t:EO", while an empty table still gets an empty element, which reads back
    // as an empty table.
    if (!options) return;
    XMLDictionaryContext dictionary{context.doc, AddElement(context.doc, context.element, T::kEO)};
    for (const EnumObj::OptionTable::Entry& entry : *options) SaveEnumOptionXML(entry.key, entry.value, dictionary);
}

void SaveAddressRegisterXMLContent(const AddressRegisterObj& reg, XMLObjectContext& context)
{
    SaveRegisterXMLContent(reg, context);
    const AddressRegisterObj::ClassList* allowed = reg.AllowedClasses();
    if (!allowed) return;
    pugi::xml_node list = AddElement(context.doc, context.element, T::kAC);
    // Each allowed class is a "t:CI" child, by name where the class table has one; the reader's
    // ClassOf accepts both the name and the decimal id.
    for (const uint32_t classId : *allowed) AddText(context.doc, list, T::kCI, ClassText(classId));
}

void SaveBoolXMLContent(const BoolObj& reg, XMLObjectContext& context)
{
    SaveRegisterXMLContent(reg, context);
    H::Document& doc = context.doc;
    // "t:BN" and "t:BL" are both written for every boolean register. They use the same attribute
    // names, "t:On" and "t:Of", so the enclosing element tells a name from a label. A null text
    // leaves its attribute out.
    pugi::xml_node names = AddElement(doc, context.element, T::kBN);
    if (const ZMString* on = reg.OnName()) SetText(doc, names, T::kOn, *on);
    if (const ZMString* off = reg.OffName()) SetText(doc, names, T::kOf, *off);
    pugi::xml_node labels = AddElement(doc, context.element, T::kBL);
    if (const ZMString* on = reg.OnLabel()) SetText(doc, labels, T::kOn, *on);
    if (const ZMString* off = reg.OffLabel()) SetText(doc, labels, T::kOf, *off);
}
