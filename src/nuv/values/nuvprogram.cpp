// The program's wire form and its refusal to be written as a nested value.
#include "nuvprogram.h"

#include "numerictypes.h"
#include "nuvwriterrun.h"

#include <typeinfo>

namespace {

// True when value is of class T itself. The type_info objects are compared by address first,
// which settles it when T's type_info is the one object of the process, then as typeid does.
template <class T>
bool IsExactly(const NUVType& value)
{
    const std::type_info& type = typeid(value);
    return &type == &typeid(T) || type == typeid(T);
}

// Statement::Encode's bytes and refusals, with the cursor kept in run wherever the field fits;
// any other field goes through the writer itself.
void EncodeStatement(const Statement& statement, NuvWriterRun& run)
{
    const MethodInvocation& call = *statement.invocation;
    const bool withValue = call.WritesArgument();
    if (!run.TryHandleAndMethod(statement.handle, call.methodId, withValue)) {
        run.Commit();
        run.Writer().EmitHandleAndMethod(statement.handle, call.methodId, withValue);
        run.Reload();
    }
    if (!withValue) return;
    if (call.ArgumentIsUnsigned() && run.TryUnsigned(static_cast<const UnsignedType&>(*call.argument).GetRaw()))
        return;
    run.Commit();
    call.argument->WriteValue(run.Writer());
    run.Reload();
}

} // namespace

void Program::Encode(NuvWriter& writer) const
{
    writer.EmitTypeKey(PROGRAM_KEY);
    // Statement is final, so a value of that very class is encoded here without a virtual
    // call, and the cursor stays in the run from the first statement to the last.
    NuvWriterRun run(writer);
    ForEach([&](NUVType* value) {
        if (IsExactly<Statement>(*value)) {
            EncodeStatement(static_cast<const Statement&>(*value), run);
            return;
        }
        run.Commit();
        value->Encode(writer);
        run.Reload();
    });
    run.Commit();
}

void Program::WriteValue(NuvWriter&) const
{
    throw ZMXmsg("CantWriteProgram nuvstmt ");
}
