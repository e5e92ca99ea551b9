// NuvBinaryLexer: the token reader of the NUV binary decoder. It takes the input as a stream of
// nibbles (high nibble of a byte first) and reads one token in the lexer state that the grammar
// chose for the next token. All of its state lives in the object, one per decode.
//
// Bounds: the position is kept in nibbles and every field is compared with the nibbles that
// remain before it is read, so no token ever reads past the last input byte; a length or count
// is never added to a pointer before it has been checked against what remains.
#pragma once

#include "nuvcodes.h"
#include "nuverror.h"

#include <cstdint>

// The lexer states a to f, numbered 0 to 5.
enum NuvLexState : uint8_t {
    NuvLexTypeKey = 0,       // a: type key
    NuvLexValueLength = 1,   // b: value length and bytes
    NuvLexMethodId = 2,      // c: method id
    NuvLexObjectHandle = 3,  // d: object handle
    NuvLexArrayCount = 4,    // e: array count
    NuvLexStructureKey = 5,  // f: structure key
};

class NuvBinaryLexer {
public:
    NuvBinaryLexer(const uint8_t* bytes, uint32_t length)
        : mData(bytes), mEnd(uint64_t{length} * 2) {}

    // Reads the next token in the given state and returns its number (0 at the end of the
    // input). Throws NuvError for input that no token matches.
    int32_t Next(NuvLexState state)
    {
        if (mPos >= mEnd) return END_OF_INPUT;
        switch (state) {
        case NuvLexTypeKey: return TypeKey();
        case NuvLexValueLength: return ValueLength();
        case NuvLexMethodId: return MethodId();
        case NuvLexObjectHandle: return ObjectHandle();
        case NuvLexArrayCount: return ArrayCount();
        case NuvLexStructureKey: return StructureKey();
        }
        ThrowNuvError(NuvBadLexerState);
    }

    // The same for a state known when the caller is compiled.
    template <NuvLexState State>
    int32_t NextIn()
    {
        if (mPos >= mEnd) return END_OF_INPUT;
        if constexpr (State == NuvLexTypeKey) return TypeKey();
        else if constexpr (State == NuvLexValueLength) return ValueLength();
        else if constexpr (State == NuvLexMethodId) return MethodId();
        else if constexpr (State == NuvLexObjectHandle) return ObjectHandle();
        else if constexpr (State == NuvLexArrayCount) return ArrayCount();
        else return StructureKey();
    }

    // The token value of the last token: the length, count, method id or handle ...
    uint32_t Number() const { return mNumber; }
    // ... and, for UNQUALIFIED_VALUE, the first of its Number() value bytes.
    const uint8_t* Bytes() const { return mBytes; }

    // True when the low nibble of the byte last read has not been consumed.
    bool HalfPending() const { return (mPos & 1) != 0; }
    uint64_t NibblePosition() const { return mPos; }

private:
    uint64_t Remaining() const { return mEnd - mPos; }
    // A token whose fields would extend past the input fails; the value-length code is the one
    // the reader already raises for a value running past the end.
    void Need(uint64_t nibbles) const
    {
        if (Remaining() < nibbles) ThrowNuvError(NuvBadLength);
    }
    uint32_t Nibble()
    {
        const uint8_t b = mData[mPos >> 1];
        const uint32_t n = (mPos & 1) ? (b & 0x0Fu) : (b >> 4);
        ++mPos;
        return n;
    }
    uint32_t Byte()
    {
        const uint64_t at = mPos >> 1;
        uint32_t b = mData[at];
        if (mPos & 1) b = ((b & 0x0Fu) << 4) | (mData[at + 1] >> 4);
        mPos += 2;
        return b;
    }
    uint32_t Word16()
    {
        // Two bytes, or with a half byte pending three input bytes of which the middle four
        // nibbles count; the caller checked that those nibbles remain.
        const uint64_t at = mPos >> 1;
        uint32_t w = (uint32_t{mData[at]} << 8) | mData[at + 1];
        if (mPos & 1) w = ((w & 0x0FFFu) << 4) | (mData[at + 2] >> 4);
        mPos += 4;
        return w;
    }
    uint32_t Word32()
    {
        const uint32_t high = Word16();
        return (high << 16) | Word16();
    }

    int32_t TypeKey();
    int32_t ValueLength();
    int32_t MethodId();
    int32_t ObjectHandle();
    int32_t ArrayCount();
    int32_t StructureKey();

    const uint8_t* mData;
    uint64_t mPos = 0;   // next nibble
    uint64_t mEnd;       // one past the last nibble
    uint32_t mNumber = 0;
    const uint8_t* mBytes = nullptr;
};

// ---- Token readers, one per state -----------------------------------------------------------

