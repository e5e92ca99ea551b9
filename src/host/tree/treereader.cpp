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

TreeReader::TreeReader(RefPtr<ObjList> tree) : mTree(std::move(tree)), mList(mTree.get()) {}

TreeReader::TreeReader(const ObjList* list, Borrowed) : mList(list) {}

TreeReader::~TreeReader() = default;

bool TreeReader::Lookup(uint32_t handle, TEQObj*& out) const
{
    out = nullptr;
    if (!mList) return false;
    if (!mList->FindValue(handle, out)) {
        out = nullptr;
        return false;
    }
    return true;
}

bool TreeReader::Contains(uint32_t handle) const
{
    return mList && mList->Contains(handle);
}

int32_t TreeReader::GetCount() const
{
    return mList ? static_cast<int32_t>(mList->Entries()) : 0;
}

const ZMString& TreeReader::GetName() const
{
    return mList ? mList->Name() : NoName();
}
