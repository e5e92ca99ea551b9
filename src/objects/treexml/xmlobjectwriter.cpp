// SaveTEQObjXML: one object's "t:TEQ" element, or its reference, with the content of its
// most-derived class.
#include "xmltree.h"

#include "addressregisterobj.h"
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "calendarobj.h"
#include "enumobj.h"
#include "managerobj.h"
#include "teqobjvisitor.h"
#include "uint32bag.h"
#include "xmlobjectparts.h"
#include "xmltreesave.h"
#include "xmltreetags.h"

namespace H = ZMTDOMHelpers;
namespace T = XMLTreeTags;
using namespace XMLTreeSave;

namespace {

// Writes one object as a "t:TEQ" element, choosing the content writer by the object's actual
// class. SaveTEQObjXML creates the element, records the handle in the shared written set and
// passes this visitor to the object's Accept, which selects the Visit overload. Each overload
// forwards to one free function, and that function writes the inherited parts itself. Descriptors
// and the comment are added afterwards, outside the class-specific content.
class XMLContentWriter final : public TEQObjVisitor {
public:
    explicit XMLContentWriter(XMLObjectContext& context) : mContext(context) {}

    void Visit(const TEQObj& object) override { SaveTEQObjXMLContent(object, mContext); }
    void Visit(const ModuleObj& object) override { SaveModuleXMLContent(object, mContext); }
    void Visit(const ManagerObj& object) override { SaveManagerXMLContent(object, mContext); }
    void Visit(const RegisterObj& object) override { SaveRegisterXMLContent(object, mContext); }
    void Visit(const CalendarObj& object) override { SaveCalendarXMLContent(object, mContext); }
    void Visit(const ArrayRegisterObj& object) override { SaveArrayRegisterXMLContent(object, mContext); }
    void Visit(const LogRegisterObj& object) override { SaveLogRegisterXMLContent(object, mContext); }
    void Visit(const EventLogRegisterObj& object) override { SaveEventLogRegisterXMLContent(object, mContext); }
    void Visit(const BoundedObj& object) override { SaveBoundedXMLContent(object, mContext); }
    void Visit(const EnumObj& object) override { SaveEnumXMLContent(object, mContext); }
    void Visit(const AddressRegisterObj& object) override { SaveAddressRegisterXMLContent(object, mContext); }
    void Visit(const BoolObj& object) override { SaveBoolXMLContent(object, mContext); }

private:
    // Held by reference, so the context must outlive the visitor; both are locals of
    // SaveTEQObjXML.
    XMLObjectContext& mContext;
};

}  // namespace

// The written set belongs to the caller and carries over between calls, so each object is written
// in full at most once per set.
void SaveTEQObjXML(H::Document& doc, pugi::xml_node parent, const TEQObj& object, Uint32Bag& written)
{
    pugi::xml_node element = AddElement(doc, parent, T::kTEQ);
    SetText(doc, element, T::kSA, ZMString(object.ClassName()));
    // A handle already in the set gives an element with just the kind and the handle, and no
    // content is visited.
    if (written.Contains(object.Handle())) {
        AddInteger(doc, element, T::kH, object.Handle());
        return;
    }
    // Added before the content, so that a cycle through output or setup lists ends in a
    // reference.
    written.Insert(object.Handle());
    XMLObjectContext context{doc, element, written};
    XMLContentWriter writer(context);
    // Nested objects may be written during this call, and they add their own handles to the same
    // set.
    object.Accept(writer);
    if (const TEQObj::DescriptorList* descriptors = object.Descriptors()) {
        pugi::xml_node list = AddElement(doc, element, T::kDs);
        for (const ZMString& descriptor : *descriptors) AddText(doc, list, T::kD, descriptor);
    }
    // A null comment gives no element.
    if (!object.Comment().isNull()) AddText(doc, element, T::kCm, object.Comment());
}
