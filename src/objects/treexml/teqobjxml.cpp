// The XML tree writers of TEQObj, ModuleObj and ManagerObj: the object element itself, the
// common part, the module part and the manager part.
#include "managerobj.h"
#include "objlist.h"
#include "uint32bag.h"
#include "xmltreesave.h"
#include "xmltreetags.h"

namespace H = ZMTDOMHelpers;
namespace T = XMLTreeTags;
using namespace XMLTreeSave;

void TEQObj::SaveXML(H::Document& doc, pugi::xml_node parent, Uint32Bag& written) const
{
    pugi::xml_node element = AddElement(doc, parent, T::kTEQ);
    SetText(doc, element, T::kSA, ZMString(ClassName()));
    if (written.Contains(mHandle)) {
        AddInteger(doc, element, T::kH, mHandle);
        return;
    }
    // Added before the content, so that a cycle through output or setup lists ends in a
    // reference.
    written.Insert(mHandle);
    SaveXMLContent(doc, element, written);
    if (mDescriptors) {
        pugi::xml_node list = AddElement(doc, element, T::kDs);
        for (const ZMString& descriptor : *mDescriptors) AddText(doc, list, T::kD, descriptor);
    }
    if (!mComment.isNull()) AddText(doc, element, T::kCm, mComment);
}

void TEQObj::SaveXMLContent(H::Document& doc, pugi::xml_node element, Uint32Bag&) const
{
    SetInteger(doc, element, T::kH, mHandle);
    SetInteger(doc, element, T::kP, mParentHandle);
    SetText(doc, element, T::kN, mName);
    SetText(doc, element, T::kCI, ClassText(mClassId));
    if (mLabel) SetText(doc, element, T::kL, *mLabel);
    if (mSecurityLevels) {
        XMLDictionaryContext context{doc, AddElement(doc, element, T::kSL)};
        for (const SecurityLevelTable::Entry& entry : *mSecurityLevels) {
            SaveSecurityLevelXML(entry.key, entry.value, context);
        }
    }
}

namespace {

void SaveInputClassEntryXML(H::Document& doc, pugi::xml_node list, const InputClassesList::Values& entry)
{
    pugi::xml_node element = AddElement(doc, list, T::kB);
    const InputClassEntry read = InputClassesList::ReadEntry(entry);
    SetInteger(doc, element, T::kSR, read.startRange);
    SetInteger(doc, element, T::kER, read.endRange);
    SetText(doc, element, T::kLT, ZMString(InputTypeName(read.inputType)));
    for (const uint32_t classId : read.classes) AddText(doc, element, T::kC, ClassText(classId));
}

}  // namespace

void ModuleObj::SaveXMLContent(H::Document& doc, pugi::xml_node element, Uint32Bag& written) const
{
    TEQObj::SaveXMLContent(doc, element, written);
    if (mInputs) {
        pugi::xml_node list = AddElement(doc, element, T::kIH);
        for (const CompleteObjectHandle& input : *mInputs) {
            pugi::xml_node entry = AddElement(doc, list, T::kCH);
            SetInteger(doc, entry, T::kH, input.Handle());
            if (!input.Node().isNull()) SetText(doc, entry, T::kNd, input.Node());
        }
    }
    if (mOutputs) SaveHandleListXML(doc, AddElement(doc, element, T::kOH), *mOutputs, OwningTree(), written);
    if (mSetups) SaveHandleListXML(doc, AddElement(doc, element, T::kSH), *mSetups, OwningTree(), written);
    if (mInputNames) {
        pugi::xml_node list = AddElement(doc, element, T::kIN);
        for (const ZMString& name : *mInputNames) AddText(doc, list, T::kNI, name);
    }
    if (mInputClasses) {
        pugi::xml_node list = AddElement(doc, element, T::kIC);
        for (const InputClassesList::Values& entry : *mInputClasses) SaveInputClassEntryXML(doc, list, entry);
    }
    SetInteger(doc, element, T::kS, static_cast<uint32_t>(mState));
    if (mUpdateCounter != 0) AddInteger(doc, element, T::kUC, mUpdateCounter);
    SetInteger(doc, element, T::kSC, mSetupCounter);
    if (mUpdatePeriod) AddText(doc, element, T::kUP, *mUpdatePeriod);
}

void ManagerObj::SaveXMLContent(H::Document& doc, pugi::xml_node element, Uint32Bag& written) const
{
    ModuleObj::SaveXMLContent(doc, element, written);
    SetText(doc, element, T::kMC, ClassText(mManagedClass));
    SetInteger(doc, element, T::kAS, mAggregateSetupCounter);
    SetInteger(doc, element, T::kCS, static_cast<uint32_t>(mCollectiveState));
    SetInteger(doc, element, T::kCp, mCapacity);
}
