// NuvBinaryParser: the hand-written parser of the NUV binary decoder. One object per decode
// holds all of its state (input cursor, lexer state, look-ahead token, target blob), so decodes
// on different threads share nothing.
//
// The parser follows the wire grammar production by production, recursive descent over the
// same symbols. It keeps the grammar's reading discipline: the lexer state for the next token
// is set only by the six lex_state markers, a token is read only where the grammar needs it to
// decide or to shift, and a token read ahead is kept until it is shifted. Every value is built
// where its production is reduced, so value failures and lexer failures arrive in input order.
//
// The parser stack of the grammar is bounded: the height of a parse (grammar symbols on the
// stack, counted as a stack-based parser of this grammar would hold them, plus its initial
// state) may not pass kMaxStackEntries; a deeper input fails with the syntax error code before
// any deeper token is read, and the recursion of this parser stays bounded with it.
#pragma once

#include "nuvdecoderarena.h"
#include "nuvdecoderlexer.h"
#include "nuvdecodertrace.h"
#include "nuvtypecontainer.h"

#include <cassert>
#include <cstdint>

class NUVType;
class UnsignedType;

class NuvBinaryParser {
public:
    static constexpr uint32_t kMaxStackEntries = 150;

    NuvBinaryParser(const uint8_t* bytes, uint32_t length, MemoryBlob* blob, bool trace)
        : mLexer(bytes, length), mArena(blob), mTrace(trace) {}
    NuvBinaryParser(const NuvBinaryParser&) = delete;
    NuvBinaryParser& operator=(const NuvBinaryParser&) = delete;

    // Parses the whole input: a Program, or the NUVTypeContainer of a body of values. Throws
    // NuvError for input the grammar refuses, and passes on the value model's exceptions for
    // values that break its rules.
    NUVType* Parse();

private:
    // --- Parser machinery (nuvdecoderparser.cpp) -----------------------------------------
    // The look-ahead token, read in the current lexer state when none is held. Each caller
    // names that state, which the grammar fixes at every place a token is read (checked in
    // debug builds), so the lexer's reader for it is chosen at compile time.
    template <NuvLexState State>
    int32_t Look()
    {
        assert(State == mState);
        if (!mHaveLook) {
            if (mTrace) NuvDecodeTrace::State(mHeight, State);
            mLook = mLexer.NextIn<State>();
            mHaveLook = true;
            if (mTrace) TraceRead();
        }
        return mLook;
    }
    // The look-ahead that was read already.
    int32_t Held() const
    {
        assert(mHaveLook);
        return mLook;
    }
    void TraceRead();
    void TraceShift();
    // Shifts the held token; height is the stack height after the shift.
    void Shift(uint32_t height)
    {
        Grow(height);
        if (mTrace) TraceShift();
        mHaveLook = false;
    }
    // Requires the look-ahead (read in State) to be token, then shifts it.
    template <NuvLexState State>
    void Expect(int32_t token, uint32_t height)
    {
        if (Look<State>() != token) SyntaxError();
        Shift(height);
    }
    // Reduces a lex_state marker: sets the lexer state (which each Look names again, checked
    // against this one in debug builds); the marker lands at height.
    void Marker(NuvLexState state, uint32_t height)
    {
        mState = state;
        Grow(height);
        Reduce(static_cast<NuvProduction>(int{NuvP_lex_state_a} + int{state}), height);
    }
    // Grows the stack to height (an empty production or a shift): the stack bound. The
    // initial state takes one entry below the symbols.
    void Grow(uint32_t height)
    {
        if (height + 1 > kMaxStackEntries) SyntaxError();
        mHeight = height;
    }
    void Reduce(NuvProduction production, uint32_t height)
    {
        if (mTrace) NuvDecodeTrace::Reduce(production, height);
    }
    void ReduceKind(NuvKindForm form, int32_t kindKey, uint32_t height)
    {
        if (mTrace) NuvDecodeTrace::ReduceKind(form, kindKey, height);
    }
    [[noreturn]] static void SyntaxError();
    // Appends value to items over a node from the arena, so growing a list takes no lock.
    void AppendItem(NUVTypeContainer* items, NUVType* value)
    {
        items->Append(value, NewNode());
    }
    NUVTypeContainer::Node* NewNode()
    {
        return static_cast<NUVTypeContainer::Node*>(mArena.Take(sizeof(NUVTypeContainer::Node)));
    }

    // --- Programs, statements and value lists (nuvdecoderparser.cpp) ----------------------
    // Each function below parses one nonterminal whose symbol lands at height h + 1.
    NUVType* Program(uint32_t h);
    // A statement and, taken with it, the memory of the program's node for it.
    struct StatementAndNode {
        NUVType* statement;
        NUVTypeContainer::Node* node;
    };
    StatementAndNode Statement(uint32_t h);
    NUVTypeContainer* ListSub(uint32_t h);

    // --- Values (nuvdecodervalues.cpp) ----------------------------------------------------
    NUVType* QualifiedValue(uint32_t h);
    NUVType* NumericVal(uint32_t h);
    // A scalar with a value length (CHAR, COMPLEX, FLOAT, SIGNED, UNSIGNED, FIXED_POINT);
    // the key is the held look-ahead.
    NUVType* ScalarWithLength(uint32_t h);
    UnsignedType* UnsignedVal(uint32_t h);
    // "simple_array_value" after the held array key, up to the reduction of the key's array
    // production (char_array, unsigned_array, ...).
    NUVType* ArrayValue(uint32_t h);
    // A numeric_array, a char_array, an unsigned_array: the held look-ahead must be one of
    // their keys.
    NUVType* NumericArray(uint32_t h);
    NUVType* CharArray(uint32_t h);
    NUVType* UnsignedArray(uint32_t h);

    // --- Structures and structure arrays (nuvdecoderstructs.cpp) -------------------------
    NUVType* Structure(uint32_t h);
    // "K: structure_start K_KEY lex_state_a K_body" after the held STRUCTURE_KEY; the kind
    // must be required when that is not 0 (the handle and date positions). key is the kind read.
    NUVType* StructureOf(int32_t required, uint32_t h, int32_t& key);
    NUVType* StructureArray(uint32_t h);
    // The body of kind key after "K_KEY lex_state_a"; b is the height below the body.
    NUVType* Body(int32_t key, uint32_t b);
    NUVType* AlarmBody(uint32_t b);
    NUVType* EventBody(uint32_t b);
    NUVType* Handle(uint32_t h);
    NUVType* ExceptionBody(uint32_t b);
    NUVType* ExtendedHandleBody(uint32_t b);
    NUVType* ListBody(uint32_t b);
    NUVType* LogRecordBody(uint32_t b);
    NUVType* UnsignedPairBody(int32_t key, uint32_t b);
    NUVType* StringArrayBody(uint32_t b);
    NUVType* UnsignedArrayArrayBody(uint32_t b);
    NUVType* WaveformBody(uint32_t b);
    NUVType* DateBody(uint32_t b);
    NUVType* CalendarBody(uint32_t b);
    NUVType* ProfileBody(uint32_t b);
    NUVType* UnknownStructureBody(uint32_t b);
    // "K_bodies: K_body lex_state_a" and its repetition, up to END_STRUCTURE_ARRAY.
    NUVType* StructureArrayBodies(int32_t key, uint32_t h);

    NuvBinaryLexer mLexer;
    NuvDecodeArena mArena;
    int32_t mLook = END_OF_INPUT;
    bool mHaveLook = false;
    NuvLexState mState = NuvLexTypeKey;
    bool mTrace;
    uint32_t mHeight = 0; // stack height after the last push, for the trace
};
