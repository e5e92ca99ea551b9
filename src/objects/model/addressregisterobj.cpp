// AddressRegisterObj: construction and cloning.
#include "addressregisterobj.h"

AddressRegisterObj::AddressRegisterObj(TEQObjFields&& fields)
    : RegisterObj(std::move(fields)), mAllowedClasses(std::move(fields.allowedClasses))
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
