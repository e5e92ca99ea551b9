// Exceptions, the null-pointer check, owned pointers and host error texts.
#include "zmxmsg.h"

#include <gtest/gtest.h>

namespace {

TEST(ThrowNullPointer, ThrowsTheSameMessageEveryTime)
{
    ZMString first, second;
    try { ThrowNullPointer(); } catch (const ZMXmsg& e) { first = e.Message(); }
    try { NonNull(static_cast<int*>(nullptr)); } catch (const ZMXmsg& e) { second = e.Message(); }
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.Index("Null pointer"), 0u);
    EXPECT_GT(first.length(), ZMString("Null pointer").length());
    int value = 1;
    EXPECT_EQ(NonNull(&value), &value);
}

TEST(DeleteAndNull, FreesOwnedObjectAndLeavesNullAlone)
{
    auto* owned = new ZMString("x");
    DeleteAndNull(owned);
    EXPECT_EQ(owned, nullptr);
    DeleteAndNull(owned);
    EXPECT_EQ(owned, nullptr);
    ZMString* slot = nullptr;
    ReplaceOwned(slot, new ZMString("y"));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*slot, "y");
    ReplaceOwned(slot, static_cast<ZMString*>(nullptr));
    EXPECT_EQ(slot, nullptr);
}

struct ComErrorCase {
    ComError error;
    const char* expected;
};

TEST(ComErrorText, DescriptionOrStandardTextOfTheCode)
{
    const ComErrorCase cases[] = {
        {{0x80004005u, true, "component said no"}, "component said no"},
        {{0x80004005u, true, ""}, ""},
        {{0x80004005u, false, ""}, "Unspecified error"},
        {{0x80040205u, false, ""}, "IDispatch error #5"},
        {{0x80001234u, false, ""}, "Unknown error 0x80001234"},
    };
    for (const auto& c : cases) EXPECT_EQ(ComErrorText(c.error), c.expected);
}

} // namespace
