// The array register family: construction and cloning.
#include "arrayregisterobj.h"

ArrayRegisterObj::ArrayRegisterObj(TEQObjFields&& fields)
    : RegisterObj(std::move(fields)), mDepth(fields.depth), mRollover(fields.rollover)
{
}

ArrayRegisterObj::~ArrayRegisterObj() = default;

std::unique_ptr<TEQObj> ArrayRegisterObj::Clone() const
{
    return std::unique_ptr<TEQObj>(new ArrayRegisterObj(*this));
}

const char* ArrayRegisterObj::ClassName() const
{
    return "ArrayRegisterObj";
}

LogRegisterObj::LogRegisterObj(TEQObjFields&& fields)
    : ArrayRegisterObj(std::move(fields)), mPosition(fields.position)
{
}

LogRegisterObj::~LogRegisterObj() = default;

std::unique_ptr<TEQObj> LogRegisterObj::Clone() const
{
    return std::unique_ptr<TEQObj>(new LogRegisterObj(*this));
}

const char* LogRegisterObj::ClassName() const
{
    return "LogRegisterObj";
}

EventLogRegisterObj::EventLogRegisterObj(TEQObjFields&& fields)
    : LogRegisterObj(std::move(fields)), mAlarmRollover(fields.alarmRollover)
{
}

EventLogRegisterObj::~EventLogRegisterObj() = default;

std::unique_ptr<TEQObj> EventLogRegisterObj::Clone() const
{
    return std::unique_ptr<TEQObj>(new EventLogRegisterObj(*this));
}

const char* EventLogRegisterObj::ClassName() const
{
    return "EventLogRegisterObj";
}
