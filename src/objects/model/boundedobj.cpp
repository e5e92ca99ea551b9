// BoundedObj: construction, cloning and the bounds.
#include "boundedobj.h"

BoundedObj::BoundedObj(uint32_t handle, uint32_t classId, uint32_t parentHandle, const ZMString& name,
                       const ZMString* label, const ZMString* comment, std::unique_ptr<DescriptorList> descriptors,
                       ObjList* owningTree, std::unique_ptr<SecurityLevelTable> securityLevels, uint32_t time,
                       const ZMString* valueText, KAPTypePtr structuredValue, std::unique_ptr<BoundList> bounds)
    : RegisterObj(handle, classId, parentHandle, name, label, comment, std::move(descriptors), owningTree,
                  std::move(securityLevels), time, valueText, std::move(structuredValue)),
      mBounds(std::move(bounds))
{
}

BoundedObj::BoundedObj(const BoundedObj& other) : RegisterObj(other), mBounds(CopyOwned(other.mBounds)) {}

BoundedObj::~BoundedObj() = default;

std::unique_ptr<TEQObj> BoundedObj::Clone() const
{
    return std::unique_ptr<TEQObj>(new BoundedObj(*this));
}

const char* BoundedObj::ClassName() const
{
    return "BoundedObj";
}

bool BoundedObj::GetBounds(double& lower, double& upper) const
{
    if (!mBounds || mBounds->size() < 2) return false;
    lower = (*mBounds)[0];
    upper = (*mBounds)[1];
    return true;
}
