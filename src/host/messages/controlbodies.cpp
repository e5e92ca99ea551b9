// The password change and the system response.
#include "controlbodies.h"

#include "nuvmessage.h"

namespace {

void ReadExpectedType(ByteReader& in, uint8_t type)
{
    if (in.ReadU8() != type) throw VSIN_Exception("Unexpected message type");
}

} // namespace

std::unique_ptr<NodeMessage> ChangePasswordMessage::Clone() const
{
    return std::make_unique<ChangePasswordMessage>(*this);
}

void ChangePasswordMessage::Write(ByteWriter& out) const
{
    NodeMessage::Write(out);
    out.WriteU8(kTypeChangePassword);
    out.WriteU8(mFlags);
    mPassword.Write(out);
}

void ChangePasswordMessage::Dump(std::ostream& out, bool) const
{
    if ((mFlags & kGood) == 0) out << " bad";
    out << " " << unsigned{mPassword.Count()} << "BytePasswd\n";
}

void ChangePasswordMessage::Read(ByteReader& in)
{
    NodeMessage::Read(in);
    ReadExpectedType(in, kTypeChangePassword);
    mFlags = in.ReadU8();
    // With both length bits set the 2-byte password wins.
    const size_t count = (mFlags & kTwoBytePassword) ? 2 : (mFlags & kEightBytePassword) ? 8 : 0;
    mPassword.Read(in, count);
}

SystemResponse::SystemResponse(const SystemResponse& other)
    : NodeMessage(other), mStatus(other.mStatus), mEnclosed(other.mEnclosed ? other.mEnclosed->Clone() : nullptr)
{
}

std::unique_ptr<NodeMessage> SystemResponse::Clone() const { return std::make_unique<SystemResponse>(*this); }

void SystemResponse::Write(ByteWriter& out) const
{
    NodeMessage::Write(out);
    out.WriteU8(kTypeSystemResponse);
    out.WriteU8(mStatus);
    out.WriteU8(mEnclosed ? 0xFF : 0x00);
    if (mEnclosed) mEnclosed->Write(out);
}

void SystemResponse::Dump(std::ostream& out, bool) const
{
    DumpNuvStatus(out, mStatus);
    out << " Original(";
    if (mEnclosed)
        mEnclosed->Dump(out, false);
    else
        out << "<null>";
    out << '\n';
}

int32_t SystemResponse::GetEncodedLength() const { return 1 + (mEnclosed ? mEnclosed->GetEncodedLength() : 0); }

void SystemResponse::Read(ByteReader& in) { ReadNested(in, 1); }

void SystemResponse::ReadNested(ByteReader& in, int32_t depth)
{
    NodeMessage::Read(in);
    ReadExpectedType(in, kTypeSystemResponse);
    mStatus = in.ReadU8();
    const uint8_t enclosed = in.ReadU8();
    mEnclosed.reset();
    if (enclosed == 0) return;
    // Each enclosed body may enclose another: the chain is bounded so that no input can
    // recurse without end.
    if (depth >= kMaxNesting) throw VSIN_Exception("SystemResponse nested too deeply");
    // The mark promises a body: an input that ends here is short, not a response without one.
    if (in.AtEnd()) throw UnderflowStream();
    mEnclosed = CreateNested(in, depth + 1);
}
