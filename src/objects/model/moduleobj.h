// ModuleObj: an object that computes: its state and counters, update period, input classes,
// and the handle lists that tie it to its inputs, outputs and setup registers.
#pragma once

#include "completeobjecthandle.h"
#include "inputclasseslist.h"
#include "teqobj.h"

#include <cstdint>
#include <memory>
#include <vector>

class ModuleObj : public TEQObj {
public:
    using InputList = std::vector<CompleteObjectHandle>;
    using HandleList = std::vector<uint32_t>;
    using NameList = std::vector<ZMString>;

    // The TEQObj fields, then the module fields. A null update period means none; the lists
    // are handed over and may be absent.
    ModuleObj(uint32_t handle, uint32_t classId, uint32_t parentHandle, const ZMString& name,
              const ZMString* label, const ZMString* comment, std::unique_ptr<DescriptorList> descriptors,
              ObjList* owningTree, std::unique_ptr<SecurityLevelTable> securityLevels,
              int32_t state, uint32_t setupCounter, uint32_t updateCounter, const ZMString* updatePeriod,
              std::unique_ptr<InputClassesList> inputClasses, std::unique_ptr<InputList> inputs,
              std::unique_ptr<HandleList> outputs, std::unique_ptr<HandleList> setups,
              std::unique_ptr<NameList> inputNames);
    ~ModuleObj() override;

    std::unique_ptr<TEQObj> Clone() const override;
    const char* ClassName() const override;
    void Accept(TEQObjVisitor& visitor) const override;

    int32_t State() const { return mState; }
    uint32_t SetupCounter() const { return mSetupCounter; }
    uint32_t UpdateCounter() const { return mUpdateCounter; }
    // Each null when the module has none.
    const ZMString* UpdatePeriod() const { return mUpdatePeriod.get(); }
    const InputClassesList* InputClasses() const { return mInputClasses.get(); }
    const InputList* Inputs() const { return mInputs.get(); }
    const HandleList* Outputs() const { return mOutputs.get(); }
    const HandleList* Setups() const { return mSetups.get(); }
    const NameList* InputNames() const { return mInputNames.get(); }

    // The tree merge replaces the recipient's lists by their unions with the donor's; null
    // leaves the module without the list.
    void SetOutputs(std::unique_ptr<HandleList> outputs) { mOutputs = std::move(outputs); }
    void SetSetups(std::unique_ptr<HandleList> setups) { mSetups = std::move(setups); }

protected:
    ModuleObj(const ModuleObj& other);

private:
    int32_t mState;
    uint32_t mSetupCounter;
    uint32_t mUpdateCounter;
    std::unique_ptr<ZMString> mUpdatePeriod;
    std::unique_ptr<InputClassesList> mInputClasses;
    std::unique_ptr<InputList> mInputs;
    std::unique_ptr<HandleList> mOutputs;
    std::unique_ptr<HandleList> mSetups;
    std::unique_ptr<NameList> mInputNames;
};
