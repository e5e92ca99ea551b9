// TranslationTreeIterator: the walk of the handle table under the tree's shared lock.
#include "translationtreeiterator.h"

#include "zmxmsg.h"

TranslationTreeIterator::TranslationTreeIterator(IRefPtr<TranslationTree> tree)
    : mTree(std::move(tree)), mList(NonNull(mTree.get())->Objects().get())
{
    mTree->Lock().AcquireShared();
}

TranslationTreeIterator::~TranslationTreeIterator()
{
    mTree->Lock().ReleaseShared();
}

bool TranslationTreeIterator::Next()
{
    if (!mList) return false;
    if (!mStarted) {
        mStarted = true;
        mCurrent = mList->begin();
    } else if (mCurrent != mList->end()) {
        ++mCurrent;
    }
    return mCurrent != mList->end();
}

void TranslationTreeIterator::Reset()
{
    mStarted = false;
    mCurrent = ObjList::const_iterator();
}
