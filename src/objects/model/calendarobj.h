// CalendarObj: the calendar register: activity depth and the texts of its calendar, profile,
// profile labels and profile names, each parsed on demand into a value of the caller's blob.
// A calendar register is built without a value text, and its clones carry none either.
#pragma once

#include "registerobj.h"

class CalendarType;
class ProfileType;
class StringArrayType;

class CalendarObj : public RegisterObj {
public:
    // The RegisterObj fields without the value text, then the calendar fields (activity depth
    // to profile names) of the record.
    explicit CalendarObj(TEQObjFields&& fields);
    ~CalendarObj() override;

    std::unique_ptr<TEQObj> Clone() const override;
    const char* ClassName() const override;
    void Accept(TEQObjVisitor& visitor) const override;

    uint32_t ActivityDepth() const { return mActivityDepth; }
    // The stored texts; null when absent.
    const ZMString* CalendarValueText() const { return mCalendarValue.get(); }
    const ZMString* ProfileValueText() const { return mProfileValue.get(); }
    const ZMString* ProfileLabelsText() const { return mProfileLabels.get(); }
    const ZMString* ProfileNamesText() const { return mProfileNames.get(); }

    // Each text parsed into blob; null when it is absent, does not parse or gives another
    // class. A null blob throws BlobCannotBeNull.
    CalendarType* GetCalendarValue(RegisteredMemoryBlob* blob) const;
    ProfileType* GetProfileValue(RegisteredMemoryBlob* blob) const;
    // Without profile labels, the profile names.
    StringArrayType* GetProfileLabels(RegisteredMemoryBlob* blob) const;
    StringArrayType* GetProfileNames(RegisteredMemoryBlob* blob) const;

protected:
    CalendarObj(const CalendarObj& other);

private:
    uint32_t mActivityDepth;
    OptionalText mCalendarValue;
    OptionalText mProfileValue;
    OptionalText mProfileLabels;
    OptionalText mProfileNames;
};
