// The translation tree: identity stamps, reads of present and absent handles, and the reader
// and iterator that hold the tree's lock and keep the tree alive.
#include "treefixture.h"

#include "objlist.h"
#include "teqobj.h"
#include "translationtree.h"
#include "translationtreeiterator.h"
#include "translationtreereader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace treefixture;

RefPtr<ObjList> Fixture()
{
    return RefPtr<ObjList>(LoadTreeFile(ZMString(FixturePath().c_str())).release());
}

// Counts the trees alive through a subclass's destructor.
int gAlive = 0;
class CountedTree : public TranslationTree {
public:
    explicit CountedTree(RefPtr<ObjList> tree) : TranslationTree(std::move(tree)) { ++gAlive; }
    ~CountedTree() override { --gAlive; }
};

TEST(TranslationTree, StampsStartAboveZeroAndDifferForEveryLoad)
{
    // Two trees of the same file, loaded one right after the other (well within a millisecond).
    const IRefPtr<TranslationTree> first(new TranslationTree(Fixture()));
    const IRefPtr<TranslationTree> second(new TranslationTree(Fixture()));
    EXPECT_NE(first->Stamp(), 0u);
    EXPECT_NE(first->Stamp(), second->Stamp());
    EXPECT_FALSE(first->SameIdentity(*second));
    EXPECT_TRUE(first->SameIdentity(*first));
}

TEST(TranslationTree, ReadsPresentAndAbsentHandles)
{
    const IRefPtr<TranslationTree> tree(new TranslationTree(Fixture()));
    TEQObj* object = nullptr;
    ASSERT_TRUE(tree->Lookup(0x3001, object));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), "Vln a");
    EXPECT_TRUE(tree->Contains(0x3001));

    EXPECT_FALSE(tree->Contains(0x1A2B));
    EXPECT_FALSE(tree->Lookup(0x1A2B, object));
    EXPECT_EQ(object, nullptr) << "an absent handle gives no object";

    EXPECT_EQ(tree->GetCount(), static_cast<int32_t>(tree->Objects()->Entries()));
    EXPECT_EQ(tree->GetName(), tree->Objects()->Name());
}

TEST(TranslationTree, ReaderHoldsTheLockAndKeepsTheTreeAlive)
{
    IRefPtr<TranslationTree> tree(new CountedTree(Fixture()));
    ReaderWriterLock& lock = tree->Lock();
    {
        const TranslationTreeReader reader(tree);
        EXPECT_EQ(lock.HoldsOfCurrentThread().shared, 1);
        tree = IRefPtr<TranslationTree>();
        EXPECT_EQ(gAlive, 1) << "the reader's reference keeps the tree";
        TEQObj* object = nullptr;
        EXPECT_TRUE(reader.Lookup(0x7001, object));
        EXPECT_EQ(object->Name(), "Min1");
        EXPECT_FALSE(reader.Lookup(0x1A2B, object));
        EXPECT_EQ(lock.HoldsOfCurrentThread().shared, 1) << "the reader's reads take no further hold";
    }
    EXPECT_EQ(gAlive, 0);
}

TEST(TranslationTree, IteratorWalksTheTableOrderUnderTheLock)
{
    const RefPtr<ObjList> list = Fixture();
    std::vector<uint32_t> tableOrder;
    for (const ObjList::Entry& entry : *list) tableOrder.push_back(entry.key);

    IRefPtr<TranslationTree> tree(new CountedTree(list));
    std::vector<uint32_t> walked;
    {
        TranslationTreeIterator it(tree);
        tree = IRefPtr<TranslationTree>();
        EXPECT_EQ(gAlive, 1) << "the iterator's reference keeps the tree";
        while (it.Next()) {
            EXPECT_EQ(it.Object()->Handle(), it.Handle());
            walked.push_back(it.Handle());
        }
        EXPECT_FALSE(it.Next()) << "past the end stays there";
        it.Reset();
        ASSERT_TRUE(it.Next());
        EXPECT_EQ(it.Handle(), tableOrder.front());
    }
    EXPECT_EQ(gAlive, 0);
    EXPECT_EQ(walked, tableOrder);
}

TEST(TranslationTree, IteratingThreadMayLookUp)
{
    const IRefPtr<TranslationTree> tree(new TranslationTree(Fixture()));
    TranslationTreeIterator it(tree);
    ASSERT_TRUE(it.Next());
    TEQObj* object = nullptr;
    EXPECT_TRUE(tree->Lookup(it.Handle(), object));
    EXPECT_EQ(object, it.Object());
    EXPECT_EQ(tree->Lock().HoldsOfCurrentThread().shared, 1);
}

} // namespace
