// BoundedObj: construction, cloning and the bounds.
#include "boundedobj.h"

BoundedObj::BoundedObj(TEQObjFields&& fields) : RegisterObj(std::move(fields)), mBounds(std::move(fields.bounds)) {}

BoundedObj::BoundedObj(const BoundedObj& other) : RegisterObj(other), mBounds(other.mBounds) {}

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
