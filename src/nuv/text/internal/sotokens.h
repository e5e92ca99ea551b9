// The token codes of the string-object scanner and the semantic value a token carries.
#pragma once

#include <cstdint>
#include <string>

// Token codes as SO_scan::scan returns them; 0 is the end of input and -2 a scanner failure.
// Keyword tokens are named after their keyword text (Kw + text).
struct SOToken {
    enum Code : int {
        kEnd = 0,
        kFailed = -2,

        LBRACE = 257,
        RBRACE = 258,
        LPAREN = 259,
        RPAREN = 260,
        DEC_LONG = 261,
        DEC = 262,
        NEG_LONG = 263,
        NEG = 264,
        HEX_LONG = 265,
        HEX = 266,
        OCT_LONG = 267,
        OCT = 268,
        REAL_LONG = 269,
        REAL_FLOAT = 270,
        REAL = 271,
        KwFixedPointType = 272,
        CHAR_LITERAL = 273,
        WIDE_CHAR_LITERAL = 274,
        STRING_LITERAL = 275,
        KwChar08Array = 276,
        KwCharArrayType = 277,
        KwStringType = 278,
        BOOL_LITERAL = 279,
        KwVoid = 280,
        IDENTIFIER = 281,
        KwHandleType = 282,
        KwHandleArrayType = 283,
        KwNODE = 284,
        DOTTED_NAME = 285,
        EQUALS = 286,
        KwBooleanType = 287,
        KwUnsignedArrayArrayType = 288,
        KwUnsignedType = 289,
        KwSignedType = 290,
        KwRangeType = 291,
        KwUnsignedArrayType = 292,
        KwSignedArrayType = 293,
        KwExtendedHandleArrayType = 294,
        KwExtendedHandleType = 295,
        KwLogHeaderType = 296,
        KwInt8 = 297,
        KwInt16 = 298,
        KwInt32 = 299,
        KwUint8 = 300,
        KwUint16 = 301,
        KwUint32 = 302,
        KwChar8 = 303,
        KwChar16 = 304,
        KwChar32 = 305,
        KwFloat32 = 306,
        KwFloat64 = 307,
        KwFloat80 = 308,
        KwSizeType = 309,
        KwIndexType = 310,
        KwTimeType = 311,
        KwMethodType = 312,
        KwClassType = 313,
        KwPriorityType = 314,
        KwSecurityType = 315,
        KwCounterType = 316,
        KwRealType = 318,
        KwWaveformType = 319,
        KwAlarmType = 320,
        KwAlarmArray = 321,
        KwLogRecordType = 322,
        KwLogArrayType = 323,
        KwEventType = 324,
        KwMethodSecurityType = 325,
        KwStringArrayType = 326,
        KwNodeHandleType = 327,
        KwExceptionType = 328,
        KwDateType = 329,
        KwCalendarDaysType = 330,
        KwCalendarType = 331,
        KwProfileTableType = 332,
        KwActivityListType = 333,
        KwProfileType = 334,
        KwProfileNamesType = 335,
        KwFloat32Array = 336,
        HANDLE_AT_NODE = 337,
        KwNUVTypeContainer = 338,
        // The stored form of a text that no plain literal can hold: its literal's backslash
        // pairs stand for their second character.
        KwEscapedChar08Array = 339,
    };
};

// The semantic value of one token. Each token sets only the members its kind carries (numbers
// for number tokens and "true"/"false", the real for real tokens, the text for names and
// literals); the others keep their zero values.
struct SOTokenValue {
    uint32_t number = 0;
    int32_t negative = 0;
    double real = 0.0;
    // False for tokens without text and for the empty string literal.
    bool hasText = false;
    std::string text;
};
