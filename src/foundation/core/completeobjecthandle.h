// CompleteObjectHandle: a TEQ object handle together with the name of the node that owns it,
// with its text form on streams ("<handle>@<node>") and its hash.
#pragma once

#include "zmstring.h"

#include <cstdint>
#include <iosfwd>

class CompleteObjectHandle {
public:
    // Handle 0 on the local node (empty node name).
    CompleteObjectHandle();
    explicit CompleteObjectHandle(uint32_t handle);
    CompleteObjectHandle(uint32_t handle, const ZMString& node);
    CompleteObjectHandle(const CompleteObjectHandle&) = default;
    CompleteObjectHandle& operator=(const CompleteObjectHandle&) = default;
    virtual ~CompleteObjectHandle() = default;

    // The text form. The hexadecimal and show-base flags are added to the stream's flags
    // (other base flags are not cleared) for the number, then the flags are restored: a
    // stream whose base is hexadecimal or unset gives "0x1a2b", one left in decimal (as a
    // fresh stream is) or octal gives "6699". A non-empty node name follows after an at sign.
    virtual std::ostream& Write(std::ostream& out) const;
    // Reads the text form with the stream's current base (a cleared base field detects the
    // "0x" prefix). A malformed number sets the failure state and leaves handle 0 and an
    // empty node name.
    virtual std::istream& Read(std::istream& in);

    // ZMStringHash of the node name plus (handle XOR (handle >> 3)), modulo 2^32.
    static uint32_t Hash(const CompleteObjectHandle& value);

    uint32_t Handle() const { return mHandle; }
    void SetHandle(uint32_t handle) { mHandle = handle; }
    const ZMString& Node() const { return mNode; }
    void SetNode(const ZMString& node) { mNode = node; }

    friend bool operator==(const CompleteObjectHandle& a, const CompleteObjectHandle& b)
    {
        return a.mHandle == b.mHandle && a.mNode == b.mNode;
    }

private:
    uint32_t mHandle = 0;
    ZMString mNode;
};

inline std::ostream& operator<<(std::ostream& out, const CompleteObjectHandle& value) { return value.Write(out); }
inline std::istream& operator>>(std::istream& in, CompleteObjectHandle& value) { return value.Read(in); }

struct CompleteObjectHandleHasher {
    size_t operator()(const CompleteObjectHandle& value) const { return CompleteObjectHandle::Hash(value); }
};
