// Exceptions, the null-pointer check, owned pointers and host error texts.
#include "comerror.h"
#include "w32xmsg.h"
#include "win32error.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

// Every member of the family is a std::exception whose what() is its message, so a handler that
// knows only the standard base reports the same text.
TEST(ZMXmsg, EveryMemberOfTheFamilyIsAStdExceptionWhoseWhatIsItsMessage)
{
    struct Case {
        std::function<void()> thrower;
        const char* message;
    };
    const Case cases[] = {
        {[] { throw ZMXmsg("map file vanished"); }, "map file vanished"},
        {[] { throw ZMXmsg(ZMString("")); }, ""},
        {[] { throw W32Xmsg(ENOENT); }, "ENOENT--No such file or directory"},
        {[] { throw Win32::Exception(EINVAL); }, "Invalid argument"},
        {[] { throw ComError(ComStatus{0x80004005u, true, "component said no"}); }, "component said no"},
        {[] { throw ComError(ComStatus{0x80040154u, false, ""}); }, "Class not registered"},
    };
    for (const Case& c : cases) {
        try {
            c.thrower();
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const std::exception& error) {
            const auto* family = dynamic_cast<const ZMXmsg*>(&error);
            ASSERT_NE(family, nullptr) << c.message;
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_EQ(family->Message(), c.message);
            // The text is the message's own storage, not a copy that could go away.
            EXPECT_EQ(error.what(), family->MessageRef().c_str());
        }
    }
}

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
    ComStatus status;
    const char* expected;
};

// The text of a status, and the ComError raised for it: it keeps the status's fields and its
// message is the same text.
TEST(ComErrorText, DescriptionOrStandardTextOfTheCode)
{
    const ComErrorCase cases[] = {
        {{0x80004005u, true, "component said no"}, "component said no"},
        {{0x80004005u, true, ""}, ""},
        {{0x80004005u, false, ""}, "Unspecified error"},
        {{0x80040205u, false, ""}, "IDispatch error #5"},
        {{0x80001234u, false, ""}, "Unknown error 0x80001234"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComErrorText(c.status), c.expected);
        const ComError error(c.status);
        EXPECT_EQ(error.code, c.status.code);
        EXPECT_EQ(error.hasErrorInfo, c.status.hasErrorInfo);
        EXPECT_EQ(error.description, c.status.description);
        EXPECT_EQ(error.Message(), c.expected);
        EXPECT_EQ(ComErrorText(error), c.expected);
        const ComStatus back = error.Status();
        EXPECT_EQ(back.code, c.status.code);
        EXPECT_EQ(back.hasErrorInfo, c.status.hasErrorInfo);
        EXPECT_EQ(back.description, c.status.description);
    }
}

} // namespace
