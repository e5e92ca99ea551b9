// The date, calendar and profile structures.
#include "datetypes.h"

#include "arraytype.h"
#include "numerictypes.h"

// Implements three structures whose fields are pointers to other values in the same blob. The
// public constructors pass each value through Checked and then store the pointer without copying,
// whereas Clone goes through CloneInto to the copying constructor, which clones the fields into
// the target blob. Comparison and encoding walk the fields in the order in which the constructors
// take them.
NUV_DEFINE_VALUE_NAMES(DateType, "DateType", "DateType")

DateType::DateType(MemoryBlob* blob, NUVType* firstValue, NUVType* secondValue, NUVType* thirdValue)
    : NUVTypeStructure(blob)
{
    // All three checks come before the first assignment, so a refused value leaves no field set.
    Checked(firstValue);
    Checked(secondValue);
    Checked(thirdValue);
    first = firstValue;
    second = secondValue;
    third = thirdValue;
}

// The fields are dereferenced, so source must be fully built. The clones are made as UnsignedType,
// although the constructor above takes values of other classes without a test.
DateType::DateType(MemoryBlob* blob, const DateType& source)
    : NUVTypeStructure(blob),
      first(CastClone<UnsignedType>(*source.first, blob)),
      second(CastClone<UnsignedType>(*source.second, blob)),
      third(CastClone<UnsignedType>(*source.third, blob))
{
}

NUVType* DateType::Clone(MemoryBlob* blob) const
{
    return CloneInto(blob, *this);
}

bool DateType::operator==(const NUVType& other) const
{
    // The pointer form of dynamic_cast gives null for a value of another class, so comparing a
    // date with, say, a calendar yields false and does not throw.
    const auto* date = dynamic_cast<const DateType*>(&other);
    return date && SameValue(first, date->first) && SameValue(second, date->second) &&
           SameValue(third, date->third);
}

void DateType::EncodeFields(NuvWriter& writer) const
{
    // The order is part of the encoded form; a reader can tell the three numbers apart only by
    // position.
    WriteField(writer, first);
    WriteField(writer, second);
    WriteField(writer, third);
}

NUV_DEFINE_VALUE_NAMES(CalendarType, "CalendarType", "CalendarType")

CalendarType::CalendarType(MemoryBlob* blob, NUVType* dateValue, NUVType* entriesValue)
    : NUVTypeStructure(blob)
{
    Checked(dateValue);
    Checked(entriesValue);
    date = dateValue;
    entries = entriesValue;
}

// The date is cloned as a DateType, whose own copying constructor clones its three numbers in
// turn, so the copy shares nothing with the source. The entries must be exactly a Uint32Array: a
// Uint16Array has the same array key but is a different class.
CalendarType::CalendarType(MemoryBlob* blob, const CalendarType& source)
    : NUVTypeStructure(blob),
      date(CastClone<DateType>(*source.date, blob)),
      entries(CastClone<Uint32Array>(*source.entries, blob))
{
}

NUVType* CalendarType::Clone(MemoryBlob* blob) const
{
    return CloneInto(blob, *this);
}

bool CalendarType::operator==(const NUVType& other) const
{
    const auto* calendar = dynamic_cast<const CalendarType*>(&other);
    return calendar && SameValue(date, calendar->date) && SameValue(entries, calendar->entries);
}

void CalendarType::EncodeFields(NuvWriter& writer) const
{
    WriteField(writer, date);
    WriteField(writer, entries);
}

NUV_DEFINE_VALUE_NAMES(ProfileType, "ProfileType", "ProfileType")

ProfileType::ProfileType(MemoryBlob* blob, NUVType* firstValue, NUVType* secondValue)
    : NUVTypeStructure(blob)
{
    Checked(firstValue);
    Checked(secondValue);
    first = firstValue;
    second = secondValue;
}

// Both arrays get storage of their own in the target blob, so the copy does not depend on the
// lifetime of the source's blob.
ProfileType::ProfileType(MemoryBlob* blob, const ProfileType& source)
    : NUVTypeStructure(blob),
      first(CastClone<Uint32Array>(*source.first, blob)),
      second(CastClone<Uint32Array>(*source.second, blob))
{
}

NUVType* ProfileType::Clone(MemoryBlob* blob) const
{
    return CloneInto(blob, *this);
}

bool ProfileType::operator==(const NUVType& other) const
{
    const auto* profile = dynamic_cast<const ProfileType*>(&other);
    return profile && SameValue(first, profile->first) && SameValue(second, profile->second);
}

void ProfileType::EncodeFields(NuvWriter& writer) const
{
    WriteField(writer, first);
    WriteField(writer, second);
}
