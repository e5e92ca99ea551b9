// TreeReader: the small read interface over a device's object tree (its handle table and its
// name). The base takes no lock; TranslationTree overrides every slot to hold the tree's lock
// for the call, and TranslationTreeReader holds it for its whole life instead.
#pragma once

#include "refbase.h"
#include "zmstring.h"

#include <cstdint>

class ObjList;
class TEQObj;

class TreeReader {
public:
    // Shares the collection; a null one reads as an empty tree without a name.
    explicit TreeReader(RefPtr<ObjList> tree);
    virtual ~TreeReader();
    TreeReader(const TreeReader&) = delete;
    TreeReader& operator=(const TreeReader&) = delete;

    // True and the object when the handle is in the tree; false and null otherwise.
    virtual bool Lookup(uint32_t handle, TEQObj*& out) const;
    virtual bool Contains(uint32_t handle) const;
    // The number of objects.
    virtual int32_t GetCount() const;
    // The tree's name as the collection holds it.
    virtual const ZMString& GetName() const;

    // The collection itself, for the readers that hold the tree's lock themselves.
    const RefPtr<ObjList>& Objects() const { return mTree; }

protected:
    // Reads a collection that the caller keeps alive for the reader's whole life, without a
    // counted reference of its own (Objects() is null).
    struct Borrowed {};
    TreeReader(const ObjList* list, Borrowed);

private:
    RefPtr<ObjList> mTree;
    // The collection the reads go through. Threads that share a tree copy and drop counted
    // references to it all the time; a line of its own keeps those count writes away from the
    // pointer every read loads.
    alignas(64) const ObjList* mList;
};