inline int32_t NuvBinaryLexer::TypeKey()
{
    static constexpr int32_t kOneNibble[16] = {
        -1, CHAR_KEY, COMPLEX_KEY, FLOAT_KEY, SIGNED_KEY, FIXED_POINT_KEY, UNSIGNED_KEY,
        STRUCTURE_KEY, STRUCTURE_ARRAY_KEY, -1, -1, -1, -1, -1, -1, 0};
    static constexpr int32_t kAfterF[16] = {
        -1, BOOLEAN_FALSE_KEY, BOOLEAN_TRUE_KEY, END_STRUCT, SIGNED_KEY, FIXED_POINT_KEY,
        PROGRAM_KEY, -1, VOID_KEY, END_STRUCTURE_ARRAY, CHAR_ARRAY_KEY, BOOLEAN_ARRAY_KEY,
        FLOAT_ARRAY_KEY, SIGNED_ARRAY_KEY, UNSIGNED_ARRAY_KEY, 0};
    const int32_t first = kOneNibble[Nibble()];
    if (first > 0) return first;
    if (first < 0) ThrowNuvError(NuvUnknownTypeKey);
    Need(1);
    const int32_t second = kAfterF[Nibble()];
    if (second > 0) return second;
    if (second < 0) ThrowNuvError(NuvUnknownTypeKey);
    Need(2);
    switch (Byte()) {
    case 0x00: return COMPLEX_ARRAY_KEY;
    case 0x01: return FIXED_POINT_ARRAY_KEY;
    case 0x02: return DELTA_KEY;
    default: ThrowNuvError(NuvUnknownTypeKey);
    }
}

inline int32_t NuvBinaryLexer::ValueLength()
{
    // The length completes a byte; one that starts a byte means the key before it was a
    // two-nibble form, which leaves the stream out of step.
    const bool lowHalf = (mPos & 1) != 0;
    const uint32_t n = Nibble();
    if (!lowHalf || n == 15) ThrowNuvError(NuvBadLength);
    uint32_t length = n;
    if (n == 13) {
        Need(2);
        length = Byte();
    } else if (n == 14) {
        Need(8);
        length = Word32();
    }
    if (Remaining() / 2 < length) ThrowNuvError(NuvBadLength);
    mNumber = length;
    mBytes = mData + (mPos >> 1);
    mPos += uint64_t{length} * 2;
    return UNQUALIFIED_VALUE;
}

inline int32_t NuvBinaryLexer::MethodId()
{
    Need(2);
    const uint32_t b = Byte();
    if (b == 0x00) return END_STRUCT;
    if (b < 0x7F) {
        mNumber = b;
        return METHOD_WITHOUT_VALUE;
    }
    if (b < 0xFF) {
        mNumber = b - 0x80u; // 7F gives FFFFFFFF, that is -1
        return METHOD_WITH_VALUE;
    }
    Need(4);
    const uint32_t d = Word16();
    if (d == 0) ThrowNuvError(NuvReadMethodZero);
    if (d == 0xFFFF) ThrowNuvError(NuvBadLength);
    if (d < 0x7FFF) {
        mNumber = d;
        return METHOD_WITHOUT_VALUE;
    }
    mNumber = d - 0x8000u;
    return METHOD_WITH_VALUE;
}

inline int32_t NuvBinaryLexer::ObjectHandle()
{
    Need(4);
    uint32_t h = Word16();
    if (h == 0xFFFF) {
        Need(8);
        h = Word32();
        if (h == 0xFFFFFFFFu) ThrowNuvError(NuvReadBadHandle);
    }
    mNumber = h;
    return OBJECT_HANDLE;
}

inline int32_t NuvBinaryLexer::ArrayCount()
{
    const uint32_t n = Nibble();
    uint32_t count = n;
    if (n == 14) {
        Need(2);
        count = Byte();
    } else if (n == 15) {
        Need(8);
        count = Word32();
    }
    mNumber = count;
    return ARRAY_SIZE;
}

inline int32_t NuvBinaryLexer::StructureKey()
{
    static constexpr int32_t kKeys[15] = {
        LOG_RECORD_KEY, ALARM_KEY, EVENT_KEY, EXTENDED_HANDLE_KEY, RANGE_KEY, LIST_KEY,
        RESERVED1, EXCEPTION_KEY, WAVEFORM_KEY, METHOD_SECURITY_KEY, DATE_KEY, CALENDAR_KEY,
        PROFILE_KEY, END_OF_INPUT, END_OF_INPUT};
    const uint32_t n = Nibble();
    if (n < 15) return kKeys[n];
    Need(2);
    switch (Byte()) {
    case 0x05: return STRING_ARRAY_KEY;
    case 0x06: return UNSIGNED_ARRAY_ARRAY_KEY;
    default: return UNKNOWN_STRUCTURE_KEY;
    }
}
