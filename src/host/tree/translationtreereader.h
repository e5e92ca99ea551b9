// TranslationTreeReader: reads one tree while holding its lock in shared mode from
// construction to destruction, so that a series of lookups sees one consistent tree. It keeps
// a counted reference to the tree, so the tree and its lock live at least as long as the
// reader. Its reads are the base's, which take no further lock.
#pragma once

#include "refbase.h"
#include "translationtree.h"
#include "treereader.h"

class TranslationTreeReader : public TreeReader {
public:
    // Takes the tree's lock shared; a null tree throws the null-pointer ZMXmsg.
    explicit TranslationTreeReader(IRefPtr<TranslationTree> tree);
    // Releases the lock, then the tree.
    ~TranslationTreeReader() override;

    TranslationTree& Tree() const { return *mTree; }
    // The tree's collection (the reader reads it through the tree's own reference).
    const RefPtr<ObjList>& Objects() const { return mTree->Objects(); }

private:
    IRefPtr<TranslationTree> mTree;
};
