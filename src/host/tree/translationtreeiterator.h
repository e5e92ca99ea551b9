// TranslationTreeIterator: walks the objects of a tree's handle table in the table's own order
// (buckets by handle, then insertion order) while holding the tree's lock in shared mode. It
// keeps a counted reference to the tree for its whole life. The lock is recursive per thread,
// so the iterating thread may also look objects up meanwhile.
//
//     TranslationTreeIterator it(tree);
//     while (it.Next()) Use(it.Handle(), it.Object());
#pragma once

#include "objlist.h"
#include "refbase.h"
#include "translationtree.h"

class TranslationTreeIterator {
public:
    // Positions before the first object and takes the tree's lock shared; a null tree throws
    // the null-pointer ZMXmsg.
    explicit TranslationTreeIterator(IRefPtr<TranslationTree> tree);
    // Releases the lock, then the tree.
    ~TranslationTreeIterator();
    TranslationTreeIterator(const TranslationTreeIterator&) = delete;
    TranslationTreeIterator& operator=(const TranslationTreeIterator&) = delete;

    // Moves to the next object; false once past the last (and from then on).
    bool Next();
    // Back before the first object.
    void Reset();
    // The current entry; only after Next returned true.
    uint32_t Handle() const { return mCurrent->key; }
    TEQObj* Object() const { return mCurrent->value; }

private:
    IRefPtr<TranslationTree> mTree;
    const ObjList* mList;
    ObjList::const_iterator mCurrent;
    bool mStarted = false;
};
