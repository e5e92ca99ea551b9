// ModuleObj: construction and deep copy of the module fields.
#include "moduleobj.h"

ModuleObj::ModuleObj(TEQObjFields&& fields)
    : TEQObj(std::move(fields)),
      mState(fields.state),
      mSetupCounter(fields.setupCounter),
      mUpdateCounter(fields.updateCounter),
      mUpdatePeriod(std::move(fields.updatePeriod)),
      mInputClasses(std::move(fields.inputClasses)),
      mInputs(std::move(fields.inputs)),
      mOutputs(std::move(fields.outputs)),
      mSetups(std::move(fields.setups)),
      mInputNames(std::move(fields.inputNames))
{
}

ModuleObj::ModuleObj(const ModuleObj& other)
    : TEQObj(other),
      mState(other.mState),
      mSetupCounter(other.mSetupCounter),
      mUpdateCounter(other.mUpdateCounter),
      mUpdatePeriod(other.mUpdatePeriod),
      mInputClasses(CopyOwned(other.mInputClasses)),
      mInputs(other.mInputs),
      mOutputs(other.mOutputs),
      mSetups(other.mSetups),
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
