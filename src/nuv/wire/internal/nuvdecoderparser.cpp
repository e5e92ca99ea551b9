// The NUV binary parser: its machinery (look-ahead, shifts, markers, the stack bound) and the
// top of the grammar: the translation unit, programs, statements and value lists.
#include "nuvdecoderparser.h"

#include "nuvprogram.h"
#include "nuvtypecontainer.h"
#include "voidtype.h"

// ---- Machinery --------------------------------------------------------------------------------

void NuvBinaryParser::TraceRead()
{
    NuvDecodeTrace::Read(mLook);
}

void NuvBinaryParser::TraceShift()
{
    // Shift calls this after Grow and before it drops the look-ahead, so mLook is still the
    // shifted token and mHeight already counts it.
    NuvDecodeTrace::Shift(mLook, mHeight);
}

void NuvBinaryParser::SyntaxError()
{
    ThrowNuvError(NuvSyntaxError);
}

// ---- Translation unit -------------------------------------------------------------------------

NUVType* NuvBinaryParser::Parse()
{
    // The marker comes before the Look that depends on it, since it sets the lexer state in which
    // the first token is read.
    Marker(NuvLexTypeKey, 1);
    NUVType* result;
    if (Look<NuvLexTypeKey>() == PROGRAM_KEY) {
        result = Program(1);
        Reduce(NuvP_tu_program, 2);
    } else {
        result = ListSub(1);
        Reduce(NuvP_results, 2);
        Reduce(NuvP_tu_results, 2);
    }
    // Both branches stop on a token they read but did not take, one in the handle state and one in
    // the type-key state, so Held() serves both where Look would have to name one state. A list
    // that stops on another token, such as END_STRUCT, fails here.
    if (Held() != END_OF_INPUT) SyntaxError();
    Reduce(NuvP_translation_unit, 1);
    return result;
}

NUVType* NuvBinaryParser::Program(uint32_t h)
{
    Shift(h + 1);
    Marker(NuvLexObjectHandle, h + 2);
    // One program serves both the start and the statements: a second one for the first
    // statement would only leave the first unreferenced in the blob.
    auto* program = mArena.Make<::Program>();
    Reduce(NuvP_program_start, h + 1);
    if (Look<NuvLexObjectHandle>() != OBJECT_HANDLE) {
        Reduce(NuvP_program_empty, h + 1);
        return program;
    }
    StatementAndNode parsed = Statement(h + 1);
    Marker(NuvLexObjectHandle, h + 3);
    program->Append(parsed.statement, parsed.node);
    Reduce(NuvP_statements_first, h + 2);
    // Each further statement lands at h + 3 and is reduced back into the statements symbol at h +
    // 2, so the number of statements does not add to the stack height.
    while (Look<NuvLexObjectHandle>() == OBJECT_HANDLE) {
        parsed = Statement(h + 2);
        Marker(NuvLexObjectHandle, h + 4);
        program->Append(parsed.statement, parsed.node);
        Reduce(NuvP_statements_next, h + 2);
    }
    Reduce(NuvP_program_statements, h + 1);
    return program;
}

