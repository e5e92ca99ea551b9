// TranslationTree: the shared reads of the base, each under the tree's lock.
#include "translationtree.h"

TranslationTree::TranslationTree(RefPtr<ObjList> tree) : TreeReader(std::move(tree)) {}

TranslationTree::~TranslationTree() = default;

bool TranslationTree::Lookup(uint32_t handle, TEQObj*& out) const
{
    const ReaderWriterLock::SharedGuard hold(&mLock);
    return TreeReader::Lookup(handle, out);
}

bool TranslationTree::Contains(uint32_t handle) const
{
    const ReaderWriterLock::SharedGuard hold(&mLock);
    return TreeReader::Contains(handle);
}

int32_t TranslationTree::GetCount() const
{
    const ReaderWriterLock::SharedGuard hold(&mLock);
    return TreeReader::GetCount();
}

const ZMString& TranslationTree::GetName() const
{
    const ReaderWriterLock::SharedGuard hold(&mLock);
    return TreeReader::GetName();
}
