// Ownership rules of the counted pointers.
#include "refbase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct Counted : RefBase {
    explicit Counted(int* deletions) : mDeletions(deletions) {}
    ~Counted() override { ++*mDeletions; }
    int* mDeletions;
};

struct Node : RefBase {
    explicit Node(int* deletions) : mDeletions(deletions) {}
    ~Node() override { ++*mDeletions; }
    IRefPtr<Node> next;
    int* mDeletions;
};

struct Tracked {
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() { --alive; }
};

TEST(IRefPtr, CountedObjectIsDeletedExactlyOnceWhenLastPointerGoes)
{
    int deletions = 0;
    {
        IRefPtr<Counted> a(new Counted(&deletions));
        EXPECT_EQ(a->RefCount(), 1);
        IRefPtr<Counted> b(a);
        EXPECT_EQ(a->RefCount(), 2);
        IRefPtr<Counted> c;
        c = b;
        EXPECT_EQ(a->RefCount(), 3);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(IRefPtr, SelfAndSameTargetAssignmentLeaveCountUnchanged)
{
    int deletions = 0;
    IRefPtr<Counted> a(new Counted(&deletions));
    IRefPtr<Counted> b(a);
    IRefPtr<Counted>& alias = a;
    a = alias;
    a = b;
    EXPECT_EQ(a->RefCount(), 2);
    EXPECT_EQ(deletions, 0);
}

TEST(IRefPtr, AssigningNextWhoseOnlyReferenceIsTheCurrentNodeKeepsItAlive)
{
    int deletions = 0;
    IRefPtr<Node> node(new Node(&deletions));
    node->next = new Node(&deletions);
    node->next->next = new Node(&deletions);
    node = node->next;
    ASSERT_TRUE(node);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(node->RefCount(), 1);
    node = node->next;
    EXPECT_EQ(deletions, 2);
    node = nullptr;
    EXPECT_EQ(deletions, 3);
}

TEST(RefPtr, FreshPointerCountsOneAndCopiesShareTheObject)
{
    Tracked::alive = 0;
    {
        RefPtr<Tracked> a(new Tracked);
        EXPECT_EQ(a.UseCount(), 1);
        RefPtr<Tracked> b(a);
        EXPECT_EQ(a.UseCount(), 2);
        EXPECT_EQ(a.get(), b.get());
        EXPECT_EQ(Tracked::alive, 1);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(RefAry, LastReferenceRunsEveryElementDestructor)
{
    Tracked::alive = 0;
    {
        RefAry<Tracked> a(new Tracked[5]);
        RefAry<Tracked> b;
        b = a;
        EXPECT_EQ(Tracked::alive, 5);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(NullPointers, ConstructCopyAssignAndDestroyTouchNoObject)
{
    IRefPtr<Counted> a, b(a);
    a = b;
    EXPECT_FALSE(a);
    RefPtr<int> p(nullptr), q(p);
    p = q;
    EXPECT_EQ(p.get(), nullptr);
    EXPECT_EQ(p.UseCount(), 2); // an adapter exists even for a null object
    RefAry<char> r(nullptr), s(r);
    s = r;
    EXPECT_EQ(s.get(), nullptr);
}

TEST(IRefPtr, ManyThreadsCopyingAndDroppingOnePointerDeleteOnce)
{
    int deletions = 0;
    {
        IRefPtr<Counted> shared(new Counted(&deletions));
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([shared] {
                for (int i = 0; i < 20000; ++i) {
                    IRefPtr<Counted> copy(shared);
                    IRefPtr<Counted> other;
                    other = copy;
                }
            });
        for (auto& thread : threads) thread.join();
        EXPECT_EQ(shared->RefCount(), 1);
    }
    EXPECT_EQ(deletions, 1);
}

} // namespace
