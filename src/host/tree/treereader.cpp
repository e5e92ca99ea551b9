// TreeReader's lock-free reads of the shared collection.
#include "treereader.h"

#include "objlist.h"

namespace {
const ZMString& NoName()
{
    static const ZMString* const name = new ZMString();
    return *name;
}
} // namespace

TreeReader::TreeReader(RefPtr<ObjList> tree) : mTree(std::move(tree)) {}

TreeReader::~TreeReader() = default;

bool TreeReader::Lookup(uint32_t handle, TEQObj*& out) const
{
    out = nullptr;
    if (!mTree) return false;
    if (!mTree->FindValue(handle, out)) {
        out = nullptr;
        return false;
    }
    return true;
}

bool TreeReader::Contains(uint32_t handle) const
{
    return mTree && mTree->Contains(handle);
}

int32_t TreeReader::GetCount() const
{
    return mTree ? static_cast<int32_t>(mTree->Entries()) : 0;
}

const ZMString& TreeReader::GetName() const
{
    return mTree ? mTree->Name() : NoName();
}
