// BoolObj: construction and cloning.
#include "boolobj.h"

BoolObj::BoolObj(TEQObjFields&& fields)
    : RegisterObj(std::move(fields)),
      mOnLabel(std::move(fields.onLabel)),
      mOffLabel(std::move(fields.offLabel)),
      mOnName(std::move(fields.onName)),
      mOffName(std::move(fields.offName))
{
}

BoolObj::BoolObj(const BoolObj& other)
    : RegisterObj(other),
      mOnLabel(other.mOnLabel),
      mOffLabel(other.mOffLabel),
      mOnName(other.mOnName),
      mOffName(other.mOffName)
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
