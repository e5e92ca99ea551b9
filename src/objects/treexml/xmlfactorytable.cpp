// The object factories of the XML tree reader (keyed by the "t:SA" kind), the
// checks before an object is built, and the reader's error messages.
#include "xmltreereading.h"

#include "addressregisterobj.h"
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "calendarobj.h"
#include "enumobj.h"
#include "managerobj.h"
#include "objlist.h"

#include <cstdio>
#include <string_view>

namespace {

using Factory = std::unique_ptr<TEQObj> (*)(TEQObjDefinition&, ObjList&);

struct XMLObjectFactory {
    const char* kindName;  // the kind in messages
    uint32_t acceptedFlags;
    Factory create;
};

constexpr uint32_t kRegisterFlags = 0xC07;

// The object of class T built from the record's fields for the tree; the record keeps what
// the class does not take, until its Reset.
template <class T>
std::unique_ptr<TEQObj> Create(TEQObjDefinition& d, ObjList& tree)
{
    d.fields.owningTree = &tree;
    return std::make_unique<T>(std::move(d.fields));
}

struct NamedFactory {
    std::string_view kind;
    XMLObjectFactory factory;
};

constexpr NamedFactory kFactories[] = {
    {"ManagerObj", {"Manager", 0x3FF, Create<ManagerObj>}},
    {"ModuleObj", {"Module", 0x3FF, Create<ModuleObj>}},
    {"AddressRegisterObj", {"Address Register", 0x800C07, Create<AddressRegisterObj>}},
    {"BoolObj", {"Bool Register", 0x3000C07, Create<BoolObj>}},
    {"EnumObj", {"Enum Register", 0x400C07, Create<EnumObj>}},
    {"BoundedObj", {"Bounded Register", 0x200C07, Create<BoundedObj>}},
    {"EventLogRegisterObj", {"Event Log Register", 0x1E0C07, Create<EventLogRegisterObj>}},
    {"LogRegisterObj", {"Log Register", 0xE0C07, Create<LogRegisterObj>}},
    {"ArrayRegisterObj", {"Array Register", 0x60C07, Create<ArrayRegisterObj>}},
    {"CalendarObj", {"Calendar Register", 0x1FC07, Create<CalendarObj>}},
    {"RegisterObj", {"Register", kRegisterFlags, Create<RegisterObj>}},
    {"TEQObj", {"TEQ", 0x7, Create<TEQObj>}},
};

// The factory of the kind (exact case), or null. Twelve short names: a comparison of lengths
// and first bytes rejects most of them before any text is compared.
const XMLObjectFactory* FindFactory(std::string_view kind)
{
    if (kind.empty()) return nullptr;
    for (const NamedFactory& entry : kFactories) {
        if (entry.kind.size() == kind.size() && entry.kind[0] == kind[0] && entry.kind == kind) return &entry.factory;
    }
    return nullptr;
}

}  // namespace

void ThrowTreeDefinitionError(const ZMString& message, const TEQObjDefinition& record)
{
    ZMString text = message;
    if (record.fields.handle != 0) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, " Handle: %u (0x%x).", record.fields.handle, record.fields.handle);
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

void CreateTEQObjFromDefinition(std::string_view kind, ObjList& tree, TEQObjDefinition& record)
{
    if (tree.Contains(record.fields.handle)) ThrowTreeDefinitionError(ZMString("Duplicate definition for handle."), record);
    const XMLObjectFactory* found = FindFactory(kind);
    if (!found) return;
    const XMLObjectFactory& factory = *found;
    if (record.presenceFlags & ~factory.acceptedFlags) {
        ThrowInvalidElement(factory.kindName, factory.acceptedFlags, record);
    }
    tree.Insert(factory.create(record, tree));
}
