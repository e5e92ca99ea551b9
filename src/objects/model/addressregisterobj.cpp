// AddressRegisterObj: construction and cloning.
#include "addressregisterobj.h"

AddressRegisterObj::AddressRegisterObj(uint32_t handle, uint32_t classId, uint32_t parentHandle,
                                       const ZMString& name, const ZMString* label, const ZMString* comment,
                                       std::unique_ptr<DescriptorList> descriptors, ObjList* owningTree,
                                       std::unique_ptr<SecurityLevelTable> securityLevels, uint32_t time,
                                       const ZMString* valueText, KAPTypePtr structuredValue,
                                       std::unique_ptr<ClassList> allowedClasses)
    : RegisterObj(handle, classId, parentHandle, name, label, comment, std::move(descriptors), owningTree,
                  std::move(securityLevels), time, valueText, std::move(structuredValue)),
      mAllowedClasses(std::move(allowedClasses))
{
}

AddressRegisterObj::AddressRegisterObj(const AddressRegisterObj& other)
    : RegisterObj(other), mAllowedClasses(CopyOwned(other.mAllowedClasses))
{
}

AddressRegisterObj::~AddressRegisterObj() = default;

std::unique_ptr<TEQObj> AddressRegisterObj::Clone() const
{
    return std::unique_ptr<TEQObj>(new AddressRegisterObj(*this));
}

const char* AddressRegisterObj::ClassName() const
{
    return "AddressRegisterObj";
}
