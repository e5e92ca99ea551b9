// ManagerObj: construction and cloning.
#include "managerobj.h"

ManagerObj::ManagerObj(uint32_t handle, uint32_t classId, uint32_t parentHandle, const ZMString& name,
                       const ZMString* label, const ZMString* comment, std::unique_ptr<DescriptorList> descriptors,
                       ObjList* owningTree, std::unique_ptr<SecurityLevelTable> securityLevels,
                       int32_t state, uint32_t setupCounter, uint32_t updateCounter, const ZMString* updatePeriod,
                       std::unique_ptr<InputClassesList> inputClasses, std::unique_ptr<InputList> inputs,
                       std::unique_ptr<HandleList> outputs, std::unique_ptr<HandleList> setups,
                       std::unique_ptr<NameList> inputNames,
                       uint32_t managedClass, uint32_t aggregateSetupCounter, uint32_t capacity,
                       int32_t collectiveState)
    : ModuleObj(handle, classId, parentHandle, name, label, comment, std::move(descriptors), owningTree,
                std::move(securityLevels), state, setupCounter, updateCounter, updatePeriod,
                std::move(inputClasses), std::move(inputs), std::move(outputs), std::move(setups),
                std::move(inputNames)),
      mManagedClass(managedClass),
      mAggregateSetupCounter(aggregateSetupCounter),
      mCapacity(capacity),
      mCollectiveState(collectiveState)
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
