// The reply packet: written into the request's own DL_Info, byte for byte, and the status it
// carries for each response status.
#include "hexbytes.h"
#include "requestpathfixture.h"

#include <gtest/gtest.h>

TEST_F(RequestPathTest, TheReplyIsTheRequestsOwnHeaderAroundTheFramedReply)
{
    // A 2-byte node address, the broadcast flag, host word 1 with bit 1 set, a VSIN message with
    // 2-byte addresses, and two trailing bytes after the payload that are ignored.
    const std::vector<uint8_t> request = Hex(
        "0005 0500 0900 00000000 04 5A 0F000000 44332211 88776655 AA99 1500 0F00"
        "000F 0001 01 0002 0003 01020304 0110"
        "EEEE");
    const RunResult run = Run(request, 100);
    ASSERT_EQ(run.result, 1);
    EXPECT_EQ(HexText(run.reply),
              HexText(Hex("80000005 0500 0900 00000000 04 5A 0D000000 44332211 88776655 AA99 1500 1300"
                          "0013 0001 01 80000003 80000002 01020304 0110")));
    EXPECT_EQ(script.deviceId, 21);
}

TEST_F(RequestPathTest, TheReplyStatusMapsFromTheResponseStatus)
{
    const std::pair<XL::ResponseStatus, uint32_t> cases[] = {
        {XL::ResponseOkay, 0},          {XL::ResponseTimeout, 2},           {XL::ResponseBadPacket, 1},
        {XL::ResponseSiteNotConnected, 3}, {XL::ResponseSiteNotResponding, 4}, {XL::ResponseNone, 1}};
    for (const auto& [status, expected] : cases) {
        SCOPED_TRACE(status);
        script.replyStatus = status;
        const RunResult run = Run(BuildRequest({}));
        ASSERT_EQ(run.result, 1);
        DL_Info reply;
        ByteReader in(run.reply);
        reply.Read(in, false);
        EXPECT_EQ(reply.Status(), expected);
    }
}
