// The XML tree content of TEQObj, ModuleObj and ManagerObj: the common part, the module part
// and the manager part.
#include "xmlobjectparts.h"

#include "managerobj.h"
#include "xmltreesave.h"
#include "xmltreetags.h"

namespace H = ZMTDOMHelpers;
namespace T = XMLTreeTags;
using namespace XMLTreeSave;

// Writes the content that plain objects, modules and managers put into their "t:TEQ" element. The
// three writers form a chain: the manager's calls the module's, which calls this one, and each
// then adds its own attributes and children. They work on the document and element of one shared
// context, whose set of written handles goes on to the output and setup lists. An optional list
// gets its element whenever it exists, even if empty, and none when it is null.
void SaveTEQObjXMLContent(const TEQObj& object, XMLObjectContext& context)
{
    H::Document& doc = context.doc;
    const pugi::xml_node element = context.element;
    SetInteger(doc, element, T::kH, object.Handle());
    SetInteger(doc, element, T::kP, object.ParentHandle());
    SetText(doc, element, T::kN, object.Name());
    SetText(doc, element, T::kCI, ClassText(object.ClassId()));
    if (const ZMString* label = object.Label()) SetText(doc, element, T::kL, *label);
    if (const TEQObj::SecurityLevelTable* levels = object.SecurityLevels()) {
        XMLDictionaryContext dictionary{doc, AddElement(doc, element, T::kSL)};
        for (const TEQObj::SecurityLevelTable::Entry& entry : *levels) {
            SaveSecurityLevelXML(entry.key, entry.value, dictionary);
        }
    }
}

namespace {

// Unpacks one flat entry into attributes and "t:C" children; ReadInputClassEntryXML packs them
// again in the order start, end, type, classes.
void SaveInputClassEntryXML(H::Document& doc, pugi::xml_node list, const InputClassesList::Values& entry)
{
    pugi::xml_node element = AddElement(doc, list, T::kB);
    const InputClassEntry read = InputClassesList::ReadEntry(entry);
    SetInteger(doc, element, T::kSR, read.startRange);
    SetInteger(doc, element, T::kER, read.endRange);
    // The input type is written as its keyword, which ParseInputTypeName turns back into the
    // number.
    SetText(doc, element, T::kLT, ZMString(InputTypeName(read.inputType)));
    for (const uint32_t classId : read.classes) AddText(doc, element, T::kC, ClassText(classId));
}

}  // namespace

void SaveModuleXMLContent(const ModuleObj& module, XMLObjectContext& context)
{
    SaveTEQObjXMLContent(module, context);
    H::Document& doc = context.doc;
    const pugi::xml_node element = context.element;
    // Inputs are written as handles only; unlike outputs and setups, they never nest the objects
    // they refer to.
    if (const ModuleObj::InputList* inputs = module.Inputs()) {
        pugi::xml_node list = AddElement(doc, element, T::kIH);
        for (const CompleteObjectHandle& input : *inputs) {
            pugi::xml_node entry = AddElement(doc, list, T::kCH);
            SetInteger(doc, entry, T::kH, input.Handle());
            // The node is left out when null, and the reader then builds the handle without one.
            if (!input.Node().isNull()) SetText(doc, entry, T::kNd, input.Node());
        }
    }
    // With no owning tree there is nowhere to look up the objects, so both lists below hold bare
    // handles.
    const ObjList* tree = module.OwningTree();
    if (const ModuleObj::HandleList* outputs = module.Outputs()) {
        SaveHandleListXML(doc, AddElement(doc, element, T::kOH), *outputs, tree, context.written);
    }
    // Outputs come first and share the written set, so an object nested there appears in the
    // setups as a handle only.
    if (const ModuleObj::HandleList* setups = module.Setups()) {
        SaveHandleListXML(doc, AddElement(doc, element, T::kSH), *setups, tree, context.written);
    }
    if (const ModuleObj::NameList* names = module.InputNames()) {
        pugi::xml_node list = AddElement(doc, element, T::kIN);
        for (const ZMString& name : *names) AddText(doc, list, T::kNI, name);
    }
    if (const InputClassesList* classes = module.InputClasses()) {
        pugi::xml_node list = AddElement(doc, element, T::kIC);
        for (const InputClassesList::Values& entry : *classes) SaveInputClassEntryXML(doc, list, entry);
    }
    SetInteger(doc, element, T::kS, static_cast<uint32_t>(module.State()));
    // A counter of 0 is left out. When present it is a child element, whereas the state and the
    // setup counter are attributes written whatever their value.
    if (module.UpdateCounter() != 0) AddInteger(doc, element, T::kUC, module.UpdateCounter());
    SetInteger(doc, element, T::kSC, module.SetupCounter());
    if (const ZMString* period = module.UpdatePeriod()) AddText(doc, element, T::kUP, *period);
}

// Needs the module part first, and that in turn writes the common part. The four manager
// attributes are written unconditionally.
void SaveManagerXMLContent(const ManagerObj& manager, XMLObjectContext& context)
{
    SaveModuleXMLContent(manager, context);
    H::Document& doc = context.doc;
    const pugi::xml_node element = context.element;
    SetText(doc, element, T::kMC, ClassText(manager.ManagedClass()));
    SetInteger(doc, element, T::kAS, manager.AggregateSetupCounter());
    SetInteger(doc, element, T::kCS, static_cast<uint32_t>(manager.CollectiveState()));
    SetInteger(doc, element, T::kCp, manager.Capacity());
}
