// TranslationTreeReader: the shared hold for the reader's life.
#include "translationtreereader.h"

#include "zmxmsg.h"

TranslationTreeReader::TranslationTreeReader(IRefPtr<TranslationTree> tree)
    // The reader's reference to the tree keeps the collection alive: the reader takes no
    // count of its own on it, so holding a tree writes nothing but the tree's count and lock.
    : TreeReader(NonNull(tree.get())->Objects().get(), Borrowed{}), mTree(std::move(tree))
{
    mTree->Lock().AcquireShared();
}

TranslationTreeReader::~TranslationTreeReader()
{
    mTree->Lock().ReleaseShared();
}
