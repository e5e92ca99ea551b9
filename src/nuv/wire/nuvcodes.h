// The numbers shared by the NUV wire writer and the binary reader: the key and framing token
// ids (NuvToken) and the codec's error codes (NUVErrors).
#pragma once

#include <cstdint>

// Token ids. The key ids are what value classes report through ArrayKey / StructureKey; the
// writer maps them to wire codes, the reader's lexer returns them as its token numbers.
enum NuvToken : int32_t {
    END_OF_INPUT = 0,
    UNKNOWN_STRUCTURE_KEY = 1,
    CHAR_KEY = 2,
    COMPLEX_KEY = 3,
    FLOAT_KEY = 4,
    SIGNED_KEY = 5,
    UNSIGNED_KEY = 6,
    BOOLEAN_FALSE_KEY = 7,
    BOOLEAN_TRUE_KEY = 8,
    END_STRUCT = 9,
    END_STRUCTURE_ARRAY = 10,
    PROGRAM_KEY = 11,
    VOID_KEY = 12,
    FIXED_POINT_ARRAY_KEY = 13,
    CHAR_ARRAY_KEY = 14,
    FLOAT_ARRAY_KEY = 15,
    SIGNED_ARRAY_KEY = 16,
    UNSIGNED_ARRAY_KEY = 17,
    COMPLEX_ARRAY_KEY = 18,
    OBJECT_HANDLE = 19,
    METHOD_WITH_VALUE = 21,
    METHOD_WITHOUT_VALUE = 22,
    UNQUALIFIED_VALUE = 23,
    ARRAY_SIZE = 24,
    DELTA_KEY = 25,
    FIXED_POINT_KEY = 26,
    BOOLEAN_ARRAY_KEY = 27,
    STRUCTURE_KEY = 28,
    STRUCTURE_ARRAY_KEY = 29,
    RESERVED1 = 30,
    ALARM_KEY = 31,
    EVENT_KEY = 32,
    EXCEPTION_KEY = 33,
    EXTENDED_HANDLE_KEY = 34,
    LIST_KEY = 35,
    LOG_RECORD_KEY = 36,
    METHOD_SECURITY_KEY = 37,
    RANGE_KEY = 38,
    STRING_ARRAY_KEY = 39,
    UNSIGNED_ARRAY_ARRAY_KEY = 40,
    WAVEFORM_KEY = 41,
    DATE_KEY = 42,
    CALENDAR_KEY = 43,
    PROFILE_KEY = 44,
};

// The codec's error codes. Writer and reader throw them inside a NuvError (nuverror.h, use
// ThrowNuvError), never as the bare value; the codec's entry points turn a NuvError into
// NUVType::ParseError.
enum NUVErrors : int32_t {
    NuvSyntaxError = 1,            // reader: syntax error or parser stack depth exceeded
    NuvBadLexerState = 5,          // reader: lexer state out of range
    NuvOutputExhausted = 6,        // writer: output area exhausted
    NuvLengthNotPending = 7,       // writer: value length with no half byte pending
    NuvIntegerTooLong = 8,         // reader: integer value longer than 4 bytes
    NuvUnsupportedArray = 9,       // reader: complex or fixed-point array
    NuvUnknownTypeKey = 10,        // reader: unknown type key
    NuvBadLength = 11,             // reader: bad length nibble, value past the input's end,
                                   //         or method escape FF FF FF
    NuvReadBadHandle = 13,         // reader: object handle FFFFFFFF
    NuvReadMethodZero = 14,        // reader: method id 0 in the escaped form
    NuvWriteBadHandle = 16,        // writer: object handle FFFFFFFF
    NuvUnknownKeyId = 18,          // writer: key id without a table row
    NuvBadMethodId = 19,           // writer: method id 0, or one the form cannot carry back
    NuvBadArraySize = 20,          // writer: count FFFFFFFF; reader: element size not allowed
    NuvBadFloatLength = 21,        // reader: floating-point length other than 4 and 8
    NuvBadFixedPointLength = 22,   // reader: fixed-point length other than 4 and 8
};
