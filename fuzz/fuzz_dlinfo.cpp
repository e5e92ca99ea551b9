// Fuzz target of the DL_Info packet header: any input reads or fails with the system's own
// exceptions; a header that reads writes bytes that read back into a header writing the same
// bytes again. The status check only adds Bad Packet for a non-zero status. The payload is
// also read as a VSIN header, which must round-trip the same way.
#include "bytereader.h"
#include "bytewriter.h"
#include "dlinfo.h"
#include "roundtripcheck.h"
#include "vsinheader.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> WrittenInfo(const DL_Info& info)
{
    ByteWriter out;
    if (!info.Write(out)) RoundTripFailed("DL_Info write", "a read header does not write");
    return {out.Bytes().begin(), out.Bytes().end()};
}

std::vector<uint8_t> WrittenHeader(const VSIN_Header& header)
{
    ByteWriter out;
    header.Write(out);
    if (out.Failed() || out.Size() != header.EncodedLength())
        RoundTripFailed("VSIN_Header write", "size " + std::to_string(out.Size()));
    return {out.Bytes().begin(), out.Bytes().end()};
}

void CheckHeader(std::span<const uint8_t> payload)
{
    VSIN_Header header;
    try {
        ByteReader in(payload);
        header.Read(in);
    } catch (const VSIN_Exception&) {
        return;
    }
    const std::vector<uint8_t> first = WrittenHeader(header);
    ByteReader again(first);
    VSIN_Header reread;
    reread.Read(again);
    if (!again.AtEnd() || WrittenHeader(reread) != first) RoundTripFailed("VSIN_Header", "rewrite differs");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> input(data, size);
    DL_Info info;
    try {
        ByteReader in(input);
        info.Read(in, false);
    } catch (const UnderflowStream&) {
        return 0;
    }

    // With the check the same input is Bad Packet exactly when the status is not 0.
    bool badPacket = false;
    try {
        ByteReader in(input);
        DL_Info checked;
        checked.Read(in, true);
        if (WrittenInfo(checked) != WrittenInfo(info)) RoundTripFailed("DL_Info", "checked read differs");
    } catch (const DL_Info::DL_InfoExec&) {
        badPacket = true;
    }
    if (badPacket != (info.Status() != DL_InfoStatus::Ok)) RoundTripFailed("DL_Info", "status check");

    const std::vector<uint8_t> first = WrittenInfo(info);
    if (first.size() != 32 + info.PayloadLength()) RoundTripFailed("DL_Info", "written size");
    ByteReader again(first);
    DL_Info reread;
    reread.Read(again, false);
    if (!again.AtEnd() || WrittenInfo(reread) != first) RoundTripFailed("DL_Info", "rewrite differs");

    CheckHeader(info.Payload());
    return 0;
}
