// CompleteObjectHandle: text form and hash.
#include "completeobjecthandle.h"

#include <istream>
#include <ostream>

CompleteObjectHandle::CompleteObjectHandle() = default;

CompleteObjectHandle::CompleteObjectHandle(uint32_t handle) : mHandle(handle) {}

CompleteObjectHandle::CompleteObjectHandle(uint32_t handle, const ZMString& node) : mHandle(handle), mNode(node) {}

std::ostream& CompleteObjectHandle::Write(std::ostream& out) const
{
    const std::ios_base::fmtflags saved = out.flags();
    // Adding hex without clearing dec leaves two bases set, which the stream prints in
    // decimal: so a fresh stream shows decimal and a hex (or base-less) stream "0x...".
    out.flags(saved | std::ios_base::hex | std::ios_base::showbase);
    out << mHandle;
    if (!mNode.isNull()) out << '@' << mNode;
    out.flags(saved);
    return out;
}

std::istream& CompleteObjectHandle::Read(std::istream& in)
{
    in >> std::ws;
    uint32_t handle = 0;
    in >> handle;
    ZMString node;
    if (in.fail()) {
        mHandle = 0;
        mNode = node;
        return in;
    }
    // A number that ends the stream is followed by nothing; peeking would set the failure.
    if (in.good() && in.rdbuf()->sgetc() == '@') {
        node.ReadToken(in);
        if (!node.isNull() && in.eof()) in.clear(std::ios_base::eofbit);
        node.Remove(0, 1);
    }
    mHandle = handle;
    mNode = node;
    return in;
}

uint32_t CompleteObjectHandle::Hash(const CompleteObjectHandle& value)
{
    return ZMStringHash(value.mNode) + (value.mHandle ^ (value.mHandle >> 3));
}
