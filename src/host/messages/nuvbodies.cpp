// The NUV-carrying bodies and ClearNUV_Messages.
#include "nuvbodies.h"

#include <iomanip>

void HeldNuvMessage::Read(ByteReader& in)
{
    auto message = std::make_unique<NUV_Message>();
    message->Read(in);
    mMessage = std::move(message);
}

// NUV_MessageIncluded

NUV_MessageIncluded::NUV_MessageIncluded() : IncludedMessage(kTypeNuvMessage, 2) {}

NUV_MessageIncluded::NUV_MessageIncluded(const NUV_Message& message)
    : IncludedMessage(kTypeNuvMessage, message.EncodedSize() + 2), mNuv(message)
{
}

// The base is built first, so the size is taken before the message is moved.
NUV_MessageIncluded::NUV_MessageIncluded(NUV_Message&& message)
    : IncludedMessage(kTypeNuvMessage, message.EncodedSize() + 2), mNuv(std::move(message))
{
}

std::unique_ptr<NodeMessage> NUV_MessageIncluded::Clone() const
{
    return std::make_unique<NUV_MessageIncluded>(*this);
}

NUV_Message& NUV_MessageIncluded::Nuv(int32_t number) const
{
    if (!mNuv.get()) ThrowNoNuvIn("nmm_mesg", number);
    return *mNuv.get();
}

void NUV_MessageIncluded::Write(ByteWriter& out) const
{
    IncludedMessage::Write(out);
    if (mNuv.get()) mNuv.get()->Write(out);
}

void NUV_MessageIncluded::Dump(std::ostream& out, bool withBytes) const
{
    out << " type: " << unsigned{mType};
    if (mNuv.get()) mNuv.get()->Dump(out, withBytes);
}

void NUV_MessageIncluded::Read(ByteReader& in)
{
    ReadServiceAndType(in, 1223);
    mNuv.Read(in);
    Resize();
}

int32_t NUV_MessageIncluded::ConvertActions(uint16_t to)
{
    const int32_t result = Nuv(1102).ConvertActions(to);
    Resize();
    return result;
}
void NUV_MessageIncluded::SetActions(uint16_t actions)
{
    Nuv(1114).SetActions(actions);
    Resize();
}
void NUV_MessageIncluded::SetStatus(uint8_t status)
{
    Nuv(1091).SetStatus(status);
    Resize();
}
void NUV_MessageIncluded::SetPID(uint16_t pid)
{
    Nuv(1081).SetPID(pid);
    Resize();
}
void NUV_MessageIncluded::SetPriority(uint8_t priority)
{
    Nuv(1125).SetPriority(priority);
    Resize();
}
void NUV_MessageIncluded::ClearProgramAndResult()
{
    // Without a NUV message there is nothing to drop.
    if (mNuv.get()) mNuv.get()->ClearProgramAndResult();
    Resize();
}
uint16_t NUV_MessageIncluded::GetPID() const { return Nuv(1155).PID(); }
uint8_t NUV_MessageIncluded::GetStatus() const { return Nuv(1165).Status(); }
uint16_t NUV_MessageIncluded::GetActions() const { return Nuv(1175).Actions(); }
uint8_t NUV_MessageIncluded::GetPriority() const { return Nuv(1185).Priority(); }
void NUV_MessageIncluded::BumpProgramLength()
{
    Nuv(1202).BumpProgramLength();
    Resize();
}

// PollNUV_Message

PollNUV_Message::PollNUV_Message(const PollNUV_Message& other)
    : NodeMessage(other), mNode(other.mNode), mFrequency(other.mFrequency == 0 ? 3 : other.mFrequency),
      mPollPriority(other.mPollPriority), mPollFlags(other.mPollFlags), mType(other.mType), mNuv(other.mNuv)
{
}

std::unique_ptr<NodeMessage> PollNUV_Message::Clone() const { return std::make_unique<PollNUV_Message>(*this); }

