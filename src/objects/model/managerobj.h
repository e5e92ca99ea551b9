// ManagerObj: the module that owns the modules of one class, with its aggregate counter,
// capacity and collective state.
#pragma once

#include "moduleobj.h"

class ManagerObj : public ModuleObj {
public:
    // The ModuleObj fields, then the manager fields.
    ManagerObj(uint32_t handle, uint32_t classId, uint32_t parentHandle, const ZMString& name,
               const ZMString* label, const ZMString* comment, std::unique_ptr<DescriptorList> descriptors,
               ObjList* owningTree, std::unique_ptr<SecurityLevelTable> securityLevels,
               int32_t state, uint32_t setupCounter, uint32_t updateCounter, const ZMString* updatePeriod,
               std::unique_ptr<InputClassesList> inputClasses, std::unique_ptr<InputList> inputs,
               std::unique_ptr<HandleList> outputs, std::unique_ptr<HandleList> setups,
               std::unique_ptr<NameList> inputNames,
               uint32_t managedClass, uint32_t aggregateSetupCounter, uint32_t capacity, int32_t collectiveState);
    ~ManagerObj() override;

    std::unique_ptr<TEQObj> Clone() const override;
    const char* ClassName() const override;
    void Accept(TEQObjVisitor& visitor) const override;

    // The class id of the modules the manager owns.
    uint32_t ManagedClass() const { return mManagedClass; }
    uint32_t AggregateSetupCounter() const { return mAggregateSetupCounter; }
    uint32_t Capacity() const { return mCapacity; }
    int32_t CollectiveState() const { return mCollectiveState; }

protected:
    ManagerObj(const ManagerObj& other) = default;

private:
    uint32_t mManagedClass;
    uint32_t mAggregateSetupCounter;
    uint32_t mCapacity;
    int32_t mCollectiveState;
};
