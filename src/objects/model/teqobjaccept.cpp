// Accept of every object class: each passes itself, as its most-derived class, to the visitor.
#include "addressregisterobj.h"
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "calendarobj.h"
#include "enumobj.h"
#include "managerobj.h"
#include "teqobjvisitor.h"

void TEQObj::Accept(TEQObjVisitor& visitor) const
{
    visitor.Visit(*this);
}

void ModuleObj::Accept(TEQObjVisitor& visitor) const
{
    visitor.Visit(*this);
}

void ManagerObj::Accept(TEQObjVisitor& visitor) const
{
    visitor.Visit(*this);
}

void RegisterObj::Accept(TEQObjVisitor& visitor) const
{
    visitor.Visit(*this);
}

void CalendarObj::Accept(TEQObjVisitor& visitor) const
{
    visitor.Visit(*this);
}

void ArrayRegisterObj::Accept(TEQObjVisitor& visitor) const
{
    visitor.Visit(*this);
}

void LogRegisterObj::Accept(TEQObjVisitor& visitor) const
{
    visitor.Visit(*this);
}

void EventLogRegisterObj::Accept(TEQObjVisitor& visitor) const
{
    visitor.Visit(*this);
}

void BoundedObj::Accept(TEQObjVisitor& visitor) const
{
    visitor.Visit(*this);
}

void EnumObj::Accept(TEQObjVisitor& visitor) const
{
    visitor.Visit(*this);
}

void AddressRegisterObj::Accept(TEQObjVisitor& visitor) const
{
    visitor.Visit(*this);
}

void BoolObj::Accept(TEQObjVisitor& visitor) const
{
    visitor.Visit(*this);
}
