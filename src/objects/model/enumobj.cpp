// EnumObj: construction and cloning.
#include "enumobj.h"

EnumObj::EnumObj(TEQObjFields&& fields) : RegisterObj(std::move(fields)), mOptions(std::move(fields.options)) {}

EnumObj::EnumObj(const EnumObj& other) : RegisterObj(other), mOptions(CopyOwned(other.mOptions)) {}

EnumObj::~EnumObj() = default;

std::unique_ptr<TEQObj> EnumObj::Clone() const
{
    return std::unique_ptr<TEQObj>(new EnumObj(*this));
}

const char* EnumObj::ClassName() const
{
    return "EnumObj";
}
