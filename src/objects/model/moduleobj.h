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
    using InputList = TEQObjFields::InputList;
    using HandleList = TEQObjFields::HandleList;
    using NameList = TEQObjFields::NameList;

    // The TEQObj fields, then the module fields (state to input names) of the record.
    explicit ModuleObj(TEQObjFields&& fields);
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
    OptionalText mUpdatePeriod;
    std::unique_ptr<InputClassesList> mInputClasses;
    OptionalPart<InputList> mInputs;
    OptionalPart<HandleList> mOutputs;
    OptionalPart<HandleList> mSetups;
    std::unique_ptr<NameList> mInputNames;
};
