// The tree text writers of TEQObj, ModuleObj and ManagerObj.
#include "datquote.h"
#include "datwrite.h"
#include "managerobj.h"
#include "objlist.h"
#include "uint32bag.h"

#include <ostream>

void TEQObj::PrintSavedAs(std::ostream& out, uint16_t) const
{
    out << "saved_as_TEQ\n";
}

void TEQObj::Print(std::ostream& out, uint16_t& level, Uint32Bag& written) const
{
    if (written.Contains(mHandle)) {
        WriteDatBackReference(out, mHandle);
        return;
    }
    DatLevel raised(level);
    PrintSavedAs(out, level);
    // Added before the fields, so that the object met again inside its own block (through a
    // module's outputs) becomes a back-reference.
    written.Insert(mHandle);
    out << std::hex << mHandle << '\n';
    out << "classid = ";
    WriteDatClass(out, mClassId, true);
    out << '\n';
    out << "parent = " << std::hex << mParentHandle << '\n';
    out << "name = ";
    WriteDatString(out, mName);
    out << '\n';
    if (mLabel) {
        out << "label = ";
        WriteDatString(out, *mLabel);
        out << '\n';
    }
    if (mSecurityLevels) {
        out << "securitylevels =\n{\n";
        for (const SecurityLevelTable::Entry& entry : *mSecurityLevels) PrintSecurityLevel(out, entry.key, entry.value);
        out << "}\n";
    }
    if (mDescriptors) {
        out << "descriptors = { ";
        for (const ZMString& descriptor : *mDescriptors) {
            WriteDatPlainText(out, descriptor);
            out << ' ';
        }
        out << "}\n";
    }
    if (!mComment.isNull()) {
        out << "comment = ";
        WriteDatString(out, mComment);
        out << '\n';
    }
}

namespace {

// An outputs or setups list: each handle that names an object of the tree as that object's
// block (or its back-reference), every other handle as a plain line.
void PrintHandleList(std::ostream& out, const char* key, const ModuleObj::HandleList& handles, const ObjList* tree,
                     uint16_t& level, Uint32Bag& written)
{
    out << key << " = \n{\n";
    for (const uint32_t handle : handles) {
        const TEQObj* object = (handle != 0 && tree) ? tree->Find(handle) : nullptr;
        if (object && level <= kDatMaxNestedLevel) {
            object->Print(out, level, written);
        } else {
            out << std::hex << handle << '\n';
        }
    }
    out << "}\n";
}

void PrintInputClassEntry(std::ostream& out, const InputClassesList::Values& entry)
{
    out << "{\n";
    const InputClassEntry read = InputClassesList::ReadEntry(entry);
    if (entry.size() >= 3) {
        out << "start_range = " << std::dec << read.startRange << '\n';
        out << "end_range = " << std::dec << read.endRange << '\n';
    } else {
        out << "start_range = 1\n";
        out << "end_range = 1\n";
    }
    out << "input_type = " << InputTypeName(read.inputType) << '\n';
    for (const uint32_t classId : read.classes) {
        WriteDatClass(out, classId, false);
        out << '\n';
    }
    out << "}\n";
}

} // namespace

void ModuleObj::PrintSavedAs(std::ostream& out, uint16_t) const
{
    out << "saved_as_Module\n";
}

void ModuleObj::Print(std::ostream& out, uint16_t& level, Uint32Bag& written) const
{
    if (written.Contains(Handle())) {
        WriteDatBackReference(out, Handle());
        return;
    }
    TEQObj::Print(out, level, written);
    DatLevel raised(level);
    if (mInputs) {
        out << "inputs = \n{";
        for (const CompleteObjectHandle& input : *mInputs) {
            out << '\n' << std::hex;
            input.Write(out);
        }
        out << "\n}\n";
    }
    if (mOutputs) PrintHandleList(out, "outputs", *mOutputs, OwningTree(), level, written);
    if (mSetups) PrintHandleList(out, "setups", *mSetups, OwningTree(), level, written);
    out << "setupcount = " << std::dec << mSetupCounter << '\n';
    if (mUpdateCounter != 0) out << "updatecount = " << std::dec << mUpdateCounter << '\n';
    if (mUpdatePeriod) {
        out << "update_period = ";
        WriteDatPlainText(out, *mUpdatePeriod);
        out << '\n';
    }
    out << "state = " << std::dec << mState << '\n';
    if (mInputNames) {
        out << "inputnames = \n{\n";
        for (const ZMString& name : *mInputNames) {
            WriteDatString(out, name);
            out << '\n';
        }
        out << "}\n";
    }
    if (mInputClasses) {
        out << "inputclasses = \n{\n";
        for (const InputClassesList::Values& entry : *mInputClasses) PrintInputClassEntry(out, entry);
        out << "}\n";
    }
}

void ManagerObj::PrintSavedAs(std::ostream& out, uint16_t) const
{
    out << "saved_as_Manager\n";
}

void ManagerObj::Print(std::ostream& out, uint16_t& level, Uint32Bag& written) const
{
    // Met again, the manager writes its handle like every other class, so that it stays in
    // the outputs or setups list that names it.
    if (written.Contains(Handle())) {
        WriteDatBackReference(out, Handle());
        return;
    }
    ModuleObj::Print(out, level, written);
    DatLevel raised(level);
    out << "managedclass = ";
    WriteDatClass(out, mManagedClass, false);
    out << '\n';
    if (mAggregateSetupCounter != 0) out << "aggregate_setup_counter = " << std::dec << mAggregateSetupCounter << '\n';
    out << "collective_state = " << std::dec << mCollectiveState << '\n';
    out << "capacity = " << std::dec << mCapacity << '\n';
}
