// WriteDatObject: one object's block, or its back-reference, through the part of its
// most-derived class.
#include "dattree.h"

#include "addressregisterobj.h"
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "calendarobj.h"
#include "datobjectparts.h"
#include "datwrite.h"
#include "enumobj.h"
#include "managerobj.h"
#include "teqobjvisitor.h"
#include "uint32bag.h"

namespace {

// Names the class on the block's first line and writes the class's part.
class DatObjectWriter final : public TEQObjVisitor {
public:
    explicit DatObjectWriter(DatObjectContext& context) : mContext(context) {}

    void Visit(const TEQObj& object) override { Write("saved_as_TEQ", object, WriteTEQObjDat); }
    void Visit(const ModuleObj& object) override { Write("saved_as_Module", object, WriteModuleDat); }
    void Visit(const ManagerObj& object) override { Write("saved_as_Manager", object, WriteManagerDat); }
    void Visit(const RegisterObj& object) override { Write("saved_as_Register", object, WriteRegisterDat); }
    void Visit(const CalendarObj& object) override
    {
        Write("saved_as_CalendarRegister", object, WriteCalendarDat);
    }
    void Visit(const ArrayRegisterObj& object) override
    {
        Write("saved_as_ArrayRegister", object, WriteArrayRegisterDat);
    }
    void Visit(const LogRegisterObj& object) override
    {
        Write("saved_as_LogRegister", object, WriteLogRegisterDat);
    }
    void Visit(const EventLogRegisterObj& object) override
    {
        Write("saved_as_EventLogRegister", object, WriteEventLogRegisterDat);
    }
    void Visit(const BoundedObj& object) override
    {
        Write("saved_as_NumericBoundedRegister", object, WriteBoundedDat);
    }
    void Visit(const EnumObj& object) override { Write("saved_as_EnumeratedRegister", object, WriteEnumDat); }
    void Visit(const AddressRegisterObj& object) override
    {
        Write("saved_as_AddressRegister", object, WriteAddressRegisterDat);
    }
    void Visit(const BoolObj& object) override { Write("saved_as_BooleanRegister", object, WriteBoolDat); }

private:
    template <class T>
    void Write(const char* savedAs, const T& object, void (*part)(const T&, DatObjectContext&))
    {
        mContext.savedAs = savedAs;
        part(object, mContext);
    }

    DatObjectContext& mContext;
};

} // namespace

void WriteDatObject(std::ostream& out, const TEQObj& object, uint16_t& level, Uint32Bag& written)
{
    // Every class, a manager included, writes only its handle when met again, so that it
    // stays in the outputs or setups list that names it.
    if (written.Contains(object.Handle())) {
        WriteDatBackReference(out, object.Handle());
        return;
    }
    DatObjectContext context{out, level, written, nullptr};
    DatObjectWriter writer(context);
    object.Accept(writer);
}
