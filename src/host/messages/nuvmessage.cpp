// The NUV message's wire form, size and diagnostic text.
#include "nuvmessage.h"

#include "hexdump.h"

namespace {

// Bytes of a length in the variable-length form.
int64_t VarLengthSize(uint32_t value) { return value < 0x8000 ? 2 : 4; }

} // namespace

void DumpNuvStatus(std::ostream& out, uint8_t status)
{
    static const char* const kNames[] = {"Good",        "BadProgram",        "Timeout",        "InvalidPId",
                                         "SiteNotResponding", "SiteNotConnected", "DeviceDisabled", "Nack"};
    if (status < std::size(kNames))
        out << kNames[status];
    else
        out << "Unknown(" << unsigned{status} << ")";
}

void NUV_Message::ComputeSize()
{
    int64_t size = 2 + 2;
    if (!IsRequest()) size += 1;
    if (HasSchedule()) size += 2;
    if (HasProgram()) size += VarLengthSize(mProgramLength) + mProgramLength;
    if (HasResult()) size += VarLengthSize(mResultLength) + mResultLength;
    mEncodedSize = static_cast<int32_t>(size);
}

void NUV_Message::Read(ByteReader& in)
{
    *this = NUV_Message();
    mActions = in.ReadU16BE();
    if (!IsRequest()) mStatus = in.ReadU8();
    mPid = in.ReadU16BE();
    if (HasSchedule()) {
        mFrequency = in.ReadU8();
        mPriority = in.ReadU8();
    }
    if (HasProgram()) mProgramLength = in.ReadVarLength();
    if (HasResult()) mResultLength = in.ReadVarLength();
    // Both lengths come from the input: they must fit what remains before either is copied.
    if (mProgramLength > in.Remaining() || mResultLength > in.Remaining() - mProgramLength)
        throw UnderflowStream();
    const std::span<const uint8_t> program = in.ReadBytes(mProgramLength);
    const std::span<const uint8_t> result = in.ReadBytes(mResultLength);
    mProgram.assign(program.begin(), program.end());
    mResult.assign(result.begin(), result.end());
    ComputeSize();
}

void NUV_Message::Write(ByteWriter& out) const
{
    out.WriteU16BE(mActions);
    if (!IsRequest()) out.WriteU8(mStatus);
    out.WriteU16BE(mPid);
    if (HasSchedule()) {
        out.WriteU8(mFrequency);
        out.WriteU8(mPriority);
    }
    if (HasProgram()) out.WriteVarLength(mProgramLength);
    if (HasResult()) out.WriteVarLength(mResultLength);
    if (HasProgram()) out.WriteBytes(mProgram);
    if (HasResult()) out.WriteBytes(mResult);
}

void NUV_Message::Dump(std::ostream& out, bool withBytes) const
{
    out << "\nPID: " << mPid;
    if (HasSchedule()) out << "  FREQ: " << unsigned{mFrequency} << "  PRIORITY: " << unsigned{mPriority};
    if (!IsRequest()) {
        out << "  STATUS: ";
        DumpNuvStatus(out, mStatus);
    }
    out << "  ACTIONS: ";
    static const struct {
        uint16_t bit;
        const char* text;
    } kActionTexts[] = {{kNuvRequest, " request|"}, {kNuvCreate, " create"},   {kNuvExecute, " execute"},
                        {kNuvDestroy, " destroy"},  {kNuvEcho, " echo"},       {kNuvReplace, " replace"},
                        {kNuvDestroyAllMine, " destroy all mine"}};
    for (const auto& action : kActionTexts)
        if (mActions & action.bit) out << action.text;
    if (!withBytes) return;
    if (!mProgram.empty()) {
        out << "\nprog: ";
        HexDump(mProgram.size(), out, mProgram.data());
    }
    if (!mResult.empty()) {
        out << "\nres: ";
        HexDump(mResult.size(), out, mResult.data());
    }
}

void NUV_Message::SetActions(uint16_t actions)
{
    mActions = actions;
    ComputeSize();
}
void NUV_Message::SetStatus(uint8_t status)
{
    mStatus = status;
    ComputeSize();
}
void NUV_Message::SetPID(uint16_t pid)
{
    mPid = pid;
    ComputeSize();
}
void NUV_Message::SetFrequency(uint8_t frequency)
{
    mFrequency = frequency;
    ComputeSize();
}
void NUV_Message::SetPriority(uint8_t priority)
{
    mPriority = priority;
    ComputeSize();
}

void NUV_Message::SetProgramBytes(std::span<const uint8_t> bytes)
{
    mProgram.assign(bytes.begin(), bytes.end());
    mProgramLength = static_cast<uint32_t>(mProgram.size());
    ComputeSize();
}

void NUV_Message::SetResultBytes(std::span<const uint8_t> bytes)
{
    mResult.assign(bytes.begin(), bytes.end());
    mResultLength = static_cast<uint32_t>(mResult.size());
    ComputeSize();
}

void NUV_Message::ClearProgramAndResult()
{
    mProgram.clear();
    mResult.clear();
    mProgramLength = 0;
    mResultLength = 0;
    ComputeSize();
}

void NUV_Message::BumpProgramLength()
{
    mProgramLength += 10;
    ComputeSize();
}

int32_t NUV_Message::ConvertActions(uint16_t to)
{
    const uint16_t kept = mActions & (kNuvRequest | kNuvEcho);
    const uint16_t rest = mActions & 0xFFEE;
    if (rest == kNuvExecute && to == 14)
        mActions = kept | kNuvCreate | kNuvExecute | kNuvDestroy;
    else if (rest == (kNuvCreate | kNuvExecute | kNuvDestroy) && to == 4)
        mActions = kept | kNuvExecute;
    else
        return -1;
    ComputeSize();
    return 1;
}
