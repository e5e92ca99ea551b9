// DL_Info read and written without holding its payload: the forms the request path uses to
// decode a request where it lies and to put a header in front of bytes written elsewhere.
#include "bytereader.h"
#include "bytewriter.h"
#include "dlinfo.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DLInfoInPlaceTest, ReadInPlaceHandsOutAViewAndKeepsNoPayload)
{
    DL_Info source;
    // A fresh header carries the Timeout status, which the checked read below would refuse with an
    // exception.
    source.SetStatus(DL_InfoStatus::Ok);
    source.SetDeviceId(7);
    const std::vector<uint8_t> payload = {1, 2, 3};
    source.SetPayload(payload);
    ByteWriter out;
    ASSERT_TRUE(source.Write(out));
    const std::vector<uint8_t> bytes(out.Bytes().begin(), out.Bytes().end());

    DL_Info header;
    ByteReader in(bytes);
    const std::span<const uint8_t> view = header.ReadInPlace(in, true);
    // The view points into the input itself, just past the 32 header bytes, so those bytes must
    // outlive it.
    EXPECT_EQ(view.data(), bytes.data() + 32);
    EXPECT_EQ(view.size(), 3u);
    EXPECT_EQ(header.PayloadLength(), 0u);
    EXPECT_EQ(header.DeviceId(), 7);
}

TEST(DLInfoInPlaceTest, WritingAroundAGivenPayloadMatchesWritingAnOwnedOne)
{
    DL_Info header;
    header.SetTranslatorId(9);
    const std::vector<uint8_t> payload = {0xAA, 0xBB};
    ByteWriter given;
    // At this point the header owns no payload; the length field comes from the span passed in.
    ASSERT_TRUE(header.WriteWithPayload(given, payload));

    header.SetPayload(payload);
    ByteWriter owned;
    ASSERT_TRUE(header.Write(owned));
    // The form with four iterators compares the lengths as well as the bytes.
    EXPECT_TRUE(
        std::equal(given.Bytes().begin(), given.Bytes().end(), owned.Bytes().begin(), owned.Bytes().end()));

    ByteWriter alone;
    ASSERT_TRUE(header.WriteHeader(alone, 2));
    EXPECT_EQ(alone.Size(), 32u);
    // Only the 32 bytes of the header are compared: it states a length of 2 but no payload
    // follows, so it must equal the start of the full packet.
    EXPECT_TRUE(std::equal(alone.Bytes().begin(), alone.Bytes().end(), owned.Bytes().begin()));
}

TEST(DLInfoInPlaceTest, APayloadLengthOverSixteenBitsIsRefusedBeforeAnythingIsWritten)
{
    DL_Info header;
    ByteWriter out;
    // 65536 needs 17 bits, and cut to 16 it would be written as 0, so the writer is failed
    // instead.
    EXPECT_FALSE(header.WriteHeader(out, 65536));
    EXPECT_TRUE(out.Failed());
    EXPECT_EQ(out.Size(), 0u);
    ByteWriter fits;
    EXPECT_TRUE(header.WriteHeader(fits, 65535));
    // One byte over the limit, to show that the form taking a payload refuses it just as
    // WriteHeader does.
    const std::vector<uint8_t> big(65536, 0);
    ByteWriter refused;
    EXPECT_FALSE(header.WriteWithPayload(refused, big));
    EXPECT_EQ(refused.Size(), 0u);
}
