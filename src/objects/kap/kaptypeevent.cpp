// Tree text of the KAP event and alarm records. Their numbers and handles are written in the
// stream's current base; a text's counted form leaves the base decimal.
#include "kaptypeevent.h"

#include "kaptypeprint.h"

#include <ostream>

namespace {

void PrintHandleLine(uint32_t tabs, std::ostream& out, const CompleteObjectHandle& handle)
{
    PrintDatIndent(tabs, out);
    handle.Write(out) << '\n';
}

void PrintTextLine(uint32_t tabs, std::ostream& out, const ZMString& text)
{
    PrintDatIndent(tabs, out);
    WriteKAPCountedString(out, text);
    out << '\n';
}

} // namespace

void KAPEvent::PrintDat(uint32_t tabs, std::ostream& out) const
{
    PrintDatWordLine(tabs, out, "Event");
    PrintDatWordLine(tabs, out, "{");
    // The bytes are numbers, not characters.
    PrintDatNumberLine(tabs + 1, out, unsigned{firstByte});
    PrintDatNumberLine(tabs + 1, out, unsigned{secondByte});
    PrintHandleLine(tabs + 1, out, firstHandle);
    PrintTextLine(tabs + 1, out, firstText);
    PrintHandleLine(tabs + 1, out, secondHandle);
    PrintTextLine(tabs + 1, out, secondText);
    PrintDatWordLine(tabs, out, "}");
}

void KAPAlarm::PrintDat(uint32_t tabs, std::ostream& out) const
{
    PrintDatWordLine(tabs, out, "Alarm");
    PrintDatWordLine(tabs, out, "{");
    PrintHandleLine(tabs + 1, out, handle);
    PrintDatNumberLine(tabs + 1, out, unsigned{firstByte});
    PrintDatNumberLine(tabs + 1, out, number);
    PrintDatNumberLine(tabs + 1, out, unsigned{secondByte});
    PrintDatWordLine(tabs, out, "}");
}
