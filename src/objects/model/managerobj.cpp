// ManagerObj: construction and cloning.
#include "managerobj.h"

ManagerObj::ManagerObj(TEQObjFields&& fields)
    : ModuleObj(std::move(fields)),
      mManagedClass(fields.managedClass),
      mAggregateSetupCounter(fields.aggregateSetupCounter),
      mCapacity(fields.capacity),
      mCollectiveState(fields.collectiveState)
{
}

ManagerObj::~ManagerObj() = default;

std::unique_ptr<TEQObj> ManagerObj::Clone() const
{
    return std::unique_ptr<TEQObj>(new ManagerObj(*this));
}

const char* ManagerObj::ClassName() const
{
    return "ManagerObj";
}
