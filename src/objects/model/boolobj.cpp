// BoolObj: construction and cloning.
#include "boolobj.h"

BoolObj::BoolObj(uint32_t handle, uint32_t classId, uint32_t parentHandle, const ZMString& name,
                 const ZMString* label, const ZMString* comment, std::unique_ptr<DescriptorList> descriptors,
                 ObjList* owningTree, std::unique_ptr<SecurityLevelTable> securityLevels, uint32_t time,
                 const ZMString* valueText, KAPTypePtr structuredValue, const ZMString* onLabel,
                 const ZMString* offLabel, const ZMString* onName, const ZMString* offName)
    : RegisterObj(handle, classId, parentHandle, name, label, comment, std::move(descriptors), owningTree,
                  std::move(securityLevels), time, valueText, std::move(structuredValue))
{
    SetOnLabel(onLabel);
    SetOffLabel(offLabel);
    SetOnName(onName);
    SetOffName(offName);
}

BoolObj::BoolObj(const BoolObj& other)
    : RegisterObj(other),
      mOnLabel(CopyOwned(other.mOnLabel)),
      mOffLabel(CopyOwned(other.mOffLabel)),
      mOnName(CopyOwned(other.mOnName)),
      mOffName(CopyOwned(other.mOffName))
{
}

BoolObj::~BoolObj() = default;

std::unique_ptr<TEQObj> BoolObj::Clone() const
{
    return std::unique_ptr<TEQObj>(new BoolObj(*this));
}

const char* BoolObj::ClassName() const
{
    return "BoolObj";
}
