// The concrete scalar values: names, wire form, copies and printed bodies.
#include "numerictypes.h"

#include "nuvwriter.h"
#include "storedform.h"

#include <ostream>
#include <type_traits>

static_assert(std::is_trivially_destructible_v<SignedType>);
static_assert(std::is_trivially_destructible_v<UnsignedType>);
static_assert(std::is_trivially_destructible_v<CharType>);
static_assert(std::is_trivially_destructible_v<BooleanType>);
static_assert(std::is_trivially_destructible_v<Float32Type>);
static_assert(std::is_trivially_destructible_v<Float64Type>);
static_assert(std::is_trivially_destructible_v<Float80Type>);
static_assert(std::is_trivially_destructible_v<FixedPointType>);

NUV_DEFINE_VALUE_NAMES(SignedType, "SignedType", "noname")
NUV_DEFINE_VALUE_NAMES(UnsignedType, "UnsignedType", "noname")
NUV_DEFINE_VALUE_NAMES(CharType, "CharType", "noname")
NUV_DEFINE_VALUE_NAMES(BooleanType, "BooleanType", "noname")
NUV_DEFINE_VALUE_NAMES(Float32Type, "Float32Type", "noname")
NUV_DEFINE_VALUE_NAMES(Float64Type, "Float64Type", "noname")
NUV_DEFINE_VALUE_NAMES(Float80Type, "Float80Type", "noname")
NUV_DEFINE_VALUE_NAMES(FixedPointType, "FixedPointType", "noname")

namespace {

// Writes v with precision 16 and gives the stream its precision back.
template <class V>
void PrintSixteenDigits(std::ostream& out, V v)
{
    constexpr bool singlePrecision = std::is_same_v<V, float>;
    // Sixteen digits as printed; the stored form adds the digits a read-back needs.
    const std::streamsize saved = out.precision(16);
    PrintReal(out, static_cast<double>(v), singlePrecision);
    out.precision(saved);
}

} // namespace

void SignedType::Encode(NuvWriter& writer) const { writer.EmitSigned(GetRaw()); }
void UnsignedType::Encode(NuvWriter& writer) const { writer.EmitUnsigned(GetRaw()); }
void CharType::Encode(NuvWriter& writer) const { writer.EmitChar(GetRaw()); }
void BooleanType::Encode(NuvWriter& writer) const
{
    writer.EmitTypeKey(GetRaw() != 0 ? BOOLEAN_TRUE_KEY : BOOLEAN_FALSE_KEY);
}
void Float32Type::Encode(NuvWriter& writer) const { writer.EmitFloat32(GetRaw()); }
void Float64Type::Encode(NuvWriter& writer) const { writer.EmitFloat64(GetRaw()); }
void Float80Type::Encode(NuvWriter& writer) const { writer.EmitFloat64(GetRaw()); }
void FixedPointType::Encode(NuvWriter& writer) const { writer.EmitFixedPoint(GetRaw().hi, GetRaw().lo); }

NUVType* SignedType::Clone(MemoryBlob* blob) const { return new (blob, std::nothrow) SignedType(blob, GetRaw()); }
NUVType* UnsignedType::Clone(MemoryBlob* blob) const { return new (blob, std::nothrow) UnsignedType(blob, GetRaw()); }
NUVType* CharType::Clone(MemoryBlob* blob) const { return new (blob, std::nothrow) CharType(blob, GetRaw()); }
NUVType* BooleanType::Clone(MemoryBlob* blob) const { return new (blob, std::nothrow) BooleanType(blob, GetRaw()); }
NUVType* Float32Type::Clone(MemoryBlob* blob) const { return new (blob, std::nothrow) Float32Type(blob, GetRaw()); }
NUVType* Float64Type::Clone(MemoryBlob* blob) const { return new (blob, std::nothrow) Float64Type(blob, GetRaw()); }
NUVType* Float80Type::Clone(MemoryBlob* blob) const { return new (blob, std::nothrow) Float80Type(blob, GetRaw()); }
NUVType* FixedPointType::Clone(MemoryBlob* blob) const
{
    return new (blob, std::nothrow) FixedPointType(blob, GetRaw());
}

void BooleanType::PrintValue(std::ostream& out, const char*) const { out << (GetRaw() != 0 ? "true" : "false"); }
void Float32Type::PrintValue(std::ostream& out, const char*) const { PrintSixteenDigits(out, GetRaw()); }
void Float64Type::PrintValue(std::ostream& out, const char*) const { PrintSixteenDigits(out, GetRaw()); }
void FixedPointType::PrintValue(std::ostream& out, const char*) const { PrintSixteenDigits(out, GetRaw().ToDouble()); }
void Float80Type::PrintValue(std::ostream& out, const char*) const { PrintReal(out, GetRaw(), false); }
