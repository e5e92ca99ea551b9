// The alarm structure.
#include "alarmtype.h"

#include "extendedhandletype.h"
#include "numerictypes.h"

NUV_DEFINE_VALUE_NAMES(AlarmType, "AlarmType", "AlarmType")

AlarmType::AlarmType(MemoryBlob* blob, NUVType* handle, NUVType* second, NUVType* third)
    : NUVTypeStructure(blob)
{
    Init(handle, second, third, nullptr);
}

AlarmType::AlarmType(MemoryBlob* blob, NUVType* handle, NUVType* second, NUVType* third,
                     NUVType* fourth)
    : NUVTypeStructure(blob)
{
    Init(handle, second, third, fourth);
}

AlarmType::AlarmType(MemoryBlob* blob, const AlarmType& source)
    : NUVTypeStructure(blob),
      handle(PlainClone(*source.handle, blob)),
      second(CastClone<UnsignedType>(*source.second, blob)),
      third(CastClone<UnsignedType>(*source.third, blob)),
      fourth(CastCloneOptional<UnsignedType>(source.fourth, blob))
{
}

void AlarmType::Init(NUVType* handleValue, NUVType* secondValue, NUVType* thirdValue,
                     NUVType* fourthValue)
{
    const ZMString& name = NonNull(handleValue)->ClassName();
    if (name != UnsignedType::StaticClassNameRef() && name != ExtendedHandleType::StaticClassNameRef())
        throw InvalidType();
    CheckSameBlob(handleValue, secondValue, thirdValue, fourthValue);
    handle = handleValue;
    second = secondValue;
    third = thirdValue;
    fourth = fourthValue;
}

void AlarmType::CheckSameBlob(const NUVType* handleValue, const NUVType* secondValue,
                              const NUVType* thirdValue, const NUVType* fourthValue) const
{
    NUVType::CheckSameBlob(*NonNull(handleValue));
    NUVType::CheckSameBlob(*NonNull(secondValue));
    NUVType::CheckSameBlob(*NonNull(thirdValue));
    if (fourthValue) NUVType::CheckSameBlob(*fourthValue);
}

NUVType* AlarmType::Clone(MemoryBlob* blob) const
{
    return CloneInto(blob, *this);
}

bool AlarmType::operator==(const NUVType& other) const
{
    const auto* alarm = dynamic_cast<const AlarmType*>(&other);
    if (!alarm) return false;
    return SameValue(handle, alarm->handle) && SameNumber(second, alarm->second) &&
           SameNumber(third, alarm->third) && fourth == alarm->fourth;
}

void AlarmType::EncodeFields(NuvWriter& writer) const
{
    WriteField(writer, handle);
    WriteField(writer, second);
    WriteField(writer, third);
    WriteField(writer, fourth);
}