// With h = 2, as for a program's first statement, the handle lands at 3, its marker at 4, the
// method token at 5, and an argument's marker at 6 with the argument itself at 7.
NuvBinaryParser::StatementAndNode NuvBinaryParser::Statement(uint32_t h)
{
    using Node = NUVTypeContainer::Node;
    // The invocation, the statement and the program's node for it (with the void argument of a
    // method without value, first) are taken from the arena in one piece.
    constexpr size_t kInvocation = NuvDecodeArena::kSizeOf<MethodInvocation>;
    constexpr size_t kStatement = NuvDecodeArena::kSizeOf<::Statement>;
    constexpr size_t kPiece = kInvocation + kStatement + NuvDecodeArena::kSizeOf<Node>;
    // The lexer keeps one number, that of its last token, so the handle is copied before Look
    // reads the method id, and the method id before the argument's tokens can replace it.
    const uint32_t handle = mLexer.Number();
    Shift(h + 1);
    Marker(NuvLexMethodId, h + 2);
    const int32_t token = Look<NuvLexMethodId>();
    const uint32_t method = mLexer.Number();
    uint8_t* piece;
    MethodInvocation* invocation;
    if (token == METHOD_WITHOUT_VALUE) {
        Shift(h + 3);
        constexpr size_t kVoid = NuvDecodeArena::kSizeOf<VoidType>;
        piece = static_cast<uint8_t*>(mArena.Take(kVoid + kPiece));
        auto* none = mArena.MakeAt<VoidType>(piece);
        // Stepping over the void argument leaves piece at the invocation, as in the other branch,
        // so the offsets used below hold for both.
        piece += kVoid;
        invocation = mArena.MakeAt<MethodInvocation>(piece, method, none);
        Reduce(NuvP_invocation_void, h + 3);
    } else if (token == METHOD_WITH_VALUE) {
        Shift(h + 3);
        Marker(NuvLexTypeKey, h + 4);
        NUVType* argument = QualifiedValue(h + 4);
        piece = static_cast<uint8_t*>(mArena.Take(kPiece));
        invocation = mArena.MakeAt<MethodInvocation>(piece, method, argument);
        Reduce(NuvP_invocation_value, h + 3);
    } else {
        SyntaxError();
    }
    auto* statement = mArena.MakeAt<::Statement>(piece + kInvocation, handle, invocation);
    Reduce(NuvP_statement, h + 1);
    // The node's memory goes back unconstructed; Program hands it to Append together with the
    // statement.
    return {statement, reinterpret_cast<Node*>(piece + kInvocation + kStatement)};
}

// ---- Value lists ------------------------------------------------------------------------------

namespace {

// A token outside this set, such as END_STRUCT, PROGRAM_KEY or the end of the input, ends a value
// list and stays held for the caller.
bool StartsValue(int32_t token)
{
    switch (token) {
    case CHAR_KEY: case COMPLEX_KEY: case FLOAT_KEY: case SIGNED_KEY: case UNSIGNED_KEY:
    case FIXED_POINT_KEY: case BOOLEAN_FALSE_KEY: case BOOLEAN_TRUE_KEY: case VOID_KEY:
    case DELTA_KEY: case CHAR_ARRAY_KEY: case BOOLEAN_ARRAY_KEY: case FLOAT_ARRAY_KEY:
    case SIGNED_ARRAY_KEY: case UNSIGNED_ARRAY_KEY: case COMPLEX_ARRAY_KEY:
    case FIXED_POINT_ARRAY_KEY: case STRUCTURE_KEY: case STRUCTURE_ARRAY_KEY:
        return true;
    default:
        return false;
    }
}

} // namespace

NUVTypeContainer* NuvBinaryParser::ListSub(uint32_t h)
{
    if (!StartsValue(Look<NuvLexTypeKey>())) {
        auto* empty = mArena.Make<NUVTypeContainer>();
        // An empty production pushes a symbol without shifting a token, so it has to pass the
        // stack bound here.
        Grow(h + 1);
        Reduce(NuvP_list_sub_empty, h + 1);
        return empty;
    }
    NUVType* value = QualifiedValue(h);
    Marker(NuvLexTypeKey, h + 2);
    auto* items = mArena.Make<NUVTypeContainer>();
    AppendItem(items, value);
    Reduce(NuvP_list_sub2_first, h + 1);
    while (StartsValue(Look<NuvLexTypeKey>())) {
        // StartsValue only looked at the token, so it is still held when QualifiedValue starts.
        value = QualifiedValue(h + 1);
        Marker(NuvLexTypeKey, h + 3);
        AppendItem(items, value);
        Reduce(NuvP_list_sub2_next, h + 1);
    }
    Reduce(NuvP_list_sub_items, h + 1);
    return items;
}
