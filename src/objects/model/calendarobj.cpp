// CalendarObj: construction, cloning and the typed reads of the calendar texts.
#include "calendarobj.h"

#include "datetypes.h"
#include "stringarraytype.h"

namespace {

// The value when it is of class T, else null; a text of another kind is no answer.
template <class T>
T* OfClass(NUVType* value)
{
    return dynamic_cast<T*>(value);
}

}  // namespace

CalendarObj::CalendarObj(uint32_t handle, uint32_t classId, uint32_t parentHandle, const ZMString& name,
                         const ZMString* label, const ZMString* comment,
                         std::unique_ptr<DescriptorList> descriptors, ObjList* owningTree,
                         std::unique_ptr<SecurityLevelTable> securityLevels, uint32_t time,
                         KAPTypePtr structuredValue, uint32_t activityDepth, const ZMString* calendarValue,
                         const ZMString* profileValue, const ZMString* profileLabels,
                         const ZMString* profileNames)
    : RegisterObj(handle, classId, parentHandle, name, label, comment, std::move(descriptors), owningTree,
                  std::move(securityLevels), time, nullptr, std::move(structuredValue)),
      mActivityDepth(activityDepth),
      mCalendarValue(CopyOptionalText(calendarValue)),
      mProfileValue(CopyOptionalText(profileValue)),
      mProfileLabels(CopyOptionalText(profileLabels)),
      mProfileNames(CopyOptionalText(profileNames))
{
}

CalendarObj::CalendarObj(const CalendarObj& other)
    : RegisterObj(other),
      mActivityDepth(other.mActivityDepth),
      mCalendarValue(CopyOwned(other.mCalendarValue)),
      mProfileValue(CopyOwned(other.mProfileValue)),
      mProfileLabels(CopyOwned(other.mProfileLabels)),
      mProfileNames(CopyOwned(other.mProfileNames))
{
    // A copy is a new calendar register, and those start without a value text.
    DropValueText();
}

CalendarObj::~CalendarObj() = default;

std::unique_ptr<TEQObj> CalendarObj::Clone() const
{
    return std::unique_ptr<TEQObj>(new CalendarObj(*this));
}

const char* CalendarObj::ClassName() const
{
    return "CalendarObj";
}

CalendarType* CalendarObj::GetCalendarValue(RegisteredMemoryBlob* blob) const
{
    return OfClass<CalendarType>(ParseField(mCalendarValue.get(), blob));
}

ProfileType* CalendarObj::GetProfileValue(RegisteredMemoryBlob* blob) const
{
    return OfClass<ProfileType>(ParseField(mProfileValue.get(), blob));
}

StringArrayType* CalendarObj::GetProfileLabels(RegisteredMemoryBlob* blob) const
{
    if (!mProfileLabels) return GetProfileNames(blob);
    return OfClass<StringArrayType>(ParseField(mProfileLabels.get(), blob));
}

StringArrayType* CalendarObj::GetProfileNames(RegisteredMemoryBlob* blob) const
{
    return OfClass<StringArrayType>(ParseField(mProfileNames.get(), blob));
}
