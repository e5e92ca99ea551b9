// The tree text parts of RegisterObj, CalendarObj and the array register family.
#include "datobjectparts.h"

#include "arrayregisterobj.h"
#include "calendarobj.h"
#include "datquote.h"
#include "datwrite.h"
#include "kaptype.h"

#include <ostream>

void WriteRegisterDat(const RegisterObj& reg, DatObjectContext& context)
{
    WriteTEQObjDat(reg, context);
    std::ostream& out = context.out;
    DatLevel raised(context.level);
    if (const ZMString* value = reg.ValueText()) {
        if (!reg.IsValueHidden()) PrintQuotedDatField("value = ", *value, context.level, out);
    } else if (const KAPType* structured = reg.StructuredValue()) {
        out << "value =\n{\n";
        structured->PrintDat(static_cast<uint32_t>(context.level) + 1, out);
        out << "}\n";
    }
    if (reg.Time() != 0) out << "time = " << reg.Time() << '\n';
}

void WriteCalendarDat(const CalendarObj& reg, DatObjectContext& context)
{
    WriteRegisterDat(reg, context);
    std::ostream& out = context.out;
    DatLevel raised(context.level);
    const auto field = [&](const char* key, const ZMString* text) {
        if (text) PrintQuotedDatField(key, *text, context.level, out);
    };
    field("calendar_value = ", reg.CalendarValueText());
    field("profile_value = ", reg.ProfileValueText());
    field("profile_names = ", reg.ProfileNamesText());
    field("profile_labels = ", reg.ProfileLabelsText());
    out << "activity_depth = " << std::dec << reg.ActivityDepth() << '\n';
}

void WriteArrayRegisterDat(const ArrayRegisterObj& reg, DatObjectContext& context)
{
    WriteRegisterDat(reg, context);
    std::ostream& out = context.out;
    DatLevel raised(context.level);
    out << "depth = " << std::dec << reg.Depth() << '\n';
    out << "rollover = " << std::dec << reg.Rollover() << '\n';
}

void WriteLogRegisterDat(const LogRegisterObj& reg, DatObjectContext& context)
{
    WriteArrayRegisterDat(reg, context);
    DatLevel raised(context.level);
    context.out << "position = " << std::dec << reg.Position() << '\n';
}

void WriteEventLogRegisterDat(const EventLogRegisterObj& reg, DatObjectContext& context)
{
    WriteLogRegisterDat(reg, context);
    DatLevel raised(context.level);
    context.out << "alarm_rollover = " << std::dec << reg.AlarmRollover() << '\n';
}
