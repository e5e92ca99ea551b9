// TEQObjVisitor: one Visit per concrete object class. TEQObj::Accept calls the Visit of the
// object's most-derived class, so that code outside the object model (the tree text and XML
// writers) can treat each class in its own way without the model knowing those forms.
#pragma once

class TEQObj;
class ModuleObj;
class ManagerObj;
class RegisterObj;
class CalendarObj;
class ArrayRegisterObj;
class LogRegisterObj;
class EventLogRegisterObj;
class BoundedObj;
class EnumObj;
class AddressRegisterObj;
class BoolObj;

class TEQObjVisitor {
public:
    virtual ~TEQObjVisitor() = default;

    virtual void Visit(const TEQObj& object) = 0;
    virtual void Visit(const ModuleObj& object) = 0;
    virtual void Visit(const ManagerObj& object) = 0;
    virtual void Visit(const RegisterObj& object) = 0;
    virtual void Visit(const CalendarObj& object) = 0;
    virtual void Visit(const ArrayRegisterObj& object) = 0;
    virtual void Visit(const LogRegisterObj& object) = 0;
    virtual void Visit(const EventLogRegisterObj& object) = 0;
    virtual void Visit(const BoundedObj& object) = 0;
    virtual void Visit(const EnumObj& object) = 0;
    virtual void Visit(const AddressRegisterObj& object) = 0;
    virtual void Visit(const BoolObj& object) = 0;

protected:
    TEQObjVisitor() = default;
    TEQObjVisitor(const TEQObjVisitor&) = default;
    TEQObjVisitor& operator=(const TEQObjVisitor&) = default;
};
