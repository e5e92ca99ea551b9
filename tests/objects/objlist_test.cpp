// ObjList: the bucket iteration order, lookups, find-or-insert, insertion, removal and the
// deletion of the objects with the tree.
#include "objlist.h"

#include "boolobj.h"
#include "objectfactory.h"
#include "refbase.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

using testobjects::MakeTEQ;

namespace {

// The handle comes from the entry's key and not from the object, so a slot whose object is still
// null could be listed without a dereference.
std::vector<uint32_t> HandlesInOrder(const ObjList& tree)
{
    std::vector<uint32_t> handles;
    for (const auto& [handle, object] : tree) handles.push_back(handle);
    return handles;
}

void InsertAll(ObjList& tree, const std::vector<uint32_t>& handles)
{
    // A failed ASSERT leaves only this helper. The calling test goes on and would then see a
    // shorter tree.
    for (uint32_t h : handles) {
        auto obj = MakeTEQ(h);
        ASSERT_TRUE(tree.Insert(std::move(obj)));
    }
}

// Counts destructor runs; the most-derived destructor must be the one that runs.
struct CountingObj : BoolObj {
    // The counter is held by reference, so it must outlive the object. The lifetime test declares
    // it outside the block that destroys the tree.
    CountingObj(uint32_t handle, int& deaths)
        : BoolObj(TEQObjFields{.handle = handle, .classId = 21, .name = "b"}),
          mDeaths(deaths)
    {
    }
    ~CountingObj() override { ++mDeaths; }
    int& mDeaths;
};

}  // namespace

TEST(ObjListOrder, IterationFollowsBucketsThenInsertion)
{
    struct Case {
        const char* what;
        std::vector<uint32_t> inserted;
        std::vector<uint32_t> iterated;
    };
    // The bucket is the handle modulo 281. In the first case 282 and 1 share bucket 1 and keep the
    // order in which they came, while 0 and 281 share bucket 0 and precede them. In the second,
    // 300 falls in bucket 19 and so follows 2.
    const Case cases[] = {
        {"same bucket keeps insertion order, after bucket 0", {282, 1, 0, 281}, {0, 281, 282, 1}},
        {"bucket order, not handle order", {300, 2}, {2, 300}},
        {"mixed", {563, 5, 281 * 3 + 2, 2, 280, 0x10000}, {563, 845, 2, 5, 0x10000, 280}},
        {"large handles", {0x80000000u, 0xFFFFFFFFu, 7}, {7, 0xFFFFFFFFu, 0x80000000u}},
    };
    // 563 = 2*281+1 (bucket 1); 845 bucket 2; 0x10000 = 233*281+63 (bucket 63);
    // 0xFFFFFFFF is in bucket 34 and 0x80000000 in bucket 158.
    for (const Case& c : cases) {
        ObjList tree;
        InsertAll(tree, c.inserted);
        EXPECT_EQ(HandlesInOrder(tree), c.iterated) << c.what;
        EXPECT_EQ(tree.Entries(), c.inserted.size()) << c.what;
    }
}

TEST(ObjListOrder, RemovalKeepsOrderOfOthersAndReinsertGoesToBucketEnd)
{
    ObjList tree;
    InsertAll(tree, {1, 282, 563, 2});
    // Handles 1, 282 and 563 share bucket 1. The removed object dies at the end of this statement,
    // and the new 282 inserted later goes behind 563, not back to its old place.
    EXPECT_NE(tree.Remove(282), nullptr);
    EXPECT_EQ(HandlesInOrder(tree), (std::vector<uint32_t>{1, 563, 2}));
    InsertAll(tree, {282});
    EXPECT_EQ(HandlesInOrder(tree), (std::vector<uint32_t>{1, 563, 282, 2}));
}

