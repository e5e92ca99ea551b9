// Texts of error codes and the exception that carries them.
#include "win32error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// The cases follow the lookup order: the system's errno text wins, then the sockets table with its
// "WSA: " prefix, then a fallback that contains the number.
TEST(Win32ErrorText, SystemTextThenSocketsTableThenUnknown)
{
    struct Case {
        uint32_t code;
        const char* expected;
    };
    // The fallback prints the code as a signed 32-bit value: 5000 stays 5000, but 0xFFFFFFFF reads
    // -1.
    const Case cases[] = {
        {ENOENT, "No such file or directory"},
        {EPERM, "Operation not permitted"},
        // errno values come first, also where the sockets table has a row for the same code
        {6, "No such device or address"},
        {10013, "WSA: Permission denied. "},
        {10035, "WSA: Resource temporarily unavailable. "},
        {11001, "WSA: Host not found. "},
        {995, "WSA: Overlapped operation aborted."},
        {997, "WSA: Overlapped operations will complete later."},
        {5000, "Unknown Error Code: 5000"},
        {0x80000000u, "Unknown Error Code: -2147483648"},
        {0xFFFFFFFFu, "Unknown Error Code: -1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Win32ErrorText(c.code), c.expected) << c.code;
}

TEST(WinsockErrorText, FindsTableCodesOnlyAndLeavesTextAloneOtherwise)
{
    // The preset text makes any write by a failed lookup visible.
    ZMString text("untouched");
    EXPECT_FALSE(WinsockErrorText(ENOENT, text));
    EXPECT_EQ(text, "untouched");
    // A hit replaces the earlier text as a whole and does not append to it.
    ASSERT_TRUE(WinsockErrorText(87, text));
    EXPECT_EQ(text, "WSA: One or more parameters are invalid.");
    ASSERT_TRUE(WinsockErrorText(10092, text));
    EXPECT_EQ(text, "WSA: WINSOCK.DLL version out of range. ");
}

TEST(Win32Exception, CarriesCodeAndItsText)
{
    const Win32::Exception explicitCode(EDEADLK);
    EXPECT_EQ(explicitCode.Code(), static_cast<uint32_t>(EDEADLK));
    EXPECT_EQ(explicitCode.Message(), std::strerror(EDEADLK));

    // errno is set directly before the construction because the constructor without arguments
    // takes its code from there; a library call in between could change it.
    errno = EACCES;
    const Win32::Exception lastError;
    EXPECT_EQ(lastError.Code(), static_cast<uint32_t>(EACCES));
    EXPECT_EQ(lastError.Message(), "Permission denied");

    // Caught through the base class, as general handlers do, the exception still gives its text.
    try {
        throw Win32::Exception(EINVAL);
    } catch (const ZMXmsg& caught) {
        EXPECT_EQ(caught.Message(), "Invalid argument");
    }
}

} // namespace
