// Method invocations and statements: their wire form and their refusals to be copied or
// written as nested values.
#include "statement.h"

#include "numerictypes.h"
#include "nuvtypecontainer.h"
#include "nuvwriter.h"
#include "voidtype.h"

#include <typeinfo>

NUV_DEFINE_VALUE_NAMES(MethodInvocation, "MethodInvocation", "noname")
NUV_DEFINE_VALUE_NAMES(Statement, "StatementType", "noname")

namespace {

// A container writes its values one after another with no framing of its own, so one without
// values (at any depth) writes nothing at all.
bool WritesNoValue(const NUVType& value)
{
    const NUVTypeContainer* container = value.AsContainer();
    if (!container) return false;
    bool none = true;
    container->ForEach([&](NUVType* item) { none = none && WritesNoValue(*item); });
    return none;
}

} // namespace

MethodInvocation::ArgumentKind MethodInvocation::KindOf(const NUVType& value)
{
    // Class names are interned, so VoidType itself hands back the very string its class holds
    // and only other classes have their text compared.
    const ZMString& name = value.ClassName();
    const ZMString& voidName = VoidType::StaticClassNameRef();
    if (&name == &voidName || name == voidName) return ArgumentKind::Void;
    if (typeid(value) == typeid(UnsignedType)) return ArgumentKind::Unsigned;
    return value.AsContainer() ? ArgumentKind::Container : ArgumentKind::Value;
}

bool MethodInvocation::ContainerWritesValue(const NUVType& container)
{
    return !WritesNoValue(container);
}

void MethodInvocation::Encode(NuvWriter& writer) const
{
    // An argument that writes nothing goes as a method without value: as a method with value
    // the reader would take whatever follows for the argument.
    if (!WritesArgument()) {
        writer.EmitMethodWithoutValue(methodId);
        return;
    }
    writer.EmitMethodWithValue(methodId);
    argument->WriteValue(writer);
}

void MethodInvocation::WriteValue(NuvWriter&) const
{
    throw ZMXmsg("CantWriteMethodInvocation nuvstmt ");
}

NUVType* MethodInvocation::Clone(MemoryBlob*) const
{
    throw ZMXmsg("Cant Duplicate MethodInvocation nuvstmt ");
}

bool MethodInvocation::operator==(const NUVType& other) const
{
    const auto* invocation = dynamic_cast<const MethodInvocation*>(&other);
    return invocation && methodId == invocation->methodId && !(*argument != *invocation->argument);
}

void Statement::Encode(NuvWriter& writer) const
{
    // The handle and the method id together, then the argument: invocation->Encode's bytes.
    const bool withValue = invocation->WritesArgument();
    writer.EmitHandleAndMethod(handle, invocation->methodId, withValue);
    if (withValue) invocation->argument->WriteValue(writer);
}

void Statement::WriteValue(NuvWriter&) const
{
    throw ZMXmsg("CantWriteStatement nuvstmt ");
}

NUVType* Statement::Clone(MemoryBlob*) const
{
    throw ZMXmsg("Cant Duplicate Statement nuvstmt ");
}

bool Statement::operator==(const NUVType& other) const
{
    const auto* statement = dynamic_cast<const Statement*>(&other);
    return statement && handle == statement->handle && 
           static_cast<const NUVType&>(*invocation) == *statement->invocation;
}
