// The object factories of the XML tree reader (XMLFactoryTable, keyed by the "t:SA" kind), the
// checks before an object is built, and the reader's error messages.
#include "xmltreereading.h"

#include "arrayregisterobj.h"
#include "boolobj.h"
#include "calendarobj.h"
#include "managerobj.h"
#include "objlist.h"

#include <cstdio>
#include <string_view>
#include <unordered_map>

namespace {

using Factory = std::unique_ptr<TEQObj> (*)(TEQObjDefinition&, ObjList&);

struct XMLObjectFactory {
    const char* kindName;  // the kind in messages
    uint32_t acceptedFlags;
    Factory create;
};

constexpr uint32_t kRegisterFlags = 0xC07;

std::unique_ptr<TEQObj> CreateTEQ(TEQObjDefinition& d, ObjList& tree)
{
    return std::make_unique<TEQObj>(d.handle, d.classId, d.parentHandle, d.name, d.label.get(), d.comment.get(),
                                    std::move(d.descriptors), &tree, std::move(d.securityLevels));
}

std::unique_ptr<TEQObj> CreateModule(TEQObjDefinition& d, ObjList& tree)
{
    return std::make_unique<ModuleObj>(
        d.handle, d.classId, d.parentHandle, d.name, d.label.get(), d.comment.get(), std::move(d.descriptors), &tree,
        std::move(d.securityLevels), static_cast<int32_t>(d.state), d.setupCount, d.updateCount, d.updatePeriod.get(),
        std::move(d.inputClasses), std::move(d.inputs), std::move(d.outputs), std::move(d.setups),
        std::move(d.inputNames));
}

std::unique_ptr<TEQObj> CreateManager(TEQObjDefinition& d, ObjList& tree)
{
    return std::make_unique<ManagerObj>(
        d.handle, d.classId, d.parentHandle, d.name, d.label.get(), d.comment.get(), std::move(d.descriptors), &tree,
        std::move(d.securityLevels), static_cast<int32_t>(d.state), d.setupCount, d.updateCount, d.updatePeriod.get(),
        std::move(d.inputClasses), std::move(d.inputs), std::move(d.outputs), std::move(d.setups),
        std::move(d.inputNames), d.managedClass, d.aggregateSetupCounter, d.capacity,
        static_cast<int32_t>(d.collectiveState));
}

std::unique_ptr<TEQObj> CreateRegister(TEQObjDefinition& d, ObjList& tree)
{
    return std::make_unique<RegisterObj>(d.handle, d.classId, d.parentHandle, d.name, d.label.get(), d.comment.get(),
                                         std::move(d.descriptors), &tree, std::move(d.securityLevels), d.time,
                                         d.valueText.get(), std::move(d.structuredValue));
}

std::unique_ptr<TEQObj> CreateCalendar(TEQObjDefinition& d, ObjList& tree)
{
    // A calendar register keeps no value text.
    return std::make_unique<CalendarObj>(d.handle, d.classId, d.parentHandle, d.name, d.label.get(), d.comment.get(),
                                         std::move(d.descriptors), &tree, std::move(d.securityLevels), d.time,
                                         std::move(d.structuredValue), d.activityDepth, d.calendarValue.get(),
                                         d.profileValue.get(), d.profileLabels.get(), d.profileNames.get());
}

std::unique_ptr<TEQObj> CreateArray(TEQObjDefinition& d, ObjList& tree)
{
    return std::make_unique<ArrayRegisterObj>(d.handle, d.classId, d.parentHandle, d.name, d.label.get(),
                                              d.comment.get(), std::move(d.descriptors), &tree,
                                              std::move(d.securityLevels), d.time, d.valueText.get(),
                                              std::move(d.structuredValue), d.depth, d.rollover);
}

std::unique_ptr<TEQObj> CreateLog(TEQObjDefinition& d, ObjList& tree)
{
    return std::make_unique<LogRegisterObj>(d.handle, d.classId, d.parentHandle, d.name, d.label.get(),
                                            d.comment.get(), std::move(d.descriptors), &tree,
                                            std::move(d.securityLevels), d.time, d.valueText.get(),
                                            std::move(d.structuredValue), d.depth, d.rollover, d.position);
}

std::unique_ptr<TEQObj> CreateEventLog(TEQObjDefinition& d, ObjList& tree)
{
    return std::make_unique<EventLogRegisterObj>(
        d.handle, d.classId, d.parentHandle, d.name, d.label.get(), d.comment.get(), std::move(d.descriptors), &tree,
        std::move(d.securityLevels), d.time, d.valueText.get(), std::move(d.structuredValue), d.depth, d.rollover,
        d.position, d.alarmRollover);
}

std::unique_ptr<TEQObj> CreateBounded(TEQObjDefinition& d, ObjList& tree)
{
    return std::make_unique<BoundedObj>(d.handle, d.classId, d.parentHandle, d.name, d.label.get(), d.comment.get(),
                                        std::move(d.descriptors), &tree, std::move(d.securityLevels), d.time,
                                        d.valueText.get(), std::move(d.structuredValue), std::move(d.bounds));
}

std::unique_ptr<TEQObj> CreateEnum(TEQObjDefinition& d, ObjList& tree)
{
    return std::make_unique<EnumObj>(d.handle, d.classId, d.parentHandle, d.name, d.label.get(), d.comment.get(),
                                     std::move(d.descriptors), &tree, std::move(d.securityLevels), d.time,
                                     d.valueText.get(), std::move(d.structuredValue), std::move(d.enumOptions));
}

std::unique_ptr<TEQObj> CreateAddress(TEQObjDefinition& d, ObjList& tree)
{
    return std::make_unique<AddressRegisterObj>(d.handle, d.classId, d.parentHandle, d.name, d.label.get(),
                                                d.comment.get(), std::move(d.descriptors), &tree,
                                                std::move(d.securityLevels), d.time, d.valueText.get(),
                                                std::move(d.structuredValue), std::move(d.allowedClasses));
}

std::unique_ptr<TEQObj> CreateBool(TEQObjDefinition& d, ObjList& tree)
{
    return std::make_unique<BoolObj>(d.handle, d.classId, d.parentHandle, d.name, d.label.get(), d.comment.get(),
                                     std::move(d.descriptors), &tree, std::move(d.securityLevels), d.time,
                                     d.valueText.get(), std::move(d.structuredValue), d.onLabel.get(),
                                     d.offLabel.get(), d.onName.get(), d.offName.get());
}

const std::unordered_map<std::string_view, XMLObjectFactory>& XMLFactoryTable()
{
    static const std::unordered_map<std::string_view, XMLObjectFactory> table = [] {
        std::unordered_map<std::string_view, XMLObjectFactory> built(12);
        built.emplace("ManagerObj", XMLObjectFactory{"Manager", 0x3FF, CreateManager});
        built.emplace("ModuleObj", XMLObjectFactory{"Module", 0x3FF, CreateModule});
        built.emplace("AddressRegisterObj", XMLObjectFactory{"Address Register", 0x800C07, CreateAddress});
        built.emplace("BoolObj", XMLObjectFactory{"Bool Register", 0x3000C07, CreateBool});
        built.emplace("EnumObj", XMLObjectFactory{"Enum Register", 0x400C07, CreateEnum});
        built.emplace("BoundedObj", XMLObjectFactory{"Bounded Register", 0x200C07, CreateBounded});
        built.emplace("EventLogRegisterObj", XMLObjectFactory{"Event Log Register", 0x1E0C07, CreateEventLog});
        built.emplace("LogRegisterObj", XMLObjectFactory{"Log Register", 0xE0C07, CreateLog});
        built.emplace("ArrayRegisterObj", XMLObjectFactory{"Array Register", 0x60C07, CreateArray});
        built.emplace("CalendarObj", XMLObjectFactory{"Calendar Register", 0x1FC07, CreateCalendar});
        built.emplace("RegisterObj", XMLObjectFactory{"Register", kRegisterFlags, CreateRegister});
        built.emplace("TEQObj", XMLObjectFactory{"TEQ", 0x7, CreateTEQ});
        return built;
    }();
    return table;
}

}  // namespace

