// Statements, method invocations and programs: their wire form, their refusals to be copied
// or written as nested values, the clone of a program and equality.
#include "structfixture.h"

#include <functional>

namespace {

using T = StructTest;

class ProgramTest : public StructTest {
protected:
    Program* program = new (B()) Program(B());
};

TEST_F(StructTest, InvocationChoosesItsFormByTheArgumentsClassName)
{
    EXPECT_EQ(Hex(*Call(B(), 0x0123, 5, Void())), "01 23 05");
    EXPECT_EQ(Hex(*Call(B(), 1, 2, U(0))), "00 01 82 60");
    // A DeltaType is a value like any other.
    EXPECT_EQ(Hex(*Call(B(), 1, 2, new (B()) DeltaType(B()))), "00 01 82 FF 02");
    EXPECT_EQ(Hex(*new (B()) MethodInvocation(B(), 5, U(7))), "85 61 07");
}

TEST_F(StructTest, FieldsAreReadDirectly)
{
    NUVType* argument = U(7);
    auto* invocation = new (B()) MethodInvocation(B(), 5, argument);
    auto* statement = new (B()) Statement(B(), 0x7B, invocation);
    EXPECT_EQ(statement->handle, 0x7Bu);
    EXPECT_EQ(statement->invocation, invocation);
    EXPECT_EQ(invocation->methodId, 5u);
    EXPECT_EQ(invocation->argument, argument);
}

struct RefusalCase {
    const char* name;
    std::function<void(MemoryBlob*)> act;
    const char* message;
};

NuvWriter& AnyWriter()
{
    static NuvWriter writer;
    return writer;
}

const RefusalCase kRefusals[] = {
    {"WriteInvocation",
     [](MemoryBlob* b) { NUVType::write(*new (b) MethodInvocation(b, 1, T::U(b, 1)), AnyWriter()); },
     "CantWriteMethodInvocation nuvstmt "},
    {"WriteStatement", [](MemoryBlob* b) { NUVType::write(*T::Call(b, 1, 2, T::U(b, 1)), AnyWriter()); },
     "CantWriteStatement nuvstmt "},
    {"WriteProgram", [](MemoryBlob* b) { NUVType::write(*new (b) Program(b), AnyWriter()); },
     "CantWriteProgram nuvstmt "},
    // Nested in a value that is written, the refusal reaches the caller unchanged.
    {"WriteStatementInContainer",
     [](MemoryBlob* b) { NUVType::write(*T::Items(b, {T::U(b, 1), T::Call(b, 1, 2, T::U(b, 1))}), AnyWriter()); },
     "CantWriteStatement nuvstmt "},
    {"WriteProgramInList",
     [](MemoryBlob* b) { NUVType::write(*new (b) NUVTypeList(b, T::Items(b, {new (b) Program(b)})), AnyWriter()); },
     "CantWriteProgram nuvstmt "},
    {"CloneInvocation", [](MemoryBlob* b) { (new (b) MethodInvocation(b, 1, T::U(b, 1)))->Clone(b); },
     "Cant Duplicate MethodInvocation nuvstmt "},
    {"CloneStatement", [](MemoryBlob* b) { T::Call(b, 1, 2, T::U(b, 1))->Clone(b); },
     "Cant Duplicate Statement nuvstmt "},
    {"CloneProgramWithAStatement",
     [](MemoryBlob* b) {
         auto* program = new (b) Program(b);
         program->Append(T::Call(b, 1, 2, new (b) VoidType(b)));
         program->Clone(b);
     },
     "Cant Duplicate Statement nuvstmt "},
    // An error result holds a copy of the argument, which a statement cannot give.
    {"ExceptionOfAStatement", [](MemoryBlob* b) { new (b) ExceptionType(b, 1, *T::Call(b, 1, 2, T::U(b, 1))); },
     "Cant Duplicate Statement nuvstmt "},
};

class StatementRefusal : public StructTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(StatementRefusal, ThrowsItsFixedText)
{
    std::string message;
    try {
        GetParam().act(B());
        ADD_FAILURE() << "nothing thrown";
    } catch (const NUVType::Exceptions&) {
        ADD_FAILURE() << "a value-model exception instead of the plain ZMXmsg";
    } catch (const ZMXmsg& error) {
        message = error.Message().str();
    }
    EXPECT_EQ(message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Statements, StatementRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, EncodesKeyThenStatementsInOrder)
{
    EXPECT_EQ(Hex(*program), "F6");
    program->Append(Call(B(), 1, 2, Void()));
    program->Append(Call(B(), 3, 4, S(-2)));
    EXPECT_EQ(program->Count(), 2);
    EXPECT_EQ(Hex(*program), "F6 00 01 02 00 03 84 41 FE");
}

TEST_F(ProgramTest, RefusesValuesOtherThanStatements)
{
    EXPECT_EQ(ThrownMessage<NUVType::InvalidType>([&] { program->Append(new (B()) MethodInvocation(B(), 1, Void())); }),
              "Invalid Type");
    EXPECT_THROW(program->Append(Call(O(), 1, 2, Void(O()))), NUVType::FromWrongBlob);
    EXPECT_EQ(program->Count(), 0);
}

TEST_F(ProgramTest, CloneOfEmptyProgramIsAPlainStatementArray)
{
    NUVType* copy = program->Clone(O());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dynamic_cast<Program*>(copy), nullptr);
    auto* array = dynamic_cast<NUVStrucArray<Statement>*>(copy);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(copy->ClassName(), "Program");
    EXPECT_EQ(copy->TypeName(), "noname");
    EXPECT_EQ(array->Count(), 0);
    EXPECT_EQ(array->StructureKey(), -1);
    EXPECT_TRUE(*copy == *program);
    EXPECT_TRUE(*program == *copy);
    // Not a program, so it has the structure array's wire form, which has no key for it.
    EXPECT_EQ(Written(*copy), "Parse Error Caught parse error 18 during NUVType::write");
}

struct StatementPair {
    const char* name;
    std::function<Statement*(MemoryBlob*)> left;
    std::function<Statement*(MemoryBlob*)> right;
    bool equal;
};

const StatementPair kStatementPairs[] = {
    {"ArgumentsEqualByValue", [](MemoryBlob* b) { return T::Call(b, 1, 2, T::U(b, 5)); },
     [](MemoryBlob* b) { return T::Call(b, 1, 2, T::S(b, 5)); }, true},
    {"ArgumentAndVoid", [](MemoryBlob* b) { return T::Call(b, 1, 2, T::U(b, 5)); },
     [](MemoryBlob* b) { return T::Call(b, 1, 2, new (b) VoidType(b)); }, false},
    {"BothVoid", [](MemoryBlob* b) { return T::Call(b, 1, 2, new (b) VoidType(b)); },
     [](MemoryBlob* b) { return T::Call(b, 1, 2, new (b) VoidType(b)); }, true},
    {"OtherHandle", [](MemoryBlob* b) { return T::Call(b, 1, 2, T::U(b, 5)); },
     [](MemoryBlob* b) { return T::Call(b, 9, 2, T::U(b, 5)); }, false},
    {"OtherMethod", [](MemoryBlob* b) { return T::Call(b, 1, 2, T::U(b, 5)); },
     [](MemoryBlob* b) { return T::Call(b, 1, 3, T::U(b, 5)); }, false},
};

class StatementEquality : public StructTest, public ::testing::WithParamInterface<StatementPair> {};

TEST_P(StatementEquality, ComparesHandleMethodAndArgument)
{
    Statement* left = GetParam().left(B());
    Statement* right = GetParam().right(O());
    EXPECT_EQ(*left == *right, GetParam().equal);
    EXPECT_EQ(*left->invocation == *right->invocation, GetParam().equal || left->handle != right->handle);
}

INSTANTIATE_TEST_SUITE_P(Statements, StatementEquality, ::testing::ValuesIn(kStatementPairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StructTest, StatementIsNeverEqualToItsInvocationOrAProgram)
{
    Statement* statement = Call(B(), 1, 2, Void());
    const NUVType& asValue = *statement;
    EXPECT_FALSE(asValue == *statement->invocation);
    EXPECT_FALSE(*statement->invocation == asValue);
    EXPECT_FALSE(asValue == *new (B()) Program(B()));
}

TEST_F(ProgramTest, ProgramsCompareStatementsInOrder)
{
    auto* same = new (O()) Program(O());
    program->Append(Call(B(), 1, 2, U(5)));
    program->Append(Call(B(), 3, 4, Void()));
    same->Append(Call(O(), 1, 2, S(O(), 5)));
    EXPECT_FALSE(*program == *same);
    same->Append(Call(O(), 3, 4, Void(O())));
    EXPECT_TRUE(*program == *same);

    auto* reversed = new (O()) Program(O());
    reversed->Append(Call(O(), 3, 4, Void(O())));
    reversed->Append(Call(O(), 1, 2, U(O(), 5)));
    EXPECT_FALSE(*program == *reversed);
}

} // namespace
