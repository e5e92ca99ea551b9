// The printed bodies of the structures and of the statement (the text form): each field nested
// one tab deeper than the structure, then the structure's separator.
#include "nuvstructures.h"
#include "nuvtypecontainer.h"
#include "printqualified.h"
#include "simplearray.h"
#include "statement.h"
#include "storedform.h"

#include <initializer_list>
#include <ostream>

namespace {

// Every present field with the nested separator, then the separator itself.
void PrintFields(std::ostream& out, const char* separator, std::initializer_list<const NUVType*> fields,
                 const NUVTypeContainer* items = nullptr)
{
    if (!separator) separator = "";
    char buffer[kNestedSeparatorSize];
    const char* nested = NestSeparator(separator, buffer);
    for (const NUVType* field : fields) PrintQualifiedValue(field, out, nested);
    if (items) items->ForEach([&](NUVType* item) { PrintQualifiedValue(item, out, nested); });
    out << separator;
}

const char* OrEmpty(const char* separator)
{
    return separator ? separator : "";
}

} // namespace

void AlarmType::PrintValue(std::ostream& out, const char* separator) const
{
    PrintFields(out, separator, {handle, second, third, fourth});
}

void EventType::PrintValue(std::ostream& out, const char* separator) const
{
    PrintFields(out, separator, {priority, eventCode, causeHandle, causeValue, effectHandle, effectValue});
}

void ExceptionType::PrintValue(std::ostream& out, const char* separator) const
{
    PrintFields(out, separator, {code, value, message});
}

void DateType::PrintValue(std::ostream& out, const char* separator) const
{
    PrintFields(out, separator, {first, second, third});
}

void CalendarType::PrintValue(std::ostream& out, const char* separator) const
{
    PrintFields(out, separator, {date, entries});
}

void ProfileType::PrintValue(std::ostream& out, const char* separator) const
{
    PrintFields(out, separator, {first, second});
}

void MethodSecurityType::PrintValue(std::ostream& out, const char* separator) const
{
    PrintFields(out, separator, {methodId, securityLevel});
}

void WaveformType::PrintValue(std::ostream& out, const char* separator) const
{
    PrintFields(out, separator, {parameter1, parameter2, parameter3, parameter4, samples});
}

void LogRecordType::PrintValue(std::ostream& out, const char* separator) const
{
    PrintFields(out, separator, {recordNumber, time}, values);
}

void NUVTypeList::PrintValue(std::ostream& out, const char* separator) const
{
    PrintFields(out, separator, {}, items);
}

void UnsignedArrayArrayType::PrintValue(std::ostream& out, const char* separator) const
{
    PrintFields(out, separator, {}, arrays);
}

void StringArrayType::PrintValue(std::ostream& out, const char* separator) const
{
    separator = OrEmpty(separator);
    strings->ForEach([&](NUVType* item) {
        out << separator << '\t';
        PrintQuotedText(out, item->ToString(0, 0, false).view());
    });
    out << separator;
}

void RangeType::PrintValue(std::ostream& out, const char* separator) const
{
    first->PrintValue(out, separator);
    out << "u ";
    last->PrintValue(out, separator);
    out << "u ";
}

void ExtendedHandleType::PrintValue(std::ostream& out, const char* separator) const
{
    const std::ios_base::fmtflags saved = out.flags();
    out << OrEmpty(separator) << '\t';
    out.setf(std::ios_base::hex, std::ios_base::basefield);
    const ZMString text = nodeName ? nodeName->ToString(0, 0, false) : ZMString();
    if (!text.isNull() && IsStoredForm(out) && !NodeNameScansAfterAt(text.view())) {
        // After "@" the parser would end such a name early or not see it at all; quoted in
        // the braced form it reads back whole.
        out << "ExtendedHandleType { ";
        PrintQuotedText(out, text.view());
        out << ' ';
        handle->PrintValue(out, separator);
        out << " }";
    } else {
        handle->PrintValue(out, separator);
        if (!text.isNull()) out << '@' << text;
    }
    out.flags(saved);
}

void Statement::PrintValue(std::ostream& out, const char*) const
{
    out.setf(std::ios_base::hex, std::ios_base::basefield);
    out << handle << ' ' << invocation->methodId << ' ';
    PrintQualifiedValue(invocation->argument, out, " ");
}
