// The decoder's way of adding a statement to a program, kept apart from the structure array
// core because it needs the program and statement classes.
#include "nuvprogram.h"
#include "nuvstrucarray.h"
#include "statement.h"

void NUVStrucArrayBase::AppendStatement(NUVType* statement, NUVType* program)
{
    auto* typedStatement = dynamic_cast<Statement*>(NonNull(statement));
    if (!typedStatement) statement->RaiseNotANewType();
    auto* typedProgram = dynamic_cast<Program*>(NonNull(program));
    if (!typedProgram) program->RaiseNotANewType();
    typedProgram->Append(typedStatement);
}
