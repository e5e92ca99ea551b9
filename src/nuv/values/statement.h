// The parts of a program: MethodInvocation (a method id and its one argument, a VoidType for a
// method without argument) and Statement (an object handle and the invocation to run on it).
// Neither is ever copied or written nested in another value: Clone and WriteValue refuse.
// Users read the fields directly.
#pragma once

#include "nuvtype.h"

// child, when it lives in parent's blob: the null-pointer ZMXmsg for null, FromWrongBlob for
// another blob.
template <class T>
T* InOwnBlob(const NUVType& parent, T* child)
{
    parent.CheckSameBlob(*NonNull(child));
    return child;
}

class MethodInvocation final : public NUVType {
public:
    NUV_VALUE_NAMES

    // argument must live in blob (FromWrongBlob).
    MethodInvocation(MemoryBlob* blob, uint32_t id, NUVType* value)
        : NUVType(blob), argument(InOwnBlob(*this, value)), methodId(id), argumentKind(KindOf(*argument))
    {
    }

    // With a VoidType argument, or a container that holds no value at any depth (it writes
    // nothing), the method id alone, as a method without value; otherwise the id as a method
    // with value, then the argument.
    void Encode(NuvWriter& writer) const override;
    // False when the argument writes nothing (a VoidType, or a container without values at
    // any depth), so the method goes without value.
    bool WritesArgument() const
    {
        // A container may have gained or lost values since the invocation was built, so it is
        // looked at each time.
        return argumentKind == ArgumentKind::Value || argumentKind == ArgumentKind::Unsigned ||
               (argumentKind == ArgumentKind::Container && ContainerWritesValue(*argument));
    }
    // True when the argument is an UnsignedType itself (not a class derived from it).
    bool ArgumentIsUnsigned() const { return argumentKind == ArgumentKind::Unsigned; }
    // Throws ZMXmsg "CantWriteMethodInvocation nuvstmt ".
    void WriteValue(NuvWriter& writer) const override;
    // Throws ZMXmsg "Cant Duplicate MethodInvocation nuvstmt ".
    NUVType* Clone(MemoryBlob* blob) const override;
    // The same method id and arguments equal by value.
    bool operator==(const NUVType& other) const override;

    NUVType* const argument;
    const uint32_t methodId;

private:
    // What Encode needs to know of the argument's class, which never changes, found once.
    enum class ArgumentKind : uint8_t { Value, Unsigned, Void, Container };
    static ArgumentKind KindOf(const NUVType& value);
    // True when the container holds a value at some depth.
    static bool ContainerWritesValue(const NUVType& container);

    const ArgumentKind argumentKind;
};

class Statement final : public NUVType {
public:
    NUV_VALUE_NAMES

    // invocation must live in blob (FromWrongBlob).
    Statement(MemoryBlob* blob, uint32_t target, MethodInvocation* call)
        : NUVType(blob), handle(target), invocation(InOwnBlob(*this, call))
    {
    }

    // The handle, then the invocation.
    void Encode(NuvWriter& writer) const override;
    // Throws ZMXmsg "CantWriteStatement nuvstmt ".
    void WriteValue(NuvWriter& writer) const override;
    // The handle and the method id in hexadecimal, each followed by a blank, then the
    // argument with the separator " ". The stream is left in hexadecimal.
    void PrintValue(std::ostream& out, const char* separator) const override;
    // Throws ZMXmsg "Cant Duplicate Statement nuvstmt ".
    NUVType* Clone(MemoryBlob* blob) const override;
    // The same handle and equal invocations.
    bool operator==(const NUVType& other) const override;

    const uint32_t handle;
    MethodInvocation* const invocation;
};
