// The tree text parts of TEQObj, ModuleObj and ManagerObj.
#include "datobjectparts.h"

#include "datquote.h"
#include "dattree.h"
#include "datwrite.h"
#include "managerobj.h"
#include "objlist.h"
#include "uint32bag.h"

#include <ostream>

void WriteTEQObjDat(const TEQObj& object, DatObjectContext& context)
{
    std::ostream& out = context.out;
    DatLevel raised(context.level);
    out << context.savedAs << '\n';
    // Added before the fields, so that the object met again inside its own block (through a
    // module's outputs) becomes a back-reference.
    context.written.Insert(object.Handle());
    out << std::hex << object.Handle() << '\n';
    out << "classid = ";
    WriteDatClass(out, object.ClassId(), true);
    out << '\n';
    out << "parent = " << std::hex << object.ParentHandle() << '\n';
    out << "name = ";
    WriteDatString(out, object.Name());
    out << '\n';
    if (const ZMString* label = object.Label()) {
        out << "label = ";
        WriteDatString(out, *label);
        out << '\n';
    }
    if (const TEQObj::SecurityLevelTable* levels = object.SecurityLevels()) {
        out << "securitylevels =\n{\n";
        for (const TEQObj::SecurityLevelTable::Entry& entry : *levels) PrintSecurityLevel(out, entry.key, entry.value);
        out << "}\n";
    }
    if (const TEQObj::DescriptorList* descriptors = object.Descriptors()) {
        out << "descriptors = { ";
        for (const ZMString& descriptor : *descriptors) {
            WriteDatPlainText(out, descriptor);
            out << ' ';
        }
        out << "}\n";
    }
    if (!object.Comment().isNull()) {
        out << "comment = ";
        WriteDatString(out, object.Comment());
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
            WriteDatObject(out, *object, level, written);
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

void WriteModuleDat(const ModuleObj& module, DatObjectContext& context)
{
    WriteTEQObjDat(module, context);
    std::ostream& out = context.out;
    DatLevel raised(context.level);
    if (const ModuleObj::InputList* inputs = module.Inputs()) {
        out << "inputs = \n{";
        for (const CompleteObjectHandle& input : *inputs) {
            out << '\n' << std::hex;
            input.Write(out);
        }
        out << "\n}\n";
    }
    const ObjList* tree = module.OwningTree();
    if (const ModuleObj::HandleList* outputs = module.Outputs()) {
        PrintHandleList(out, "outputs", *outputs, tree, context.level, context.written);
    }
    if (const ModuleObj::HandleList* setups = module.Setups()) {
        PrintHandleList(out, "setups", *setups, tree, context.level, context.written);
    }
    out << "setupcount = " << std::dec << module.SetupCounter() << '\n';
    if (module.UpdateCounter() != 0) out << "updatecount = " << std::dec << module.UpdateCounter() << '\n';
    if (const ZMString* period = module.UpdatePeriod()) {
        out << "update_period = ";
        WriteDatPlainText(out, *period);
        out << '\n';
    }
    out << "state = " << std::dec << module.State() << '\n';
    if (const ModuleObj::NameList* names = module.InputNames()) {
        out << "inputnames = \n{\n";
        for (const ZMString& name : *names) {
            WriteDatString(out, name);
            out << '\n';
        }
        out << "}\n";
    }
    if (const InputClassesList* classes = module.InputClasses()) {
        out << "inputclasses = \n{\n";
        for (const InputClassesList::Values& entry : *classes) PrintInputClassEntry(out, entry);
        out << "}\n";
    }
}

void WriteManagerDat(const ManagerObj& manager, DatObjectContext& context)
{
    WriteModuleDat(manager, context);
    std::ostream& out = context.out;
    DatLevel raised(context.level);
    out << "managedclass = ";
    WriteDatClass(out, manager.ManagedClass(), false);
    out << '\n';
    if (manager.AggregateSetupCounter() != 0) {
        out << "aggregate_setup_counter = " << std::dec << manager.AggregateSetupCounter() << '\n';
    }
    out << "collective_state = " << std::dec << manager.CollectiveState() << '\n';
    out << "capacity = " << std::dec << manager.Capacity() << '\n';
}
