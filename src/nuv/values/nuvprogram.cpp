// The program's wire form and its refusal to be written as a nested value.
#include "nuvprogram.h"

#include "nuvwriter.h"

void Program::Encode(NuvWriter& writer) const
{
    writer.EmitTypeKey(PROGRAM_KEY);
    ForEach([&](NUVType* statement) { statement->Encode(writer); });
}

void Program::WriteValue(NuvWriter&) const
{
    throw ZMXmsg("CantWriteProgram nuvstmt ");
}