TEST(ObjListLookup, FindAndFindValue)
{
    ObjList tree;
    // 291 modulo 281 is 10, so both handles share a bucket and a lookup has to compare the full
    // handle.
    InsertAll(tree, {10, 291});
    TEQObj* found = nullptr;
    ASSERT_TRUE(tree.FindValue(291, found));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Handle(), 291u);
    EXPECT_EQ(found->OwningTree(), &tree);
    EXPECT_EQ(tree.Find(10)->Handle(), 10u);

    // A failed lookup must leave the output argument alone, so it starts with a valid pointer that
    // can be compared afterwards.
    TEQObj* untouched = found;
    EXPECT_FALSE(tree.FindValue(11, untouched));
    EXPECT_EQ(untouched, found);
    EXPECT_EQ(tree.Find(11), nullptr);
    EXPECT_FALSE(tree.Contains(11));
}

TEST(ObjListLookup, FindOrInsertCreatesNullSlotOnce)
{
    ObjList tree;
    InsertAll(tree, {3});
    TEQObj* three = tree.Find(3);
    TEQObj*& existing = tree[3];
    EXPECT_EQ(existing, three);
    EXPECT_EQ(tree.Entries(), 1u);

    // Looking up an absent handle this way creates an entry with a null object. FindValue then
    // reports true with a null value, so presence and a usable object are separate questions.
    TEQObj*& fresh = tree[284];
    EXPECT_EQ(fresh, nullptr);
    EXPECT_EQ(tree.Entries(), 2u);
    TEQObj* slotValue = three;
    EXPECT_TRUE(tree.FindValue(284, slotValue));
    EXPECT_EQ(slotValue, nullptr);

    // Later insertions must not move the slot the caller still holds.
    InsertAll(tree, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
    // The reference taken before twenty further insertions is written through here. release()
    // gives up the caller's ownership, leaving the tree with the raw pointer.
    fresh = MakeTEQ(284).release();
    EXPECT_EQ(tree.Find(284)->Handle(), 284u);
    const std::vector<uint32_t> order = HandlesInOrder(tree);
    EXPECT_EQ(std::vector<uint32_t>(order.begin(), order.begin() + 3), (std::vector<uint32_t>{3, 284, 5}));
}

TEST(ObjListInsert, PresentHandleIsRefusedAndObjectStaysWithCaller)
{
    ObjList tree;
    InsertAll(tree, {4});
    auto second = MakeTEQ(4, "second");
    // std::move only permits the transfer. A refused Insert leaves the pointer with the caller,
    // which is why second may still be read below.
    EXPECT_FALSE(tree.Insert(std::move(second)));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->OwningTree(), nullptr);
    EXPECT_EQ(tree.Find(4)->GetName(), "obj");
    EXPECT_FALSE(tree.Insert(nullptr));

    // A null slot left by find-or-insert takes the object.
    tree[9];
    EXPECT_TRUE(tree.Insert(MakeTEQ(9)));
    EXPECT_EQ(tree.Entries(), 2u);
}

TEST(ObjListRemove, HandsBackObjectWithoutTree)
{
    ObjList tree;
    InsertAll(tree, {1, 2});
    std::unique_ptr<TEQObj> removed = tree.Remove(1);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->Handle(), 1u);
    EXPECT_EQ(removed->OwningTree(), nullptr);
    EXPECT_EQ(tree.Entries(), 1u);
    EXPECT_FALSE(tree.Contains(1));
    // Removing a handle that is already gone, or was never stored, gives null and no error.
    EXPECT_EQ(tree.Remove(1), nullptr);
    EXPECT_EQ(tree.Remove(77), nullptr);
}

TEST(ObjListLifetime, DeletesEachObjectOnceThroughMostDerivedDestructor)
{
    int deaths = 0;
    {
        auto* tree = new ObjList;
        RefPtr<ObjList> shared(tree);
        for (uint32_t h : {1u, 282u, 5u}) ASSERT_TRUE(tree->Insert(std::make_unique<CountingObj>(h, deaths)));
        // The same object stored under a second handle must not be deleted twice.
        (*tree)[600] = tree->Find(5);
        (*tree)[601];
        // The second pointer takes its reference before the first lets go, so the count never
        // reaches zero and no object dies yet. The end of the block drops the last reference, and
        // the tree must then cope with a null slot and with object 5 stored twice.
        RefPtr<ObjList> another = shared;
        shared = RefPtr<ObjList>();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 3);
}

