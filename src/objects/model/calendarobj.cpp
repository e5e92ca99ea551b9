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

CalendarObj::CalendarObj(TEQObjFields&& fields)
    : RegisterObj(std::move(fields)),
      mActivityDepth(fields.activityDepth),
      mCalendarValue(std::move(fields.calendarValue)),
      mProfileValue(std::move(fields.profileValue)),
      mProfileLabels(std::move(fields.profileLabels)),
      mProfileNames(std::move(fields.profileNames))
{
    // A calendar register keeps no value text.
    DropValueText();
}

CalendarObj::CalendarObj(const CalendarObj& other)
    : RegisterObj(other),
      mActivityDepth(other.mActivityDepth),
      mCalendarValue(other.mCalendarValue),
      mProfileValue(other.mProfileValue),
      mProfileLabels(other.mProfileLabels),
      mProfileNames(other.mProfileNames)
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
