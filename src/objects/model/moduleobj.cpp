// ModuleObj: construction and deep copy of the module fields.
#include "moduleobj.h"

ModuleObj::ModuleObj(uint32_t handle, uint32_t classId, uint32_t parentHandle, const ZMString& name,
                     const ZMString* label, const ZMString* comment, std::unique_ptr<DescriptorList> descriptors,
                     ObjList* owningTree, std::unique_ptr<SecurityLevelTable> securityLevels,
                     int32_t state, uint32_t setupCounter, uint32_t updateCounter, const ZMString* updatePeriod,
                     std::unique_ptr<InputClassesList> inputClasses, std::unique_ptr<InputList> inputs,
                     std::unique_ptr<HandleList> outputs, std::unique_ptr<HandleList> setups,
                     std::unique_ptr<NameList> inputNames)
    : TEQObj(handle, classId, parentHandle, name, label, comment, std::move(descriptors), owningTree,
             std::move(securityLevels)),
      mState(state),
      mSetupCounter(setupCounter),
      mUpdateCounter(updateCounter),
      mUpdatePeriod(CopyOptionalText(updatePeriod)),
      mInputClasses(std::move(inputClasses)),
      mInputs(std::move(inputs)),
      mOutputs(std::move(outputs)),
      mSetups(std::move(setups)),
      mInputNames(std::move(inputNames))
{
}

ModuleObj::ModuleObj(const ModuleObj& other)
    : TEQObj(other),
      mState(other.mState),
      mSetupCounter(other.mSetupCounter),
      mUpdateCounter(other.mUpdateCounter),
      mUpdatePeriod(CopyOwned(other.mUpdatePeriod)),
      mInputClasses(CopyOwned(other.mInputClasses)),
      mInputs(CopyOwned(other.mInputs)),
      mOutputs(CopyOwned(other.mOutputs)),
      mSetups(CopyOwned(other.mSetups)),
      mInputNames(CopyOwned(other.mInputNames))
{
}

ModuleObj::~ModuleObj() = default;

std::unique_ptr<TEQObj> ModuleObj::Clone() const
{
    return std::unique_ptr<TEQObj>(new ModuleObj(*this));
}

const char* ModuleObj::ClassName() const
{
    return "ModuleObj";
}
