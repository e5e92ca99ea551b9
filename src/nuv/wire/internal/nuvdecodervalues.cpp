// The NUV binary parser: qualified values, scalars and numeric arrays.
#include "nuvdecoderparser.h"

#include "nuvdecoderconvert.h"
#include "numerictypes.h"
#include "voidtype.h"

namespace {

// The productions of an array key: "X_array: X_ARRAY_KEY simple_array_value" and
// "numeric_array: X_array".
struct ArrayProductions {
    NuvProduction array;
    NuvProduction numeric;
};

// The default stands for FIXED_POINT_ARRAY_KEY. The callers below check the key beforehand, so no
// other token should get this far.
ArrayProductions ProductionsOf(int32_t key)
{
    switch (key) {
    case CHAR_ARRAY_KEY: return {NuvP_char_array, NuvP_na_char};
    case BOOLEAN_ARRAY_KEY: return {NuvP_boolean_array, NuvP_na_boolean};
    case FLOAT_ARRAY_KEY: return {NuvP_float_array, NuvP_na_float};
    case SIGNED_ARRAY_KEY: return {NuvP_signed_array, NuvP_na_signed};
    case UNSIGNED_ARRAY_KEY: return {NuvP_unsigned_array, NuvP_na_unsigned};
    case COMPLEX_ARRAY_KEY: return {NuvP_complex_array, NuvP_na_complex};
    default: return {NuvP_fixed_point_array, NuvP_na_fixed_point};
    }
}

bool IsArrayKey(int32_t token)
{
    switch (token) {
    case CHAR_ARRAY_KEY: case BOOLEAN_ARRAY_KEY: case FLOAT_ARRAY_KEY: case SIGNED_ARRAY_KEY:
    case UNSIGNED_ARRAY_KEY: case COMPLEX_ARRAY_KEY: case FIXED_POINT_ARRAY_KEY:
        return true;
    default:
        return false;
    }
}

// "X_val: X_KEY unqualified_value_sub" and "real_val: X_val" of a scalar key.
struct ScalarProductions {
    NuvProduction value;
    // For a complex key this holds the numeric_val production instead, as complex values do not
    // pass through real_val.
    NuvProduction real;
};

ScalarProductions ProductionsOfScalar(int32_t key)
{
    switch (key) {
    case CHAR_KEY: return {NuvP_char_val, NuvP_real_char};
    case FLOAT_KEY: return {NuvP_float_val, NuvP_real_float};
    case SIGNED_KEY: return {NuvP_signed_val, NuvP_real_signed};
    case UNSIGNED_KEY: return {NuvP_unsigned_val, NuvP_real_unsigned};
    case FIXED_POINT_KEY: return {NuvP_fixed_point_val, NuvP_real_fixed_point};
    default: return {NuvP_complex_val, NuvP_numeric_complex};
    }
}

} // namespace

// Scalars, void and delta leave the switch and share the final reduction to a simple value, while
// aggregates finish their own chain and return. A token that starts no value falls to
// NumericArray, which rejects it.
NUVType* NuvBinaryParser::QualifiedValue(uint32_t h)
{
    NUVType* value;
    switch (Look<NuvLexTypeKey>()) {
    case CHAR_KEY: case COMPLEX_KEY: case FLOAT_KEY: case SIGNED_KEY: case UNSIGNED_KEY:
    case FIXED_POINT_KEY: case BOOLEAN_FALSE_KEY: case BOOLEAN_TRUE_KEY:
        value = NumericVal(h);
        Reduce(NuvP_sqv_numeric, h + 1);
        break;
    case VOID_KEY:
        Shift(h + 1);
        value = mArena.Make<VoidType>();
        Reduce(NuvP_sqv_void, h + 1);
        break;
    case DELTA_KEY:
        Shift(h + 1);
        value = mArena.Make<DeltaType>();
        Reduce(NuvP_sqv_delta, h + 1);
        break;
    case STRUCTURE_KEY:
        value = Structure(h);
        Reduce(NuvP_aqv_structure, h + 1);
        Reduce(NuvP_qv_aggregate, h + 1);
        return value;
    case STRUCTURE_ARRAY_KEY:
        value = StructureArray(h);
        Reduce(NuvP_aqv_structure_array, h + 1);
        Reduce(NuvP_qv_aggregate, h + 1);
        return value;
    default:
        value = NumericArray(h);
        Reduce(NuvP_aqv_numeric_array, h + 1);
        Reduce(NuvP_qv_aggregate, h + 1);
        return value;
    }
    Reduce(NuvP_qv_simple, h + 1);
    return value;
}

