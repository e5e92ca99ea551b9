// The method-security and range structures.
#include "pairtypes.h"

#include "numerictypes.h"

NUV_DEFINE_VALUE_NAMES(MethodSecurityType, "MethodSecurityType", "MethodSecurityType")
NUV_DEFINE_VALUE_NAMES(RangeType, "RangeType", "RangeType")

MethodSecurityType::MethodSecurityType(MemoryBlob* blob, NUVType* methodIdValue,
                                       NUVType* securityLevelValue)
    : NUVTypeStructure(blob)
{
    Checked(methodIdValue);
    Checked(securityLevelValue);
    methodId = methodIdValue;
    securityLevel = securityLevelValue;
}

MethodSecurityType::MethodSecurityType(MemoryBlob* blob, const MethodSecurityType& source)
    : NUVTypeStructure(blob),
      methodId(CastClone<UnsignedType>(*source.methodId, blob)),
      securityLevel(CastClone<UnsignedType>(*source.securityLevel, blob))
{
}

NUVType* MethodSecurityType::Clone(MemoryBlob* blob) const
{
    return CloneInto(blob, *this);
}

bool MethodSecurityType::operator==(const NUVType& other) const
{
    const auto* entry = dynamic_cast<const MethodSecurityType*>(&other);
    return entry && SameNumber(methodId, entry->methodId) &&
           SameNumber(securityLevel, entry->securityLevel);
}

void MethodSecurityType::EncodeFields(NuvWriter& writer) const
{
    WriteField(writer, methodId);
    WriteField(writer, securityLevel);
}

RangeType::RangeType(MemoryBlob* blob, uint32_t firstNumber, uint32_t lastNumber)
    : NUVTypeStructure(blob),
      first(new (blob) UnsignedType(blob, firstNumber)),
      last(new (blob) UnsignedType(blob, lastNumber))
{
}

RangeType::RangeType(MemoryBlob* blob, const RangeType& source)
    : NUVTypeStructure(blob),
      first(CastClone<UnsignedType>(*source.first, blob)),
      last(CastClone<UnsignedType>(*source.last, blob))
{
}

NUVType* RangeType::Clone(MemoryBlob* blob) const
{
    return CloneInto(blob, *this);
}

bool RangeType::operator==(const NUVType& other) const
{
    const auto* range = dynamic_cast<const RangeType*>(&other);
    return range && SameNumber(first, range->first) && SameNumber(last, range->last);
}

void RangeType::EncodeFields(NuvWriter& writer) const
{
    WriteField(writer, first);
    WriteField(writer, last);
}
