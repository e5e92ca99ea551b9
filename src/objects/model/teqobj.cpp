// TEQObj: construction, label rule, security-level lookup and cloning of the common fields.
#include "teqobj.h"

#include <string_view>

TEQObj::TEQObj(TEQObjFields&& fields)
    : mHandle(fields.handle),
      mClassId(fields.classId),
      mParentHandle(fields.parentHandle),
      mName(std::move(fields.name)),
      mSecurityLevels(std::move(fields.securityLevels)),
      mDescriptors(std::move(fields.descriptors)),
      mOwningTree(fields.owningTree)
{
    if (fields.comment) mComment = std::move(*fields.comment);
    // The record's label becomes the object's, unless it repeats the name (see SetLabel).
    if (fields.label && !(*fields.label == mName)) mLabel = std::move(fields.label);
    fields.comment.reset();
    fields.label.reset();
}

TEQObj::TEQObj(const TEQObj& other)
    : mHandle(other.mHandle),
      mClassId(other.mClassId),
      mParentHandle(other.mParentHandle),
      mName(other.mName),
      mLabel(other.mLabel),
      mSecurityLevels(CopyOwned(other.mSecurityLevels)),
      mComment(other.mComment),
      mDescriptors(CopyOwned(other.mDescriptors)),
      mOwningTree(nullptr)
{
}

TEQObj::~TEQObj() = default;

std::unique_ptr<TEQObj> TEQObj::Clone() const
{
    return std::unique_ptr<TEQObj>(new TEQObj(*this));
}

const char* TEQObj::ClassName() const
{
    return "TEQObj";
}

void TEQObj::SetLabel(const ZMString& text)
{
    if (text == mName) mLabel.reset();
    else if (mLabel) *mLabel = text;
    else mLabel.emplace(text);
}

uint32_t TEQObj::GetSecurityLevel(uint32_t methodId) const
{
    if (!mSecurityLevels) return 0;
    const uint32_t* level = mSecurityLevels->Find(methodId);
    return level ? *level : 0;
}

bool TEQObj::IsValueHidden() const
{
    const std::string_view name = mName.view();
    return name.starts_with("SEC") || name.starts_with("SOP");
}
