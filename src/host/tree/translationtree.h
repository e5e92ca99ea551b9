// TranslationTree: a device's object tree as the request path and the calculation threads
// share it. It holds the collection by counted reference, carries an identity stamp (a newly
// loaded tree has a new one) and a recursive reader/writer lock that every reader takes in
// shared mode. A tree is never changed in place: a new tree file gives a new TranslationTree,
// so nothing here takes the lock exclusively.
//
// Holders share the tree through IRefPtr<TranslationTree>; TranslationTreeReader and
// TranslationTreeIterator hold the lock across many reads and keep the tree alive meanwhile.
#pragma once

#include "readerwriterlock.h"
#include "refbase.h"
#include "translatoridentity.h"
#include "treereader.h"

class TranslationTree : public RefBase, public TreeReader, public TranslatorIdentity {
public:
    // Shares the collection and takes a new stamp.
    explicit TranslationTree(RefPtr<ObjList> tree);
    ~TranslationTree() override;

    // The base's reads, each under a shared hold of the tree's lock for the call.
    bool Lookup(uint32_t handle, TEQObj*& out) const override;
    bool Contains(uint32_t handle) const override;
    int32_t GetCount() const override;
    const ZMString& GetName() const override;

    // The tree's lock, for the readers and iterators that hold it across several reads.
    ReaderWriterLock& Lock() const { return mLock; }

private:
    // Every reader writes the lock's state word; a line of its own keeps those writes away
    // from the fields that readers only read.
    alignas(64) mutable ReaderWriterLock mLock;
};
