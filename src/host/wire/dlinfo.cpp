// DL_Info's wire form: every field read against the end of the input, the payload refused
// when its length exceeds the input or (on writing) the 16-bit length field.
#include "dlinfo.h"

#include "bytereader.h"
#include "bytewriter.h"

void DL_Info::CopyFields(const DL_Info& other)
{
    mHostWord1 = other.mHostWord1;
    mSubAddress = other.mSubAddress;
    mHostWord3 = other.mHostWord3;
    mHostShort = other.mHostShort;
    mDeviceId = other.mDeviceId;
    mPayload = other.mPayload;
}

void DL_Info::Read(ByteReader& in, bool checkStatus)
{
    const std::span<const uint8_t> payload = ReadInPlace(in, checkStatus);
    mPayload.assign(payload.begin(), payload.end());
}

std::span<const uint8_t> DL_Info::ReadInPlace(ByteReader& in, bool checkStatus)
{
    mNodeAddress.Read(in);
    mProtocolId = in.ReadU16LE();
    mTranslatorId = in.ReadU16LE();
    mStatus = in.ReadU32LE();
    mFlags = in.ReadU8();
    mSecondFlags = in.ReadU8();

    mHostWord1 = mSubAddress = mHostWord3 = 0;
    mHostShort = mDeviceId = 0;
    mPayload.clear();
    if (checkStatus && mStatus != DL_InfoStatus::Ok) throw DL_InfoExec();

    mHostWord1 = in.ReadU32LE();
    mSubAddress = in.ReadU32LE();
    mHostWord3 = in.ReadU32LE();
    mHostShort = in.ReadU16LE();
    mDeviceId = in.ReadU16LE();
    const uint16_t length = in.ReadU16LE();
    // ReadBytes checks the length against the input before anything is taken.
    return in.ReadBytes(length);
}

bool DL_Info::Write(ByteWriter& out) const
{
    return WriteWithPayload(out, mPayload);
}

bool DL_Info::WriteWithPayload(ByteWriter& out, std::span<const uint8_t> payload) const
{
    if (!WriteHeader(out, payload.size())) return false;
    out.WriteBytes(payload);
    return !out.Failed();
}

bool DL_Info::WriteHeader(ByteWriter& out, size_t payloadLength) const
{
    if (payloadLength > kMaxPayload) {
        // Refused whole: a wrapped length would describe other bytes than those that follow.
        out.MarkFailed();
        return false;
    }
    mNodeAddress.Write(out);
    out.WriteU16LE(mProtocolId);
    out.WriteU16LE(mTranslatorId);
    out.WriteU32LE(mStatus);
    out.WriteU8(mFlags);
    out.WriteU8(mSecondFlags);
    out.WriteU32LE(mHostWord1);
    out.WriteU32LE(mSubAddress);
    out.WriteU32LE(mHostWord3);
    out.WriteU16LE(mHostShort);
    out.WriteU16LE(mDeviceId);
    out.WriteU16LE(static_cast<uint16_t>(payloadLength));
    return !out.Failed();
}
