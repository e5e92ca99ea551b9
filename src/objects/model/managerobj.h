// ManagerObj: the module that owns the modules of one class, with its aggregate counter,
// capacity and collective state.
#pragma once

#include "moduleobj.h"

class ManagerObj : public ModuleObj {
public:
    // The ModuleObj fields, then the manager fields (managed class to collective state) of the
    // record.
    explicit ManagerObj(TEQObjFields&& fields);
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