TEST(ObjListName, StartsEmptyAndIsAssigned)
{
    ObjList tree;
    EXPECT_EQ(tree.Name(), "");
    tree.SetName("rev 7");
    EXPECT_EQ(tree.Name(), "rev 7");
}

TEST(Uint32HashDictionary, MatchesReferenceUnderRandomInsertAndRemove)
{
    // Removal shifts entries of the lookup index back; a wrong shift loses keys only in runs
    // of colliding keys, so the run is long and dense enough to produce many.
    Uint32HashDictionary<uint32_t> dict(13);
    // The map holds the expected values but sorts by key, so insertion order is tracked separately
    // in the vector.
    std::map<uint32_t, uint32_t> reference;
    std::vector<uint32_t> order;  // insertion order of the keys present
    // The fixed seed makes a failing run repeatable.
    std::mt19937 random(12345);
    for (int step = 0; step < 40000; ++step) {
        const uint32_t key = random() % 3000;
        if (random() % 3 == 0) {
            EXPECT_EQ(dict.Remove(key), reference.erase(key) == 1);
            std::erase(order, key);
        } else {
            // An overwritten key keeps its place, so it is appended only when it was absent. A key
            // removed and inserted again goes to the end.
            if (!reference.count(key)) order.push_back(key);
            dict.InsertKeyAndValue(key, step);
            reference[key] = step;
        }
    }
    ASSERT_EQ(dict.Entries(), reference.size());
    for (uint32_t key = 0; key < 3000; ++key) {
        const uint32_t* value = dict.Find(key);
        const auto it = reference.find(key);
        ASSERT_EQ(value != nullptr, it != reference.end()) << key;
        if (value) {
            EXPECT_EQ(*value, it->second);
        }
    }
    // Rebuilds the expected iteration by taking the buckets 0 to 12 in turn and, within each, the
    // surviving keys in insertion order.
    std::vector<uint32_t> expected;
    for (uint32_t bucket = 0; bucket < 13; ++bucket) {
        for (uint32_t key : order) {
            if (key % 13 == bucket) expected.push_back(key);
        }
    }
    std::vector<uint32_t> iterated;
    for (const auto& e : dict) iterated.push_back(e.key);
    EXPECT_EQ(iterated, expected);

    Uint32HashDictionary<uint32_t> copy(dict);
    std::vector<uint32_t> copied;
    for (const auto& e : copy) copied.push_back(e.key);
    EXPECT_EQ(copied, expected);
}

TEST(Uint32HashDictionary, InsertKeyAndValueReplacesInPlace)
{
    // With a single bucket the iteration is pure insertion order, so the replaced 5 must still
    // come before 3.
    Uint32HashDictionary<ZMString> dict(1);
    dict.InsertKeyAndValue(5, "five");
    dict.InsertKeyAndValue(3, "three");
    dict.InsertKeyAndValue(5, "FIVE");
    std::vector<std::pair<uint32_t, std::string>> seen;
    for (const auto& e : dict) seen.emplace_back(e.key, e.value.str());
    EXPECT_EQ(seen, (std::vector<std::pair<uint32_t, std::string>>{{5, "FIVE"}, {3, "three"}}));

    // A request for zero buckets is raised to one, as a key modulo zero would be undefined.
    Uint32HashDictionary<ZMString> zero(0);
    EXPECT_EQ(zero.Buckets(), 1u);
    Uint32HashDictionary<ZMString> moved(std::move(dict));
    EXPECT_EQ(moved.Entries(), 2u);
    EXPECT_EQ(dict.Entries(), 0u);
    dict.InsertKeyAndValue(1, "one");  // a moved-from dictionary stays usable
    EXPECT_EQ(dict.Entries(), 1u);
}