void ThrowTreeDefinitionError(const ZMString& message, const TEQObjDefinition& record)
{
    ZMString text = message;
    if (record.handle != 0) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, " Handle: %u (0x%x).", record.handle, record.handle);
        text += suffix;
    }
    throw ZMXmsg(text);
}

void ThrowInvalidElement(const char* kindName, uint32_t acceptedFlags, const TEQObjDefinition& record)
{
    const uint32_t rejected = record.presenceFlags & ~acceptedFlags;
    size_t count = 0;
    const XMLElementFlag* flags = XMLElementFlags(count);
    for (size_t i = 0; i < count; ++i) {
        if (flags[i].bit >= 0x8 && (rejected & flags[i].bit)) {
            ThrowTreeDefinitionError(ZMString(flags[i].invalidName) + " is invalid element of " + kindName + ".", record);
        }
    }
    // Only the three flags every kind accepts lie below 0x8, so some flag above was named.
    ThrowTreeDefinitionError(ZMString("Invalid element of ") + kindName + ".", record);
}

void CreateTEQObjFromDefinition(const ZMString& kind, ObjList& tree, TEQObjDefinition& record)
{
    if (tree.Contains(record.handle)) ThrowTreeDefinitionError(ZMString("Duplicate definition for handle."), record);
    const auto& table = XMLFactoryTable();
    const auto found = table.find(kind.view());
    if (found == table.end()) return;
    const XMLObjectFactory& factory = found->second;
    if (record.presenceFlags & ~factory.acceptedFlags) {
        ThrowInvalidElement(factory.kindName, factory.acceptedFlags, record);
    }
    tree.Insert(factory.create(record, tree));
}
