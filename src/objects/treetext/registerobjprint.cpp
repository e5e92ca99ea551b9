// The tree text writers of RegisterObj, CalendarObj and the array register family.
#include "arrayregisterobj.h"
#include "calendarobj.h"
#include "datquote.h"
#include "datwrite.h"
#include "kaptype.h"
#include "uint32bag.h"

#include <ostream>

void RegisterObj::PrintSavedAs(std::ostream& out, uint16_t) const
{
    out << "saved_as_Register\n";
}

void RegisterObj::Print(std::ostream& out, uint16_t& level, Uint32Bag& written) const
{
    if (written.Contains(Handle())) {
        WriteDatBackReference(out, Handle());
        return;
    }
    TEQObj::Print(out, level, written);
    DatLevel raised(level);
    if (mValueText) {
        if (!IsValueHidden()) PrintQuotedDatField("value = ", *mValueText, level, out);
    } else if (mStructuredValue) {
        out << "value =\n{\n";
        mStructuredValue->PrintDat(static_cast<uint32_t>(level) + 1, out);
        out << "}\n";
    }
    if (mTime != 0) out << "time = " << mTime << '\n';
}

void CalendarObj::PrintSavedAs(std::ostream& out, uint16_t) const
{
    out << "saved_as_CalendarRegister\n";
}

void CalendarObj::Print(std::ostream& out, uint16_t& level, Uint32Bag& written) const
{
    if (written.Contains(Handle())) {
        WriteDatBackReference(out, Handle());
        return;
    }
    RegisterObj::Print(out, level, written);
    DatLevel raised(level);
    if (mCalendarValue) PrintQuotedDatField("calendar_value = ", *mCalendarValue, level, out);
    if (mProfileValue) PrintQuotedDatField("profile_value = ", *mProfileValue, level, out);
    if (mProfileNames) PrintQuotedDatField("profile_names = ", *mProfileNames, level, out);
    if (mProfileLabels) PrintQuotedDatField("profile_labels = ", *mProfileLabels, level, out);
    out << "activity_depth = " << std::dec << mActivityDepth << '\n';
}

void ArrayRegisterObj::PrintSavedAs(std::ostream& out, uint16_t) const
{
    out << "saved_as_ArrayRegister\n";
}

void ArrayRegisterObj::Print(std::ostream& out, uint16_t& level, Uint32Bag& written) const
{
    if (written.Contains(Handle())) {
        WriteDatBackReference(out, Handle());
        return;
    }
    RegisterObj::Print(out, level, written);
    DatLevel raised(level);
    out << "depth = " << std::dec << mDepth << '\n';
    out << "rollover = " << std::dec << mRollover << '\n';
}

void LogRegisterObj::PrintSavedAs(std::ostream& out, uint16_t) const
{
    out << "saved_as_LogRegister\n";
}

void LogRegisterObj::Print(std::ostream& out, uint16_t& level, Uint32Bag& written) const
{
    if (written.Contains(Handle())) {
        WriteDatBackReference(out, Handle());
        return;
    }
    ArrayRegisterObj::Print(out, level, written);
    DatLevel raised(level);
    out << "position = " << std::dec << mPosition << '\n';
}

void EventLogRegisterObj::PrintSavedAs(std::ostream& out, uint16_t) const
{
    out << "saved_as_EventLogRegister\n";
}

void EventLogRegisterObj::Print(std::ostream& out, uint16_t& level, Uint32Bag& written) const
{
    if (written.Contains(Handle())) {
        WriteDatBackReference(out, Handle());
        return;
    }
    LogRegisterObj::Print(out, level, written);
    DatLevel raised(level);
    out << "alarm_rollover = " << std::dec << mAlarmRollover << '\n';
}