NUV_Message& PollNUV_Message::Nuv(int32_t number) const
{
    if (!mNuv.get()) ThrowNoNuvIn("nmm_mesg", number);
    return *mNuv.get();
}

void PollNUV_Message::Write(ByteWriter& out) const
{
    NodeMessage::Write(out);
    mNode.Write(out);
    out.WriteU8(mFrequency);
    out.WriteU8(mPollPriority);
    out.WriteU8(mPollFlags);
    out.WriteU8(mType);
    if (mNuv.get()) mNuv.get()->Write(out);
}

void PollNUV_Message::Dump(std::ostream& out, bool withBytes) const
{
    out << "\n***** Poll Message:\n"
        << "Node: ";
    mNode.Dump(out);
    const std::ios_base::fmtflags flags = out.flags();
    out << std::dec << " freq: " << std::setw(2) << unsigned{mFrequency} << " priority: " << std::setw(2)
        << unsigned{mPollPriority} << " service: " << std::setw(2) << unsigned{mPollFlags};
    out.flags(flags);
    if (mPollFlags & kSleep) out << " Sleep ";
    if (mPollFlags & kAwaken) out << " Awaken ";
    if (mPollFlags & kAlterFrequency) out << " AlterFreq";
    out << " type: " << unsigned{mType};
    if (mNuv.get()) mNuv.get()->Dump(out, withBytes);
    out << "\n*****";
}

void PollNUV_Message::Read(ByteReader& in)
{
    NodeMessage::Read(in);
    mNode.Read(in);
    auto next = [&in](int32_t number) {
        if (in.AtEnd()) ThrowUnderflowIn("nmm_mesg", number);
        return in.ReadU8();
    };
    mFrequency = next(1633);
    if (mFrequency == 0) mFrequency = 3;
    mPollPriority = next(1643);
    mPollFlags = next(1649);
    mType = next(1655);
    mNuv.Read(in);
}

int32_t PollNUV_Message::ConvertActions(uint16_t to) { return Nuv(1447).ConvertActions(to); }
void PollNUV_Message::SetActions(uint16_t actions) { Nuv(1459).SetActions(actions); }
void PollNUV_Message::SetStatus(uint8_t status) { Nuv(1470).SetStatus(status); }
void PollNUV_Message::SetPID(uint16_t pid) { Nuv(1480).SetPID(pid); }
void PollNUV_Message::SetPriority(uint8_t priority) { Nuv(1490).SetPriority(priority); }
void PollNUV_Message::SetFrequency(uint8_t frequency)
{
    mPollFlags |= kAlterFrequency;
    mFrequency = frequency == 0 ? 3 : frequency;
}
void PollNUV_Message::ClearProgramAndResult()
{
    if (mNuv.get()) mNuv.get()->ClearProgramAndResult();
}
uint16_t PollNUV_Message::GetPID() const { return Nuv(1553).PID(); }
uint8_t PollNUV_Message::GetStatus() const { return Nuv(1563).Status(); }
uint16_t PollNUV_Message::GetActions() const { return Nuv(1573).Actions(); }
uint8_t PollNUV_Message::GetPriority() const { return Nuv(1583).Priority(); }
void PollNUV_Message::BumpProgramLength() { Nuv(1600).BumpProgramLength(); }

void PollNUV_Message::SetNUV_Message(const NUV_Message& message)
{
    mNuv = HeldNuvMessage(message);
}

// ClearNUV_Messages

std::unique_ptr<NodeMessage> ClearNUV_Messages::Clone() const { return std::make_unique<ClearNUV_Messages>(*this); }

void ClearNUV_Messages::Write(ByteWriter& out) const
{
    IncludedMessage::Write(out);
    mNode.Write(out);
}

void ClearNUV_Messages::Dump(std::ostream& out, bool) const
{
    out << " type: " << unsigned{mType};
    mNode.Dump(out);
}

void ClearNUV_Messages::Read(ByteReader& in)
{
    ReadServiceAndType(in, 956);
    mNode.Read(in);
    mEncodedLength = 6;
}
