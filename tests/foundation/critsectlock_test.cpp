// The scoped critical-section holder that may leave its section early.
#include "critsectlock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

bool FreeForAnotherThread(CriticalSectionDR& section)
{
    bool entered = false;
    std::thread other([&] {
        entered = section.TryEnter();
        if (entered) section.Leave();
    });
    other.join();
    return entered;
}

TEST(CriticalSectionLock, EarlyReleaseFreesTheSectionAndTheDestructorLeavesNothingMore)
{
    CriticalSectionDR section;
    section.Enter(); // an outer hold of the same thread, which the holder must not take away
    {
        CriticalSectionLock hold(&section);
        hold.ReleaseCriticalSectionIfHeld();
        hold.ReleaseCriticalSectionIfHeld();
    }
    EXPECT_FALSE(FreeForAnotherThread(section));
    section.Leave();
    EXPECT_TRUE(FreeForAnotherThread(section));
}

TEST(CriticalSectionLock, SectionIsLeftWhenAnExceptionPasses)
{
    CriticalSectionDR section;
    try {
        CriticalSectionLock hold(&section);
        throw 1;
    } catch (int) {
    }
    EXPECT_TRUE(FreeForAnotherThread(section));
}

TEST(CriticalSectionLock, NullSectionRaisesTheNullPointerError)
{
    EXPECT_THROW(CriticalSectionLock hold(nullptr), ZMXmsg);
}

} // namespace