NUVType* NuvBinaryParser::NumericVal(uint32_t h)
{
    NUVType* value;
    switch (Look<NuvLexTypeKey>()) {
    case COMPLEX_KEY:
        return ScalarWithLength(h); // reduces numeric_val: complex_val itself
    case CHAR_KEY: case FLOAT_KEY: case SIGNED_KEY: case UNSIGNED_KEY: case FIXED_POINT_KEY:
        value = ScalarWithLength(h);
        break;
    case BOOLEAN_TRUE_KEY:
    case BOOLEAN_FALSE_KEY: {
        // Taken before the shift consumes the token. A boolean has no length or bytes after it,
        // because the key itself is the value.
        const bool truth = mLook == BOOLEAN_TRUE_KEY;
        Shift(h + 1);
        value = mArena.Make<BooleanType>(truth ? 1u : 0u);
        Reduce(truth ? NuvP_boolean_true : NuvP_boolean_false, h + 1);
        Reduce(NuvP_real_boolean, h + 1);
        break;
    }
    default:
        // This call must not return, as value is still unset on this path.
        SyntaxError();
    }
    Reduce(NuvP_numeric_real, h + 1);
    return value;
}

NUVType* NuvBinaryParser::ScalarWithLength(uint32_t h)
{
    // The key is kept here because reading the next token replaces mLook, while the decoder and
    // the production lookup still need it afterwards.
    const int32_t key = mLook;
    Shift(h + 1);
    Marker(NuvLexValueLength, h + 2);
    Expect<NuvLexValueLength>(UNQUALIFIED_VALUE, h + 3);
    Reduce(NuvP_unqualified_value_sub, h + 2);
    // Bytes and Number describe the token just read, so the value has to be decoded before the
    // lexer moves on.
    NUVType* value = NuvDecodeScalar(mArena, key, mLexer.Bytes(), mLexer.Number());
    const ScalarProductions p = ProductionsOfScalar(key);
    Reduce(p.value, h + 1);
    Reduce(p.real, h + 1);
    return value;
}

// Differs from ScalarWithLength in stopping at unsigned_val, which the structure bodies use
// directly without the step to real_val. The cast relies on NuvDecodeScalar producing an
// UnsignedType for this key.
UnsignedType* NuvBinaryParser::UnsignedVal(uint32_t h)
{
    if (Look<NuvLexTypeKey>() != UNSIGNED_KEY) SyntaxError();
    Shift(h + 1);
    Marker(NuvLexValueLength, h + 2);
    Expect<NuvLexValueLength>(UNQUALIFIED_VALUE, h + 3);
    Reduce(NuvP_unqualified_value_sub, h + 2);
    NUVType* value = NuvDecodeScalar(mArena, UNSIGNED_KEY, mLexer.Bytes(), mLexer.Number());
    Reduce(NuvP_unsigned_val, h + 1);
    return static_cast<UnsignedType*>(value);
}

NUVType* NuvBinaryParser::ArrayValue(uint32_t h)
{
    // Whatever token is current gets shifted as the array key, so callers must have checked it.
    const int32_t key = mLook;
    Shift(h + 1);
    Marker(NuvLexArrayCount, h + 2);
    Expect<NuvLexArrayCount>(ARRAY_SIZE, h + 3);
    // Copied at once, because Number gives the value's length after the next token. The decoder
    // needs both figures.
    const uint32_t count = mLexer.Number();
    Marker(NuvLexValueLength, h + 4);
    Expect<NuvLexValueLength>(UNQUALIFIED_VALUE, h + 5);
    Reduce(NuvP_simple_array_value, h + 2);
    NUVType* array = NuvDecodeArray(mArena, key, count, mLexer.Bytes(), mLexer.Number());
    Reduce(ProductionsOf(key).array, h + 1);
    return array;
}

NUVType* NuvBinaryParser::NumericArray(uint32_t h)
{
    if (!IsArrayKey(Look<NuvLexTypeKey>())) SyntaxError();
    // Saved before ArrayValue reads on, for the second reduction from the specific array to
    // numeric_array. CharArray and UnsignedArray leave that step out, since the bodies using them
    // name the specific array in their productions.
    const int32_t key = mLook;
    NUVType* array = ArrayValue(h);
    Reduce(ProductionsOf(key).numeric, h + 1);
    return array;
}

NUVType* NuvBinaryParser::CharArray(uint32_t h)
{
    if (Look<NuvLexTypeKey>() != CHAR_ARRAY_KEY) SyntaxError();
    return ArrayValue(h);
}

// Checks the token only; any limit on the element width is left to the caller, as the calendar and
// profile bodies do with RequireUint32Array.
NUVType* NuvBinaryParser::UnsignedArray(uint32_t h)
{
    if (Look<NuvLexTypeKey>() != UNSIGNED_ARRAY_KEY) SyntaxError();
    return ArrayValue(h);
}
