// EnumObj: construction and cloning.
#include "enumobj.h"

EnumObj::EnumObj(uint32_t handle, uint32_t classId, uint32_t parentHandle, const ZMString& name,
                 const ZMString* label, const ZMString* comment, std::unique_ptr<DescriptorList> descriptors,
                 ObjList* owningTree, std::unique_ptr<SecurityLevelTable> securityLevels, uint32_t time,
                 const ZMString* valueText, KAPTypePtr structuredValue, std::unique_ptr<OptionTable> options)
    : RegisterObj(handle, classId, parentHandle, name, label, comment, std::move(descriptors), owningTree,
                  std::move(securityLevels), time, valueText, std::move(structuredValue)),
      mOptions(std::move(options))
{
}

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
