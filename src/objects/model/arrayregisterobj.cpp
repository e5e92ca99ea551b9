// The array register family: construction and cloning.
#include "arrayregisterobj.h"

ArrayRegisterObj::ArrayRegisterObj(uint32_t handle, uint32_t classId, uint32_t parentHandle,
                                   const ZMString& name, const ZMString* label, const ZMString* comment,
                                   std::unique_ptr<DescriptorList> descriptors, ObjList* owningTree,
                                   std::unique_ptr<SecurityLevelTable> securityLevels, uint32_t time,
                                   const ZMString* valueText, KAPTypePtr structuredValue, uint32_t depth,
                                   uint32_t rollover)
    : RegisterObj(handle, classId, parentHandle, name, label, comment, std::move(descriptors), owningTree,
                  std::move(securityLevels), time, valueText, std::move(structuredValue)),
      mDepth(depth),
      mRollover(rollover)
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

LogRegisterObj::LogRegisterObj(uint32_t handle, uint32_t classId, uint32_t parentHandle, const ZMString& name,
                               const ZMString* label, const ZMString* comment,
                               std::unique_ptr<DescriptorList> descriptors, ObjList* owningTree,
                               std::unique_ptr<SecurityLevelTable> securityLevels, uint32_t time,
                               const ZMString* valueText, KAPTypePtr structuredValue, uint32_t depth,
                               uint32_t rollover, uint32_t position)
    : ArrayRegisterObj(handle, classId, parentHandle, name, label, comment, std::move(descriptors), owningTree,
                       std::move(securityLevels), time, valueText, std::move(structuredValue), depth, rollover),
      mPosition(position)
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

EventLogRegisterObj::EventLogRegisterObj(uint32_t handle, uint32_t classId, uint32_t parentHandle,
                                         const ZMString& name, const ZMString* label, const ZMString* comment,
                                         std::unique_ptr<DescriptorList> descriptors, ObjList* owningTree,
                                         std::unique_ptr<SecurityLevelTable> securityLevels, uint32_t time,
                                         const ZMString* valueText, KAPTypePtr structuredValue,
                                         uint32_t depth, uint32_t rollover, uint32_t position,
                                         uint32_t alarmRollover)
    : LogRegisterObj(handle, classId, parentHandle, name, label, comment, std::move(descriptors), owningTree,
                     std::move(securityLevels), time, valueText, std::move(structuredValue), depth, rollover,
                     position),
      mAlarmRollover(alarmRollover)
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
