// TranslationTreeReader: the shared hold for the reader's life.
#include "translationtreereader.h"

#include "zmxmsg.h"

TranslationTreeReader::TranslationTreeReader(IRefPtr<TranslationTree> tree)
    : TreeReader(NonNull(tree.get())->Objects()), mTree(std::move(tree))
{
    mTree->Lock().AcquireShared();
}

TranslationTreeReader::~TranslationTreeReader()
{
    mTree->Lock().ReleaseShared();
}
